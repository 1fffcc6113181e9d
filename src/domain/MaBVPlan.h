#pragma once
// The MaBV plan of a residential unit: thirteen trades, each a fixed share
// of the price, paying into seven installments as the 13-digit assignment
// GZR says (digit k: the installment of trade k).

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TGewerk;
class TRate;
class TWohneinheit;

namespace mabv {

inline constexpr int anzahlGewerke = 13;
inline constexpr int anzahlRaten = 7;

// "Erdarbeiten" … "Fertigstellung" for trades 1..13; empty outside.
QString gewerkName(int nummer);
// The same names as the screens label their trade fields, where "Fertigstg."
// stands for the last to fit beside its field.
QString gewerkKurzname(int nummer);

// The thirteen percentages: with hereditary building right for every ErbBau
// other than "n". Each column adds up to 100.
std::array<double, anzahlGewerke> prozente(const QString& erbBau);

// The installment of trade k (1..13): digit k of the assignment, or 1 when
// that character is missing or no digit from 1 to 7.
int rateDesGewerks(const QString& gzr, int k);

}  // namespace mabv

// Creates the 13 trades and 7 installments of a freshly inserted unit from
// its price. The trade amounts are rounded to cents and add up to the price
// exactly (trade 13 takes the remainder). The caller runs it inside the
// transaction of the unit's insert.
void PlanErstellen(const TWohneinheit& einheit, int neueID, double kaufpreis);

// The unit's plan for display and editing: trade k (installment k) at
// position k-1, a missing one created on the spot.
std::vector<std::unique_ptr<TGewerk>> GewerkeHolen(const TWohneinheit& einheit);
std::vector<std::unique_ptr<TRate>> RatenHolen(const TWohneinheit& einheit);
