/*
 * Lists the residential units of a project in a selection dialog. On OK, it hands the chosen unit
 * to the project screen's StellplaetzenWohneinheitZuweisen opener. Zeige fills the rows and keeps
 * a pointer to the listed units only while exec runs; OkButClick maps the current row back into
 * that list by index.
 */
#include "shell/WEAuswahl.h"

#include "domain/Bauvorhaben.h"
#include "domain/Parzo.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Meldung.h"
#include "shell/Bildschirme.h"

#include <QTableWidget>

TWEAuswahlGUI::TWEAuswahlGUI(QWidget* eltern)
    : TAuswahlDialog(QStringLiteral("Bitte wählen Sie eine Wohneinheit aus der Liste aus"), QStringLiteral("Nr"),
                     QStringLiteral("Bezeichnung"), 11, Rahmen::Normal, Kopfzeile::Schlicht, eltern)
{
    setWindowTitle(QStringLiteral("Auswahl: Wohneinheit"));
}

void TWEAuswahlGUI::Zeige(const TBauvorhaben* neuesProjekt)
{
    const auto& einheiten = neuesProjekt ? neuesProjekt->Wohneinheiten() : Parzo().GetBauvorhaben().WohneinheitenLaden();
    if (einheiten.empty()) {
        meldeAchtung(QStringLiteral("Es sind noch keine Wohneinheiten erfasst!"));
        return;
    }
    QList<Eintrag> zeilen;
    for (const auto& we : einheiten)
        zeilen.append({QString::number(we->Nr), we->Bezeichnung, QString::number(we->ID)});
    ListeFuellen(zeilen);
    // The third width is 227 for up to 11 rows and 210 from 12 rows on.
    SetzeBreiten(402, 171, zeilen.size() < 12 ? 227 : 210);
    einheiten_ = &einheiten;
    exec();
    einheiten_ = nullptr;
}

void TWEAuswahlGUI::OkButClick()
{
    const int zeile = Liste()->currentRow();
    // Row numbers equal positions in einheiten_, because the rows were appended in list order. No
    // unit is handed over when no row is current.
    if (!einheiten_ || zeile < 0 || zeile >= int(einheiten_->size()))
        return;
    hide();
    // The dialog is hidden before the opener runs, and it is accepted whether or not the opener
    // exists.
    if (const auto& zuweisen = Bildschirme().StellplaetzenWohneinheitZuweisen)
        zuweisen(*(*einheiten_)[std::size_t(zeile)]);
    else
        NichtVerfuegbar();
    accept();
}
