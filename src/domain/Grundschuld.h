#pragma once
// One land charge of a land register entry (table grundschuld).

#include <QString>

class Zeile;

class TGrundschuld {
public:
    explicit TGrundschuld(const Zeile& zeile);
    TGrundschuld(int id, int nr, double betrag, QString bemerkung, int grundbucheintragID);
    // Writes the row back while the object switch is on.
    ~TGrundschuld();
    TGrundschuld(const TGrundschuld&) = delete;
    TGrundschuld& operator=(const TGrundschuld&) = delete;

    void Speichern() const;

    int ID = 0;
    int Nr = 0;
    double Betrag = 0;
    QString Bemerkung;
    int GrundbucheintragID = 0;
};
