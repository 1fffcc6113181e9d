#pragma once
// The project screen: creates a project ("Bauvorhaben - Neuanlage") or
// maintains the current one. Four pages: the project's own fields with its
// cost plan, the units table, the parking table and the remark. The project
// row is locked for the user from opening to closing, a new one too, which
// exists in the database from the moment the window opens and is removed
// again when it is cancelled before it was ever saved. "OK" and
// "Übernehmen" write everything in one transaction; a failure leaves the
// window open with the input and the lock.

#include "domain/Institut.h"
#include "editing/Projektspeicher.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class Mehrzeilenfeld;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TBauvorhaben;
class TEinheitenSeite;
class TStellplatzSeite;

class TBauvorhabenGUI : public QDialog {
    Q_OBJECT

public:
    static constexpr int maxKostenpositionen = 50;

    explicit TBauvorhabenGUI(QWidget* eltern = nullptr);
    ~TBauvorhabenGUI() override;

    // Opens the window modally for a new project (-1) or the current one.
    static void Zeige(int modus);
    // Locks and loads; false (after the message) when it cannot open.
    bool Oeffne(int modus);

    int NeuOderVerwaltung() const { return modus_; }
    int ProjektID() const { return id_; }
    TBauvorhaben& GetDasBauvorhaben() { return *projekt_; }
    QList<KPEintrag>& getObjektListe() { return kp_; }
    QList<int>& GetKPMuellListe() { return kpMuell_; }
    TEinheitenSeite* Einheiten() const { return einheiten_; }
    TStellplatzSeite* Stellplaetze() const { return stellplaetze_; }

    // The buyer and unit choices hand their pick to these while the window is open.
    void WohneinheitenErwerberZuweisen(int erwerberID);
    void StellplaetzenErwerberZuweisen(int erwerberID);
    void StellplaetzenWohneinheitZuweisen(int weid);

    void OkButClick();
    void UebernehmenButClick();
    // The help page's section for the page shown: a new project has one per
    // data page, maintenance and the remark share the project's section.
    QString HilfeAbschnitt() const;
    void KostenpositionenButClick();
    void DruckenButClick();
    // Rebuilds the cost plan rows from the list (after the editor).
    void KostenfelderAufbauen();
    // Adds the two items every project needs; false when there is no room.
    bool CheckKPObjektListe();

    bool IstGeaendert() const { return geaendert_; }

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Page building, in TBauvorhabenSeiten.cpp.
    QWidget* BaueAllgemeineSeite();
    QWidget* BaueKostenplan();
    QWidget* BaueBemerkungsseite();

    // `mitFortschritt`: the reload after "Übernehmen" shows 0 to 90 % while it reads.
    void Laden(bool mitFortschritt = false);
    int Kostenzeilenabstand() const;  // 22 points, in pixels of this screen
    void FachkonzeptZuGUI();
    // The description first, then every field's entry check again; stops at
    // the first refused one with the focus in it.
    bool EingabenPruefen();
    void KPGUIzuFK();
    void KostenzeilenLesen();
    void SummeBilden();
    bool Speichern();
    void NachDemSpeichern();
    void SeiteGewechselt(int seite);
    void Aendern() { geaendert_ = true; }

    int modus_ = -1;
    int id_ = 0;
    std::unique_ptr<TBauvorhaben> projekt_;
    QList<KPEintrag> kp_;
    QList<int> kpMuell_;
    TErwerberEintragListe erwerber_;
    bool geaendert_ = false;
    bool angewendet_ = false;
    bool abgeschlossenGeaendert_ = false;
    bool gesperrt_ = false;

    QTabWidget* seiten_;
    QLineEdit* BTEdit;
    QLineEdit* BezeichnungEdit;
    QLineEdit* EinheitenEdit;
    QLineEdit* MEDivisor;
    QLineEdit* Grundstueck;
    QLineEdit* Baukonto;
    QComboBox* Avalbewertung;
    QCheckBox* Erbbaurecht;
    QCheckBox* abgeschlossen;
    QComboBox* GewerZuRate[13];
    QLineEdit* k112;
    QLineEdit* k113;
    QLineEdit* SummenEdit;
    Mehrzeilenfeld* BemMemo;
    QScrollArea* kostenflaeche_;
    QWidget* kostenzeilen_;
    QLabel* keineKosten_;
    struct Kostenzeile {
        QLineEdit* bezeichnung;
        QLineEdit* kosten;
        QLineEdit* rohbau;
        QLabel* eur;
        QLabel* prozent;
    };
    QList<Kostenzeile> kostenfelder_;
    TEinheitenSeite* einheiten_;
    TStellplatzSeite* stellplaetze_;
    QPushButton* kostenKnopf_;
    QPushButton* druckKnopf_;
};
