#pragma once
// A buyer (table erwerber). A sale is recorded only by the object's
// ErwerberID; the buyer lists the units and parking objects he bought, each
// with its contract and land register entry.

#include <QString>
#include <memory>
#include <vector>

class TGarage;
class TWohneinheit;

class TErwerber {
public:
    static constexpr int platzhalterID = -2;

    // The empty placeholder an unsold object holds as its buyer; never writes.
    TErwerber();
    // Buyer `id` with his objects.
    explicit TErwerber(int id);
    // Writes the buyer back while the buyer switch is on, then releases his
    // objects, whose contracts and land register entries write themselves
    // back under the object switch: buyer first, then his objects.
    ~TErwerber();
    TErwerber(const TErwerber&) = delete;
    TErwerber& operator=(const TErwerber&) = delete;

    bool Einlesen(int id);
    bool DatenEinlesen(int id);
    bool Einfuegen();
    // Another buyer of the same Name1, Name2 and PLZ is stored; false when
    // that cannot be read.
    bool GibtEsSchon() const;
    bool Aktualisieren(int id) const;
    // The same without a message: a failure is thrown to the caller, whose
    // transaction it belongs to.
    void Schreiben(int id) const;

    static QString Sperren(int id);
    static bool Entsperren(int id);
    // Every object of the buyer or none: returns the other user who holds one
    // of them (and takes none), or an empty text when the current user now
    // holds them all. Database failures are thrown to the caller.
    static QString ObjekteSperren(int id);
    // Releases the current user's locks on the buyer's objects, no one
    // else's; errors are ignored.
    static void ObjekteEntsperren(int id);

    const std::vector<std::unique_ptr<TWohneinheit>>& Wohneinheiten() const { return wohneinheiten_; }
    const std::vector<std::unique_ptr<TGarage>>& Stellplaetze() const { return stellplaetze_; }

    QString Name() const;  // Name1, a blank, Name2

    int ID = platzhalterID;
    QString Kundennummer;
    QString Anrede;
    QString Name1;
    QString Name2;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Telefon;
    QString Fax;
    QString Email;
    double Buergschaftshoehe = 0;
    bool Vorhanden = false;  // the last DatenEinlesen found the row

private:
    std::vector<std::unique_ptr<TWohneinheit>> wohneinheiten_;
    std::vector<std::unique_ptr<TGarage>> stellplaetze_;
};
