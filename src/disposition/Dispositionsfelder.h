#pragma once
// The small pieces the disposition screen's files share.

#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

// A read-only figure: right-aligned, never takes the focus.
QLineEdit* Anzeigefeld(QWidget* eltern, int breite = 100);
// The number a field shows or holds; empty or unreadable is 0.
double Feldwert(const QLineEdit* feld);
// The date as a day number (days since 30.12.1899, as spreadsheets count).
double Tagesnummer(const QDate& tag);
