/*
 * Names the thirteen trades, picks their percentage column and resolves the GZR digits, then
 * builds or loads a unit's plan. PlanErstellen splits the price into cent amounts per trade, sums
 * them into installments and inserts both. GewerkeHolen and RatenHolen read the stored rows into
 * slots by number and create whatever is missing.
 */
#include "domain/MaBVPlan.h"

#include "datastore/TDaten.h"
#include "domain/Gewerk.h"
#include "domain/Rate.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Geld.h"

namespace mabv {

QString gewerkName(int nummer)
{
    static const char* const namen[anzahlGewerke] = {
        "Erdarbeiten", "Rohbau", "Dach", "Heizung", "Sanitär", "Elektro", "Fenster",
        "Innenputz", "Estrich", "Fliesen", "Bezug", "Fassade", "Fertigstellung"};
    if (nummer < 1 || nummer > anzahlGewerke)
        return QString();
    // Trade numbers are 1-based, the array 0-based.
    return QString::fromUtf8(namen[nummer - 1]);
}

QString gewerkKurzname(int nummer)
{
    return nummer == anzahlGewerke ? QStringLiteral("Fertigstg.") : gewerkName(nummer);
}

std::array<double, anzahlGewerke> prozente(const QString& erbBau)
{
    static constexpr std::array<double, anzahlGewerke> mitErbbaurecht = {
        20.0, 32.0, 6.4, 2.4, 2.4, 2.4, 8.0, 4.8, 2.4, 3.2, 9.6, 2.4, 4.0};
    static constexpr std::array<double, anzahlGewerke> ohneErbbaurecht = {
        30.0, 28.0, 5.6, 2.1, 2.1, 2.1, 7.0, 4.2, 2.1, 2.8, 8.4, 2.1, 3.5};
    // Only the exact text "n" selects the column without; "N", "" or " n" get the hereditary
    // building right column.
    return erbBau == u"n" ? ohneErbbaurecht : mitErbbaurecht;
}

int rateDesGewerks(const QString& gzr, int k)
{
    if (k < 1 || k > gzr.size())
        return 1;
    // digitValue gives -1 for a non-digit, which falls to 1 below, as does "0". Example: with GZR
    // "1122334455667" trade 5 reads '3' and pays into installment 3; a GZR of only 10 characters
    // sends trades 11 to 13 to installment 1.
    const int ziffer = gzr[k - 1].digitValue();
    // An installment beyond 7 does not exist; such a digit counts as 1 like
    // any other unusable character.
    return ziffer >= 1 && ziffer <= anzahlRaten ? ziffer : 1;
}

}  // namespace mabv

void PlanErstellen(const TWohneinheit& einheit, int neueID, double kaufpreis)
{
    const auto& p = einheit.MaBVProzente;
    const geld::Cent preis = geld::cent(kaufpreis);
    std::array<geld::Cent, mabv::anzahlGewerke> betrag{};
    geld::Cent summe = 0;
    for (int k = 0; k < mabv::anzahlGewerke; ++k) {
        // Each trade's share is rounded to cents on its own, so their sum can miss the price by a
        // few cents.
        betrag[k] = geld::anteil(preis, geld::hundertstel(p[k]));
        summe += betrag[k];
    }
    // The rounding difference, positive or negative, goes to the last trade, so the thirteen
    // amounts add up to the price exactly.
    betrag[mabv::anzahlGewerke - 1] += preis - summe;

    std::array<geld::Cent, mabv::anzahlRaten> rate{};
    for (int k = 0; k < mabv::anzahlGewerke; ++k) {
        // Installments accumulate in cents and are converted once, so each is the exact sum of its
        // trades.
        const int r = mabv::rateDesGewerks(einheit.GZR, k + 1);
        TGewerk::Einfuegen(k + 1, neueID, geld::euro(betrag[k]), r, p[k]);
        rate[r - 1] += betrag[k];
    }
    // All seven installments are inserted, not yet requested, including any no trade pays into,
    // which get 0.
    for (int i = 0; i < mabv::anzahlRaten; ++i)
        TRate::Einfuegen(i + 1, neueID, false, geld::euro(rate[i]));
}

// Trades are matched by their number: a unit that lacks trade 4 gets a new
// trade 4, never a second trade of another number.
std::vector<std::unique_ptr<TGewerk>> GewerkeHolen(const TWohneinheit& einheit)
{
    std::vector<std::unique_ptr<TGewerk>> gewerke(mabv::anzahlGewerke);
    for (const Zeile z : Daten().oeffne(u"GewerkEinlesen", {{u"BauobjektID", einheit.ID}})) {
        const qint64 nummer = z.ganz(u"Nummer");
        // Rows with a number outside 1..13 are ignored, and of several rows with one number only
        // the first returned is kept.
        if (nummer >= 1 && nummer <= mabv::anzahlGewerke && !gewerke[nummer - 1])
            gewerke[nummer - 1] = std::make_unique<TGewerk>(z);
    }
    // A missing trade gets its rounded share alone, without the remainder PlanErstellen gives
    // trade 13.
    for (int k = 0; k < mabv::anzahlGewerke; ++k)
        if (!gewerke[k])
            gewerke[k] = TGewerk::Neu(
                k + 1, einheit.ID,
                geld::euro(geld::anteil(geld::cent(einheit.Kaufpreis), geld::hundertstel(einheit.MaBVProzente[k]))),
                mabv::rateDesGewerks(einheit.GZR, k + 1), einheit.MaBVProzente[k]);
    return gewerke;
}

std::vector<std::unique_ptr<TRate>> RatenHolen(const TWohneinheit& einheit)
{
    std::vector<std::unique_ptr<TRate>> raten(mabv::anzahlRaten);
    for (const Zeile z : Daten().oeffne(u"RateEinlesen", {{u"BauobjektID", einheit.ID}})) {
        const qint64 nummer = z.ganz(u"Nummer");
        if (nummer >= 1 && nummer <= mabv::anzahlRaten && !raten[nummer - 1])
            raten[nummer - 1] = std::make_unique<TRate>(z);
    }
    // A missing installment gets a seventh of the price in whole euros; when
    // the first is missing too, it takes what makes the seven add up.
    const geld::Cent preis = geld::cent(einheit.Kaufpreis);
    // Example: price 100,000.00 euros is 10,000,000 cents; divided by 700 that is 14,285.71,
    // giving 14,286 euros, so siebtel is 1,428,600 cents and a missing first installment gets
    // 10,000,000 − 6 × 1,428,600 = 1,428,400 cents.
    const geld::Cent siebtel = geld::teileHalbGerade(preis, 100 * mabv::anzahlRaten) * 100;
    const bool ersteFehlt = !raten[0];
    for (int i = 0; i < mabv::anzahlRaten; ++i) {
        if (raten[i])
            continue;
        const geld::Cent betrag = i == 0 && ersteFehlt ? preis - (mabv::anzahlRaten - 1) * siebtel : siebtel;
        raten[i] = TRate::Neu(i + 1, einheit.ID, false, geld::euro(betrag));
    }
    return raten;
}
