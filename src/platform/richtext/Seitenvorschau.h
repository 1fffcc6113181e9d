#pragma once
// Pages of a document as they will be printed: A4 (or the paper given) with
// the caller's margins, a zoom box ("Seitenbreite", "Ganze Seite" or 10 to
// 500 %), first/previous/next/last page, "Seite n von m", printing and
// "Als PDF speichern…" (which works without any printer installed).

#include "platform/richtext/Seitenformat.h"

#include <QPrinter>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPushButton;
class QTextDocument;

class Seitenvorschau : public QWidget {
    Q_OBJECT
public:
    explicit Seitenvorschau(QWidget* eltern = nullptr);
    ~Seitenvorschau() override;

    // Shows a copy of `dokument` from its first page on.
    void zeige(const QTextDocument& dokument, const Seitenformat& seite, const QString& seitenzahlen = {});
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

private:
    void zeichnen(QPrinter* drucker);
    void anzeigen();

    QPrinter m_drucker;
    std::unique_ptr<QTextDocument> m_dokument;
    Seitenformat m_seite;
    QString m_seitenzahlen;
    QString m_auftrag;
    QComboBox* m_zoom;
    QLabel* m_anzeige;
    QPushButton* m_drucken;
    QPushButton* m_pdf;
    QPrintPreviewWidget* m_ansicht;
};
