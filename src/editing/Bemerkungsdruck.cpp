/*
 * Lays out a remark as a plain-text QTextDocument in the given font, wrapping at word boundaries
 * or anywhere. The document is then shown in a preview, printed after a print dialog, or written
 * as PDF. Each entry point builds its own document through fuelle and uses the one shared page
 * format, so all three outputs break pages alike.
 */
#include "editing/Bemerkungsdruck.h"

#include "platform/core/Meldung.h"
#include "platform/richtext/Druck.h"
#include "platform/richtext/PdfAusgabe.h"

#include "platform/richtext/Seitenvorschau.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The single page format, A4 with the 20 given to Seitenformat::a4, is used by preview, printer
// and PDF alike.
const Seitenformat seite = Seitenformat::a4(20);

void fuelle(QTextDocument& dokument, const QString& text, const QFont& schrift)
{
    dokument.setDefaultFont(schrift);
    QTextOption umbruch = dokument.defaultTextOption();
    // Breaking anywhere as a fallback keeps a word longer than a line from running past the
    // margin.
    umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    dokument.setDefaultTextOption(umbruch);
    // The text is set last, after font and wrap option, so its layout uses both.
    dokument.setPlainText(text);
}

}  // namespace

namespace Bemerkungsdruck {

void Voransicht(const QString& text, const QFont& schrift, QWidget* eltern)
{
    QDialog fenster(eltern);
    fenster.setWindowTitle(QStringLiteral("Bemerkung drucken - Voransicht"));
    QTextDocument dokument;
    fuelle(dokument, text, schrift);
    auto* vorschau = new Seitenvorschau(&fenster);
    vorschau->zeige(dokument, seite);
    vorschau->druckknopf()->hide();  // printing below, with its failure told
    auto* drucken = new QPushButton(QStringLiteral("Drucken"), &fenster);
    auto* zurueck = new QPushButton(QStringLiteral("zurück"), &fenster);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(drucken);
    leiste->addStretch();
    leiste->addWidget(zurueck);
    auto* aufbau = new QVBoxLayout(&fenster);
    aufbau->addWidget(vorschau, 1);
    aufbau->addLayout(leiste);
    fenster.resize(700, 800);
    // text and schrift are captured by reference; they stay valid because exec() below blocks
    // until the window closes. The preview stays open after printing.
    QObject::connect(drucken, &QPushButton::clicked, &fenster, [&] { MitDialog(text, schrift, &fenster); });
    QObject::connect(zurueck, &QPushButton::clicked, &fenster, &QDialog::reject);
    fenster.exec();
}

void MitDialog(const QString& text, const QFont& schrift, QWidget* eltern)
{
    QTextDocument dokument;
    fuelle(dokument, text, schrift);
    // If the print dialog is cancelled, nothing is printed and no message appears.
    QPrinter drucker(QPrinter::HighResolution);
    QPrintDialog dialog(&drucker, eltern);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!druck::drucke(drucker, dokument, seite))
        meldeFehler(QStringLiteral("Es ist ein Fehler aufgetreten. Der Druckauftrag ist fehlgeschlagen."));
}

bool AlsPdf(const QString& text, const QFont& schrift, const QString& pfad, QString* fehler)
{
    QTextDocument dokument;
    fuelle(dokument, text, schrift);
    return pdfausgabe::schreibe(dokument, seite, pfad, QString(), fehler);
}

}  // namespace Bemerkungsdruck
