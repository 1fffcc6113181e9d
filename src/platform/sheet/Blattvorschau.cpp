/*
 * Shows a modal print preview of a sheet and offers printing and PDF export. The preview draws on
 * a PDF-format QPrinter prepared by TabellenDruck::richteEin. The preview widget asks for pages
 * through paintRequested, and TabellenDruck::drucke renders them. Printing prepares its own
 * printer the same way, and PDF export goes through druckeAlsPdf. A label shows the current page
 * and the page count after every preview change and page step.
 */
#include "platform/sheet/Blattvorschau.h"

#include "platform/core/Meldung.h"
#include "platform/sheet/TabellenDruck.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

Blattvorschau::Blattvorschau(const Tabelle& blatt, const QString& titel, const QString& dateiname, QWidget* eltern)
    : QDialog(eltern), m_blatt(blatt), m_dateiname(dateiname), m_drucker(QPrinter::HighResolution)
{
    setWindowTitle(titel);
    // The preview needs only the paper; printing asks for the printer itself.
    m_drucker.setOutputFormat(QPrinter::PdfFormat);
    TabellenDruck::richteEin(blatt, m_drucker);
    m_ansicht = new QPrintPreviewWidget(&m_drucker, this);
    m_anzeige = new QLabel(this);
    auto* vorige = new QPushButton(QStringLiteral("Vorherige Seite"), this);
    auto* naechste = new QPushButton(QStringLiteral("Nächste Seite"), this);
    auto* drucken = new QPushButton(QStringLiteral("Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    auto* zurueck = new QPushButton(QStringLiteral("zurück"), this);
    // Buttons in a QDialog are auto-default by default; turning that off keeps Enter from pressing
    // one of them.
    for (QPushButton* k : {vorige, naechste, drucken, pdf, zurueck})
        k->setAutoDefault(false);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(vorige);
    leiste->addWidget(naechste);
    leiste->addWidget(m_anzeige);
    leiste->addStretch();
    leiste->addWidget(drucken);
    leiste->addWidget(pdf);
    leiste->addWidget(zurueck);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(m_ansicht, 1);
    aufbau->addLayout(leiste);
    resize(900, 760);

    // Produces a label such as "Seite 2 von 5" from the widget's current page and page count.
    const auto anzeigen = [this] {
        m_anzeige->setText(QStringLiteral("Seite %1 von %2").arg(m_ansicht->currentPage()).arg(seitenzahl()));
    };
    connect(m_ansicht, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* geraet) { TabellenDruck::drucke(m_blatt, *geraet); });
    connect(m_ansicht, &QPrintPreviewWidget::previewChanged, this, anzeigen);
    connect(vorige, &QPushButton::clicked, this, [this, anzeigen] {
        // Keeps the page between 1 and the page count and refreshes the label directly after the
        // step.
        m_ansicht->setCurrentPage(qMax(1, m_ansicht->currentPage() - 1));
        anzeigen();
    });
    connect(naechste, &QPushButton::clicked, this, [this, anzeigen] {
        m_ansicht->setCurrentPage(qMin(seitenzahl(), m_ansicht->currentPage() + 1));
        anzeigen();
    });
    connect(drucken, &QPushButton::clicked, this, &Blattvorschau::drucken);
    connect(pdf, &QPushButton::clicked, this, &Blattvorschau::alsPdf);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    // Renders once now, so the page count is known before the label is first filled.
    m_ansicht->updatePreview();
    anzeigen();
}

int Blattvorschau::seitenzahl() const
{
    return m_ansicht->pageCount();
}

void Blattvorschau::zeige(const Tabelle& blatt, const QString& titel, const QString& dateiname, QWidget* eltern)
{
    Blattvorschau fenster(blatt, titel, dateiname, eltern);
    // exec blocks until the dialog closes, so the dialog lives only on the stack of this call.
    fenster.exec();
}

void Blattvorschau::drucken()
{
    // A fresh printer without the PDF format lets the print dialog pick a real device. richteEin
    // runs first, so the dialog opens with the sheet's page setup.
    QPrinter drucker(QPrinter::HighResolution);
    TabellenDruck::richteEin(m_blatt, drucker);
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The detail from drucke is appended to a general message.
    if (const auto fehler = TabellenDruck::drucke(m_blatt, drucker))
        meldeFehler(u"Es ist ein Fehler aufgetreten. Der Druckauftrag ist fehlgeschlagen.\n"_qs + *fehler);
}

void Blattvorschau::alsPdf()
{
    QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"), m_dateiname,
                                                QStringLiteral("PDF-Dateien (*.pdf)"));
    if (pfad.isEmpty())
        return;
    // The check ignores case, so "bericht.PDF" is kept as typed and gets no second extension.
    if (!pfad.endsWith(u".pdf", Qt::CaseInsensitive))
        pfad += u".pdf";
    if (const auto fehler = TabellenDruck::druckeAlsPdf(m_blatt, pfad))
        meldeFehler(*fehler);
}
