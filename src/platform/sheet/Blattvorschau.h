#pragma once
// The pages of a sheet as they will be printed, with its print settings
// (print area, title rows, header and footer, orientation): "Drucken" asks
// for the printer, "Als PDF speichern…" for a file — which works without any
// printer — and "zurück" (or Escape) closes. Failures are told in German.

#include <QDialog>
#include <QPrinter>

class QLabel;
class QPrintPreviewWidget;
class Tabelle;

class Blattvorschau : public QDialog {
    Q_OBJECT
public:
    // `blatt` must outlive the window; `dateiname` is the PDF's suggested name.
    Blattvorschau(const Tabelle& blatt, const QString& titel, const QString& dateiname, QWidget* eltern = nullptr);

    int seitenzahl() const;
    QLabel* seitenanzeige() const { return m_anzeige; }

    // Shows the window modally.
    static void zeige(const Tabelle& blatt, const QString& titel, const QString& dateiname, QWidget* eltern);

private:
    void drucken();
    void alsPdf();

    const Tabelle& m_blatt;
    QString m_dateiname;
    QPrinter m_drucker;
    QPrintPreviewWidget* m_ansicht;
    QLabel* m_anzeige;
};
