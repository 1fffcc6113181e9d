/*
 * Computes the cent amounts of a TRatenplan: sums over trades and installments, each trade's share
 * of the trade total, and operations that spread a price or a removed amount over trades and
 * installments. Installments are derived from trades by their Ratennummer in
 * RatenbetraegeBerechnen, which RatenProzentualVerteilen and RatenErhoehen call after changing
 * trades. RestZuletzt puts the rounding difference of a per-trade split on one trade, so that the
 * trade sum meets the target exactly.
 */
#include "monitoring/Ratenplan.h"

#include <algorithm>
#include <numeric>

qint64 TRatenplan::Gewerkesumme() const
{
    return std::accumulate(gewerk_.begin(), gewerk_.end(), qint64(0));
}

qint64 TRatenplan::Kaufpreis() const
{
    return std::accumulate(rate_.begin(), rate_.end(), qint64(0));
}

qint64 TRatenplan::AngeforderteSumme() const
{
    qint64 summe = 0;
    for (int r = 1; r <= anzahlRaten; ++r)
        if (Angefordert(r))
            summe += Rate(r);
    return summe;
}

std::optional<double> TRatenplan::Prozent(int k) const
{
    const qint64 summe = Gewerkesumme();
    // A trade total of 0 or below gives no percentage instead of a division by zero; AlleProzente
    // turns that into 0.0 for every trade.
    if (summe <= 0)
        return std::nullopt;
    // Example: trade 2500 cents of a total of 10000 gives 25.0.
    return double(Gewerk(k)) / double(summe) * 100.0;
}

TRatenplan::Prozente TRatenplan::AlleProzente() const
{
    Prozente p{};
    for (int k = 1; k <= anzahlGewerke; ++k)
        p[k - 1] = Prozent(k).value_or(0.0);
    return p;
}

void TRatenplan::RatenbetraegeBerechnen()
{
    // Cleared first so that a repeated call does not add twice; a trade whose installment number
    // is outside 1..7, such as 0, pays into no installment.
    rate_.fill(0);
    for (int k = 1; k <= anzahlGewerke; ++k)
        if (const int r = Ratennummer(k); r >= 1 && r <= anzahlRaten)
            Rate(r) += Gewerk(k);
}

void TRatenplan::GewerkeKostenanpassen(qint64 summe, const Prozente& p)
{
    qint64 verteilt = 0;
    // Only trades 1..12 use their percentage; trade 13 takes whatever is left of `summe`, so the
    // sum is exact even when `p` does not add up to 100.
    for (int k = 1; k < anzahlGewerke; ++k) {
        Gewerk(k) = geld::cent(geld::euro(summe) / 100.0 * p[k - 1]);
        verteilt += Gewerk(k);
    }
    Gewerk(anzahlGewerke) = summe - verteilt;
}

void TRatenplan::KaufpreisVerteilen(qint64 kaufpreis, const Prozente& p, const Prozente& mabv)
{
    // All percentages are 0 exactly when AlleProzente found no positive trade total.
    const bool ohneProzente = std::all_of(p.begin(), p.end(), [](double x) { return x == 0.0; });
    const Prozente& anteile = ohneProzente ? mabv : p;
    for (int k = 1; k <= anzahlGewerke; ++k)
        Gewerk(k) = geld::cent(anteile[k - 1] * geld::euro(kaufpreis) / 100.0);
    RestZuletzt(kaufpreis);
}

void TRatenplan::RatenProzentualVerteilen(const Prozente& vorher, double entfernteProzente)
{
    const qint64 kaufpreis = Kaufpreis();
    const double verbleibend = 100.0 - entfernteProzente;
    for (int k = 1; k <= anzahlGewerke; ++k)
        if (Gewerk(k) != 0 && verbleibend > 0)
            Gewerk(k) = geld::cent(geld::euro(kaufpreis) * (vorher[k - 1] / verbleibend));
    RestZuletzt(kaufpreis);
    RatenbetraegeBerechnen();
}

void TRatenplan::RatenErhoehen(qint64 entfernt)
{
    // Installments are rebuilt first, so the removed trades no longer count in them.
    RatenbetraegeBerechnen();
    int anzahl = 0;
    int hoechste = 0;
    for (int r = 1; r <= anzahlRaten; ++r)
        if (Rate(r) > 0) {
            ++anzahl;
            hoechste = r;
        }
    // No installment above 0: the removed amount is not placed anywhere.
    if (hoechste == 0)
        return;
    // Example: 1000 cents over 3 installments with shares of 333 leaves 1000 - 999 = 1 cent for
    // the highest.
    const qint64 anteil = geld::cent(geld::euro(entfernt) / anzahl);
    for (int r = 1; r <= hoechste; ++r)
        if (Rate(r) > 0)
            Rate(r) += anteil;
    Rate(hoechste) += entfernt - anzahl * anteil;
}

std::array<bool, TRatenplan::anzahlRaten> TRatenplan::AnforderbareRaten() const
{
    // Starts true, so an installment that no trade pays into can always be requested.
    std::array<bool, anzahlRaten> anforderbar;
    anforderbar.fill(true);
    for (int k = 1; k <= anzahlGewerke; ++k)
        if (const int r = Ratennummer(k); !Fertig(k) && r >= 1 && r <= anzahlRaten)
            anforderbar[r - 1] = false;
    return anforderbar;
}

void TRatenplan::RatenRunden()
{
    for (qint64& r : rate_)
        r = geld::aufEuro(r);
}

void TRatenplan::GewerkeRunden()
{
    for (qint64& g : gewerk_)
        g = geld::aufEuro(g);
}

// The rest up to `soll` goes to the last trade that is not 0, counting from
// 13 down; when every trade is 0, trade 13 takes it.
void TRatenplan::RestZuletzt(qint64 soll)
{
    int letzter = anzahlGewerke;
    while (letzter > 1 && Gewerk(letzter) == 0)
        --letzter;
    // Reached only when trade 1 is 0 as well, that is, when all trades are 0.
    if (Gewerk(letzter) == 0)
        letzter = anzahlGewerke;
    // Example: target 100000, trades summing to 99998, gives the chosen trade 2 more cents.
    Gewerk(letzter) += soll - Gewerkesumme();
}
