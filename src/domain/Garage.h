#pragma once
// A parking object: garage ("GA"), open parking space ("ST"), underground
// space ("TG"), other space ("PA") or one without a type. It may belong to
// a residential unit (WEID); it has no plan.

#include "domain/Bauobjekt.h"

class TGarage : public TBauObjekt {
public:
    explicit TGarage(const Zeile& zeile);
    // Parking object `id`; nullptr when there is no such row.
    static std::unique_ptr<TGarage> Laden(int id);
    // A new parking object in memory (ID 0).
    TGarage(int nr, int weid, int erwerberID, double kaufpreis, QString bezeichnung, QString typ);

    // Sets ID after the insert.
    bool Einfuegen();
    bool Aktualisieren() const;

    // The text the parking table shows for a type: "Garage", "Stellplatz",
    // "Tiefgarage", "Sonstiges", or empty.
    static QString TypText(const QString& typ);

    int WEID = 0;
};
