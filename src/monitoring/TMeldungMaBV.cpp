/*
 * Shows a modal dialog that explains the redistribution rule and offers three buttons. Each button
 * stores its `Wahl` value in `ergebnis_` and accepts the dialog. The close button is removed,
 * close events are ignored and `reject` does nothing, so only these buttons end the dialog.
 * `MeldungMaBV` creates one instance on its first call and never deletes it. Callers use it
 * through `Zeige`, which runs `exec` and then returns `ergebnis_`.
 */
#include "monitoring/TMeldungMaBV.h"

#include "domain/Einstellungen.h"
#include "platform/widgets/Fenster.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TMeldungMaBV::TMeldungMaBV(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Verteilungsmodus"));
    // Without the close hint, the title bar offers no way out; `closeEvent` and the empty `reject`
    // cover the remaining routes.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    auto* aufbau = new QVBoxLayout(this);
    auto* erklaerung = new QLabel(
        QStringLiteral("Sie haben den Betrag eines Gewerkes zu Null geändert. Es wird davon ausgegangen, dass dieses "
                       "Gewerk in Eigenleistung des Käufers erbracht wird. Nach § 3 Abs. 2 Satz 3 MaBV ist der "
                       "entsprechende Prozentsatz auf die übrigen Raten zu verteilen."),
        this);
    erklaerung->setWordWrap(true);
    erklaerung->setMinimumWidth(460);
    aufbau->addWidget(erklaerung);
    aufbau->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie, welche Verteilung gewünscht ist:"), this));
    const std::pair<const char16_t*, int> knoepfe[] = {
        {u"Gewichtete Verteilung im Verhältnis der verbleibenden Gewerkeraten", Gewichtet},
        {u"zu je einem Siebtel auf die sieben zulässigen Käuferraten", Siebtel},
        {u"Keine Neuverteilung der übrigen Gewerkeraten", Keine}};
    for (const auto& [text, wahl] : knoepfe) {
        auto* knopf = new QPushButton(QString::fromUtf16(text), this);
        // With auto-default off, a focused button does not become the dialog's default, so Enter
        // alone does not pick a distribution.
        knopf->setAutoDefault(false);
        // `wahl` is captured by value for each button, and `ergebnis_` is set before `accept`, so
        // `Zeige` reads the new choice once `exec` returns.
        connect(knopf, &QPushButton::clicked, this, [this, wahl] {
            ergebnis_ = wahl;
            accept();
        });
        aufbau->addWidget(knopf);
    }
}

int TMeldungMaBV::Zeige()
{
    exec();
    // The `exec` result is not used; the answer is `ergebnis_`, which starts as `Keine` (3) until
    // a button is clicked.
    return ergebnis_;
}

void TMeldungMaBV::closeEvent(QCloseEvent* ereignis)
{
    // Ignoring the event keeps the window open when the system asks it to close, for example
    // through a keyboard shortcut.
    ereignis->ignore();
}

TMeldungMaBV& MeldungMaBV()
{
    // Made on first use and kept for the run: the last choice stays.
    static TMeldungMaBV* fenster = new TMeldungMaBV(nullptr);
    return *fenster;
}
