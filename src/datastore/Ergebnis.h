#pragma once
// A result set read completely into memory: its row count is known at once,
// rows are walked forward or found by a column value. Columns are addressed
// by name without regard to case, or by position for unnamed aggregates.
// A column that the result does not have, or NULL, reads as 0, "" or false.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class Ergebnis;

class Zeile {
public:
    Zeile(const Ergebnis* ergebnis, qsizetype index) : ergebnis_(ergebnis), index_(index) {}

    QVariant wert(QAnyStringView spalte) const;
    QVariant wert(int position) const;
    bool hat(QAnyStringView spalte) const;
    bool istNull(QAnyStringView spalte) const;

    QString text(QAnyStringView spalte) const;
    qint64 ganz(QAnyStringView spalte) const;
    double zahl(QAnyStringView spalte) const;
    double zahl(int position) const;
    // 'j' → true; `fehlt` is the answer when the column is missing or NULL.
    bool flag(QAnyStringView spalte, bool fehlt = false) const;

private:
    const Ergebnis* ergebnis_;
    qsizetype index_;
};

// The column names of a result; one statement's results share them.
struct Spalten {
    explicit Spalten(QStringList namen) : namen(std::move(namen)) {}
    QStringList namen;
    int index(QAnyStringView name) const;  // first match without regard to case, or -1
};

class Ergebnis {
public:
    Ergebnis() = default;
    Ergebnis(std::shared_ptr<const Spalten> spalten, QList<QList<QVariant>> zeilen);

    qsizetype anzahl() const { return zeilen_.size(); }
    bool leer() const { return anzahl() == 0; }
    Zeile zeile(qsizetype index) const { return Zeile(this, index); }
    Zeile erste() const { return zeile(0); }
    const QStringList& spalten() const;
    int spaltenIndex(QAnyStringView name) const;  // -1 when missing

    // The first row whose column equals `wert` (compared as text), or -1.
    qsizetype finde(QAnyStringView spalte, const QVariant& wert) const;

    QVariant roh(qsizetype zeile, int spalte) const;

    class Iterator {
    public:
        Iterator(const Ergebnis* e, qsizetype i) : e_(e), i_(i) {}
        Zeile operator*() const { return Zeile(e_, i_); }
        Iterator& operator++() { ++i_; return *this; }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }
    private:
        const Ergebnis* e_;
        qsizetype i_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, anzahl()); }

private:
    std::shared_ptr<const Spalten> spalten_;
    QList<QList<QVariant>> zeilen_;  // implicitly shared: copies are cheap
};
