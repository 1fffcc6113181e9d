#pragma once
// The rich-text editor of the form editor and the reports: a QTextEdit that
// shows an RtfDokument, optionally as A4 pages with their margins, and
// offers the formatting the toolbars and menus call.

#include "platform/richtext/RtfDokument.h"

#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <memory>

class RtfEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit RtfEditor(QWidget* eltern = nullptr);
    ~RtfEditor() override;

    // The document; one shown by zeigeDruckbild is built now if not yet.
    RtfDokument& rtfDokument();

    // A copy of `quelle` replaces the content; the editor counts as unchanged.
    void zeigeDokument(const RtfDokument& quelle);
    // Takes the content of `quelle` over without copying it (a long report
    // is laid out once, when shown); `quelle` is left with the old content.
    void uebernimmDokument(RtfDokument& quelle);
    // Shows `druckbild`, a print image made for the screen (Satzkopie's
    // kind of copy) on the paper of `seite`, and builds the document itself
    // with `bauen` only when it is first asked for (print, PDF, saving):
    // a list of a thousand pages shows without being built twice.
    void zeigeDruckbild(std::unique_ptr<QTextDocument> druckbild, const Seitenformat& seite,
                        std::function<void(RtfDokument&)> bauen);
    bool ladeDatei(const QString& pfad, QString* fehler = nullptr);
    bool speichereRtf(const QString& pfad, QString* fehler = nullptr);

    // Pages of the document's paper with its margins, one under the other.
    // Only the pages in sight are drawn, and a long document is laid out
    // while its first pages show.
    void setzeSeitenansicht(bool an);
    bool seitenansicht() const { return m_seitenansicht; }
    void setzeSeite(const Seitenformat& seite);
    // Read-only, the document shown as print sets it: tables as rows laid
    // out once each, text without the shaping engine. A report of many
    // pages of tables is laid out in a fraction of the time Qt's tables
    // take. document() is then that copy; rtfDokument() keeps the original
    // for print, PDF and saving. Switched off, the document itself shows
    // again, still read-only.
    void setzeDruckbild(bool an);

    // Formatting of the selection, or of what is typed next at the caret.
    void setzeSchriftart(const QString& familie);
    void setzeSchriftgroesse(qreal punkte);
    void setzeFett(bool an);
    void setzeKursiv(bool an);
    void setzeUnterstrichen(bool an);
    void setzeFarbe(const QColor& farbe);
    void setzeAusrichtung(Qt::Alignment ausrichtung);

    void fuegeSeitenumbruchEin();
    // Removes the page break the caret's paragraph (or table) starts with.
    bool entferneSeitenumbruch();

    // From the caret on; the match is selected.
    bool sucheWeiter(const QString& text, QTextDocument::FindFlags optionen = {});
    // Every match from the caret on; returns how many.
    int ersetzeAlle(const QString& text, const QString& wert, QTextDocument::FindFlags optionen = {});

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    // Rows of tables in the print image copy as their cells' text.
    QMimeData* createMimeDataFromSelection() const override;

private:
    void anzeigen(std::unique_ptr<QTextDocument> druckbild = nullptr);
    void neuGeladen(std::unique_ptr<QTextDocument> druckbild = nullptr);
    void seitenAnwenden();
    void zeilenPruefen();
    void zeichenformatAnwenden(const QTextCharFormat& format);

    RtfDokument m_dokument;
    std::function<void(RtfDokument&)> m_bauen;  // while m_dokument is not yet built
    bool m_alsDruckbild = false;
    std::unique_ptr<QTextDocument> m_druckbild;  // the copy shown then
    bool m_wortgetreu = false;                   // a copy with tables asked for instead
    bool m_seitenansicht = false;
    QSizeF m_seitengroesse;  // pixels
    double m_gesetzt = 0;    // height laid out so far, pixels
};
