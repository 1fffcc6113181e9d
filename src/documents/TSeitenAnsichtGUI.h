#pragma once
// "Seitenvoransicht": the pages of a letter or a report as they will be
// printed. Three windows open it and it remembers which: the form editor,
// the buyers' land register list and the developer status report.

#include "platform/richtext/Seitenformat.h"

#include <QDialog>

class QTextDocument;
class Seitenvorschau;

class TSeitenAnsichtGUI : public QDialog {
    Q_OBJECT
public:
    enum Besitzer { Formulareditor = 1, Grundbuchliste = 2, Bautraegerstatus = 3 };

    explicit TSeitenAnsichtGUI(QWidget* eltern = nullptr);

    void SetFormular(int besitzer) { m_besitzer = besitzer; }
    int Formular() const { return m_besitzer; }

    // Shows a copy of `dokument`; `auftrag` is the print job's title.
    void zeige(const QTextDocument& dokument, const Seitenformat& seite, const QString& auftrag = {},
               const QString& seitenzahlen = {});

    Seitenvorschau* vorschau() const { return m_vorschau; }

private:
    Seitenvorschau* m_vorschau;
    int m_besitzer = Formulareditor;
};
