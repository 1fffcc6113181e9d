#pragma once
// "Formulare und Textverarbeitung": a small word processor beside the main
// window, with the free document ("Formulareditor") on tab 0 and one tab per
// standard form 1 to 10. A form's tab is built through the print-parameters
// dialog the first time it is entered and kept until "Neu" builds it anew or
// the window closes. Every command works on the editor of the active tab;
// each tab keeps its own file name and modified flag.

#include "platform/richtext/Seitenformat.h"

#include <QMainWindow>

#include <array>

class QAction;
class QMenu;
class QTabWidget;
class RtfEditor;
class RtfEditorAktionen;
class RtfWerkzeugleiste;

class TFormularGUI : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int Reiterzahl = 11;

    explicit TFormularGUI(QWidget* eltern = nullptr);
    ~TFormularGUI() override;

    // Shows the window and tab `reiter` (0 to 10); a form tab not built yet
    // is built now.
    void zeige(int reiter);

    RtfEditor* getAktivesRichEditFeld() const;
    RtfEditor* Editor(int reiter) const { return editoren_[reiter]; }
    int AktiverReiter() const;
    QTabWidget* Reiter() const { return reiter_; }
    bool IstErzeugt(int reiter) const { return erzeugt_[reiter]; }
    QString Dateiname(int reiter) const { return dateien_[reiter]; }

    // The file commands on the active tab; the two savers return whether
    // the document was written.
    void Neu();
    void oeffnen();
    bool Speichern();
    bool SpeichernUnter();

    void Drucken();        // with the print dialog
    void Direktdruck();    // the toolbar's button: all pages once, no dialog
    void Seitenansicht();
    void AlsPdfSpeichern();
    void DatenfelderFuellen();

    // The menu bar's actions by their caption without "&" ("Speichern",
    // "Datenfelder füllen"), for the tests and the toolbar.
    QAction* Aktion(const QString& text) const;
    QMenu* Popupmenue() const { return popup_; }

protected:
    // The file dialogs; tests answer them without a window.
    virtual QString DateiZumOeffnen();
    virtual QString DateiZumSpeichern(const QString& filter, const QString& endung);
    // The object chooser of the current project: the chosen object's ID, 0 when cancelled.
    virtual int ObjektWaehlen();
    // A form's print-parameters dialog: true and the document after "OK".
    virtual bool FormularErstellen(int formular, RtfEditor& ziel);

    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void MenuesAufbauen();
    QAction* Befehl(QMenu* menue, const QString& text, void (TFormularGUI::*wirkung)(),
                    const QKeySequence& taste = {});
    // Menus, toolbar and popup show the active editor's commands.
    void AktiveBefehleZeigen();
    void PopupZeigen(const QPoint& stelle);
    void SchriftartWaehlen();

    // Empties tab `reiter` and forgets its file; a form tab is built anew.
    void NeuAufbauen(int reiter);
    void TitelSetzen();
    bool VorlagenVorhanden(int formular) const;
    bool ProjektMitWohneinheiten() const;
    // Saving before something else: Ja saves (and answers whether it
    // worked), Nein answers true, Abbrechen false.
    enum class Speicherfrage { Gespeichert, Verworfen, Abgebrochen };
    Speicherfrage FrageSpeichern(const QString& text, const QString& titel);
    QString Auftragstitel() const;
    Seitenformat Seite() const;
    bool HatSeiten() const;

    QTabWidget* reiter_;
    std::array<RtfEditor*, Reiterzahl> editoren_{};
    std::array<RtfEditorAktionen*, Reiterzahl> aktionen_{};
    std::array<RtfWerkzeugleiste*, Reiterzahl> formatleisten_{};
    std::array<bool, Reiterzahl> erzeugt_{};
    std::array<QString, Reiterzahl> dateien_;
    std::array<bool, Reiterzahl> nurText_{};
    bool imZeigen_ = false;

    QMenu* bearbeiten_ = nullptr;
    QMenu* format_ = nullptr;
    QMenu* einfuegenMenue_ = nullptr;
    QMenu* popup_ = nullptr;
    QMenu* popupDatenfelder_ = nullptr;
    QAction* datenfelderFuellen_ = nullptr;
    QAction* popupFuellen_ = nullptr;
    QToolBar* dateileiste_ = nullptr;
    QAction* bearbeitungsanfang_ = nullptr;  // where the editor's commands start in the file toolbar
    QAction* schriftartWaehlen_ = nullptr;
};
