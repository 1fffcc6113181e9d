#pragma once
// "Analysen und Berechnungen": eight analyses of the current project, one per
// tab, seven sheets and one bar chart. Every figure comes from TAnalyse; the
// sheets are fixed templates whose own formulas compute the rest. A tab is
// filled on its first visit; the controls of tabs 2, 4, 5 and 6 refill their
// own tab. The user sorts, highlights, types into unlocked cells, prints,
// copies, saves and loads the current tab.
//
// A database error while a tab is filled shows no figure: the tab's sheet is
// hidden and the user reads "Daten nicht vollständig oder Verbindung zur
// Datenbank unterbrochen"; the next visit tries again.

#include "domain/KoPo.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class Analyseseite;
class DiagrammAnsicht;
class QCheckBox;
class QComboBox;
class QAction;
class QPrinter;
class QPushButton;
class QTabWidget;
class TAnalyse;
class Tabelle;
class TabellenAnsicht;

class TTabellenGUI : public QDialog {
    Q_OBJECT
public:
    enum Reiter {
        Zahlungen, Grafik, Kreditbedarf, NachRohbau, Ergebnis, Grundschulden, Beleihungswert, Mindestverkauf,
        anzahlReiter
    };

    explicit TTabellenGUI(QWidget* eltern = nullptr);
    ~TTabellenGUI() override;

    // Mode 1 the payment overview, 2 to 7 the calculation sheets, 8 the chart.
    int Zeige(int modus);

    // --- what the tests and the menu reach
    QTabWidget* Kartenreiter() const { return reiter_; }
    Analyseseite* Seite(int reiter) const { return seiten_[reiter]; }
    // A sheet with its template (nullptr for the chart's tab).
    TabellenAnsicht* Blatt(int reiter) const;
    Tabelle& Inhalt(int reiter) const;
    DiagrammAnsicht* Diagramm() const { return diagramm_; }
    QPushButton* HervorhebenKnopf(int reiter) const { return hervorheben_[reiter]; }
    QComboBox* Sortierung() const { return sortierung_; }
    QComboBox* Simulation() const { return simulation_; }
    QCheckBox* SimulationErgebnis() const { return simulationErgebnis_; }
    QComboBox* BewertungAvale() const { return avale_; }
    QComboBox* Bautenstand() const { return bautenstand_; }
    QPushButton* KostenKnopf() const { return kosten_; }
    QCheckBox* Ansicht3D() const { return dreiD_; }
    QCheckBox* Untereinander() const { return untereinander_; }
    QCheckBox* Balkenabstand() const { return abstand_; }
    QAction* DruckenAktion() const { return drucken_; }

    void AktuelleTabelleLaden();
    void AktuelleTabelleSpeichern();
    void AktuelleTabelleDrucken();
    void AktuelleTabelleAlsPdf();
    void Kopieren();
    void Hervorheben();
    void Beenden();
    void reject() override;  // Escape and the close box: "Beenden"

    // The fill operations, one per tab.
    void Zahlungsuebersicht();
    void ZahlungsuebersichtGrafisch();
    void Kreditbedarfsrechnung(int q);
    void MaxKreditNachRohbau();
    void BreakEvenAnalyse();
    void Grundschuldbewertung();
    void BeleihungswertErmittlung(int p);
    void MindestVerkauf();
    void KoPoAendern();

protected:
    // The printer of a print: the print dialog for a sheet, the printer
    // choice for the chart. False when the user cancelled.
    virtual bool DruckerWaehlen(QPrinter& drucker, bool diagramm);
    // The file of "&Öffnen", "Speichern &als" and "Als PDF speichern…";
    // empty when the user cancelled. `filter` as the file dialog takes it.
    virtual QString DateiWaehlen(bool speichern, const QString& filter, const QString& endung);

private:
    void ErzeugeMenue();
    void ErzeugeSeiten();
    void ErzeugeSteuerungen();
    void KartenreiterChange(int reiter);
    // Runs the fill of `reiter`; a database error hides its sheet and tells
    // the user. True when it ran through.
    bool Fuelle(int reiter);
    bool OhneDatenfehler(int reiter, const std::function<void()>& arbeit);
    void LadeVorlage(int reiter) const;
    void PasseGroesseAn(int reiter) const;

    void SortierungChange(int eintrag);
    void ZeichneRahmen();
    void DiagrammstilChange();
    void SimulationClick(bool an);
    void SetzeDurchschnittspreise();
    void BewertungAvaleChange(int position);
    void BautenstandChange(int position);

    std::unique_ptr<TAnalyse> analyse_;
    std::array<bool, anzahlReiter> gefuellt_{};
    mutable std::array<bool, anzahlReiter> vorlageGeladen_{};
    int ersteZeile_ = 2;
    int einheiten_ = 0;       // unit lines of the payment overview
    int bautenstandWahl_ = -1;  // −1 "Berechnet", else percent
    std::array<double, 5> durchschnittspreise_{};
    int letzteBeleihungszeile_ = 0;  // last row the lending value wrote

    QTabWidget* reiter_;
    std::array<Analyseseite*, anzahlReiter> seiten_{};
    std::array<TabellenAnsicht*, anzahlReiter> blaetter_{};
    std::array<QPushButton*, anzahlReiter> hervorheben_{};
    DiagrammAnsicht* diagramm_ = nullptr;
    QComboBox* sortierung_ = nullptr;
    QComboBox* simulation_ = nullptr;
    QCheckBox* simulationErgebnis_ = nullptr;
    QComboBox* avale_ = nullptr;
    QComboBox* bautenstand_ = nullptr;
    QPushButton* kosten_ = nullptr;
    QCheckBox* dreiD_ = nullptr;
    QCheckBox* untereinander_ = nullptr;
    QCheckBox* abstand_ = nullptr;
    QAction* drucken_ = nullptr;
};
