#pragma once
// "Disposition - Bauvorhaben": the construction account of the current
// project. Tab "Disposition": per cost item what was paid against what is
// planned up to the shell and to completion, the account utilisation, the
// bookings of costs under a newly confirmed limit and of the developer's own
// funds, the maximum, current and suggested limit. Tab "Umsatzliste": every
// booking and own-funds payment, to sort, mark for deletion, print and
// export. Tab "Hinweis": the project's remark.
//
// Bookings made here are rows of the list until the clerk saves ("&OK",
// "Übernehmen" or a change of tab): then the remark (when changed), changed
// bookings, new ones and deletions are written in one transaction. On a
// failure nothing is written and the screen stays as it was.
//
// While four eyes are on, bookings under a limit that needs a release are
// stored as a request: the list shows them "zur Freigabe" with the requester,
// the figures and "zur Zeit" go on with the released limit, and the limit
// panel says which limit waits. A user who may only read sees everything
// and changes nothing.

#include "disposition/Dispositionsdaten.h"
#include "domain/Freigabe.h"
#include "platform/widgets/Mehrzeilenfeld.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TBauvorhaben;
class TKostenposition;
class Tabelle;
class TabellenAnsicht;

class TDispositionGUI : public QDialog {
    Q_OBJECT

public:
    // Columns of the booking list; its row 1 holds the headings.
    enum Spalte { Datum = 1, Limit, Bezeichnung, Betrag, Marke, BuchungsID, KostenpositionsID, EinzahlungsID, Tag };
    static constexpr int ersteZeile = 2;

    explicit TDispositionGUI(QWidget* eltern = nullptr);
    ~TDispositionGUI() override;

    // Loads the current project and shows the screen modally; `maxLimit` is
    // the default maximum limit of the menu.
    void zeige(double maxLimit);
    // All of zeige but showing: the title, the three lists, the rows and
    // every figure.
    void Laden(double maxLimit);

    // The figures of cost item i (from 0): entry, paid EUR and %, planned to
    // the shell % and EUR, planned in total.
    struct Kostenzeile {
        const TKostenposition* position = nullptr;
        QLineEdit* eingabe = nullptr;
        QLineEdit* gezahlt = nullptr;
        QLineEdit* gezahltProzent = nullptr;
        QLineEdit* rohProzent = nullptr;
        QLineEdit* rohEur = nullptr;
        QLineEdit* gesamt = nullptr;
    };
    const std::vector<Kostenzeile>& Kostenzeilen() const { return zeilen_; }
    // The "Summe" line in the order of a cost item row.
    Kostenzeile Summe() const { return summe_; }
    QLineEdit* Kaufpreiseingaenge() const { return kaufpreise_; }
    QLineEdit* Eigenfinanzierung() const { return eigenfin_; }       // D on its line
    QLineEdit* EFProzent() const { return efProzent_; }
    QLineEdit* EFBisRohbau() const { return efRoh_; }
    QLineEdit* EFGesamt() const { return efGesamt_; }
    QLineEdit* Kontoinanspruchnahme() const { return konto_; }
    QLabel* Bestaetigungshinweis() const { return bestaetigenLabel_; }
    QPushButton* Buchen() const { return buchen_; }
    QLineEdit* BisherEigenfinanziert() const { return bisherEF_; }
    QLineEdit* WeitererBetrag() const { return weitererEF_; }
    QPushButton* BuchenEigenfinanzierung() const { return buchenEF_; }
    QLineEdit* MaxLimit() const { return maxLimit_; }
    QPushButton* LimitBerechnen() const { return limitBerechnen_; }
    QLineEdit* ZurZeit() const { return zurZeit_; }
    QLineEdit* Neu() const { return neu_; }
    QCheckBox* Bestaetigung() const { return bestaetigung_; }
    QFrame* Bestaetigungspanel() const { return bestaetigungsPanel_; }
    QLineEdit* Limitvorschlag() const { return limitvorschlag_; }
    QLineEdit* Baukontonummer() const { return baukonto_; }
    QLabel* HinweisLabel() const { return hinweisLabel_; }
    // "Limiterhöhung auf … EUR wartet auf Freigabe", shown while one waits.
    QLabel* FreigabeHinweis() const { return freigabeHinweis_; }
    // The remark that goes with a limit request; offered while four eyes are on.
    QLineEdit* FreigabeBemerkung() const { return freigabeBemerkung_; }
    QLabel* KeineKostenpositionen() const { return keineKosten_; }
    QTabWidget* Reiter() const { return reiter_; }
    TabellenAnsicht* Umsatzliste() const { return umsaetze_; }
    QComboBox* Sortierung() const { return sortieren_; }
    QLineEdit* Kontonummer() const { return kontonummer_; }
    QPushButton* Markieren() const { return markieren_; }
    Mehrzeilenfeld* Hinweis() const { return hinweis_; }
    QPushButton* Drucken() const { return drucken_; }
    bool Geaendert() const { return geaendert_; }
    // The last row of the list with anything in columns 1 to 8; 1 when empty.
    int GetLetzteZeile() const;

    // "Daten exportieren" after the file dialog: columns 1 to 4 of every
    // row as an .xlsx workbook; a failure is told. True when written.
    bool DatenExportieren(const QString& pfad);
    // What "Drucken" shows on either tab, filled (for the preview windows).
    void DispositionDruckenFuellen(Tabelle& blatt) const;
    void UmsatzlisteDruckenFuellen(Tabelle& blatt) const;

    void reject() override;  // "Abbrechen" and Escape

protected:
    void closeEvent(QCloseEvent* ereignis) override;  // Alt+F4 and the close box

private:
    QWidget* DispositionSeite();
    QWidget* KostenBereich(QWidget* seite);
    QWidget* EigenfinanzierungsPanel(QWidget* seite);
    QWidget* LimitPanel(QWidget* seite);
    QWidget* KontoPanel(QWidget* seite);
    QWidget* UmsatzlisteSeite();

    // Opening and refilling.
    void GeneriereGUI();
    void FKzuGUI();
    void UmsatzlisteFuellen();
    void HinweisCheck();
    void SetGeaendert() { geaendert_ = !nurLesen_; }

    // Tab "Disposition".
    void DispoEingabenOnExit();
    void DispoEingabenOnChange();
    void NeuOnExit();
    void BestaetigungClick();
    void BuchenClick();
    void BuchenEFClick();
    void BerechneMaxLimit();
    void SummenNachBuchung();

    // Tab "Umsatzliste".
    int NeueZeile();
    void LoeschungsmarkierungClick();
    void Sortieren(int schluesselspalte);
    void LeereZeilenEntfernen();
    bool DatumPruefen(int zeile, int spalte, const QString& text);
    void DatumGeaendert(int zeile, int spalte);
    void ExportierenClick();

    // Saving and leaving.
    TDispoAenderungen GUIzuFK() const;
    bool SpeichereDispositionen();
    void OkClick();
    bool Uebernehmen();
    void ReiterWechsel(int neu);
    bool Verlassen(const QString& frage);
    void DruckenClick();

    TBauvorhaben* projekt_ = nullptr;
    std::vector<TSollumsatz> buchungen_;
    std::vector<TBTEinzahlung> einzahlungen_;
    std::vector<TFreigabe> freigaben_;  // the project's open limit requests
    double vorgabeMaxLimit_ = 0;
    bool geaendert_ = false;
    bool nurLesen_ = false;
    int reiterVorher_ = 0;

    std::vector<Kostenzeile> zeilen_;
    Kostenzeile summe_;
    QWidget* kostenBereich_ = nullptr;
    QWidget* zeilenFlaeche_ = nullptr;
    QWidget* panels_ = nullptr;
    QLabel* keineKosten_ = nullptr;
    QLineEdit* kaufpreise_ = nullptr;
    QLineEdit* eigenfin_ = nullptr;
    QLineEdit* efProzent_ = nullptr;
    QLineEdit* efRoh_ = nullptr;
    QLineEdit* efGesamt_ = nullptr;
    QLineEdit* konto_ = nullptr;
    QLabel* bestaetigenLabel_ = nullptr;
    QPushButton* buchen_ = nullptr;
    QLineEdit* bisherEF_ = nullptr;
    QLineEdit* weitererEF_ = nullptr;
    QPushButton* buchenEF_ = nullptr;
    QLineEdit* maxLimit_ = nullptr;
    QPushButton* limitBerechnen_ = nullptr;
    QLineEdit* zurZeit_ = nullptr;
    QLineEdit* neu_ = nullptr;
    QCheckBox* bestaetigung_ = nullptr;
    QFrame* bestaetigungsPanel_ = nullptr;
    QLineEdit* limitvorschlag_ = nullptr;
    QLineEdit* baukonto_ = nullptr;
    QLabel* hinweisLabel_ = nullptr;
    QLabel* freigabeHinweis_ = nullptr;
    QLineEdit* freigabeBemerkung_ = nullptr;

    QTabWidget* reiter_ = nullptr;
    TabellenAnsicht* umsaetze_ = nullptr;
    QComboBox* sortieren_ = nullptr;
    QLineEdit* kontonummer_ = nullptr;
    QPushButton* markieren_ = nullptr;
    QLabel* fehlerpanel_ = nullptr;
    Mehrzeilenfeld* hinweis_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* uebernehmen_ = nullptr;
};
