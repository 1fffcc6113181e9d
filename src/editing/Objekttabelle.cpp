/*
 * Editable grid of building objects on a TabellenAnsicht: row 1 is a locked header, data rows
 * start at ersteZeile, and each column's Art decides locking, number format, entry check and how
 * typed text is stored. Every accepted cell change, whether typed, pasted, deleted or undone,
 * passes through the zelleGeaendert handler, which records the previous value for undo, converts
 * the input and emits geaendert. offen_ and geleert_ carry the value before the change into that
 * handler; the editor's Show event, fuegeEin and the Delete key fill them. Rows to delete are
 * marked with "X" and shaded.
 */
#include "editing/Objekttabelle.h"

#include "editing/Zellpruefung.h"
#include "platform/core/Meldung.h"
#include "platform/core/Textlaenge.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Fill colour of marked rows; schattiere sets it and removes it with nullopt.
const Farbe markfarbe = Farbe::ausRgb(0xC0C0C0);

}  // namespace

TObjekttabelle::TObjekttabelle(QList<Spalte> spalten, int blank, int markspalte, int schattiert, QWidget* eltern)
    : TabellenAnsicht(eltern), spalten_(std::move(spalten)), blank_(blank), markspalte_(markspalte),
      schattiert_(schattiert)
{
    // Parented to `eltern` rather than to the grid, so it can extend beyond the grid;
    // zeigeFehlerpanel positions it in that widget's coordinates.
    fehlerpanel_ = new QLabel(QStringLiteral("Fehlerhafte Eingabe: ESC oder Neueingabe"), eltern);
    fehlerpanel_->setObjectName(QStringLiteral("Fehlerpanel"));
    fehlerpanel_->setStyleSheet(
        QStringLiteral("background: #ffffc0; color: #c00000; border: 1px solid #c00000; padding: 2px;"));
    fehlerpanel_->hide();

    Tabelle& t = tabelle();
    t.setzeStandardschrift(QStringLiteral("Arial"), 9);
    // Laid out for 96 dpi; other screens zoom the grid.
    t.setzeZoom(t.zoom() * ScreenScalePercent() / 100);
    // Grid columns count from 1, so column s describes spalten_[s - 1].
    t.setzeSpaltenzahl(int(spalten_.size()));
    for (int s = 1; s <= int(spalten_.size()); ++s) {
        const Spalte& sp = spalten_[s - 1];
        // Hidden columns get width 0 and are locked so they cannot be entered; Fest columns are
        // locked but visible.
        t.setzeSpaltenbreite(s, sp.art == Art::Versteckt ? 0 : sp.breite);
        Zellformat f;
        f.gesperrt = sp.art == Art::Fest || sp.art == Art::Versteckt;
        if (sp.art == Art::Geld)
            f.zahlenformat = QStringLiteral("#,##0.00");
        if (sp.art == Art::Ganzzahl)
            f.zahlenformat = QStringLiteral("0");
        t.formatiereSpalte(s, f);
        t.setzeText(1, s, sp.kopf);
    }
    Zellformat kopf;
    kopf.gesperrt = true;
    kopf.fett = true;
    kopf.ausrichtung = Ausrichtung::Mitte;
    // Header row: locked, bold, centred and frozen; turning protection on is what makes locked
    // cells uneditable.
    t.formatiere(Bereich(1, 1, 1, int(spalten_.size())), kopf);
    t.setzeZeilenhoehe(1, 26);
    t.setzeFixierteZeilen(1);
    t.setzeSchutz(true);
    setzeKoepfeSichtbar(false);
    setzeEingabepruefung([this](int z, int s, const QString& text) { return pruefeEingabe(z, s, text); });
    // Enter moves right up to column blank_, then to column 1 of the next row, and from the last
    // row back to ersteZeile. With blank_ 3: (5,2) goes to (5,3), and (5,3) to (6,1).
    setzeEnterziel([this](Adresse von) {
        if (von.spalte < blank_)
            return Adresse{von.zeile, von.spalte + 1};
        return Adresse{von.zeile >= letzteZeile() ? ersteZeile : von.zeile + 1, 1};
    });
    connect(this, &TabellenAnsicht::eingabeAbgelehnt, this, [this](int z, int s) { zeigeFehlerpanel(z, s); });
    connect(this, &TabellenAnsicht::eingabeAbgebrochen, this, &TObjekttabelle::versteckeFehlerpanel);
    // The editor opening is the moment to remember what the cell held.
    if (auto* editor = viewport()->findChild<QLineEdit*>())
        editor->installEventFilter(this);
    connect(this, &TabellenAnsicht::zelleGeaendert, this, [this](int z, int s) {
        versteckeFehlerpanel();
        if (!nimmtZurueck_)
            zurueck_.append(offen_.zelle == Adresse{z, s} ? offen_ : Vorher{Adresse{z, s}, geleert_.value({z, s})});
        // Cleared so that a later change not made through the editor is not paired with a stale
        // value.
        offen_ = {};
        // Typed texts stay texts, typed numbers become numbers the column formats.
        const Art art = spalten_[s - 1].art;
        const QString eingabe = tabelle().eingabeText(z, s);
        // If the sheet stored typed text as something other than text, such as a number, the input
        // is set again as text.
        if (art == Art::Text && !tabelle().wert(z, s).istText() && !eingabe.isEmpty())
            tabelle().setzeText(z, s, eingabe);
        // pruefeEingabe already rejects unparseable numbers, so value_or(0) is only a fallback.
        if (art == Art::Geld && !eingabe.isEmpty())
            tabelle().setzeZahl(z, s, zellpruefung::kommazahl(eingabe).value_or(0));
        if (art == Art::Ganzzahl && !eingabe.isEmpty())
            tabelle().setzeZahl(z, s, zellpruefung::ganzzahl(eingabe).value_or(0));
        // Empty rows keep waiting below the last one typed.
        if (z + wartendeZeilen / 2 > letzteZeile())
            tabelle().setzeZeilenzahl(letzteZeile() + wartendeZeilen);
        // Emitted after conversion and row growth for each change. The grid grows once the changed
        // row is within half of wartendeZeilen of the last row, by wartendeZeilen rows past the
        // current last row.
        Q_EMIT geaendert();
    });
}

void TObjekttabelle::alsSummenzeile(TabellenAnsicht* ansicht)
{
    // Sets another view up as a sum line: same font and screen zoom as the grid, protected, no
    // focus, no scroll bars.
    ansicht->setzeKoepfeSichtbar(false);
    ansicht->tabelle().setzeStandardschrift(QStringLiteral("Arial"), 9);
    ansicht->tabelle().setzeZoom(ansicht->tabelle().zoom() * ScreenScalePercent() / 100);
    ansicht->tabelle().setzeSchutz(true);
    ansicht->setFocusPolicy(Qt::NoFocus);
    ansicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ansicht->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing is chosen in a sum: no frame around a cell.
    QPalette farben = ansicht->palette();
    // Highlight is set to the base colour, so the current cell looks like any other.
    farben.setColor(QPalette::Highlight, farben.color(QPalette::Base));
    ansicht->setPalette(farben);
}

void TObjekttabelle::setzeTextpruefung(std::function<bool(int, const QString&)> pruefung)
{
    // pruefeEingabe calls it for non-numeric columns with the column number and text; an empty
    // function means no extra check.
    textpruefung_ = std::move(pruefung);
}

bool TObjekttabelle::pruefeEingabe(int zeile, int spalte, const QString& text)
{
    // The header row never accepts input.
    if (zeile < ersteZeile)
        return false;
    switch (spalten_[spalte - 1].art) {
    // Numeric columns only require text that parses; the length limit does not apply to them.
    case Art::Ganzzahl: return zellpruefung::ganzzahl(text).has_value();
    case Art::Geld: return zellpruefung::kommazahl(text).has_value();
    default:
        // Length is counted by textlaenge::zeichen; laenge 0 or less means no limit.
        if (spalten_[spalte - 1].laenge > 0 && textlaenge::zeichen(text) > spalten_[spalte - 1].laenge)
            return false;
        return !textpruefung_ || textpruefung_(spalte, text);
    }
}

void TObjekttabelle::zeigeFehlerpanel(int zeile, int spalte)
{
    // The cell's top right corner is mapped from viewport to grid to the panel's parent.
    const QRect zelle = zellRechteck(zeile, spalte);
    QPoint ort = mapTo(fehlerpanel_->parentWidget(), viewport()->mapTo(this, zelle.topRight()));
    // Sized first, so its width is known for the clamp below.
    fehlerpanel_->adjustSize();
    // Shifted 4 px right of the cell, but never so far that the panel's right edge leaves the
    // parent.
    ort.setX(std::min(ort.x() + 4, fehlerpanel_->parentWidget()->width() - fehlerpanel_->width()));
    fehlerpanel_->move(ort);
    // Raised so that sibling widgets do not cover it.
    fehlerpanel_->raise();
    fehlerpanel_->show();
}

void TObjekttabelle::versteckeFehlerpanel()
{
    fehlerpanel_->hide();
}

void TObjekttabelle::leeren(int objekte)
{
    Tabelle& t = tabelle();
    // std::max keeps the range valid when the grid has fewer rows than ersteZeile; Leeren::Alles
    // clears more than values.
    t.leere(Bereich(ersteZeile, 1, std::max(ersteZeile, t.zeilenzahl()), t.spaltenzahl()), Leeren::Alles);
    // Leaves room for `objekte` rows plus wartendeZeilen empty ones, from ersteZeile on.
    t.setzeZeilenzahl(ersteZeile + objekte + wartendeZeilen - 1);
    t.waehle(ersteZeile, 1, ersteZeile, 1);
}

int TObjekttabelle::letzteBelegte() const
{
    // Returns ersteZeile - 1 when every data row is blank.
    for (int z = letzteZeile(); z >= ersteZeile; --z)
        if (!istBlank(z))
            return z;
    return ersteZeile - 1;
}

bool TObjekttabelle::istBlank(int zeile, int bisSpalte) const
{
    // bisSpalte 0 or less means columns 1 to blank_; only those columns decide blankness.
    for (int s = 1; s <= (bisSpalte > 0 ? bisSpalte : blank_); ++s)
        if (!text(zeile, s).isEmpty())
            return false;
    return true;
}

QString TObjekttabelle::text(int zeile, int spalte) const
{
    return tabelle().text(zeile, spalte);
}

void TObjekttabelle::setzeText(int zeile, int spalte, const QString& text)
{
    // Empty text clears the value only, so the cell becomes empty rather than holding an empty
    // text, and sortiere ranks it as empty.
    if (text.isEmpty())
        tabelle().leere(Bereich(zeile, spalte, zeile, spalte), Leeren::NurWerte);
    else
        tabelle().setzeText(zeile, spalte, text);
}

void TObjekttabelle::setzeGeld(int zeile, int spalte, double wert)
{
    // Money is rounded to cents before it is stored.
    tabelle().setzeZahl(zeile, spalte, zahlen::aufCent(wert));
}

void TObjekttabelle::setzeNummer(int zeile, int spalte, int wert)
{
    tabelle().setzeZahl(zeile, spalte, wert);
}

double TObjekttabelle::zahl(int zeile, int spalte) const
{
    return zellpruefung::zahl(tabelle(), zeile, spalte);
}

int TObjekttabelle::nummer(int zeile, int spalte) const
{
    return zellpruefung::nummer(tabelle(), zeile, spalte);
}

int TObjekttabelle::id(int zeile, int spalte) const
{
    // Spaces are trimmed; empty or non-numeric text gives 0.
    return text(zeile, spalte).trimmed().toInt();
}

void TObjekttabelle::markiere(int zeile, bool markiert)
{
    // Puts "X" in the mark column and shades columns 1 to schattiert_.
    setzeText(zeile, markspalte_, markiert ? QStringLiteral("X") : QString());
    schattiere(zeile, markiert);
}

void TObjekttabelle::schattiere(int zeile, bool an)
{
    tabelle().setzeFuellung(Bereich(zeile, 1, zeile, schattiert_), an ? std::optional<Farbe>(markfarbe) : std::nullopt);
}

QList<int> TObjekttabelle::gewaehlteZeilen() const
{
    const Bereich b = tabelle().auswahl().bereich;
    QList<int> zeilen;
    // The selection is clamped to data rows; a selection lying wholly in the header gives an empty
    // list.
    for (int z = std::max(ersteZeile, b.von.zeile); z <= std::min(b.bis.zeile, letzteZeile()); ++z)
        zeilen.append(z);
    return zeilen;
}

void TObjekttabelle::loeschmarkierung()
{
    const QList<int> zeilen = gewaehlteZeilen();
    if (zeilen.isEmpty())
        return;
    // The first selected row decides: if it is unmarked, all rows are marked after a yes/no
    // question; if it is marked, all are unmarked without asking.
    const bool markieren = !markiert(zeilen.first());
    if (markieren
        && !frageJaNein(QStringLiteral("Möchten Sie die selektierten Bauobjekte wirklich löschen?"),
                        QStringLiteral("Bauobjekte löschen?")))
        return;
    for (const int z : zeilen)
        markiere(z, markieren);
    Q_EMIT geaendert();
}

bool TObjekttabelle::pruefeBezeichnungen(int bezeichnung)
{
    for (int z = ersteZeile; z <= letzteZeile(); ++z) {
        // Stops only at a non-blank, unmarked row with neither a number in column 1 nor a
        // description; either one is enough. The first such row is selected, shown and reported.
        if (istBlank(z) || markiert(z) || !text(z, 1).isEmpty() || !text(z, bezeichnung).isEmpty())
            continue;
        tabelle().waehle(z, 1, z, 1);
        zeigeZelle(z, 1);
        meldeAchtung(QStringLiteral("Das markierte Bauobjekt enthält keine Beschreibung.\nBitte Bauobjekt löschen "
                                    "oder Beschreibung bzw. Nummer eingeben!"),
                     QStringLiteral("Achtung! - Unbezeichnetes Bauobjekt"));
        return false;
    }
    return true;
}

void TObjekttabelle::nummeriere()
{
    int nr = 0;
    // Non-blank rows get 1, 2, 3 … in column 1, marked ones included; blank rows are skipped and
    // take no number.
    for (int z = ersteZeile; z <= letzteZeile(); ++z)
        if (!istBlank(z))
            setzeNummer(z, 1, ++nr);
}

void TObjekttabelle::sortiere(int spalte)
{
    struct Reihe {
        QList<Wert> werte;
        bool markiert;
    };
    // Blank rows are dropped, so the rows written back close up.
    QList<Reihe> reihen;
    for (int z = ersteZeile; z <= letzteZeile(); ++z) {
        if (istBlank(z))
            continue;
        Reihe r{{}, markiert(z)};
        for (int s = 1; s <= int(spalten_.size()); ++s)
            r.werte.append(tabelle().wert(z, s));
        reihen.append(r);
    }
    QCollator deutsch(QLocale(QLocale::German, QLocale::Germany));
    deutsch.setCaseSensitivity(Qt::CaseInsensitive);
    // Empty cells first, then numbers, then texts: the order the sheet sorts in.
    const auto rang = [](const Wert& w) { return w.istLeer() ? 0 : w.istZahl() ? 1 : 2; };
    // Different ranks compare by rank, numbers numerically, texts by the German collator ignoring
    // case; other rank-2 values compare equal. The stable sort keeps the earlier order of equal
    // rows.
    std::stable_sort(reihen.begin(), reihen.end(), [&](const Reihe& a, const Reihe& b) {
        const Wert& x = a.werte[spalte - 1];
        const Wert& y = b.werte[spalte - 1];
        if (rang(x) != rang(y))
            return rang(x) < rang(y);
        if (x.istZahl())
            return x.zahl() < y.zahl();
        return x.istText() && deutsch.compare(x.text(), y.text()) < 0;
    });
    // The values are written back without the empty cells; the "X" returns with them, but shading
    // is reapplied after the clear.
    leeren(int(reihen.size()));
    for (int i = 0; i < reihen.size(); ++i) {
        const int z = ersteZeile + i;
        for (int s = 1; s <= int(spalten_.size()); ++s)
            if (!reihen[i].werte[s - 1].istLeer())
                tabelle().setzeWert(z, s, reihen[i].werte[s - 1]);
        if (reihen[i].markiert)
            schattiere(z, true);
    }
    Q_EMIT geaendert();
}

bool TObjekttabelle::fuegeEin(const QString& text)
{
    const Adresse start = tabelle().auswahl().aktiv;
    QStringList zeilen = text.split(u'\n');
    // A trailing newline would leave an empty last line, which would paste one empty cell; it is
    // dropped.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    QList<std::pair<Adresse, QString>> zellen;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QStringList teile = zeilen[i].split(u'\t');
        for (int j = 0; j < teile.size(); ++j) {
            const Adresse a{start.zeile + i, start.spalte + j};
            // trimmed also strips the carriage return that CRLF text leaves at each row's end.
            const QString wert = teile[j].trimmed();
            // Cells past the last column or in locked cells are skipped, not rejected.
            if (a.spalte > int(spalten_.size()) || !tabelle().editierbar(a.zeile, a.spalte))
                continue;
            // The grid grows during this checking pass, before any cell is written.
            if (a.zeile > letzteZeile())
                tabelle().setzeZeilenzahl(a.zeile + wartendeZeilen);
            // All cells are checked before any is written: the first invalid one is selected and
            // handed to lehneAb, and nothing is pasted.
            if (!pruefeEingabe(a.zeile, a.spalte, wert)) {
                tabelle().waehle(a.zeile, a.spalte, a.zeile, a.spalte);
                lehneAb(a.zeile, a.spalte, wert);
                return false;
            }
            zellen.append({a, wert});
        }
    }
    for (const auto& [a, wert] : zellen) {
        // offen_ holds the cell's current value, so the handler records it: each pasted cell is
        // its own undo step and is converted like typed input.
        offen_ = {a, tabelle().wert(a.zeile, a.spalte)};
        tabelle().setzeEingabe(a.zeile, a.spalte, wert);
        Q_EMIT zelleGeaendert(a.zeile, a.spalte);
    }
    return true;
}

bool TObjekttabelle::machRueckgaengig()
{
    if (zurueck_.isEmpty())
        return false;
    // nimmtZurueck_ keeps the handler from recording the undo itself, so repeated undos go further
    // back instead of toggling.
    const Vorher v = zurueck_.takeLast();
    nimmtZurueck_ = true;
    // An empty earlier value is restored by clearing the cell.
    if (v.wert.istLeer())
        tabelle().leere(Bereich(v.zelle), Leeren::NurWerte);
    else
        tabelle().setzeWert(v.zelle.zeile, v.zelle.spalte, v.wert);
    tabelle().waehle(v.zelle.zeile, v.zelle.spalte, v.zelle.zeile, v.zelle.spalte);
    // Emitted so that conversion, row growth and geaendert run as for an edit.
    Q_EMIT zelleGeaendert(v.zelle.zeile, v.zelle.spalte);
    nimmtZurueck_ = false;
    return true;
}

bool TObjekttabelle::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // When the editor is shown, the active cell's value is the one the edit will replace.
    if (ereignis->type() == QEvent::Show) {
        const Adresse a = tabelle().auswahl().aktiv;
        offen_ = {a, tabelle().wert(a.zeile, a.spalte)};
    }
    return TabellenAnsicht::eventFilter(objekt, ereignis);
}

void TObjekttabelle::keyPressEvent(QKeyEvent* e)
{
    // A grid to look at only takes no pasted rows and has nothing to undo.
    if (!inEingabe() && e->matches(QKeySequence::Paste)) {
        // Paste and undo act only outside the editor; a read-only grid swallows them.
        if (!nurLesen())
            fuegeEin(QApplication::clipboard()->text());
        return;
    }
    if (!inEingabe() && e->matches(QKeySequence::Undo)) {
        if (!nurLesen())
            machRueckgaengig();
        return;
    }
    // Outside the editor, the values of the selection are saved before the base class clears them,
    // so records made meanwhile find the old values; they are dropped afterwards so later changes
    // do not use them.
    if (!inEingabe() && e->key() == Qt::Key_Delete) {
        const Bereich b = tabelle().auswahl().bereich;
        for (int z = b.von.zeile; z <= b.bis.zeile; ++z)
            for (int s = b.von.spalte; s <= b.bis.spalte; ++s)
                geleert_.insert({z, s}, tabelle().wert(z, s));
        TabellenAnsicht::keyPressEvent(e);
        geleert_.clear();
        return;
    }
    TabellenAnsicht::keyPressEvent(e);
}

void TObjekttabelle::wheelEvent(QWheelEvent* e)
{
    // Deltas accumulate across events at 120 per notch, and each 480, four notches, scrolls one
    // step. Example: three notches give 360 and nothing moves; the fourth reaches 480, scrolls one
    // step up and leaves 0.
    radrest_ += e->angleDelta().y();
    while (std::abs(radrest_) >= 4 * 120) {
        // A positive delta scrolls up.
        const int richtung = radrest_ > 0 ? -1 : 1;
        radrest_ += richtung * 4 * 120;
        verticalScrollBar()->setValue(verticalScrollBar()->value() + richtung * verticalScrollBar()->singleStep());
    }
    // Accepted so that the parent does not scroll as well.
    e->accept();
}
