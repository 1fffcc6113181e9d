#include "editing/Bemerkungsdruck.h"

#include "platform/core/Meldung.h"
#include "platform/richtext/Druck.h"
#include "platform/richtext/PdfAusgabe.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace {

const Seitenformat seite = Seitenformat::a4(20);

void fuelle(QTextDocument& dokument, const QString& text, const QFont& schrift)
{
    dokument.setDefaultFont(schrift);
    QTextOption umbruch = dokument.defaultTextOption();
    umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    dokument.setDefaultTextOption(umbruch);
    dokument.setPlainText(text);
}

}  // namespace

namespace Bemerkungsdruck {

void MitDialog(const QString& text, const QFont& schrift, QWidget* eltern)
{
    QTextDocument dokument;
    fuelle(dokument, text, schrift);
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
