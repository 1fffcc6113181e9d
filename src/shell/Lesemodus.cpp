/*
 * Turns a window read-only for a user who may only read. It walks the window's child widgets by
 * type. Text fields, spin boxes, text edits and sheets become read-only, and item views lose their
 * edit triggers. Check boxes, radio buttons and combo boxes are disabled unless they are listed as
 * open. Every non-null widget the caller lists as writing is disabled last.
 */
#include "shell/Lesemodus.h"

#include "domain/Anwender.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

bool Lesemodus(QWidget* fenster, const QList<QWidget*>& schreibend, const QList<QWidget*>& offen)
{
    // When the user may write, this returns false and changes nothing. With a null window it
    // returns true and touches no widget.
    if (!NurLesen() || !fenster)
        return NurLesen();
    const auto bleibt = [&](QWidget* w) { return offen.contains(w); };
    for (QLineEdit* feld : fenster->findChildren<QLineEdit*>()) {
        // The text field inside a combo or spin box goes with its box.
        const QWidget* eltern = feld->parentWidget();
        // The boxes are handled below: spin boxes become read-only and combo boxes are disabled.
        // Setting their inner field read-only here would act behind the box's back.
        if (!bleibt(feld) && !qobject_cast<const QComboBox*>(eltern) && !qobject_cast<const QAbstractSpinBox*>(eltern))
            feld->setReadOnly(true);
    }
    for (QAbstractSpinBox* feld : fenster->findChildren<QAbstractSpinBox*>())
        feld->setReadOnly(true);
    for (QPlainTextEdit* text : fenster->findChildren<QPlainTextEdit*>())
        text->setReadOnly(true);
    for (QTextEdit* text : fenster->findChildren<QTextEdit*>())
        text->setReadOnly(true);
    for (TabellenAnsicht* tabelle : fenster->findChildren<TabellenAnsicht*>())
        tabelle->setzeNurLesen(true);
    for (QAbstractItemView* liste : fenster->findChildren<QAbstractItemView*>())
        liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Collected first so that one check against `offen` serves all three kinds of choice controls.
    QList<QWidget*> wahl;
    for (QCheckBox* w : fenster->findChildren<QCheckBox*>())
        wahl.append(w);
    for (QRadioButton* w : fenster->findChildren<QRadioButton*>())
        wahl.append(w);
    for (QComboBox* w : fenster->findChildren<QComboBox*>())
        wahl.append(w);
    for (QWidget* w : wahl)
        if (!bleibt(w))
            w->setEnabled(false);
    // This runs after the `offen` checks, so a widget listed both as writing and as open ends up
    // disabled.
    for (QWidget* w : schreibend)
        if (w)
            w->setEnabled(false);
    return true;
}
