#pragma once
// One priority subordination of a land register entry (table
// vorrangseinraeumung). The beneficiary's column holds 20 characters; a
// longer name is cut there rather than refused by the server.

#include <QString>

class Zeile;

class TVorrangseinraeumung {
public:
    static constexpr int nameLaenge = 20;

    explicit TVorrangseinraeumung(const Zeile& zeile);
    TVorrangseinraeumung(int id, QString datum, double betrag, QString name, int grundbucheintragID);
    // Writes the row back while the object switch is on.
    ~TVorrangseinraeumung();
    TVorrangseinraeumung(const TVorrangseinraeumung&) = delete;
    TVorrangseinraeumung& operator=(const TVorrangseinraeumung&) = delete;

    void Speichern() const;

    int ID = 0;
    QString Datum;
    double Betrag = 0;
    QString Name;
    int GrundbucheintragID = 0;
};
