// The land register screens on generated projects. The overview of a
// project of 1.000 objects opened and saved with one changed row: time and
// statements, next to a project of 10 (the statements must not grow with the
// objects). The buyers' land register list of 10 and of 1.000 units: time per
// unit and the ratio (goal ≤ 1,5). The list of 1.000 units in its viewer,
// every page laid out, against its computation alone (goal ≤ 2), and how
// soon the viewer paints its first page.

#include "Benchumgebung.h"
#include "Grossbank.h"
#include "MeldungsRekorder.h"
#include "Seitenmessung.h"
#include "TestDatenbank.h"
#include "domain/Analyse.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "landregister/TGrundbuchListeGUI.h"
#include "landregister/TGrundbuchuebersichtGUI.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>

namespace {

void anmelden(TestDatenbank& db)
{
    setzeDaten(&db.daten());
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
    Einstellungen().SetPfad(QStringLiteral(DOMARO_VORLAGEN));
    Parzo().SetzeBautraeger(ersteGrossbankBauvorhabenID);
    Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(ersteGrossbankBauvorhabenID));
}

void abmelden()
{
    Parzo().GibBauvorhabenFrei();
    SetzeEinstellungen(nullptr);
    SetzeAktuellenAnwender(nullptr);
}

// Opens the overview, changes the parcel of the first object, saves.
void uebersicht(TestDatenbank& db, int objekte)
{
    for (int runde = 1; runde <= 3; ++runde) {
        TGrundbuchuebersichtGUI gui;
        QElapsedTimer uhr;
        uhr.start();
        const int ladeAnweisungen = zaehleAnweisungen(db, [&] { gui.Laden(); });
        const double laden = msSeit(uhr);
        gui.show();
        gui.Ansicht()->tabelle().waehle(2, TGrundbuchuebersichtGUI::Flurstueck, 2, TGrundbuchuebersichtGUI::Flurstueck);
        gui.Ansicht()->beginneEingabe(QString::number(runde));
        gui.Ansicht()->beendeEingabe();
        uhr.restart();
        const int speicherAnweisungen = zaehleAnweisungen(db, [&] {
            for (QPushButton* k : gui.findChildren<QPushButton*>())
                if (k->text() == u"&OK")
                    k->click();
        });
        std::printf("Übersicht %d Objekte: öffnen %.1f ms (%d Anweisungen), eine Zeile speichern %.1f ms "
                    "(%d Anweisungen)\n",
                    objekte, laden, ladeAnweisungen, msSeit(uhr), speicherAnweisungen);
    }
}

// The median time per unit of building the list `runden` times.
double listeJeEinheit(int einheiten, int runden)
{
    std::vector<double> zeiten;
    for (int r = 0; r < runden; ++r) {
        TGrundbuchListeGUI liste;
        QElapsedTimer uhr;
        uhr.start();
        liste.Erstellen();
        zeiten.push_back(msSeit(uhr) / einheiten);
    }
    std::sort(zeiten.begin(), zeiten.end());
    const double median = zeiten[zeiten.size() / 2];
    std::printf("Liste %d Einheiten: %.2f ms je Einheit (Median aus %d)\n", einheiten, median, runden);
    return median;
}

// The list shown: computed, filled, and every page laid out in its viewer,
// against GrundbuchlisteBerechnen alone, the two in turn.
void listeImBetrachter(int einheiten, int runden)
{
    const std::vector<double> mediane = abwechselnd(runden, {
        [] { TAnalyse().GrundbuchlisteBerechnen(); },
        [] {
            TGrundbuchListeGUI liste;
            liste.Erstellen();
            liste.Anzeige()->document()->pageCount();
        },
    });
    std::printf("Liste %d Einheiten im Betrachter %.1f ms, GrundbuchlisteBerechnen %.1f ms: Verhältnis %.3f "
                "(Ziel ≤ 2; Median aus %d, abwechselnd)\n",
                einheiten, mediane[1], mediane[0], mediane[1] / mediane[0], runden);
    ersteSeiteUndLetzte("Liste im Betrachter", 3, [](ErsteSeite& messung) {
        TGrundbuchListeGUI liste;
        RtfEditor& anzeige = *liste.Anzeige();
        messung.zeige(
            liste, *anzeige.viewport(), [&liste] { liste.Erstellen(); },
            [&anzeige] { return anzeige.document()->pageCount(); });
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    MeldungsRekorder meldungen;

    TestDatenbank klein;
    erzeugeGrossbank(klein, {1, 10});
    TestDatenbank gross;
    erzeugeGrossbank(gross, {1, 1000});

    anmelden(klein);
    uebersicht(klein, 10);
    const double zehn = listeJeEinheit(10, 9);
    abmelden();

    anmelden(gross);
    uebersicht(gross, 1000);
    const double tausend = listeJeEinheit(1000, 3);
    listeImBetrachter(1000, 5);
    abmelden();

    std::printf("Liste: Verhältnis je Einheit 1.000/10 (Ziel ≤ 1,5): %.3f\n", tausend / zehn);
    return 0;
}
