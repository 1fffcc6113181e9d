/*
 * Helpers for the disposition screen's read-only figure fields and for dates; they keep no state.
 */
#include "disposition/Dispositionsfelder.h"

#include "platform/core/Zahlen.h"

#include <QLineEdit>

QLineEdit* Anzeigefeld(QWidget* eltern, int breite)
{
    auto* feld = new QLineEdit(eltern);
    feld->setReadOnly(true);
    feld->setFocusPolicy(Qt::NoFocus);
    feld->setAlignment(Qt::AlignRight);
    feld->setFixedWidth(breite);
    feld->setStyleSheet(QStringLiteral("QLineEdit { background: #f0f0f0; }"));
    return feld;
}

double Feldwert(const QLineEdit* feld)
{
    return zahlen::leseZahl(feld->text()).value_or(0);
}

double Tagesnummer(const QDate& tag)
{
    // 1 January 1900 gives 2, and days before the start date give negative numbers.
    return double(QDate(1899, 12, 30).daysTo(tag));
}
