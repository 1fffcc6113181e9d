#pragma once
// The editing commands of an RtfEditor as actions for menus and toolbars,
// with German texts and the usual shortcuts; their checked and enabled
// states follow the editor's caret, selection and undo history.

#include <QKeySequence>
#include <QObject>

class QAction;
class RtfEditor;
class SuchenDialog;

class RtfEditorAktionen : public QObject {
    Q_OBJECT
public:
    explicit RtfEditorAktionen(RtfEditor* editor);

    QAction* rueckgaengig;
    QAction* wiederholen;
    QAction* ausschneiden;
    QAction* kopieren;
    QAction* einfuegen;
    QAction* loeschen;
    QAction* allesMarkieren;
    QAction* fett;
    QAction* kursiv;
    QAction* unterstrichen;
    QAction* links;
    QAction* zentriert;
    QAction* rechts;
    QAction* blocksatz;
    QAction* farbe;
    QAction* seitenumbruchEinfuegen;
    QAction* seitenumbruchEntfernen;
    QAction* suchen;
    QAction* weitersuchen;
    QAction* ersetzen;

    SuchenDialog* suchenDialog() const { return m_suchen; }

private:
    QAction* neu(const QString& text, const QKeySequence& taste = {}, bool umschaltbar = false);
    void zustandAktualisieren();

    RtfEditor* m_editor;
    SuchenDialog* m_suchen;
};
