#include "reports/BTStatusBericht.h"

#include "platform/core/Zahlen.h"
#include "platform/richtext/RtfDokument.h"

#include <QDir>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace btstatus {

namespace {

QString Anzahl(int n)
{
    return zahlen::formatiere(n, u"#,##0");
}

// In euros, for the balance of the projects without units.
QString Euro(double betrag)
{
    return zahlen::formatiere(zahlen::aufEuro(betrag) + 0.0, u"#,##0");
}

using Woerter = std::vector<std::pair<const char16_t*, QString>>;

// Each word from the caret on, in the order given.
void Ersetzen(RtfDokument& dokument, const Woerter& woerter)
{
    for (const auto& [wort, wert] : woerter)
        dokument.ersetzeAlle(QString::fromUtf16(wort), wert, true);
}

// The unit figures, the same words in a project block and in the totals.
Woerter Einheitenwoerter(const TBTStatus& s)
{
    return {{u"AVE", Anzahl(s.AnzahlVerkauft)},
            {u"VEKauf", Tausend(s.KaufpreiseVerkauft)},
            {u"VEfertig", Tausend(s.GewerkeVerkauft)},
            {u"VEangef", Tausend(s.RatenAngefordert)},
            {u"VEgezahlt", Tausend(s.Gezahlt)},
            {u"VEoffen", Tausend(s.OffeneRaten)},
            {u"VErestlich", Tausend(s.NochNichtAngefordert)},
            {u"ANE", Anzahl(s.AnzahlUnverkauft)},
            {u"NEKauf", Tausend(s.KaufpreiseUnverkauft)},
            {u"NEfertig", Tausend(s.GewerkeUnverkauft)},
            {u"ANS", Anzahl(s.AnzahlStellplaetzeUnverkauft)},
            {u"NSKauf", Tausend(s.KaufpreiseStellplaetzeUnverkauft)}};
}

}  // namespace

QStringList Vorlagen()
{
    return {QStringLiteral("BTStatusTitel.dat"), QStringLiteral("BTStatus.dat"), QStringLiteral("BTStatusGS.dat"),
            QStringLiteral("BTStatusEndeNeu.dat")};
}

bool VorlagenDa(const QString& ordner)
{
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
    if (zahlen::aufCent(kontostand) == 0)
        return QStringLiteral("0");
    return Tausend(kontostand) + (kontostand < 0 ? QStringLiteral(" (H)") : QStringLiteral(" (S)"));
}

bool HatEinheiten(const TBTStatus& s)
{
    return s.AnzahlVerkauft != 0 || s.AnzahlUnverkauft != 0;
}

void BlockFuellen(RtfDokument& block, const TBTStatus& s)
{
    Ersetzen(block, {{u"Bauvorhaben", s.Bauvorhaben},
                     {u"Bewert", Tausend(s.GrundschuldBewertung)},
                     {u"Invest", Tausend(s.DisponiertGesamt)},
                     {u"Saldo", Saldo(s.Kontostand)},
                     {u"Avale", Tausend(s.AvalBetrag) + u" [" + QString::number(s.AvalProzent) + u"%]"}});
    if (HatEinheiten(s))
        Ersetzen(block, Einheitenwoerter(s));
}

void SummenFuellen(RtfDokument& ende, const TBTStatusAusgabe& status, const QString& bemerkung)
{
    TBTStatus summe;
    int ohneEinheiten = 0;
    double kontostandOhneEinheiten = 0;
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
    Ersetzen(ende, {{u"Bewert", Tausend(summe.GrundschuldBewertung)},
                    {u"Invest", Tausend(summe.DisponiertGesamt)},
                    {u"Saldo", Tausend(summe.Kontostand)},
                    {u"Avale", Tausend(summe.AvalBetrag)}});
    Ersetzen(ende, Einheitenwoerter(summe));
    Ersetzen(ende, {{u"ANG", Anzahl(ohneEinheiten)}, {u"Gkauf", Euro(kontostandOhneEinheiten)}, {u"BemBT", bemerkung}});
}

}  // namespace btstatus
