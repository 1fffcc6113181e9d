// The form editor's menus, toolbars and popup menu. The editing commands
// are those of the active tab's editor, so their enabled and checked states
// (undo, selection, alignment at the caret) are always that editor's.

#include "documents/Datenfeldmenue.h"
#include "documents/TFormularGUI.h"

#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/RtfEditorAktionen.h"
#include "platform/richtext/RtfWerkzeugleiste.h"
#include "platform/widgets/Fenster.h"
#include "shell/Drucker.h"

#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

// Adds an entry with `text` and shortcut `taste` to `menue` and connects it to a member function
// that takes no arguments. The action is returned so that a caller can also put it on the toolbar
// or enable and disable it later.
QAction* TFormularGUI::Befehl(QMenu* menue, const QString& text, void (TFormularGUI::*wirkung)(),
                              const QKeySequence& taste)
{
    QAction* aktion = menue->addAction(text);
    aktion->setShortcut(taste);
    connect(aktion, &QAction::triggered, this, wirkung);
    return aktion;
}

// Builds only the parts that never change. The Bearbeiten and Format menus are created empty here,
// and AktiveBefehleZeigen fills them for each tab, so this must run first. The same goes for the
// toolbar's part after `bearbeitungsanfang_` and for the popup's editing entries.
void TFormularGUI::MenuesAufbauen()
{
    QMenu* datei = menuBar()->addMenu(QStringLiteral("Datei"));
    QAction* neu = Befehl(datei, QStringLiteral("Neu"), &TFormularGUI::Neu);
    QAction* oeffnen = Befehl(datei, QStringLiteral("Ö&ffnen..."), &TFormularGUI::oeffnen,
                              QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* speichern = datei->addAction(QStringLiteral("Speichern"), this, [this] { Speichern(); });
    speichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    datei->addAction(QStringLiteral("Speichern &unter..."), this, [this] { SpeichernUnter(); });
    datei->addSeparator();
    Befehl(datei, QStringLiteral("Seitenansicht"), &TFormularGUI::Seitenansicht);
    Befehl(datei, QStringLiteral("Als PDF speichern…"), &TFormularGUI::AlsPdfSpeichern);
    datei->addAction(QStringLiteral("&Druckereinstellungen..."), this, [this] { DruckerEinrichten(this); });
    Befehl(datei, QStringLiteral("Drucken"), &TFormularGUI::Drucken, QKeySequence(Qt::CTRL | Qt::Key_P));
    datei->addSeparator();
    datei->addAction(QStringLiteral("&Beenden"), this, &QWidget::close);

    bearbeiten_ = menuBar()->addMenu(QStringLiteral("Bearbeiten"));
    format_ = menuBar()->addMenu(QStringLiteral("Format"));
    schriftartWaehlen_ = new QAction(QStringLiteral("&Schriftart wählen..."), this);
    connect(schriftartWaehlen_, &QAction::triggered, this, &TFormularGUI::SchriftartWaehlen);

    einfuegenMenue_ = menuBar()->addMenu(QStringLiteral("Einfügen"));
    QMenu* datenfelder = einfuegenMenue_->addMenu(QStringLiteral("Datenfelder einfügen"));
    // Always writes into `editoren_[0]`, the free document's editor, whatever tab is active.
    // AktiveBefehleZeigen disables both data field menus on every other tab, so the text never
    // lands in a form.
    const auto einsetzen = [this](const QString& platzhalter) {
        editoren_[0]->textCursor().insertText(platzhalter);
    };
    DatenfeldmenueAufbauen(datenfelder, Datenfeldmenue::Hauptmenue, einsetzen);
    datenfelderFuellen_ = Befehl(einfuegenMenue_, QStringLiteral("Datenfelder füllen"), &TFormularGUI::DatenfelderFuellen);

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("Hilfe"));
    hilfe->addAction(QStringLiteral("Hilfe"), this, [] { HilfeOeffnen(QStringLiteral("formulare")); });

    // Only the data field submenu and the fill entry stay in the popup permanently. PopupZeigen
    // removes everything else and adds the active tab's editing actions each time it opens.
    popup_ = new QMenu(this);
    popupDatenfelder_ = popup_->addMenu(QStringLiteral("Datenfelder einfügen"));
    DatenfeldmenueAufbauen(popupDatenfelder_, Datenfeldmenue::Popup, einsetzen);
    popupFuellen_ = popup_->addAction(QStringLiteral("Datenfelder füllen"), this, &TFormularGUI::DatenfelderFuellen);

    dateileiste_ = addToolBar(QStringLiteral("Datei"));
    dateileiste_->setMovable(false);
    dateileiste_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    neu->setToolTip(QStringLiteral("Neu"));
    dateileiste_->addAction(neu);
    dateileiste_->addAction(oeffnen);
    dateileiste_->addAction(speichern);
    // The toolbar's Drucken is a separate action tied to Direktdruck, not the menu's Drucken
    // (Ctrl+P). Its object name lets code find it with findChild.
    QAction* direkt = dateileiste_->addAction(QStringLiteral("Drucken"), this, &TFormularGUI::Direktdruck);
    direkt->setObjectName(QStringLiteral("Direktdruck"));
    direkt->setToolTip(QStringLiteral("Alle Seiten einmal auf dem Drucker ausgeben"));
    // Marks the end of the fixed file commands: AktiveBefehleZeigen removes every toolbar action
    // after this separator.
    bearbeitungsanfang_ = dateileiste_->addSeparator();
    // Any toolbar added to the window after this call starts on a new row.
    addToolBarBreak();
}

void TFormularGUI::AktiveBefehleZeigen()
{
    const int aktiv = AktiverReiter();
    RtfEditorAktionen* a = aktionen_[aktiv];
    // A document loaded or built anew has nothing to undo.
    a->rueckgaengig->setEnabled(editoren_[aktiv]->document()->isUndoAvailable());

    // Both menus are rebuilt from scratch on each call, so they never keep a previous tab's
    // actions next to the active ones.
    bearbeiten_->clear();
    bearbeiten_->addActions({a->rueckgaengig, a->ausschneiden, a->kopieren, a->einfuegen, a->loeschen});
    bearbeiten_->addSeparator();
    bearbeiten_->addActions({a->suchen, a->weitersuchen, a->ersetzen});
    bearbeiten_->addSeparator();
    bearbeiten_->addAction(a->allesMarkieren);

    format_->clear();
    format_->addAction(schriftartWaehlen_);
    format_->addSeparator();
    format_->addActions({a->links, a->zentriert, a->rechts});
    format_->addSeparator();
    format_->addActions({a->seitenumbruchEinfuegen, a->seitenumbruchEntfernen});

    // The toolbar: the file commands stay, the editing ones follow the tab.
    const QList<QAction*> leiste = dateileiste_->actions();
    // Works on a copy of the action list taken before any removal, so the indices stay valid while
    // actions are removed.
    for (qsizetype i = leiste.indexOf(bearbeitungsanfang_) + 1; i < leiste.size(); ++i)
        dateileiste_->removeAction(leiste[i]);
    dateileiste_->addActions({a->rueckgaengig, a->ausschneiden, a->kopieren, a->einfuegen});
    // There is one format toolbar per tab, and it is indexed like `aktionen_` and `editoren_`.
    for (int i = 0; i < Reiterzahl; ++i) {
        // The other editors' shortcuts (bold, italic, ...) must not reach the active one.
        formatleisten_[i]->setVisible(i == aktiv);
        formatleisten_[i]->setEnabled(i == aktiv);
    }

    // Data fields belong to the free document; the forms fill their own.
    const bool frei = aktiv == 0;
    einfuegenMenue_->setEnabled(frei);
    // The menu and its entry in the menu bar are disabled separately. The entry is what shows it
    // greyed out and stops it from opening.
    einfuegenMenue_->menuAction()->setEnabled(frei);
    datenfelderFuellen_->setEnabled(frei);
    popupDatenfelder_->menuAction()->setEnabled(frei);
    popupFuellen_->setEnabled(frei);
}

// `stelle` is in the active editor's viewport coordinates and is mapped to screen coordinates for
// the popup.
void TFormularGUI::PopupZeigen(const QPoint& stelle)
{
    RtfEditorAktionen* a = aktionen_[AktiverReiter()];
    const QList<QAction*> bleibend = {popupDatenfelder_->menuAction(), popupFuellen_};
    // Also removes the separators added on the previous call, since they are not in `bleibend`, so
    // separators do not pile up over repeated opens.
    for (QAction* alt : popup_->actions()) {
        if (!bleibend.contains(alt))
            popup_->removeAction(alt);
    }
    popup_->addSeparator();
    popup_->addActions({a->rueckgaengig, a->ausschneiden, a->kopieren, a->einfuegen, a->loeschen});
    popup_->addSeparator();
    popup_->addAction(a->allesMarkieren);
    popup_->popup(getAktivesRichEditFeld()->viewport()->mapToGlobal(stelle));
}

// Starts the dialog from the font at the caret. On cancel nothing changes.
// FontPropertiesSpecifiedOnly merges only the properties the chosen font sets explicitly, so other
// character properties such as colour are kept.
void TFormularGUI::SchriftartWaehlen()
{
    RtfEditor* editor = getAktivesRichEditFeld();
    bool gewaehlt = false;
    const QFont schrift = QFontDialog::getFont(&gewaehlt, editor->currentFont(), this,
                                               QStringLiteral("Schriftart wählen"));
    if (!gewaehlt)
        return;
    QTextCharFormat format;
    format.setFont(schrift, QTextCharFormat::FontPropertiesSpecifiedOnly);
    editor->mergeCurrentCharFormat(format);
}

// Searches the menu bar depth first, submenus included, for the first action whose text without
// '&' equals `text`, so "Öffnen..." finds "Ö&ffnen...". It returns nullptr when none matches.
// Toolbar-only and popup actions are not searched, and the Bearbeiten and Format entries are
// whatever the active tab put there.
QAction* TFormularGUI::Aktion(const QString& text) const
{
    const auto ohneKuerzel = [](QString t) { return t.remove(u'&'); };
    // A std::function is used because the lambda calls itself for submenus, which a plain lambda
    // cannot name.
    std::function<QAction*(const QList<QAction*>&)> suche = [&](const QList<QAction*>& aktionen) -> QAction* {
        for (QAction* a : aktionen) {
            if (a->isSeparator())
                continue;
            if (ohneKuerzel(a->text()) == text)
                return a;
            if (a->menu())
                if (QAction* t = suche(a->menu()->actions()))
                    return t;
        }
        return nullptr;
    };
    return suche(menuBar()->actions());
}
