#pragma once
// A header or footer text for one page: "&L…&C…&R…" split into its three
// parts with "&P" (page), "&N" (pages), "&D" (date), "&T" (time) and "&&"
// filled in. Other codes (fonts, sizes) are dropped.

#include <QDateTime>
#include <QString>

struct Seitentext {
    QString links;
    QString mitte;
    QString rechts;

    static Seitentext fuer(const QString& muster, int seite, int seiten,
                           const QDateTime& jetzt = QDateTime::currentDateTime());
};
