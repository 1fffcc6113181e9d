#pragma once
// Pages of a document as they will be printed: A4 (or the paper given) with
// the caller's margins, a zoom box ("Seitenbreite", "Ganze Seite" or 10 to
// 500 %), first/previous/next/last page, "Seite n von m", printing and
// "Als PDF speichern…" (which works without any printer installed).
//
// It shows, prints and saves the document as it was when given: the pages
// are set once (Seitensatz), from the document itself, and the first page
// goes into the view at once while the others follow once the view has
// painted it, so that the reader sees it before the rest is drawn.

#include "platform/richtext/Seitenformat.h"

#include <QPrinter>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPushButton;
class QTextDocument;
class Seitensatz;

class Seitenvorschau : public QWidget {
    Q_OBJECT
public:
    explicit Seitenvorschau(QWidget* eltern = nullptr);
    ~Seitenvorschau() override;

    // Shows `dokument` as it is now from its first page on; later changes to
    // it neither show nor print.
    void zeige(const QTextDocument& dokument, const Seitenformat& seite, const QString& seitenzahlen = {});
    // Puts the pages that have yet to follow the first into the view now.
    void alleSeiten();
    void setzeAuftrag(const QString& auftrag) { m_auftrag = auftrag; }

    int seite() const;
    int seitenzahl() const;
    int zoomProzent() const;

    void ersteSeite();
    void vorherigeSeite();
    void naechsteSeite();
    void letzteSeite();
    // The zoom box's text: "Seitenbreite", "Ganze Seite" or a number with or
    // without "%". Outside 10 to 500 the user is told and nothing changes.
    bool setzeZoom(const QString& text);
    // The printer dialog, then the chosen pages.
    bool drucke();
    // The file dialog, then the PDF; a file that cannot be written is told.
    void speichereAlsPdf();

    QPrintPreviewWidget* ansicht() const { return m_ansicht; }
    QComboBox* zoomfeld() const { return m_zoom; }
    QLabel* seitenanzeige() const { return m_anzeige; }
    QPushButton* druckknopf() const { return m_drucken; }
    QPushButton* pdfknopf() const { return m_pdf; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeichnen(QPrinter* drucker);
    void anzeigen();

    QPrinter m_drucker;
    std::unique_ptr<Seitensatz> m_satz;
    bool m_alle = true;  // every page is in the view
    QString m_auftrag;
    QComboBox* m_zoom;
    QLabel* m_anzeige;
    QPushButton* m_drucken;
    QPushButton* m_pdf;
    QPrintPreviewWidget* m_ansicht;
};
