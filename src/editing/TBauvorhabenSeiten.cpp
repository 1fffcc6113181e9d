// The pages of the project screen as they are built: general data with the
// assignment boxes and the cost plan rows, and the remark.

#include "editing/TBauvorhabenGUI.h"

#include "domain/MaBVPlan.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Mehrzeilenfeld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Creates a line edit owned by `eltern` and named from `name`. A `laenge` of 0 or less keeps Qt's
// default maximum length. `rechts` right-aligns the text for numbers.
QLineEdit* feld(QWidget* eltern, const char* name, int laenge, bool rechts = false)
{
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    if (laenge > 0)
        f->setMaxLength(laenge);
    if (rechts)
        f->setAlignment(Qt::AlignRight);
    return f;
}

}  // namespace

// Builds the general page. A grid of project fields sits top left, the group of 13 Gewerk-to-rate
// boxes sits to its right, and the cost plan from BaueKostenplan fills the space below. The field
// pointers it assigns have no initialisers in the class, so nothing may touch them before this has
// run.
QWidget* TBauvorhabenGUI::BaueAllgemeineSeite()
{
    auto* seite = new QWidget;
    BTEdit = feld(seite, "BTEdit", 0);
    BTEdit->setReadOnly(true);
    BezeichnungEdit = feld(seite, "BezeichnungEdit", 70);
    EinheitenEdit = feld(seite, "Einheiten", 0, true);
    EinheitenEdit->setReadOnly(true);
    MEDivisor = feld(seite, "MEDivisor", 5, true);
    Grundstueck = feld(seite, "Grundstueck", 9, true);
    Baukonto = feld(seite, "Baukonto", 14);
    Avalbewertung = new QComboBox(seite);
    Avalbewertung->setObjectName(QStringLiteral("Avalbewertung"));
    // Ten entries from "  10 %" to "100 %". Index i-1 holds i*10 percent, e.g. index 4 is "  50
    // %". The two leading spaces line the two-digit values up with "100 %".
    for (int i = 1; i <= 10; ++i)
        Avalbewertung->addItem(i < 10 ? QStringLiteral("  %1 %").arg(i * 10) : QStringLiteral("100 %"));
    Erbbaurecht = new QCheckBox(QStringLiteral("Erbbaurecht"), seite);
    Erbbaurecht->setObjectName(QStringLiteral("Erbbaurecht"));
    abgeschlossen = new QCheckBox(QStringLiteral("Abgeschlossen"), seite);
    abgeschlossen->setObjectName(QStringLiteral("abgeschlossen"));

    // These short fields are capped at 140 px. Column 3 carries the stretch, so only the two wide
    // rows grow with the window.
    for (QWidget* kurz : std::initializer_list<QWidget*>{EinheitenEdit, MEDivisor, Grundstueck, Baukonto, Avalbewertung})
        kurz->setMaximumWidth(140);
    auto* daten = new QGridLayout;
    daten->setVerticalSpacing(3);
    daten->setColumnStretch(3, 1);
    int zeile = 0;
    // Label in column 0, widget in column 1. BTEdit and BezeichnungEdit span columns 1 to 3 and so
    // reach the stretching column. Every call moves `zeile` on by one.
    const auto reihe = [&](const QString& text, QWidget* w, const QString& einheit = QString()) {
        daten->addWidget(new QLabel(text, seite), zeile, 0);
        const bool breit = w == BTEdit || w == BezeichnungEdit;
        daten->addWidget(w, zeile, 1, 1, breit ? 3 : 1);
        if (!einheit.isEmpty())
            daten->addWidget(new QLabel(einheit, seite), zeile, 2);
        ++zeile;
    };
    reihe(QStringLiteral("Bauträger"), BTEdit);
    reihe(QStringLiteral("Bezeichnung"), BezeichnungEdit);
    reihe(QStringLiteral("Einheiten"), EinheitenEdit);
    reihe(QStringLiteral("ME-Divisor"), MEDivisor);
    reihe(QStringLiteral("Grundstück m²"), Grundstueck);
    reihe(QStringLiteral("Baukonto"), Baukonto);
    reihe(QStringLiteral("Avalbewertung"), Avalbewertung);
    // After the seven rows `zeile` is 7. Erbbaurecht goes on row 7, the pre-increment puts
    // abgeschlossen on row 8, and the stretch on row 9 keeps the rows packed at the top.
    daten->addWidget(Erbbaurecht, zeile, 1, 1, 2);
    daten->addWidget(abgeschlossen, ++zeile, 1, 1, 2);
    daten->setRowStretch(zeile + 1, 1);

    auto* gruppe = new QGroupBox(QStringLiteral("Standardzuordnung BV"), seite);
    auto* zuordnung = new QGridLayout(gruppe);
    zuordnung->setVerticalSpacing(1);
    zuordnung->addWidget(new QLabel(QStringLiteral("Gewerk"), gruppe), 0, 0);
    zuordnung->addWidget(new QLabel(QStringLiteral("Rate"), gruppe), 0, 1);
    // Gewerk k+1 (1 to 13) gets a box of rates 1 to 7, where index r-1 holds rate r. `activated`
    // fires only on a user's choice, so setting the boxes while loading does not mark the window
    // changed.
    for (int k = 0; k < 13; ++k) {
        GewerZuRate[k] = new QComboBox(gruppe);
        GewerZuRate[k]->setObjectName(QStringLiteral("GewerZuRate%1").arg(k + 1));
        for (int r = 1; r <= 7; ++r)
            GewerZuRate[k]->addItem(QString::number(r));
        zuordnung->addWidget(new QLabel(mabv::gewerkKurzname(k + 1), gruppe), k + 1, 0);
        zuordnung->addWidget(GewerZuRate[k], k + 1, 1);
        connect(GewerZuRate[k], &QComboBox::activated, this, &TBauvorhabenGUI::Aendern);
    }

    auto* oben = new QHBoxLayout;
    oben->addLayout(daten, 1);
    oben->addWidget(gruppe);
    auto* aufbau = new QVBoxLayout(seite);
    aufbau->addLayout(oben);
    // Stretch 1 gives the cost plan all height the top part does not need.
    aufbau->addWidget(BaueKostenplan(), 1);

    // `textEdited`, unlike `textChanged`, is not emitted by setText, so filling the fields from
    // the project leaves geaendert_ untouched.
    for (QLineEdit* f : {BezeichnungEdit, MEDivisor, Grundstueck, Baukonto})
        connect(f, &QLineEdit::textEdited, this, &TBauvorhabenGUI::Aendern);
    // Each check runs when the field is left: the divisor as a whole number up to 9999, the plot
    // area as an amount up to 99999.
    PruefeBeimVerlassen(MEDivisor, [this] { CheckWholeNumberEntry(MEDivisor, false, 9999); });
    PruefeBeimVerlassen(Grundstueck, [this] { CheckMoneyEntry(Grundstueck, 99999); });
    connect(Avalbewertung, &QComboBox::activated, this, &TBauvorhabenGUI::Aendern);
    connect(Erbbaurecht, &QCheckBox::clicked, this, &TBauvorhabenGUI::Aendern);
    // Besides the general change flag, a click on this box sets its own flag,
    // abgeschlossenGeaendert_.
    connect(abgeschlossen, &QCheckBox::clicked, this, [this] {
        Aendern();
        abgeschlossenGeaendert_ = true;
    });
    return seite;
}

// Builds the cost plan: a header, a scroll area holding maxKostenpositionen (50) rows made once up
// front, a placeholder label for an empty plan, and a footer with the sum and the builder's own
// share. The rows themselves are only filled later from kp_.
QWidget* TBauvorhabenGUI::BaueKostenplan()
{
    auto* plan = new QWidget;
    auto* kopf = new QGridLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Kostenposition"), plan), 0, 0);
    kopf->addWidget(new QLabel(QStringLiteral("Plankosten Gesamtbauzeit"), plan), 0, 1);
    // The header columns 0, 1 and 3 match the row grid: description 0, costs 1, "EUR" 2, shell
    // share 3, "%" 4.
    kopf->addWidget(new QLabel(QStringLiteral("davon bis Rohbau"), plan), 0, 3);
    kopf->setColumnStretch(0, 1);

    kostenflaeche_ = new QScrollArea(plan);
    kostenflaeche_->setWidgetResizable(true);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    kostenzeilen_ = new QWidget;
    auto* zeilen = new QGridLayout(kostenzeilen_);
    // The rows stand a fixed pitch apart, however tall the style draws a field.
    const int abstand = Kostenzeilenabstand();
    zeilen->setContentsMargins(4, 0, 4, 0);
    zeilen->setVerticalSpacing(0);
    zeilen->setColumnStretch(0, 1);
    // Row i gets object names Kosten(i+1) and Rohbau(i+1), 1 to 50. The description is read-only
    // on a grey background, and the shell share takes at most six characters.
    for (int i = 0; i < maxKostenpositionen; ++i) {
        Kostenzeile z{new QLineEdit(kostenzeilen_), new QLineEdit(kostenzeilen_), new QLineEdit(kostenzeilen_),
                      new QLabel(QStringLiteral("EUR"), kostenzeilen_), new QLabel(QStringLiteral("%"), kostenzeilen_)};
        z.bezeichnung->setReadOnly(true);
        z.bezeichnung->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
        z.kosten->setAlignment(Qt::AlignRight);
        z.rohbau->setAlignment(Qt::AlignRight);
        z.rohbau->setMaxLength(6);
        z.kosten->setObjectName(QStringLiteral("Kosten%1").arg(i + 1));
        z.rohbau->setObjectName(QStringLiteral("Rohbau%1").arg(i + 1));
        zeilen->addWidget(z.bezeichnung, i, 0);
        zeilen->addWidget(z.kosten, i, 1);
        zeilen->addWidget(z.eur, i, 2);
        zeilen->addWidget(z.rohbau, i, 3);
        zeilen->addWidget(z.prozent, i, 4);
        // With vertical spacing 0, each row is exactly abstand - 2 pixels tall whatever field
        // height the style prefers.
        for (QWidget* w : std::initializer_list<QWidget*>{z.bezeichnung, z.kosten, z.rohbau, z.eur, z.prozent})
            w->setFixedHeight(abstand - 2);
        for (QLineEdit* f : {z.kosten, z.rohbau})
            connect(f, &QLineEdit::textEdited, this, &TBauvorhabenGUI::Aendern);
        // The field pointer is captured by value because `z` is a loop local. On leaving, the
        // amount is checked against its limit, 100000000 here and 101 for the shell share, and the
        // sum is rebuilt at once.
        PruefeBeimVerlassen(z.kosten, [this, f = z.kosten] {
            CheckMoneyEntry(f, 100000000);
            SummeBilden();
        });
        PruefeBeimVerlassen(z.rohbau, [this, f = z.rohbau] {
            CheckMoneyEntry(f, 101);
            SummeBilden();
        });
        kostenfelder_.append(z);
    }
    kostenflaeche_->setWidget(kostenzeilen_);

    // Its events pass through this window's eventFilter first.
    keineKosten_ = new QLabel(QStringLiteral("Es sind noch keine Kostenpositionen angelegt worden!"), plan);
    keineKosten_->setObjectName(QStringLiteral("KeineKostenpositionen"));
    keineKosten_->setAlignment(Qt::AlignCenter);
    keineKosten_->setFrameShape(QFrame::Panel);
    keineKosten_->setMinimumHeight(60);
    keineKosten_->installEventFilter(this);

    // k112 has no length limit, k113 at most six characters. Their checks allow up to 99999999 and
    // 1000. SummenEdit is read-only and is not typed into.
    k112 = feld(plan, "k112", 0, true);
    k113 = feld(plan, "k113", 6, true);
    SummenEdit = feld(plan, "SummenEdit", 0, true);
    SummenEdit->setReadOnly(true);
    for (QLineEdit* f : {k112, k113})
        connect(f, &QLineEdit::textEdited, this, &TBauvorhabenGUI::Aendern);
    PruefeBeimVerlassen(k112, [this] { CheckMoneyEntry(k112, 99999999); });
    PruefeBeimVerlassen(k113, [this] { CheckMoneyEntry(k113, 1000); });
    auto* fuss = new QGridLayout;
    fuss->setColumnStretch(0, 1);
    fuss->addWidget(new QLabel(QStringLiteral("Summen"), plan), 0, 0, Qt::AlignRight);
    fuss->addWidget(SummenEdit, 0, 1);
    fuss->addWidget(new QLabel(QStringLiteral("EUR"), plan), 0, 2);
    fuss->addWidget(new QLabel(QStringLiteral("davon eigenfinanziert durch Bauträger"), plan), 1, 0, Qt::AlignRight);
    fuss->addWidget(k112, 1, 1);
    fuss->addWidget(new QLabel(QStringLiteral("EUR"), plan), 1, 2);
    fuss->addWidget(k113, 1, 3);
    fuss->addWidget(new QLabel(QStringLiteral("%"), plan), 1, 4);

    auto* aufbau = new QVBoxLayout(plan);
    aufbau->setContentsMargins(0, 0, 0, 0);
    aufbau->addLayout(kopf);
    aufbau->addWidget(kostenflaeche_);
    aufbau->addWidget(keineKosten_);
    aufbau->addLayout(fuss);
    aufbau->addStretch(1);
    return plan;
}

// `textChanged` also fires for text set by code. The document's modified flag is what separates a
// clerk's edit, so Aendern runs only once the document counts as modified.
QWidget* TBauvorhabenGUI::BaueBemerkungsseite()
{
    auto* seite = new QWidget;
    BemMemo = new Mehrzeilenfeld(seite);
    BemMemo->setObjectName(QStringLiteral("BemMemo"));
    connect(BemMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (BemMemo->document()->isModified())
            Aendern();
    });
    auto* aufbau = new QVBoxLayout(seite);
    aufbau->addWidget(BemMemo);
    return seite;
}
