/*
 * Implements the shared entry checks on line edits and combo boxes. Each check first records
 * itself through merke as a TFeldpruefung child of its field. FelderPruefen later finds those
 * records under a window and reruns them while gesammelt points at a local slot, so verweigere
 * stores a refusal instead of flashing it. Outside that run, a refusal flashes through
 * FlashFieldMessage, which waits a second in a nested event loop.
 */
#include "platform/widgets/Eingabepruefung.h"

#include "platform/core/Bankkonto.h"
#include "platform/core/Datum.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <optional>

namespace {

// The check a field ran last, kept on the field for FelderPruefen. One tied
// to the field with PruefeBeimVerlassen stays; one remembered on use gives
// way to the next.
class TFeldpruefung : public QObject {
    Q_OBJECT

public:
    // As a QObject child of the field, the record is deleted with it, so the field pointers
    // captured in its check go with their field.
    TFeldpruefung(QWidget* feld, std::function<void()> p, bool f)
        : QObject(feld), pruefung(std::move(p)), fest(f)
    {
    }
    std::function<void()> pruefung;
    bool fest;
};

struct Verweigerung {
    QPointer<QLineEdit> feld;
    QString text;
};

// While FelderPruefen runs the checks, a refusal lands here instead of flashing.
std::optional<Verweigerung>* gesammelt = nullptr;

// Keeps at most one record per field: the first check creates it and later ones replace it, but a
// fixed check from PruefeBeimVerlassen is never replaced by a remembered one.
void merke(QWidget* feld, std::function<void()> pruefung, bool fest = false)
{
    if (gesammelt)
        return;  // FelderPruefen is running this very check
    auto* bisher = feld->findChild<TFeldpruefung*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bisher) {
        new TFeldpruefung(feld, std::move(pruefung), fest);
        return;
    }
    if (bisher->fest && !fest)
        return;
    bisher->pruefung = std::move(pruefung);
    bisher->fest = fest;
}

void verweigere(QLineEdit* feld, const QString& text)
{
    // During FelderPruefen the refusal is only recorded, for the loop to show after the check
    // returns.
    if (gesammelt) {
        *gesammelt = Verweigerung{feld, text};
        return;
    }
    FlashFieldMessage(feld, text);
    feld->setFocus();
}

// Writes a check's result back into the field. The field stays changed by
// the clerk if it was: a screen asks before throwing that change away.
void schreibeZurueck(QLineEdit* feld, const QString& text)
{
    // setText clears the modified flag, so the flag is read before and put back after.
    const bool geaendert = feld->isModified();
    feld->setText(text);
    feld->setModified(geaendert);
}

// Chooses the tab pages (and other stacked pages) that hold `feld`.
void bringeInSicht(QWidget* feld)
{
    // Walks up from the field to its window; each ancestor that is a page of a QStackedWidget is
    // made current, through the QTabWidget when the stack belongs to one, so nested tabs all
    // switch.
    for (QWidget* w = feld; w && !w->isWindow(); w = w->parentWidget()) {
        auto* stapel = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stapel)
            continue;
        if (auto* reiter = qobject_cast<QTabWidget*>(stapel->parentWidget()))
            reiter->setCurrentWidget(w);
        else
            stapel->setCurrentWidget(w);
    }
}

bool pruefeGanzzahl(QLineEdit* feld, bool formatieren, double grenze)
{
    if (feld->text().isEmpty())
        return false;
    const auto zahl = zahlen::leseGanzzahl(feld->text());
    if (!zahl) {
        verweigere(feld, QStringLiteral("Ungült.Format"));
        return false;
    }
    // The limit itself is accepted here, unlike in CheckMoneyEntry.
    if (double(*zahl) > grenze) {
        verweigere(feld, QStringLiteral("Wert zu groß"));
        return false;
    }
    // A valid number left unformatted answers false, the same as an empty field.
    if (!formatieren)
        return false;
    schreibeZurueck(feld, zahlen::alsGanzzahl(double(*zahl)));
    return true;
}

}  // namespace

void PruefeBeimVerlassen(QLineEdit* feld, std::function<void()> pruefung)
{
    // The field is the connection's context, so the connection ends when the field is destroyed.
    QObject::connect(feld, &QLineEdit::editingFinished, feld, pruefung);
    merke(feld, std::move(pruefung), true);
}

void PruefeBeimVerlassen(QComboBox* feld, std::function<void()> pruefung)
{
    // A combo box without a line edit gets no signal; its check is only recorded for
    // FelderPruefen.
    if (feld->lineEdit())
        QObject::connect(feld->lineEdit(), &QLineEdit::editingFinished, feld, pruefung);
    merke(feld, std::move(pruefung), true);
}

bool FelderPruefen(QWidget* fenster)
{
    // A cell entry still open in a grid is finished through its check
    // first; a refused one keeps its text in its cell, with the focus.
    for (TabellenAnsicht* tabelle : fenster->findChildren<TabellenAnsicht*>()) {
        // A true answer from beendeEingabe lets the loop go on; false stops it at this grid.
        if (!tabelle->isEnabled() || tabelle->beendeEingabe())
            continue;
        bringeInSicht(tabelle);
        tabelle->setFocus();
        return false;
    }
    for (TFeldpruefung* p : fenster->findChildren<TFeldpruefung*>()) {
        const auto* feld = static_cast<QWidget*>(p->parent());
        // Checks of disabled fields do not run, so a disabled field never blocks OK.
        if (!feld->isEnabled())
            continue;
        std::optional<Verweigerung> verweigert;
        // The pointer is reset on every path, an exception from the check included, so checks run
        // outside this loop flash again.
        gesammelt = &verweigert;
        try {
            p->pruefung();
        } catch (...) {
            gesammelt = nullptr;
            throw;
        }
        gesammelt = nullptr;
        // A refusal whose field was destroyed during the check counts as none.
        if (!verweigert || !verweigert->feld)
            continue;
        // Flashing runs an event loop in which the window may close, so the field is held by
        // QPointer and focused again only if it still exists.
        QPointer<QLineEdit> ziel = verweigert->feld;
        bringeInSicht(ziel);
        ziel->setFocus();
        FlashFieldMessage(ziel, verweigert->text);
        if (ziel)
            ziel->setFocus();
        return false;
    }
    return true;
}

bool CheckMoneyEntry(QLineEdit* feld, double grenze)
{
    merke(feld, [feld, grenze] { CheckMoneyEntry(feld, grenze); });
    if (feld->text().isEmpty())
        return false;
    const auto zahl = zahlen::leseZahl(feld->text());
    if (!zahl) {
        verweigere(feld, QStringLiteral("Ungült.Format"));
        return false;
    }
    if (*zahl >= grenze) {
        verweigere(feld, QStringLiteral("Wert zu groß"));
        return false;
    }
    schreibeZurueck(feld, zahlen::alsGeld(*zahl));
    return true;
}

bool CheckWholeNumberEntry(QLineEdit* feld, bool formatieren, double grenze)
{
    merke(feld, [feld, formatieren, grenze] { CheckWholeNumberEntry(feld, formatieren, grenze); });
    return pruefeGanzzahl(feld, formatieren, grenze);
}

bool CheckWholeNumberEntry(QComboBox* feld, bool formatieren, double grenze)
{
    if (!feld->lineEdit())
        return false;
    merke(feld, [feld, formatieren, grenze] { CheckWholeNumberEntry(feld, formatieren, grenze); });
    return pruefeGanzzahl(feld->lineEdit(), formatieren, grenze);
}

bool CheckDateEntry(QLineEdit* feld)
{
    merke(feld, [feld] { CheckDateEntry(feld); });
    if (feld->text().isEmpty())
        return false;
    const auto tag = datum::lese(feld->text());
    if (!tag) {
        verweigere(feld, QStringLiteral("ung.Eingabe"));
        return false;
    }
    schreibeZurueck(feld, datum::alsText(*tag));
    return true;
}

bool CheckBankleitzahlEntry(QLineEdit* feld)
{
    merke(feld, [feld] { CheckBankleitzahlEntry(feld); });
    const QString text = feld->text().trimmed();
    if (text.isEmpty())
        return false;
    if (!bankkonto::istBankleitzahl(text)) {
        verweigere(feld, QStringLiteral("8 Ziffern"));
        return false;
    }
    feld->setText(text);
    return true;
}

void FlashFieldMessage(QLineEdit* feld, const QString& text)
{
    QPointer<QLineEdit> f(feld);
    const QString alterText = feld->text();
    const bool geaendert = feld->isModified();
    const QPalette alteFarben = feld->palette();
    const int alteLaenge = feld->maxLength();
    // 32767 lifts any small maximum length, so the message is not cut to what the field allows.
    feld->setMaxLength(32767);
    QPalette rot = alteFarben;
    rot.setColor(QPalette::Base, Qt::red);
    rot.setColor(QPalette::Text, Qt::white);
    feld->setPalette(rot);
    feld->setText(text);

    // The field alone would show only the end of a text wider than itself
    // ("t zu groß"): a label over it shows the whole, inside the window.
    QWidget* fenster = feld->window();
    auto* schild = new QLabel(text, fenster);
    schild->setObjectName(QStringLiteral("Feldmeldung"));
    schild->setFont(feld->font());
    schild->setPalette(rot);
    schild->setForegroundRole(QPalette::Text);
    schild->setBackgroundRole(QPalette::Base);
    schild->setAutoFillBackground(true);
    schild->setContentsMargins(4, 0, 4, 0);
    schild->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int breite = qMax(feld->width(), schild->sizeHint().width());
    QPoint ecke = fenster == feld ? QPoint(0, 0) : feld->mapTo(fenster, QPoint(0, 0));
    // The label's left edge moves left until it fits the window: with a window 400 wide, a label
    // 150 wide and the field at x 320, it starts at 250.
    ecke.setX(qBound(0, ecke.x(), qMax(0, fenster->width() - breite)));
    schild->setGeometry(QRect(ecke, QSize(breite, feld->height())));
    schild->show();
    schild->raise();
    // The label is a child of the window and can be destroyed with it during the wait; deleting a
    // null QPointer does nothing.
    QPointer<QLabel> s(schild);

    QEventLoop warten;
    QTimer::singleShot(1000, &warten, &QEventLoop::quit);
    // The nested loop repaints and runs timers for one second, but user input is not processed
    // until it ends.
    warten.exec(QEventLoop::ExcludeUserInputEvents);

    delete s;
    if (!f)
        return;  // the window closed meanwhile
    f->setText(alterText);
    f->setPalette(alteFarben);
    f->setMaxLength(alteLaenge);
    f->setModified(geaendert);  // last: setting the length resets it
}

void OpenMailTo(const QString& adresse)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(adresse.trimmed());
    QDesktopServices::openUrl(url);
}

void SuspendRedraw(QWidget* panel, bool aussetzen)
{
    if (!panel)
        return;
    panel->setUpdatesEnabled(!aussetzen);
    if (!aussetzen)
        panel->update();
}

int ScreenScalePercent()
{
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const double dpi = schirm ? schirm->logicalDotsPerInchX() : 96.0;
    // The percent falls as dpi rises: 192 dpi gives 96/192*100 = 50, plus the 0.5 added before
    // rounding.
    return int(zahlen::rundeHalbGerade(96.0 / dpi * 100.0 + 0.5));
}

#include "Eingabepruefung.moc"
