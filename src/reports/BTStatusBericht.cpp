/*
 * Turns the status figures into replacement lists for the loaded report templates, and checks that
 * the templates exist. Amounts appear in thousands through Tausend and counts appear plainly. The
 * twelve unit words are built in one place, for both a project block and the totals. BlockFuellen
 * adds the unit words only for projects with units. SummenFuellen sums just those projects and
 * reports the rest only as a count and a euro balance.
 */
#include "reports/BTStatusBericht.h"

#include "platform/core/Zahlen.h"
#include "platform/richtext/RtfDokument.h"

#include <QDir>
#include <QFileInfo>

namespace btstatus {

namespace {

QString Anzahl(int n)
{
    return zahlen::formatiere(n, u"#,##0");
}

// In euros, for the balance of the projects without units.
QString Euro(double betrag)
{
    // Adding 0.0 turns a rounded negative zero into +0, so the figure never prints "-0".
    return zahlen::formatiere(zahlen::aufEuro(betrag) + 0.0, u"#,##0");
}

// Replaced each from the caret on, in the order given.
using Woerter = RtfDokument::Ersetzungen;

// The unit figures, the same words in a project block and in the totals.
Woerter Einheitenwoerter(const TBTStatus& s)
{
    return {{u"AVE"_qs, Anzahl(s.AnzahlVerkauft)},
            {u"VEKauf"_qs, Tausend(s.KaufpreiseVerkauft)},
            {u"VEfertig"_qs, Tausend(s.GewerkeVerkauft)},
            {u"VEangef"_qs, Tausend(s.RatenAngefordert)},
            {u"VEgezahlt"_qs, Tausend(s.Gezahlt)},
            {u"VEoffen"_qs, Tausend(s.OffeneRaten)},
            {u"VErestlich"_qs, Tausend(s.NochNichtAngefordert)},
            {u"ANE"_qs, Anzahl(s.AnzahlUnverkauft)},
            {u"NEKauf"_qs, Tausend(s.KaufpreiseUnverkauft)},
            {u"NEfertig"_qs, Tausend(s.GewerkeUnverkauft)},
            {u"ANS"_qs, Anzahl(s.AnzahlStellplaetzeUnverkauft)},
            {u"NSKauf"_qs, Tausend(s.KaufpreiseStellplaetzeUnverkauft)}};
}

}  // namespace

QStringList Vorlagen()
{
    return {QStringLiteral("BTStatusTitel.dat"), QStringLiteral("BTStatus.dat"), QStringLiteral("BTStatusGS.dat"),
            QStringLiteral("BTStatusEndeNeu.dat")};
}

bool VorlagenDa(const QString& ordner)
{
    // An empty name counts as missing instead of resolving against the current directory.
    if (ordner.isEmpty())
        return false;
    for (const QString& datei : Vorlagen())
        if (!QFileInfo(QDir(ordner).filePath(datei)).isFile())
            return false;
    return true;
}

QString Tausend(double betrag)
{
    // A rounded −0.4 is −0, which would print as "-0".
    return zahlen::formatiere(zahlen::rundeHalbGerade(betrag / 1000) + 0.0, u"#,##0");
}

QString Saldo(double kontostand)
{
    // Only a balance that is zero in cents prints a bare "0"; 400 rounds to zero thousands but
    // still prints "0 (S)".
    if (zahlen::aufCent(kontostand) == 0)
        return QStringLiteral("0");
    return Tausend(kontostand) + (kontostand < 0 ? QStringLiteral(" (H)") : QStringLiteral(" (S)"));
}

bool HatEinheiten(const TBTStatus& s)
{
    // A project counts as having units when any are sold or unsold; unsold parking spaces alone do
    // not count.
    return s.AnzahlVerkauft != 0 || s.AnzahlUnverkauft != 0;
}

void BlockFuellen(RtfDokument& block, const TBTStatus& s)
{
    // The five words every block has; the guarantee word carries its percent, so 12,000 at 15
    // percent gives "12 [15%]".
    Woerter woerter = {{u"Bauvorhaben"_qs, s.Bauvorhaben},
                       {u"Bewert"_qs, Tausend(s.GrundschuldBewertung)},
                       {u"Invest"_qs, Tausend(s.DisponiertGesamt)},
                       {u"Saldo"_qs, Saldo(s.Kontostand)},
                       {u"Avale"_qs, Tausend(s.AvalBetrag) + u" [" + QString::number(s.AvalProzent) + u"%]"}};
    // Only projects with units get the twelve unit words, appended after the five common ones.
    if (HatEinheiten(s))
        woerter += Einheitenwoerter(s);
    block.ersetzeAlle(woerter);
}

void SummenFuellen(RtfDokument& ende, const TBTStatusAusgabe& status, const QString& bemerkung)
{
    TBTStatus summe;
    int ohneEinheiten = 0;
    double kontostandOhneEinheiten = 0;
    // Projects without units go only into the count ANG and the euro balance Gkauf; none of their
    // other figures enter the totals.
    for (const TBTStatus& s : status) {
        if (!HatEinheiten(s)) {
            ++ohneEinheiten;
            kontostandOhneEinheiten += s.Kontostand;
            continue;
        }
        summe.GrundschuldBewertung += s.GrundschuldBewertung;
        summe.DisponiertGesamt += s.DisponiertGesamt;
        summe.Kontostand += s.Kontostand;
        summe.AvalBetrag += s.AvalBetrag;
        summe.AnzahlVerkauft += s.AnzahlVerkauft;
        summe.KaufpreiseVerkauft += s.KaufpreiseVerkauft;
        summe.GewerkeVerkauft += s.GewerkeVerkauft;
        summe.RatenAngefordert += s.RatenAngefordert;
        summe.Gezahlt += s.Gezahlt;
        summe.OffeneRaten += s.OffeneRaten;
        summe.NochNichtAngefordert += s.NochNichtAngefordert;
        summe.AnzahlUnverkauft += s.AnzahlUnverkauft;
        summe.KaufpreiseUnverkauft += s.KaufpreiseUnverkauft;
        summe.GewerkeUnverkauft += s.GewerkeUnverkauft;
        summe.AnzahlStellplaetzeUnverkauft += s.AnzahlStellplaetzeUnverkauft;
        summe.KaufpreiseStellplaetzeUnverkauft += s.KaufpreiseStellplaetzeUnverkauft;
    }
    Woerter woerter = {{u"Bewert"_qs, Tausend(summe.GrundschuldBewertung)},
                       {u"Invest"_qs, Tausend(summe.DisponiertGesamt)},
                       {u"Saldo"_qs, Tausend(summe.Kontostand)},
                       {u"Avale"_qs, Tausend(summe.AvalBetrag)}};
    woerter += Einheitenwoerter(summe);
    // These three words come last, after the unit words.
    woerter += {{u"ANG"_qs, Anzahl(ohneEinheiten)}, {u"Gkauf"_qs, Euro(kontostandOhneEinheiten)}, {u"BemBT"_qs, bemerkung}};
    ende.ersetzeAlle(woerter);
}

}  // namespace btstatus
