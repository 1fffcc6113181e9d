#pragma once
// What the tests of the shell's dialogs share: a main window that records
// what the dialogs ask of it, and a way to act inside a modal dialog.

#include "domain/Bauvorhaben.h"
#include "domain/Parzo.h"
#include "shell/Hauptfenster.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <optional>

class AufzeichnendesHauptfenster final : public THauptfenster {
public:
    AufzeichnendesHauptfenster() { SetzeHauptfenster(this); }
    ~AufzeichnendesHauptfenster() override { SetzeHauptfenster(nullptr); }

    void BTAktualisieren() override { aufrufe << QStringLiteral("BTAktualisieren"); }
    void BVAktualisieren(bool ersteZeile) override
    {
        aufrufe << (ersteZeile ? QStringLiteral("BVAktualisieren(erste)") : QStringLiteral("BVAktualisieren"));
    }
    void StatusleisteAktualisieren() override { aufrufe << QStringLiteral("StatusleisteAktualisieren"); }
    void Balkensteuern() override { aufrufe << QStringLiteral("Balkensteuern"); }
    void BautraegerAuswaehlen() override { aufrufe << QStringLiteral("BautraegerAuswaehlen"); }
    void BauvorhabenAuswaehlen() override { aufrufe << QStringLiteral("BauvorhabenAuswaehlen"); }
    void SetReihe(int id) override { reihe = id; }
    int GetReihe() const override { return reihe; }
    bool ZeigtAbgeschlosseneBauvorhaben() const override { return abgeschlossene; }
    // As the real window shows them once its status bar follows the selection.
    QString StatusleistenText(int feld) const override
    {
        return feld == 0 ? u"BT: " + Parzo().GetBautraeger().Name1 : u"BV: " + Parzo().GetBauvorhaben().Bezeichnung;
    }
    bool GetStartupStatus() const override { return startup; }
    void SetStartupStatus(bool status) override { startup = status; }
    bool GetFormulareGUIGewaehlt() const override { return false; }
    void SetFormulareGUIGewaehlt(bool) override {}
    void AktualisiereFarbeinstellungen() override { aufrufe << QStringLiteral("AktualisiereFarbeinstellungen"); }

    QStringList aufrufe;
    int reihe = 99;
    bool abgeschlossene = false;
    bool startup = false;
};

// Runs `schritte` in the modal dialog that opens next, once it shows, and
// closes it afterwards if it is still open, so that a failed check cannot
// hang the test. Going out of scope drops the steps when no dialog opened.
// `ohneFrage`: a window whose "Abbrechen" asks is closed without its question.
class ImDialog : public QObject {
public:
    explicit ImDialog(std::function<void(QDialog*)> schritte, bool ohneFrage = false)
    {
        QTimer::singleShot(0, this, [this, schritte, ohneFrage] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            gesehen = true;
            schritte(dialog);
            if (dialog->isVisible() && ohneFrage)
                dialog->done(QDialog::Rejected);
            else if (dialog->isVisible())
                dialog->reject();
        });
    }

    bool gesehen = false;
};

// Chooses the context entry "Änderungsverlauf" of `ansicht` and returns the
// rows its window shows, without the time: "who | what | old | new".
// Nothing when no window opened.
inline std::optional<QStringList> gezeigterVerlauf(QWidget* ansicht)
{
    QAction* eintrag = nullptr;
    for (QAction* a : ansicht->actions())
        if (a->text() == u"Änderungsverlauf")
            eintrag = a;
    if (!eintrag || ansicht->contextMenuPolicy() != Qt::ActionsContextMenu)
        return std::nullopt;
    QStringList zeilen;
    ImDialog fenster([&](QDialog* d) {
        auto* liste = d->findChild<QTableWidget*>();
        if (d->windowTitle() != u"Änderungsverlauf" || !liste)
            return;
        for (int z = 0; z < liste->rowCount(); ++z) {
            QStringList zellen;
            for (int s = 1; s < liste->columnCount(); ++s)
                zellen.append(liste->item(z, s)->text());
            zeilen.append(zellen.join(u" | "));
        }
    });
    eintrag->trigger();
    if (!fenster.gesehen)
        return std::nullopt;
    return zeilen;
}

inline QPushButton* knopf(QWidget* fenster, const QString& text)
{
    for (QPushButton* k : fenster->findChildren<QPushButton*>())
        if (k->text() == text)
            return k;
    return nullptr;
}

inline void klicke(QWidget* fenster, const QString& text)
{
    QPushButton* k = knopf(fenster, text);
    QVERIFY2(k, qPrintable(u"kein Knopf " + text));
    QTest::mouseClick(k, Qt::LeftButton);
}

// Types `text` key by key, umlauts included (keyClicks knows only ASCII keys).
inline void tippe(QWidget* feld, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The shown top-level window with this object name, if any.
inline QWidget* sichtbaresFenster(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    for (QWidget* w : QApplication::allWidgets())  // a window that belongs to a dialog
        if (w->isWindow() && w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// The first line of text the reader sees at the top of a browser.
inline QString ersteSichtbareZeile(QTextBrowser* text)
{
    const int oben = text->verticalScrollBar()->value();
    QAbstractTextDocumentLayout* layout = text->document()->documentLayout();
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
        if (layout->blockBoundingRect(b).bottom() > oben && !b.text().trimmed().isEmpty())
            return b.text().trimmed();
    return QString();
}

// Whether the line `text` stands whole in the browser's view.
inline bool ueberschriftSichtbar(QTextBrowser* text, const QString& zeile)
{
    const int oben = text->verticalScrollBar()->value();
    const int unten = oben + text->viewport()->height();
    QAbstractTextDocumentLayout* layout = text->document()->documentLayout();
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
        if (b.text().trimmed() == zeile) {
            const QRectF r = layout->blockBoundingRect(b);
            return r.top() >= oben - 1 && r.bottom() <= unten + 1;
        }
    return false;
}
