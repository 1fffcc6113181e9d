#pragma once
// The page "Einheiten / Erwerber" of the project screen: the residential
// units in an editable table with a sum row below it. Nothing reaches the
// database before the project screen saves; the page hands its rows over.

#include "domain/Institut.h"
#include "editing/Projektspeicher.h"

#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class TObjekttabelle;
class TWohneinheit;
class TabellenAnsicht;

class TEinheitenSeite : public QWidget {
    Q_OBJECT

public:
    enum Spalte { Nr = 1, Beschreibung, Flaeche, Grundstueck, MEAnteil, Kaufpreis, Erwerber, ErwerberID, BauobjektID,
                  Geloescht };

    explicit TEinheitenSeite(QWidget* eltern = nullptr);

    // Fills the table from the units as loaded; buyer names from the bank's list.
    void WeFKzuGUI(const std::vector<std::unique_ptr<TWohneinheit>>& einheiten, const TErwerberEintragListe& erwerber);
    void BOBildeSumme();
    // A row with content but neither number nor description stops the save.
    bool WETabellenCheck();
    // The rows to save: stored units (marked ones too) and typed rows with a
    // number or a description.
    QList<EinheitZeile> Zeilen() const;
    const std::map<int, EinheitZeile>& Geladen() const { return geladen_; }

    // Gives buyer `id` to the selected rows; `einheiten` receives the stored
    // units whose parking rows follow.
    void ErwerberZuweisen(int id, const QString& name, QList<int>* einheiten);
    void Loeschmarkierung();
    void Nummerieren();
    void Sortieren(int eintrag);
    // The unit text of the table for a stored unit, "Bezeichnung (Nr)", and its buyer.
    QString Einheitentext(int id) const;
    int ErwerberDerEinheit(int id) const;

    TObjekttabelle* ErwerberTabelle() const { return tabelle_; }
    TabellenAnsicht* Summentabelle() const { return summe_; }

Q_SIGNALS:
    void geaendert();
    // "Erwerber zuweisen" was pressed.
    void erwerberGewuenscht();

private:
    int zeileVon(int id) const;

    TObjekttabelle* tabelle_;
    TabellenAnsicht* summe_;
    QComboBox* sortierung_;
    std::map<int, EinheitZeile> geladen_;
};
