/*
 * Fills a QMenu from the data-field vocabulary. Each field's menu path gives nested submenus,
 * reused by title, and ends in an action that hands the field's placeholder to the caller's
 * callback. For the main menu, four-step Grundbuch/Gemarkung paths lose their Bezeichnung entry,
 * get "Flur-Eintrag" in the third step, and put Flurstück before Flur.
 */
#include "documents/Datenfeldmenue.h"

#include "documents/TBenutzerFormular.h"

#include <QMenu>

namespace {

// Reuses a submenu with exactly this title or appends one, so fields sharing a path prefix share
// their submenus.
QMenu* untermenue(QMenu* oben, const QString& titel)
{
    for (QAction* a : oben->actions()) {
        if (a->menu() && a->text() == titel)
            return a->menu();
    }
    return oben->addMenu(titel);
}

// Matches plain actions only; nullptr makes insertAction append.
QAction* eintrag(QMenu* menue, const QString& titel)
{
    for (QAction* a : menue->actions()) {
        if (!a->menu() && a->text() == titel)
            return a;
    }
    return nullptr;
}

}  // namespace

void DatenfeldmenueAufbauen(QMenu* menue, Datenfeldmenue art, const std::function<void(const QString&)>& einsetzen)
{
    for (const TDatenfeld& feld : TBenutzerFormular::Datenfelder()) {
        QStringList pfad = feld.Menue;
        if (pfad.isEmpty())
            continue;
        const bool gemarkung = pfad.size() == 4 && pfad[0] == u"Grundbuch" && pfad[1] == u"Gemarkung";
        if (gemarkung && art == Datenfeldmenue::Hauptmenue) {
            if (pfad[3] == u"Bezeichnung")
                continue;
            pfad[2].replace(QStringLiteral("Gemarkung"), QStringLiteral("Flur-Eintrag"));
        }
        QMenu* ort = menue;
        for (qsizetype i = 0; i + 1 < pfad.size(); ++i)
            ort = untermenue(ort, pfad[i]);
        auto* aktion = new QAction(pfad.last(), ort);
        // In the main menu the parcel comes before the district's "Flur".
        QAction* davor = gemarkung && art == Datenfeldmenue::Hauptmenue && pfad.last() == u"Flurstück"
                             ? eintrag(ort, QStringLiteral("Flur"))
                             : nullptr;
        ort->insertAction(davor, aktion);
        QObject::connect(aktion, &QAction::triggered, aktion,
                         [einsetzen, platzhalter = feld.Platzhalter] { einsetzen(platzhalter); });
    }
}
