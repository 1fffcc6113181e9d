#pragma once
// The statement catalogue: every SQL statement the two programs run, by name,
// with its named parameters. Parameter names are matched without regard to
// case, as the callers spell them in several ways.

#include <QAnyStringView>
#include <QList>
#include <QString>

enum class ParameterTyp { Text, Ganzzahl, Gleitkomma, LangText };

struct Parameter {
    QString name;
    ParameterTyp typ;
};

struct Anweisung {
    QString name;
    QString sql;                // as written, with :Name placeholders
    QString positionsSql;       // the same with "?" for each placeholder
    QList<Parameter> parameter; // as declared
    QList<int> platzhalter;     // for each "?" in order: its index in `parameter`
    // A statement of the user's own session (login, heartbeat, logout, his
    // working folder and password): it runs also for a user who may only read.
    bool sitzung = false;

    bool liefertZeilen() const;
    bool schreibt() const;  // INSERT, UPDATE, DELETE or REPLACE
    int parameterIndex(QAnyStringView name) const;  // -1 when not declared
};

const QList<Anweisung>& alleAnweisungen();
// nullptr when the catalogue has no statement of that name.
const Anweisung* findeAnweisung(QAnyStringView name);
