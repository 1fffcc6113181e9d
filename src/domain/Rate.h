#pragma once
// One installment of a residential unit (table rate): the sum of the trades
// that pay into it.

#include <QString>
#include <memory>

class Zeile;

class TRate {
public:
    explicit TRate(const Zeile& zeile);
    // Inserts installment `nummer` of the unit and returns its ID.
    static int Einfuegen(int nummer, int bauobjektID, bool angefordert, double betrag);
    // The same, as an object.
    static std::unique_ptr<TRate> Neu(int nummer, int bauobjektID, bool angefordert, double betrag);

    // Writes the row back while the installment switch is on.
    ~TRate();
    TRate(const TRate&) = delete;
    TRate& operator=(const TRate&) = delete;

    void Speichern() const;

    int ID = 0;  // 0 while the row does not exist: never written back
    int Nummer = 0;
    double Betrag = 0;
    bool Angefordert = false;
    int BauobjektID = 0;

private:
    TRate() = default;
};
