/*
 * Runs a paged grid dialog in which rows are units and columns are check boxes, with derived
 * classes supplying loading, row display, write-back characters, "alle" and saving. Zeige loads
 * the matrix and shows page 1; FachkonzeptZuGUI fills the fixed pool of rows from the matrix, and
 * GUIzuFachkonzept writes the shown boxes back into each unit's Status string. That write-back
 * always comes before a page change, an "alle" click and OK, so edits on other pages survive in
 * the matrix. geaendert_ records user edits and decides whether cancelling asks first.
 */
#include "monitoring/Statusuebersicht.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Lesemodus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Grid layout: row 0 holds the column headings, rows 1..zeilenProSeite the unit rows (label in
// column 0, boxes in 1..n, lock note in n+1), then a blank row and the "alle" row.
TStatusuebersicht::TStatusuebersicht(const QString& titel, int zeilenProSeite, const QStringList& spaltenkoepfe,
                                     const QString& hilfeAnker, QWidget* eltern)
    : QDialog(eltern), zeilenProSeite_(zeilenProSeite), hilfeAnker_(hilfeAnker)
{
    setWindowTitle(titel);
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(4);
    raster->setVerticalSpacing(1);
    const int spalten = int(spaltenkoepfe.size());
    for (int k = 1; k <= spalten; ++k) {
        auto* kopf = new QLabel(spaltenkoepfe[k - 1], this);
        kopf->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(kopf, 0, k, Qt::AlignHCenter | Qt::AlignBottom);
    }
    // The pool: built once, reused for every page.
    kaesten_.resize(zeilenProSeite);
    for (int r = 0; r < zeilenProSeite; ++r) {
        beschriftungen_.push_back(new QLabel(this));
        raster->addWidget(beschriftungen_.back(), r + 1, 0);
        for (int k = 1; k <= spalten; ++k) {
            auto* kasten = new QCheckBox(this);
            // Click focus only, so Tab does not stop at every box; SetzeTabs gives tab focus to a
            // single box.
            kasten->setFocusPolicy(Qt::ClickFocus);
            // Routes the box's key presses to eventFilter for arrow movement.
            kasten->installEventFilter(this);
            // Order matters: mark the change, let the derived class react, then reapply the row
            // rules, and only then pick the tab stop, because enabled boxes may have changed.
            connect(kasten, &QCheckBox::clicked, this, [this, r, k] {
                geaendert_ = true;
                Geklickt(r, k);
                Abschalten();
                SetzeTabs();
            });
            raster->addWidget(kasten, r + 1, k, Qt::AlignHCenter);
            kaesten_[r].push_back(kasten);
        }
        sperrvermerke_.push_back(new QLabel(this));
        raster->addWidget(sperrvermerke_.back(), r + 1, spalten + 1);
    }
    // An empty label keeps a spacer row between the unit rows and the "alle" buttons.
    raster->addWidget(new QLabel(this), zeilenProSeite + 1, 0);
    for (int k = 1; k <= spalten; ++k) {
        auto* knopf = new QPushButton(QStringLiteral("alle"), this);
        knopf->setAutoDefault(false);
        knopf->setFixedWidth(knopf->fontMetrics().horizontalAdvance(knopf->text()) + 16);
        connect(knopf, &QPushButton::clicked, this, [this, k] { AlleClick(k); });
        raster->addWidget(knopf, zeilenProSeite + 2, k, Qt::AlignHCenter);
        alle_.push_back(knopf);
    }
    // The stretch on the lock-note column keeps the boxes packed to the left.
    raster->setColumnStretch(spalten + 1, 1);

    auto* blaettern = new QHBoxLayout;
    erste_ = new QPushButton(QStringLiteral("<<"), this);
    vorige_ = new QPushButton(QStringLiteral("<"), this);
    naechste_ = new QPushButton(QStringLiteral(">"), this);
    letzte_ = new QPushButton(QStringLiteral(">>"), this);
    seitenanzeige_ = new QLabel(this);
    for (QPushButton* knopf : {erste_, vorige_, naechste_, letzte_}) {
        knopf->setAutoDefault(false);
        knopf->setFixedWidth(36);
        blaettern->addWidget(knopf);
    }
    blaettern->addWidget(seitenanzeige_);
    blaettern->addStretch();
    connect(erste_, &QPushButton::clicked, this, [this] { Blaettern(1); });
    // The page number may go out of range here; Blaettern ignores such pages.
    connect(vorige_, &QPushButton::clicked, this, [this] { Blaettern(seite_ - 1); });
    connect(naechste_, &QPushButton::clicked, this, [this] { Blaettern(seite_ + 1); });
    connect(letzte_, &QPushButton::clicked, this, [this] { Blaettern(seitenzahl_); });

    auto* ok = ok_ = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    for (QPushButton* knopf : {ok, abbrechen, hilfe}) {
        knopf->setAutoDefault(false);
        blaettern->addWidget(knopf);
    }
    connect(ok, &QPushButton::clicked, this, [this] { OkButClick(); });
    connect(abbrechen, &QPushButton::clicked, this, &TStatusuebersicht::reject);
    connect(hilfe, &QPushButton::clicked, this, [this] { HilfeOeffnen(hilfeAnker_); });

    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(raster);
    aussen->addSpacing(8);
    aussen->addLayout(blaettern);
    // The dialog takes the layout's size and cannot be resized.
    aussen->setSizeConstraint(QLayout::SetFixedSize);
}

int TStatusuebersicht::RangeBis(int p) const
{
    // Example: 25 units, 10 per page, page 3 gives min(24, 29) = 24, so indices 20..24 and
    // GetAnzahlElemente 4, that is, 5 rows.
    const int n = matrix_ ? int(matrix_->Anzahl()) : 0;
    return std::min(n - 1, zeilenProSeite_ * p - 1);
}

void TStatusuebersicht::Zeige()
{
    try {
        // Only a pointer to the matrix the derived class returns is kept; the derived class holds
        // the matrix itself.
        matrix_ = &Laden();
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        return;
    }
    // Example: 25 units at 10 per page gives 24 / 10 + 1 = 3 pages; 0 units gives -1 / 10 + 1 = 1,
    // and FachkonzeptZuGUI then refuses.
    seitenzahl_ = (int(matrix_->Anzahl()) - 1) / zeilenProSeite_ + 1;
    seite_ = 1;
    ButtonKonfig();
    // The dialog opens only when page 1 could be filled.
    if (FachkonzeptZuGUI(1))
        exec();
}

bool TStatusuebersicht::FachkonzeptZuGUI(int p)
{
    if (matrix_->Anzahl() < 1) {
        meldeAchtung(QStringLiteral("Es sind noch keine Bauobjekte zugewiesen worden"),
                     QStringLiteral("Fehlende Bauobjekte"));
        return false;
    }
    const int zeilen = GetAnzahlElemente(p) + 1;
    for (int r = 0; r < zeilenProSeite_; ++r) {
        const bool sichtbar = r < zeilen;
        beschriftungen_[r]->setVisible(sichtbar);
        sperrvermerke_[r]->setVisible(sichtbar);
        // Every box is reset before ZeileZeigen, so ticks and disabled states from the previous
        // page do not carry over.
        for (QCheckBox* kasten : kaesten_[r]) {
            kasten->setChecked(false);
            kasten->setEnabled(true);
            kasten->setVisible(sichtbar);
        }
        if (!sichtbar)
            continue;
        const int m = RangeVon(p) + r;
        beschriftungen_[r]->setText(matrix_->Bezeichnung[m]);
        ZeileZeigen(r, m);
        const bool gesperrt = matrix_->Gesperrt(m);
        beschriftungen_[r]->setEnabled(!gesperrt);
        // Greyed, but readable on the window's own background.
        beschriftungen_[r]->setStyleSheet(gesperrt ? QStringLiteral("color: #5a5a5a; font-style: italic") : QString());
        sperrvermerke_[r]->setText(gesperrt ? u"in Bearbeitung bei " + matrix_->GesperrtVon[m] : QString());
        // Locked rows are disabled after ZeileZeigen, overriding whatever it enabled.
        if (gesperrt)
            for (QCheckBox* kasten : kaesten_[r])
                kasten->setEnabled(false);
    }
    seitenanzeige_->setText(QStringLiteral("Seite %1 von %2").arg(p).arg(seitenzahl_));
    // A fresh page counts as unchanged; Blaettern restores the earlier flag afterwards.
    geaendert_ = false;
    Abschalten();
    // Every page anew: the rules above enable the boxes again.
    Lesemodus(this, QList<QWidget*>(alle_.begin(), alle_.end()) << ok_);
    SetzeTabs();
    return true;
}

void TStatusuebersicht::GUIzuFachkonzept(int p)
{
    const int zeilen = GetAnzahlElemente(p) + 1;
    for (int r = 0; r < zeilen; ++r) {
        const int m = RangeVon(p) + r;
        // Locked units are skipped, so their Status stays as loaded.
        if (matrix_->Gesperrt(m))
            continue;
        QString& status = matrix_->Status[m];
        // Bounded by both the column count and the string length, so a short Status string leaves
        // the extra columns unwritten.
        for (int k = 1; k <= Spalten() && k <= status.size(); ++k)
            status[k - 1] = Zeichen(Kasten(r, k), status[k - 1]);
    }
}

void TStatusuebersicht::Blaettern(int p)
{
    if (p < 1 || p > seitenzahl_)
        return;
    // A page shown again starts unchanged; what was changed lives on in the matrix.
    const bool geaendert = geaendert_;
    // The old page is written back before seite_ moves on; otherwise its edits would be lost.
    GUIzuFachkonzept(seite_);
    seite_ = p;
    ButtonKonfig();
    FachkonzeptZuGUI(seite_);
    geaendert_ = geaendert;
}

void TStatusuebersicht::ButtonKonfig()
{
    // With a single page all four buttons are disabled.
    const bool mehrere = seitenzahl_ > 1;
    erste_->setEnabled(mehrere && seite_ > 1);
    vorige_->setEnabled(mehrere && seite_ > 1);
    naechste_->setEnabled(mehrere && seite_ < seitenzahl_);
    letzte_->setEnabled(mehrere && seite_ < seitenzahl_);
}

// The grid is one stop of the tab chain: its first enabled box, searched
// column by column.
void TStatusuebersicht::SetzeTabs()
{
    QCheckBox* erster = nullptr;
    for (int k = 1; k <= Spalten() && !erster; ++k)
        for (int r = 0; r < ZeilenAufSeite() && !erster; ++r)
            if (Kasten(r, k)->isEnabled())
                erster = Kasten(r, k);
    // If no box is enabled, no box gets tab focus.
    for (const auto& zeile : kaesten_)
        for (QCheckBox* kasten : zeile)
            kasten->setFocusPolicy(kasten == erster ? Qt::StrongFocus : Qt::ClickFocus);
}

void TStatusuebersicht::AlleClick(int k)
{
    // The shown page is written back first, so AlleAendern works on the current ticks; the flag is
    // set last because redisplay clears it.
    GUIzuFachkonzept(seite_);
    AlleAendern(k);
    FachkonzeptZuGUI(seite_);
    geaendert_ = true;
}

void TStatusuebersicht::OkButClick()
{
    // Only the shown page needs writing back; earlier pages were written when they were left.
    GUIzuFachkonzept(seite_);
    try {
        // Units held by other users are reported, but the dialog still closes.
        const QStringList uebergangen = Speichern();
        if (!uebergangen.isEmpty())
            meldeHinweis(u"Diese Einheiten werden gerade von anderen Benutzern bearbeitet und wurden nicht "
                         u"geändert:\n" + uebergangen.join(u'\n'));
    } catch (const DatenbankFehler&) {
        // Nothing was written; the entries stay for a second try.
        MeldeDatenfehler();
        // After a database error the dialog stays open.
        return;
    }
    accept();
}

void TStatusuebersicht::reject()
{
    // Without changes the dialog closes without asking.
    if (geaendert_
        && !frageJaNein(QStringLiteral("Sie beenden Ihre Eingaben ohne zu speichern.\nWollen Sie wirklich abbrechen?"),
                        QStringLiteral("Achtung")))
        return;
    QDialog::reject();
}

bool TStatusuebersicht::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* kasten = qobject_cast<QCheckBox*>(objekt);
    // Only key presses on the grid's boxes are handled here; everything else goes to the base
    // class.
    if (!kasten || ereignis->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objekt, ereignis);
    switch (static_cast<QKeyEvent*>(ereignis)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Return and Enter move down like the Down key, and Backspace moves up; returning true
    // consumes the key.
    case Qt::Key_Down: Bewege(kasten, 1, 0); return true;
    case Qt::Key_Backspace:
    case Qt::Key_Up: Bewege(kasten, -1, 0); return true;
    case Qt::Key_Left: Bewege(kasten, 0, -1); return true;
    case Qt::Key_Right: Bewege(kasten, 0, 1); return true;
    default: return QDialog::eventFilter(objekt, ereignis);
    }
}

// To the next enabled box in that direction; at the edge the focus stays.
void TStatusuebersicht::Bewege(QCheckBox* von, int zeilenSchritt, int spaltenSchritt)
{
    // Finds the position of `von` on the shown page by scanning every box.
    for (int r = 0; r < ZeilenAufSeite(); ++r)
        for (int k = 1; k <= Spalten(); ++k) {
            if (Kasten(r, k) != von)
                continue;
            // Steps in the given direction, skipping disabled boxes; example: Down from row 2,
            // column 3 tries rows 3, 4 and onward in column 3.
            for (int z = r + zeilenSchritt, s = k + spaltenSchritt;
                 z >= 0 && z < ZeilenAufSeite() && s >= 1 && s <= Spalten(); z += zeilenSchritt, s += spaltenSchritt)
                if (Kasten(z, s)->isEnabled()) {
                    Kasten(z, s)->setFocus(Qt::OtherFocusReason);
                    return;
                }
            // No enabled box in that direction: the focus stays where it is.
            return;
        }
}
