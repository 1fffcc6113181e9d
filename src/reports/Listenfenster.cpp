/*
 * A dialog that shows one print list built from a sheet template and offers printing, PDF export
 * and Excel export. The constructor loads the template into the view's sheet, scales the zoom and
 * the window size by the screen scale, and wires up the buttons. Blatt gives the sheet that every
 * output reads. Export failures come back as text and are shown as error messages. The save
 * dialogs start in the working folder, with datei_ as the proposed name.
 */
#include "reports/Listenfenster.h"

#include "domain/Einstellungen.h"
#include "platform/core/Meldung.h"
#include "platform/sheet/Blattvorlage.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/sheet/TabellenDruck.h"
#include "platform/sheet/XlsxSchreiber.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name the user chose, with the extension when he left it off.
QString mitEndung(const QString& pfad, const QString& endung)
{
    // Case is ignored, so "liste.PDF" stays as chosen while "liste" becomes "liste.pdf".
    return pfad.endsWith(endung, Qt::CaseInsensitive) ? pfad : pfad + endung;
}

}  // namespace

TListenfenster::TListenfenster(const QString& titel, const QString& vorlage, const QString& datei, QWidget* eltern)
    : QDialog(eltern), ansicht_(new TabellenAnsicht(this)), datei_(datei)
{
    // Registers the compiled-in Listen resources before anything is read from them.
    Q_INIT_RESOURCE(Listen);
    setWindowTitle(titel);
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    ansicht_->setObjectName(QStringLiteral("Liste"));
    if (const auto fehler = Blattvorlage::lade(vorlage, Blatt()))
        qFatal("%s", qPrintable(*fehler));  // a template shipped with the program: a build fault
    const int prozent = ScreenScalePercent();
    // Multiplying before dividing keeps integer precision: at 150 percent a zoom of 100 becomes
    // 150.
    Blatt().setzeZoom(Blatt().zoom() * prozent / 100);
    ansicht_->setzeKoepfeSichtbar(false);
    ansicht_->setzeHintergrund(Qt::white);
    // Lets eventFilter see the view's key presses before the sheet handles them.
    ansicht_->installEventFilter(this);

    auto* drucken = new QPushButton(QStringLiteral("Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    auto* xlsx = new QPushButton(QStringLiteral("Als Excel-Datei speichern…"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    auto* zurueck = new QPushButton(QStringLiteral("zurück"), this);
    // Only zurück may act as the default button, so Enter in the dialog closes it instead of
    // printing.
    for (QPushButton* k : {drucken, pdf, xlsx, hilfe})
        k->setAutoDefault(false);
    zurueck->setDefault(true);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(drucken);
    leiste->addWidget(pdf);
    leiste->addWidget(xlsx);
    leiste->addStretch();
    leiste->addWidget(hilfe);
    leiste->addWidget(zurueck);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(ansicht_, 1);
    aufbau->addLayout(leiste);
    // At 150 percent the window opens at 1290 by 930.
    resize(860 * prozent / 100, 620 * prozent / 100);

    connect(drucken, &QPushButton::clicked, this, &TListenfenster::DruckenButClick);
    connect(pdf, &QPushButton::clicked, this, &TListenfenster::PdfButClick);
    connect(xlsx, &QPushButton::clicked, this, &TListenfenster::XlsxButClick);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("listen")); });
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
}

Tabelle& TListenfenster::Blatt()
{
    return ansicht_->tabelle();
}

const Tabelle& TListenfenster::Blatt() const
{
    return ansicht_->tabelle();
}

std::optional<QString> TListenfenster::SpeichereAlsPdf(const QString& pfad) const
{
    return TabellenDruck::druckeAlsPdf(Blatt(), pfad);
}

std::optional<QString> TListenfenster::SpeichereAlsXlsx(const QString& pfad) const
{
    return XlsxSchreiber::speichere(Blatt(), pfad, datei_);
}

bool TListenfenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The sheet would move its selection on Enter; here Enter closes the list.
    if (objekt == ansicht_ && ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    // Other keys and other objects go on to the base filter.
    return QDialog::eventFilter(objekt, ereignis);
}

void TListenfenster::DruckenButClick()
{
    QPrinter drucker(QPrinter::HighResolution);
    // The sheet's page setup is applied to the printer before the dialog opens, so the dialog
    // starts from that setup.
    TabellenDruck::richteEin(Blatt(), drucker);
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() == QDialog::Accepted)
        DruckeAuf(drucker);
}

void TListenfenster::DruckeAuf(QPrinter& drucker)
{
    if (TabellenDruck::drucke(Blatt(), drucker))
        meldeFehler(QStringLiteral("Es ist ein Fehler aufgetreten. Der Druckauftrag ist fehlgeschlagen."));
}

void TListenfenster::PdfButClick()
{
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"),
                                                      QDir(Einstellungen().GetArbeitsordner()).filePath(datei_ + u".pdf"),
                                                      QStringLiteral("PDF-Dateien (*.pdf)"));
    // Cancelling yields an empty path, which ends the action without a message.
    if (pfad.isEmpty())
        return;
    // The extension is added after the dialog, because the user may type a name without it.
    if (const auto fehler = SpeichereAlsPdf(mitEndung(pfad, QStringLiteral(".pdf"))))
        meldeFehler(*fehler);
}

void TListenfenster::XlsxButClick()
{
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Als Excel-Datei speichern"),
                                                      QDir(Einstellungen().GetArbeitsordner()).filePath(datei_ + u".xlsx"),
                                                      QStringLiteral("Excel-Dateien (*.xlsx)"));
    // Same as for PDF: cancelling ends the action silently, and a missing ".xlsx" is added
    // afterwards.
    if (pfad.isEmpty())
        return;
    if (const auto fehler = SpeichereAlsXlsx(mitEndung(pfad, QStringLiteral(".xlsx"))))
        meldeFehler(*fehler);
}
