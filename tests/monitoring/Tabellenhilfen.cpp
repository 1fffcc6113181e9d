/*
 * Drives the screens' sheet views as a clerk would: every helper that selects, types or clicks
 * first brings the table's tab page to the front, then works through TabellenAnsicht and its
 * Tabelle. Typing goes through the view's entry mode, so a refused value shows up as false;
 * reading returns the sheet's text or formula without touching the view. pdfText prints a sheet to
 * a temporary PDF and returns what pdftotext reads from it.
 */
#include "Tabellenhilfen.h"

#include "platform/sheet/TabellenAnsicht.h"

#include "platform/sheet/TabellenDruck.h"

#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

void zeigeReiter(QWidget* tabelle)
{
    // Walks up the parents; a page whose parent's parent is a QTabWidget sits in that widget's
    // page stack, and the first one found is shown.
    for (QWidget* seite = tabelle; seite && seite->parentWidget(); seite = seite->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(seite->parentWidget()->parentWidget())) {
            reiter->setCurrentWidget(seite);
            break;
        }
}

bool tippe(TabellenAnsicht* tabelle, int zeile, int spalte, const QString& text)
{
    zeigeReiter(tabelle);
    tabelle->tabelle().waehle(zeile, spalte, zeile, spalte);
    // The entry is finished only when it could be begun.
    return tabelle->beginneEingabe(text) && tabelle->beendeEingabe();
}

void klickeZelle(TabellenAnsicht* tabelle, int zeile, int spalte)
{
    zeigeReiter(tabelle);
    if (!tabelle->window()->isVisible())
        tabelle->window()->show();
    QVERIFY(QTest::qWaitForWindowActive(tabelle->window()));
    // The cell is scrolled into sight before its centre is clicked; the check confirms the click
    // reached that cell.
    tabelle->zeigeZelle(zeile, spalte);
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, tabelle->zellRechteck(zeile, spalte).center());
    QCOMPARE(tabelle->tabelle().auswahl().aktiv, (Adresse{zeile, spalte}));
}

void rechtsklicke(TabellenAnsicht* tabelle, int zeile, int spalte)
{
    zeigeReiter(tabelle);
    QTest::mouseClick(tabelle->viewport(), Qt::RightButton, {}, tabelle->zellRechteck(zeile, spalte).center());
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

QString pdfText(const Tabelle& blatt)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("blatt.pdf"));
    if (TabellenDruck::druckeAlsPdf(blatt, pdf))
        return QString();
    QProcess lesen;
    // "-layout" keeps the columns side by side and "-" sends the text to standard output, read
    // once the process has finished.
    lesen.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    lesen.waitForFinished();
    return QString::fromUtf8(lesen.readAllStandardOutput());
}

QString pdfText(TabellenAnsicht* tabelle)
{
    return pdfText(tabelle->tabelle());
}
