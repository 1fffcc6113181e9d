/*
 * Prints a QTextDocument, or pages already set in a Seitensatz, on a printer. mitDialog first
 * counts the pages, then sets up a high-resolution QPrinter and the printer dialog for that range,
 * and then passes on to drucke. drucke sets the document anew on the chosen printer and prints the
 * range and the copies the printer holds. seitenzahl sets the document on a PDF writer only to
 * count its pages.
 */
#include "platform/richtext/Druck.h"

#include "platform/richtext/Seitensatz.h"

#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace druck {

namespace {

// The printer dialog for `seiten` pages; false when cancelled.
bool dialog(QWidget* eltern, QPrinter& drucker, const Seitenformat& seite, const QString& auftrag, int seiten)
{
    // Full page puts the origin at the paper's corner, so the only margins are those of the page
    // layout set next.
    drucker.setFullPage(true);
    drucker.setPageLayout(seite.begrenzt().alsSeitenlayout());
    drucker.setDocName(auftrag);
    // Presets and limits the range to the page count: a document of 3 pages offers pages 1 to 3.
    drucker.setFromTo(1, seiten);
    QPrintDialog dialog(&drucker, eltern);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile
                      | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, seiten);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

bool mitDialog(QWidget* eltern, const QTextDocument& dokument, const Seitenformat& seite, const QString& auftrag,
               const QString& seitenzahlen)
{
    const int seiten = seitenzahl(dokument, seite);
    // A document without a page shows no dialog and reports false.
    if (seiten < 1)
        return false;
    QPrinter drucker(QPrinter::HighResolution);
    // A cancelled dialog stops the && chain, so nothing is printed.
    return dialog(eltern, drucker, seite, auftrag, seiten) && drucke(drucker, dokument, seite, seitenzahlen);
}

bool mitDialog(QWidget* eltern, const Seitensatz& satz, const QString& auftrag)
{
    if (satz.seitenzahl() < 1)
        return false;
    QPrinter drucker(QPrinter::HighResolution);
    return dialog(eltern, drucker, satz.seite(), auftrag, satz.seitenzahl()) && drucke(drucker, satz);
}

bool drucke(QPrinter& drucker, const QTextDocument& dokument, const Seitenformat& seite, const QString& seitenzahlen)
{
    drucker.setFullPage(true);
    // The dialog may have chosen another printer with another resolution: set anew.
    Seitensatz satz(dokument, seite, drucker);
    satz.setzeSeitenzahlen(seitenzahlen);
    return drucke(drucker, satz);
}

bool drucke(QPrinter& drucker, const Seitensatz& satz)
{
    drucker.setFullPage(true);
    // Only a chosen page range with a real first page counts; otherwise all pages are printed.
    const bool bereich = drucker.printRange() == QPrinter::PageRange && drucker.fromPage() > 0;
    const int von = bereich ? drucker.fromPage() : 1;
    // The chosen end is clipped to the page count: a range of 2 to 9 on 5 pages prints 2 to 5. A
    // range starting at 7 on 5 pages gives von > bis and returns false.
    const int bis = bereich ? qMin(drucker.toPage(), satz.seitenzahl()) : satz.seitenzahl();
    if (von > bis)
        return false;
    // A printer that cannot make copies itself gets the pages again.
    return satz.drucke(drucker, von, bis, drucker.supportsMultipleCopies() ? 1 : qMax(1, drucker.copyCount()));
}

int seitenzahl(const QTextDocument& dokument, const Seitenformat& seite)
{
    // Pages are set on the same kind of writer pdfausgabe uses, so the count agrees with the pages
    // of the PDF.
    QPdfWriter masstab(QString{});
    return Seitensatz(dokument, seite, masstab).seitenzahl();
}

}  // namespace druck
