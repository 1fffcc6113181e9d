/*
 * Fills the buyer-list sheet with the developer and project names in column 4 of rows 2 and 3.
 * Below them it writes one row per unit from row 6, with number, designation, both buyer names and
 * customer number. Zeige reads the list first and shows nothing when the read fails.
 */
#include "reports/TKundenlisteGUI.h"

#include "domain/Analyse.h"
#include "domain/Datenfehler.h"
#include "platform/sheet/Tabelle.h"

namespace {

constexpr int ersteZeile = 6;

}  // namespace

TKundenlisteGUI::TKundenlisteGUI(QWidget* eltern)
    : TListenfenster(QStringLiteral("Erwerberliste des Bauvorhabens"), QStringLiteral(":/listen/Kundenliste.blatt"),
                     QStringLiteral("Erwerberliste"), eltern)
{
}

void TKundenlisteGUI::Zeige()
{
    TKundenliste liste;
    if (!mitDatenfehlermeldung([&] { liste = TAnalyse().KundenlisteBerechnen(); }))
        return;
    FachkonzeptZuGUI(liste);
    exec();
}

void TKundenlisteGUI::FachkonzeptZuGUI(const TKundenliste& liste)
{
    Tabelle& t = Blatt();
    const int m = liste.Anzahl;
    // Units take rows 6 to m + 5. For example, m = 4 needs 11 rows and prints rows 1 to 11 across
    // columns 1 to 5. The sheet never shrinks below the template's own rows.
    t.setzeZeilenzahl(std::max(t.zeilenzahl(), m + 7));
    t.setzeText(2, 4, liste.Bautraeger);
    t.setzeText(3, 4, liste.Bauvorhaben);
    Druckeinstellungen druck = t.druck();
    druck.druckbereich = Bereich(1, 1, m + 7, 5);
    t.setzeDruck(druck);
    for (int i = 0; i < m; ++i) {
        const TKunde& k = liste.Kunden[std::size_t(i)];
        const int z = ersteZeile + i;
        // The number is padded with one space before it and three after.
        t.setzeText(z, 2, u' ' + QString::number(k.Nr) + u"   ");
        t.setzeText(z, 3, k.Bezeichnung);
        t.setzeText(z, 4, k.Name1 + u' ' + k.Name2);
        t.setzeText(z, 5, k.Kundennummer);
    }
}
