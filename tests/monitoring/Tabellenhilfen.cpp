#include "Tabellenhilfen.h"

#include "platform/sheet/TabellenAnsicht.h"

#include <QTabWidget>

bool tippe(TabellenAnsicht* tabelle, int zeile, int spalte, const QString& text)
{
    // A clerk types on the table's own tab.
    for (QWidget* seite = tabelle; seite && seite->parentWidget(); seite = seite->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(seite->parentWidget()->parentWidget())) {
            reiter->setCurrentWidget(seite);
            break;
        }
    tabelle->tabelle().waehle(zeile, spalte, zeile, spalte);
    return tabelle->beginneEingabe(text) && tabelle->beendeEingabe();
}

QString zelltext(TabellenAnsicht* tabelle, int zeile, int spalte)
{
    return tabelle->tabelle().text(zeile, spalte);
}

QString zellformel(TabellenAnsicht* tabelle, int zeile, int spalte)
{
    return tabelle->tabelle().formel(zeile, spalte);
}

bool inEingabe(TabellenAnsicht* tabelle)
{
    return tabelle->inEingabe();
}

QWidget* widget(TabellenAnsicht* tabelle)
{
    return tabelle;
}
