#pragma once
// ParzoPro's main window. The upper half lists the bank's developers, the
// lower half the projects of the current developer; choosing a row makes it
// the current developer or project of the application root, which almost
// every other screen works on. The menu opens the other screens. The window
// keeps the user's login alive with a heartbeat every minute and shows the
// selection in its status bar.
//
// Keys reach the window before the control that has the focus: F3 and F4
// focus the lists, F5 refills the focused list. Every close request asks
// before the program ends. Four wheel notches move the focused list by one
// row. A list hidden by an outage comes back with the server: at the first
// heartbeat that gets through, or with F5.

#include "domain/Speicherschalter.h"
#include "shell/Hauptfenster.h"

#include <QMainWindow>
#include <functional>
#include <utility>
#include <vector>

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class TAuswahltabelle;
class TanmeldungGUI;

class THauptseiteGUI : public QMainWindow, public THauptfenster {
    Q_OBJECT

public:
    explicit THauptseiteGUI(QWidget* eltern = nullptr);
    ~THauptseiteGUI() override;

    void BTAktualisieren() override;
    void BVAktualisieren(bool ersteZeileWaehlen) override;
    void StatusleisteAktualisieren() override;
    void Balkensteuern() override;
    void BautraegerAuswaehlen() override;
    void BauvorhabenAuswaehlen() override;
    void SetReihe(int id) override { reihe_ = id; }
    int GetReihe() const override { return reihe_; }
    bool ZeigtAbgeschlosseneBauvorhaben() const override;
    QString StatusleistenText(int feld) const override;
    bool GetStartupStatus() const override { return startupStatus_; }
    void SetStartupStatus(bool status) override { startupStatus_ = status; }
    bool GetFormulareGUIGewaehlt() const override { return formulareGewaehlt_; }
    void SetFormulareGUIGewaehlt(bool gewaehlt) override { formulareGewaehlt_ = gewaehlt; }
    void AktualisiereFarbeinstellungen() override;

    void SetErwerberSpeichern(bool an) { Speicherschalter().SetErwerberSpeichern(an); }
    bool GetErwerberSpeichern() const { return Speicherschalter().GetErwerberSpeichern(); }
    void SetRateSpeichern(bool an) { Speicherschalter().SetRateSpeichern(an); }
    bool GetRateSpeichern() const { return Speicherschalter().GetRateSpeichern(); }
    void SetGewerkSpeichern(bool an) { Speicherschalter().SetGewerkSpeichern(an); }
    bool GetGewerkSpeichern() const { return Speicherschalter().GetGewerkSpeichern(); }
    void SetBauobjektSpeichern(bool an) { Speicherschalter().SetBauobjektSpeichern(an); }
    bool GetBauobjektSpeichern() const { return Speicherschalter().GetBauobjektSpeichern(); }

    // The heartbeat: `Polling` beats once and then every minute; `Poll` is
    // one beat, which shows in the title whether the server answered.
    void Polling();
    void Poll();

    // A click on the status bar shrinks the window to its bars and back.
    bool IstZusammengeklappt() const { return zusammengeklappt_; }
    void Zusammenklappen(bool zusammen);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Splash, login, lists: the work of the first showing.
    void Anlauf();
    bool Taste(QKeyEvent* taste);
    void Mausrad(int rasten);
    void ListeUmEineZeile(int richtung);

    QWidget* BauePanel(bool obereHaelfte);
    QWidget* BaueZustandswahl();
    void MenueAufbauen();
    // A menu entry: `bedarf` runs first and stops the entry when it returns
    // false. With `vorhanden` the entry is enabled only while it holds (its
    // screen is registered); with `wirkung` empty it stays disabled.
    QAction* Eintrag(QMenu* menue, const QString& text, std::function<void()> wirkung,
                     std::function<bool()> bedarf = {}, std::function<bool()> vorhanden = {});
    void EintraegeFreigeben();
    bool BrauchtBauvorhaben();
    bool BrauchtBautraeger();
    void BVRadioKlick(bool abgeschlossen);
    void MerkeAusfall();
    // Both halves filled again, the current developer and project kept.
    void ListenWiederherstellen();

    void BautraegerAuswahlClick();
    void BautraegerLoeschenClick();
    void BauvorhabenAuswahlClick();
    void BauvorhabenLoeschenClick();

    TAuswahltabelle* BTTabelle;
    TAuswahltabelle* BVTabelle;
    QWidget* BTPanel;
    QWidget* BVPanel;
    QWidget* BandOben;
    QWidget* BandUnten;
    QComboBox* SortierungBT;
    QComboBox* SortierungBV;
    QRadioButton* BV_Aktuell;
    QRadioButton* BV_Abgeschlossen;
    QAction* AktuelleBV;
    QAction* AbgeschlosseneBV;
    QAction* BTVerwalten;
    QAction* BTNeu;
    QAction* BVVerwalten;
    QAction* BVNeu;
    QLabel* StatusBT;
    QLabel* StatusBV;
    QTimer* Timer1;
    std::vector<std::pair<QAction*, std::function<bool()>>> bildschirmEintraege_;
    TanmeldungGUI* anmeldung_;

    bool startupStatus_ = false;
    bool anlaufLaeuft_ = false;
    bool ausfall_ = false;  // the server was lost since the lists were filled
    QString startKnoten_;   // the database server of the first heartbeat
    bool zusammengeklappt_ = false;
    int radzaehler_ = 0;
    int radrest_ = 0;  // wheel angle short of a whole notch
    int reihe_ = -1;
    bool formulareGewaehlt_ = false;
};
