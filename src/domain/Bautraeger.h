#pragma once
// A property developer (table bautraeger) and the list of its projects.

#include <QList>
#include <QString>

struct TBauvorhabenEintrag {
    QString Bezeichnung;
    QString BV_Konto;
    QString ID;
    int Einheiten = 0;
};
using TBauvorhabenEintragListe = QList<TBauvorhabenEintrag>;

class TBautraeger {
public:
    TBautraeger() = default;
    explicit TBautraeger(int id) { Einlesen(id); }

    // A row that does not exist leaves the texts empty and Vorhanden false.
    bool Einlesen(int id);
    bool Einfuegen() const;
    bool Aktualisieren(int id) const;

    static QString Sperren(int id);
    static bool Entsperren(int id);

    // The developer's running (offen) or closed projects, by name; empty on error.
    TBauvorhabenEintragListe BauvorhabenListe(bool offen) const;
    // Name1 and Name2 as reports and bookings show the developer: joined
    // by a blank, without one when Name2 is empty ("Öztürk Bau").
    QString Name() const;

    int ID = 0;
    QString Name1;
    QString Name2;
    QString Kurzbezeichnung;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Telefon;
    QString Fax;
    QString Email;
    QString Bemerkung;
    QString GewerkZuRate;
    bool Vorhanden = false;  // the last Einlesen found the row
};
