#pragma once
// The print previews of the project screen's tables: a sheet the screen
// fills, printed on A4 portrait with grid lines, the page header
// "Wohneinheiten" or "Stellplätze" and "Seite n" below. "Drucken" asks for
// the printer, "Als PDF speichern…" for a file, "zurück" (or Escape) closes.

#include <QDialog>

class TEinheitenSeite;
class TStellplatzSeite;
class TabellenAnsicht;
class Tabelle;

class TTabellenvoransicht : public QDialog {
    Q_OBJECT

public:
    Tabelle& Blatt();
    // The reason in German when the file cannot be written.
    std::optional<QString> SpeichereAlsPdf(const QString& pfad) const;

protected:
    TTabellenvoransicht(const QString& titel, const QString& kopfzeile, QWidget* eltern);
    // Copies columns 1..`spalten` of the table's rows up to its last non-blank one.
    void Uebernimm(const TabellenAnsicht& quelle, int letzteZeile, int spalten);

private:
    void DruckenButClick();
    void PdfButClick();

    TabellenAnsicht* ansicht_;
};

class TWohneinheitenDruckGUI : public TTabellenvoransicht {
    Q_OBJECT

public:
    explicit TWohneinheitenDruckGUI(const TEinheitenSeite& einheiten, QWidget* eltern = nullptr);
    static void Zeige(const TEinheitenSeite& einheiten, QWidget* eltern);
};

class TStellplatzDruckGUI : public TTabellenvoransicht {
    Q_OBJECT

public:
    explicit TStellplatzDruckGUI(const TStellplatzSeite& stellplaetze, QWidget* eltern = nullptr);
    static void Zeige(const TStellplatzSeite& stellplaetze, QWidget* eltern);
};
