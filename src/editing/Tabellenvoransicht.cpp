/*
 * Shows print previews of the project screen's tables on a protected sheet with fixed page setup,
 * and prints that sheet or saves it as a PDF. The base dialog creates the sheet and the buttons.
 * Uebernimm copies the column widths, number formats, headings and non-blank values of a source
 * table. The two subclasses then add sum rows taken from the screen's sum tables. Each static
 * Zeige builds its dialog on the stack and runs it modally.
 */
#include "editing/Tabellenvoransicht.h"

#include "editing/Einheitenseite.h"
#include "editing/Objekttabelle.h"
#include "editing/Stellplatzseite.h"
#include "platform/core/Meldung.h"
#include "platform/sheet/TabellenDruck.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

TTabellenvoransicht::TTabellenvoransicht(const QString& titel, const QString& kopfzeile, QWidget* eltern)
    : QDialog(eltern)
{
    setWindowTitle(titel);
    ansicht_ = new TabellenAnsicht(this);
    ansicht_->setObjectName(QStringLiteral("Voransicht"));
    Tabelle& t = ansicht_->tabelle();
    t.setzeStandardschrift(QStringLiteral("Arial"), 9);
    // Protection keeps the preview's cells from being edited.
    t.setzeSchutz(true);
    Druckeinstellungen d;
    d.gitternetz = true;
    d.randLinks = d.randRechts = 0.75;
    d.randOben = d.randUnten = 1.0;
    d.kopfzeile = kopfzeile;
    // &P stands for the page number in the footer.
    d.fusszeile = QStringLiteral("Seite &P");
    t.setzeDruck(d);

    auto* drucken = new QPushButton(QStringLiteral("Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    auto* zurueck = new QPushButton(QStringLiteral("zurück"), this);
    for (QPushButton* k : {drucken, pdf, zurueck})
        k->setAutoDefault(false);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(drucken);
    leiste->addWidget(pdf);
    leiste->addStretch();
    leiste->addWidget(zurueck);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(ansicht_, 1);
    aufbau->addLayout(leiste);
    resize(860, 600);
    connect(drucken, &QPushButton::clicked, this, &TTabellenvoransicht::DruckenButClick);
    connect(pdf, &QPushButton::clicked, this, &TTabellenvoransicht::PdfButClick);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
}

Tabelle& TTabellenvoransicht::Blatt()
{
    return ansicht_->tabelle();
}

void TTabellenvoransicht::Uebernimm(const TabellenAnsicht& quelle, int letzteZeile, int spalten)
{
    const Tabelle& q = quelle.tabelle();
    Tabelle& t = Blatt();
    t.setzeSpaltenzahl(spalten);
    // Two rows are added beyond the last data row. With data up to row 12, the sheet gets 15 rows,
    // row 13 stays blank, and the subclasses write the sum into row 14.
    t.setzeZeilenzahl(letzteZeile + 3);
    for (int s = 1; s <= spalten; ++s) {
        t.setzeSpaltenbreite(s, q.spaltenbreite(s));
        Zellformat f;
        // Each column takes the number format of its first data row, so the whole column prints
        // alike.
        f.zahlenformat = q.format(TObjekttabelle::ersteZeile, s).zahlenformat;
        t.formatiereSpalte(s, f);
        // Headings print on one line.
        t.setzeText(1, s, q.text(1, s).simplified());
    }
    Zellformat kopf;
    kopf.fett = true;
    t.formatiere(Bereich(1, 1, 1, spalten), kopf);
    // Only non-blank cells are copied. Rows between the heading row and TObjekttabelle::ersteZeile
    // are left empty.
    for (int z = TObjekttabelle::ersteZeile; z <= letzteZeile; ++z)
        for (int s = 1; s <= spalten; ++s)
            if (const Wert w = q.wert(z, s); !w.istLeer())
                t.setzeWert(z, s, w);
}

std::optional<QString> TTabellenvoransicht::SpeichereAlsPdf(const QString& pfad) const
{
    return TabellenDruck::druckeAlsPdf(ansicht_->tabelle(), pfad);
}

void TTabellenvoransicht::DruckenButClick()
{
    QPrinter drucker(QPrinter::HighResolution);
    // The sheet's page setup is applied to the printer first, so the print dialog starts from it.
    TabellenDruck::richteEin(Blatt(), drucker);
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (TabellenDruck::drucke(Blatt(), drucker))
        meldeFehler(QStringLiteral("Es ist ein Fehler aufgetreten. Der Druckauftrag ist fehlgeschlagen."));
}

void TTabellenvoransicht::PdfButClick()
{
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"), QString(),
                                                      QStringLiteral("PDF-Dateien (*.pdf)"));
    if (pfad.isEmpty())
        return;
    // ".pdf" is appended when the name lacks it in any case: "Liste" is saved as "Liste.pdf",
    // while "Liste.PDF" stays as typed.
    if (const auto fehler = SpeichereAlsPdf(pfad.endsWith(u".pdf", Qt::CaseInsensitive) ? pfad : pfad + u".pdf"))
        meldeFehler(*fehler);
}

TWohneinheitenDruckGUI::TWohneinheitenDruckGUI(const TEinheitenSeite& einheiten, QWidget* eltern)
    : TTabellenvoransicht(QStringLiteral("Wohneinheiten drucken - Voransicht"), QStringLiteral("Wohneinheiten"),
                          eltern)
{
    const TObjekttabelle& quelle = *einheiten.ErwerberTabelle();
    const int letzte = quelle.letzteBelegte();
    // Columns 1 up to TEinheitenSeite::Erwerber are copied.
    Uebernimm(quelle, letzte, TEinheitenSeite::Erwerber);
    Tabelle& t = Blatt();
    const Tabelle& summe = einheiten.Summentabelle()->tabelle();
    // The sum row is two rows below the last data row. Each column from Flaeche to Kaufpreis takes
    // row 1 of the screen's sum table in the same column.
    t.setzeText(letzte + 2, TEinheitenSeite::Beschreibung, QStringLiteral("SUMME (gesamt) / EUR"));
    for (int s = TEinheitenSeite::Flaeche; s <= TEinheitenSeite::Kaufpreis; ++s)
        t.setzeZahl(letzte + 2, s, summe.zahl(1, s));
}

void TWohneinheitenDruckGUI::Zeige(const TEinheitenSeite& einheiten, QWidget* eltern)
{
    TWohneinheitenDruckGUI fenster(einheiten, eltern);
    fenster.exec();
}

TStellplatzDruckGUI::TStellplatzDruckGUI(const TStellplatzSeite& stellplaetze, QWidget* eltern)
    : TTabellenvoransicht(QStringLiteral("Stellplätze drucken - Voransicht"), QStringLiteral("Stellplätze"), eltern)
{
    const TObjekttabelle& quelle = *stellplaetze.Stellplatztabelle();
    const int letzte = quelle.letzteBelegte();
    Uebernimm(quelle, letzte, TStellplatzSeite::Erwerber);
    Tabelle& t = Blatt();
    // The sheet is set to letzte+4 rows, one more than Uebernimm made, around the two sum rows
    // letzte+2 and letzte+3.
    t.setzeZeilenzahl(letzte + 4);
    const Tabelle& summe = stellplaetze.SPSumme()->tabelle();
    t.setzeText(letzte + 2, TStellplatzSeite::Bezeichnung, QStringLiteral("SUMME (gesamt) / EUR"));
    // Row 2 of the screen's sum table feeds the "verkauft" line and row 3 the "nicht verkauft"
    // line. Their column 2 goes to Kaufpreis and their column 3 to Wohneinheit.
    for (int i = 0; i < 2; ++i) {
        const int z = letzte + 2 + i;
        t.setzeZahl(z, TStellplatzSeite::Kaufpreis, summe.zahl(2 + i, 2));
        t.setzeWert(z, TStellplatzSeite::Wohneinheit, summe.wert(2 + i, 3));
        // Format "0" prints the Wohneinheit value without decimals.
        t.formatiere(Bereich(z, TStellplatzSeite::Wohneinheit, z, TStellplatzSeite::Wohneinheit),
                     Zellformat{.zahlenformat = QStringLiteral("0")});
        t.setzeText(z, TStellplatzSeite::Erwerber, i == 0 ? QStringLiteral("verkauft") : QStringLiteral("nicht verkauft"));
    }
}

void TStellplatzDruckGUI::Zeige(const TStellplatzSeite& stellplaetze, QWidget* eltern)
{
    TStellplatzDruckGUI fenster(stellplaetze, eltern);
    fenster.exec();
}
