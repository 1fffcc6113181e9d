#pragma once
// One trade of a residential unit (table gewerk): a step of its MaBV plan,
// worth a share of the price and paying into one installment.

#include <QString>
#include <memory>

class Zeile;

class TGewerk {
public:
    explicit TGewerk(const Zeile& zeile);
    // Inserts trade `nummer` of the unit and returns its ID; the name comes
    // from the trade list.
    static int Einfuegen(int nummer, int bauobjektID, double betrag, int ratennummer, double prozent);
    // The same, as an object.
    static std::unique_ptr<TGewerk> Neu(int nummer, int bauobjektID, double betrag, int ratennummer,
                                        double prozent);

    // Writes the row back while the trade switch is on.
    ~TGewerk();
    TGewerk(const TGewerk&) = delete;
    TGewerk& operator=(const TGewerk&) = delete;

    void Speichern() const;

    int ID = 0;  // 0 while the row does not exist: never written back
    int Nummer = 0;
    QString Name;
    int Ratennummer = 1;
    double Betrag = 0;
    bool Fertig = false;
    double GewerkProzent = 0;
    int BauobjektID = 0;

private:
    TGewerk() = default;
};
