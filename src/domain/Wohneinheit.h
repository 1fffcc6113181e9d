#pragma once
// A residential unit: the object with a MaBV plan of 13 trades and 7
// installments, a guarantee under § 7 MaBV and a living area.

#include "domain/Bauobjekt.h"
#include "domain/MaBVPlan.h"
#include "domain/Projektvorgaben.h"

#include <array>
#include <vector>

class TGarage;

class TWohneinheit : public TBauObjekt {
public:
    // All unit columns of a row, with the percentages and assignment of its project.
    TWohneinheit(const Zeile& zeile, const Projektvorgaben& projekt);
    // Unit `id` with its project's values; nullptr when there is no such unit.
    static std::unique_ptr<TWohneinheit> Laden(int id);
    // A new unit in memory (ID 0) of a project.
    TWohneinheit(int nr, int erwerberID, double kaufpreis, double meAnteil, double grundstuecksflaeche,
                 double flaeche, QString bezeichnung, const Projektvorgaben& projekt);

    // Inserts the unit with its 13 trades and 7 installments in one
    // transaction: a unit never exists with half a plan. Sets ID.
    bool Einfuegen();
    // Writes all unit columns; the plan stays as it is.
    bool Aktualisieren() const;
    // Writes what the payments screen edits: price, guarantee, guarantee
    // account and flags. Errors go to the caller (it runs in the screen's
    // transaction).
    void ZahlungsdatenSchreiben() const;

    double MaBVProzent(int k) const { return k >= 1 && k <= 13 ? MaBVProzente[k - 1] : 0; }
    // The parking objects that belong to this unit; the caller owns them.
    std::vector<std::unique_ptr<TGarage>> StellplaetzeHolen() const;
    // Their price sum; 0 on error.
    double KaufpreisStellplaetze() const;

    double Flaeche = 0;
    bool MaBV = true;
    bool AvalOriginal = false;
    double Buergschaft = 0;
    double Valuta = 0;
    std::array<double, mabv::anzahlGewerke> MaBVProzente{};
    QString GZR;
};
