#pragma once
// The cost item list file ("*.kpf"): one designation per line, in list
// order, no header and no amounts. Files are written in Windows-1252 with
// CR LF, as the bank's existing lists are; a file whose lines are valid UTF-8
// (edited elsewhere) is read as UTF-8.

#include <QString>
#include <QStringList>

class Kostenpositionsliste {
public:
    static inline const QString dateifilter = QStringLiteral("Kostenpositionsfile (*.kpf)");
    static inline const QString endung = QStringLiteral("kpf");

    struct Gelesen {
        QStringList bezeichnungen;
        QString fehler;  // empty when the file was read
    };

    // The first `hoechstens` lines, blank ones included (a line stands for a
    // row of the editor).
    static Gelesen lies(const QString& pfad, int hoechstens);

    // Writes every entry that is not blank, as it is (untrimmed). Writes the
    // whole file or nothing. Returns why it failed, in German, or an empty text.
    static QString schreibe(const QString& pfad, const QStringList& bezeichnungen);
};
