#pragma once
// "Erwerberzahlungen/Bürgschaften": everything about the money of one sold
// residential unit. Tab "Ratenplan": the price over the 13 trades and the 7
// installments; tab "Einzahlungen": the buyer's payments and what is open;
// tab "Bürgschaft": the guarantee under § 7 MaBV. The unit is locked while
// the window is open. "&OK" writes trades, installments, the unit's payment
// data and the changed payments in one transaction; on a failure nothing is
// written and the window stays open with the entries and the lock.

#include "domain/Bauobjekt.h"
#include "monitoring/Ratenplan.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGewerk;
class TRate;
class TWohneinheit;
class TabellenAnsicht;

class TErwerberzahlungenGUI : public QDialog {
    Q_OBJECT

public:
    explicit TErwerberzahlungenGUI(QWidget* eltern = nullptr);
    ~TErwerberzahlungenGUI() override;

    // Locks and loads unit `id` and shows it modally; a lock held by another
    // user or a failed load gives its message and opens nothing.
    void Zeige(int id);

    // Rows of the tables, for the tests: the trade table holds trade k in
    // row k+1 and the total in row 16; the installment table installment r
    // in row r+2, the price in row 11 and the garages in row 12; the
    // payments table payment i in row i+1.
    TabellenAnsicht* Gewerke() const { return gewerke_; }
    TabellenAnsicht* Raten() const { return raten_; }
    TabellenAnsicht* Zahlungen() const { return zahlungen_; }
    QTabWidget* Reiter() const { return reiter_; }
    QLabel* Fehlerpanel() const { return fehlerpanel_; }
    QLineEdit* Buergschaftsbetrag() const { return buergschaft_; }
    QLineEdit* Valuta() const { return valuta_; }
    QCheckBox* OriginalZurueck() const { return original_; }
    QPushButton* Drucken() const { return drucken_; }
    // The figures of tab "Einzahlungen": "bislang gezahlt:", then the two
    // lines of open installments and open price (caption and amount).
    QLabel* Gezahlt() const { return gezahlt_; }
    QLabel* OffeneRatenText() const { return offeneRatenText_; }
    QLabel* OffeneRaten() const { return offeneRaten_; }
    QLabel* OffenerPreisText() const { return offenerPreisText_; }
    QLabel* OffenerPreis() const { return offenerPreis_; }
    const TRatenplan& Plan() const { return plan_; }
    bool Geaendert() const { return geaendert_; }

    // The trade table is entered and left; the screen follows the focus.
    void GewerkeBetreten();
    void GewerkeVerlassen();
    void RatenVerlassen();

    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Rows of the payments sheet that its formulas and checks name.
    static constexpr int summenZeile = 16;
    static constexpr int kaufpreisZeile = 11;
    static constexpr int garagenZeile = 12;

    QWidget* RatenplanSeite();
    QWidget* EinzahlungenSeite();
    QWidget* BuergschaftSeite();

    // Lock and load; false (after the message) when the window must not open.
    bool Oeffnen(int id);
    // Trades, installments, the unit's payment data and `zahlungen` in one transaction.
    bool Schreiben(const TEinzahlungenListe& zahlungen);
    void FachkonzeptZuGuiRaten();
    void FachkonzeptZuGuiEinzahlungen();
    void PlanZeigen();
    void FokusPruefen();

    bool GewerkPruefen(int zeile, int spalte, const QString& text);
    void GewerkGeaendert(int zeile, int spalte);
    bool RatePruefen(int zeile, int spalte, const QString& text);
    void RateGeaendert(int zeile, int spalte);
    bool ZahlungPruefen(int zeile, int spalte, const QString& text);
    void ZahlungGeaendert(int zeile, int spalte);
    bool Abgelehnt(TabellenAnsicht* tabelle, int zeile);
    void Angenommen();

    void KaufpreisZuGewerkeKosten(qint64 kaufpreis);
    void AllgemeineBerechnungen();
    void ValutaBerechnen();
    qint64 BislangGezahlt() const;
    void ZahlungszeilenSichern(int zeile);

    void OkClick();
    bool Speichern();
    TEinzahlungenListe GUIzuFachkonzeptEinzahlungen() const;
    void DruckenClick();
    QString Einheitstext() const;

    std::unique_ptr<TWohneinheit> einheit_;
    std::vector<std::unique_ptr<TGewerk>> gewerkObjekte_;
    std::vector<std::unique_ptr<TRate>> ratenObjekte_;
    TEinzahlungenListe geladen_;
    TRatenplan plan_;
    qint64 garagen_ = 0;
    QString erwerber_;
    bool gesperrt_ = false;

    bool geaendert_ = false;
    bool bautenstandGeaendert_ = false;
    std::array<bool, 13> bautenstandZeile_{};
    bool gewerkGenullt_ = false;
    qint64 entfernt_ = 0;
    double entfernteProzente_ = 0;
    TRatenplan::Prozente beimBetreten_{};
    QString eingabe_;   // the text of the entry just accepted
    int radschritte_ = 0;
    bool inGewerken_ = false;
    bool inRaten_ = false;
    enum class Frage { Keine, SummeMitRaten, SummeOhneRaten, Kaufpreis } frage_ = Frage::Keine;

    QTabWidget* reiter_;
    TabellenAnsicht* gewerke_;
    TabellenAnsicht* raten_;
    TabellenAnsicht* zahlungen_;
    QLabel* fehlerpanel_;
    QLabel* einheitLabel_;
    QPushButton* anforderbar_;
    QLabel* nichtVerkauft_;
    QLabel* gezahlt_;
    QLabel* offeneRatenText_;
    QLabel* offeneRaten_;
    QLabel* offenerPreisText_;
    QLabel* offenerPreis_;
    QLineEdit* buergschaft_;
    QLineEdit* valuta_;
    QLineEdit* avalkonto_;
    QCheckBox* mabv_;
    QCheckBox* original_;
    QLabel* verkaufsstand_;
    QLabel* erwerberLabel_;
    QLabel* bankbuergschaft_;
    QPushButton* drucken_;
    QPushButton* ok_;
    QPushButton* pdf_;
};
