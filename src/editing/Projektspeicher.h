#pragma once
// Saving the project screen: the project row, its cost items and the rows of
// its units and parking tables, all in one transaction. A failure leaves the
// database as it was and the screen's objects untouched, so that a second
// attempt writes everything exactly once. Of the objects already stored only
// the rows the clerk changed are written, and of those only the table's
// columns: what another screen saved meanwhile (a guarantee, a payment flag)
// survives.

#include <QList>
#include <QString>
#include <map>
#include <optional>

class TBauvorhaben;

// One cost item as the screen holds it; ID 0 for one not stored yet.
struct KPEintrag {
    int ID = 0;
    QString Bezeichnung;
    double Kosten = 0;
    double BisRohPro = 0;
};

// One row of the units table.
struct EinheitZeile {
    int ID = 0;  // 0: typed since the table was filled
    int Nr = 0;
    QString Bezeichnung;
    double Flaeche = 0;
    double Grundstuecksflaeche = 0;
    double MEAnteil = 0;
    double Kaufpreis = 0;
    int ErwerberID = 0;
    bool Geloescht = false;
};

// One row of the parking table.
struct StellplatzZeile {
    int ID = 0;
    int Nr = 0;
    QString Typ;  // "GA", "TG", "ST", "PA" or empty
    QString Bezeichnung;
    double Kaufpreis = 0;
    int WEID = 0;
    int ErwerberID = 0;
    bool Geloescht = false;
};

struct Projektstand {
    QList<KPEintrag> kostenpositionen;
    QList<int> geloeschteKostenpositionen;
    QList<EinheitZeile> einheiten;  // rows to keep or insert, and marked rows
    QList<StellplatzZeile> stellplaetze;
    // The stored objects as the tables were filled, to find what changed.
    std::map<int, EinheitZeile> einheitenGeladen;
    std::map<int, StellplatzZeile> stellplaetzeGeladen;
};

class Projektspeicher {
public:
    // A new project of developer `bautraegerID`, stored at once, not closed,
    // with the bank's default assignment; its ID, or 0 after the message.
    static int NeuesBauvorhaben(int bautraegerID);
    // Locks project `id` for the user: the foreign holder, or an empty text
    // when the user holds it now; nullopt after a database failure message.
    static std::optional<QString> Sperren(int id);

    // The number of units the project has after the save.
    static int Einheitenzahl(const Projektstand& stand);

    // The marked objects that someone holds open, as "Bezeichnung (Benutzer)"
    // lines; they cannot be deleted now.
    // nullopt after a database failure message.
    static std::optional<QStringList> GesperrteLoeschobjekte(const Projektstand& stand);

    // Writes `projekt` (its fields copied from the screen, Einheiten set) and
    // everything of `stand`, reporting progress as the screen always has.
    // On a failure the user has read why; false.
    static bool Speichere(TBauvorhaben& projekt, const Projektstand& stand, bool neu);
};
