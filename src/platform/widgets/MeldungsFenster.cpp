/*
 * Shows a Meldung as a modal QMessageBox over the active window, adding one German push button for
 * each button flag set, in the table's order, and mapping the clicked one back to its Knopf.
 */
#include "platform/widgets/MeldungsFenster.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon symbol(Symbol s)
{
    switch (s) {
    case Symbol::Information: return QMessageBox::Information;
    case Symbol::Warnung: return QMessageBox::Warning;
    case Symbol::Fehler: return QMessageBox::Critical;
    case Symbol::Frage: return QMessageBox::Question;
    case Symbol::Keins: break;
    }
    return QMessageBox::NoIcon;
}

struct Beschriftung {
    Knopf knopf;
    const char* text;
    QMessageBox::ButtonRole rolle;
};

constexpr Beschriftung knoepfe[] = {
    {Ja, "&Ja", QMessageBox::YesRole},
    {Nein, "&Nein", QMessageBox::NoRole},
    {Ok, "OK", QMessageBox::AcceptRole},
    {Abbrechen, "Abbrechen", QMessageBox::RejectRole},
};

}  // namespace

Knopf MeldungsFenster::zeige(const Meldung& m)
{
    QMessageBox box(symbol(m.symbol), m.titel, m.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QAbstractButton* abbruch = nullptr;
    QHash<QAbstractButton*, Knopf> zuordnung;
    for (const Beschriftung& b : knoepfe) {
        if (!(m.knoepfe & b.knopf))
            continue;
        QPushButton* k = box.addButton(QString::fromUtf8(b.text), b.rolle);
        zuordnung.insert(k, b.knopf);
        if (b.knopf == m.standard)
            box.setDefaultButton(k);
        // Escape picks the last Abbrechen or Nein added, else the first button: Ja and Nein give
        // Nein, OK alone gives OK.
        if (b.knopf == Abbrechen || b.knopf == Nein || !abbruch)
            abbruch = k;
    }
    box.setEscapeButton(abbruch);
    box.exec();
    // A clicked button outside the map, or none, answers m.standard.
    return zuordnung.value(box.clickedButton(), m.standard);
}
