// Tab "Umsatzliste": the list of bookings and own-funds payments, its
// marks, sorting, date entries and export, and what a save takes from it.

#include "disposition/Dispositionsfelder.h"
#include "disposition/TDispositionGUI.h"

#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "platform/core/Datum.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/sheet/XlsxSchreiber.h"
#include "platform/widgets/Eingabepruefung.h"
#include "shell/Aenderungsverlauf.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Fill for rows marked for deletion, and for rows whose booking waits for a release.
const Farbe markiert{244, 0, 0};
const Farbe wartend{255, 242, 204};
// Column BuchungsID of a booking that waits for its release: it is shown,
// not saved, dated or marked here.
const QString zurFreigabe = QStringLiteral("FREIGABE");
// Columns 1 to Tag make up the sheet; Tag holds the day number that date sorting uses.
constexpr int spalten = TDispositionGUI::Tag;

// True only when every listed column is blank after trimming, judged by the typed text.
bool leer(const Tabelle& t, int zeile, std::initializer_list<int> spaltenliste)
{
    return std::all_of(spaltenliste.begin(), spaltenliste.end(),
                       [&](int s) { return t.eingabeText(zeile, s).trimmed().isEmpty(); });
}

}  // namespace

QWidget* TDispositionGUI::UmsatzlisteSeite()
{
    auto* seite = new QWidget(this);
    markieren_ = new QPushButton(QStringLiteral("&Löschungsmarkierung setzen/entfernen"), seite);
    auto* exportieren = new QPushButton(QStringLiteral("Daten exportieren"), seite);
    sortieren_ = new QComboBox(seite);
    sortieren_->setObjectName(QStringLiteral("Sortierung"));
    sortieren_->setPlaceholderText(QStringLiteral("Sortieren nach ...."));
    sortieren_->setMinimumWidth(170);
    kontonummer_ = Anzeigefeld(seite, 120);
    kontonummer_->setAlignment(Qt::AlignLeft);
    for (QPushButton* k : {markieren_, exportieren})
        k->setAutoDefault(false);

    umsaetze_ = new TabellenAnsicht(seite);
    umsaetze_->setObjectName(QStringLiteral("Umsatzliste"));
    umsaetze_->setzeKoepfeSichtbar(false);
    umsaetze_->setzeHintergrund(Qt::white);
    // The list holds cost bookings and the developer's own payments.
    AenderungsverlaufAnbieten(umsaetze_, [this] {
        const Tabelle& liste = umsaetze_->tabelle();
        const int zeile = liste.auswahl().aktiv.zeile;
        if (zeile < ersteZeile)
            return Verlaufszeile{};
        if (const qint64 id = liste.text(zeile, BuchungsID).toLongLong(); id > 0)
            return Verlaufszeile{QStringLiteral("sollumsatz"), id};
        return Verlaufszeile{QStringLiteral("bteinzahlung"), liste.text(zeile, EinzahlungsID).toLongLong()};
    });
    Tabelle& t = umsaetze_->tabelle();
    t.setzeStandardschrift(QStringLiteral("Arial"), 9);
    t.setzeSpaltenzahl(spalten);
    t.setzeZeilenzahl(ersteZeile);
    // Row 1 holds the headings and stays fixed; the data starts at ersteZeile.
    t.setzeFixierteZeilen(1);
    t.setzeZoom(ScreenScalePercent());
    const double breiten[] = {11, 15, 44, 15};
    // Only columns 1 to Betrag are visible; the ID, mark and day columns have width 0 but still
    // travel with their rows when sorting.
    for (int s = 1; s <= spalten; ++s)
        t.setzeSpaltenbreite(s, s <= Betrag ? breiten[s - 1] : 0);
    t.setzeText(1, Datum, QStringLiteral("Datum"));
    t.setzeText(1, Limit, QStringLiteral("neues Limit / EUR"));
    t.setzeText(1, Bezeichnung, QStringLiteral("Kostenbezeichnung"));
    t.setzeText(1, Betrag, QStringLiteral("Betrag/ EUR"));
    Zellformat kopf;
    kopf.fett = true;
    kopf.ausrichtung = Ausrichtung::Mitte;
    kopf.fuellung = Farbe{220, 220, 220};
    t.formatiere(Bereich(1, 1, 1, Betrag), kopf);
    for (int s : {Limit, Betrag}) {
        Zellformat geld;
        geld.zahlenformat = QStringLiteral("#,##0.00");
        t.formatiereSpalte(s, geld);
    }
    // Only the date accepts typing.
    t.setzeSchutz(true);
    Zellformat offen;
    offen.gesperrt = false;
    t.formatiereSpalte(Datum, offen);
    t.formatiere(Bereich(1, Datum, 1, Datum), Zellformat{.gesperrt = true});
    // Every edit passes DatumPruefen before it is taken; an accepted date arrives in
    // DatumGeaendert, and Escape hides the error panel.
    umsaetze_->setzeEingabepruefung([this](int z, int s, const QString& text) { return DatumPruefen(z, s, text); });
    connect(umsaetze_, &TabellenAnsicht::zelleGeaendert, this, &TDispositionGUI::DatumGeaendert);
    connect(umsaetze_, &TabellenAnsicht::eingabeAbgebrochen, this, [this] { fehlerpanel_->hide(); });
    fehlerpanel_ = new QLabel(QStringLiteral("Ungültiges Datum: ESC oder Neueingabe"), seite);
    fehlerpanel_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    fehlerpanel_->hide();

    connect(markieren_, &QPushButton::clicked, this, &TDispositionGUI::LoeschungsmarkierungClick);
    connect(exportieren, &QPushButton::clicked, this, &TDispositionGUI::ExportierenClick);
    connect(sortieren_, &QComboBox::activated, this, [this](int i) {
        // The entries map in order onto the key columns; "Datum" sorts by the day number in Tag,
        // since dd.mm.yyyy text does not sort by date. A cleared box gives -1, which is ignored.
        const int schluessel[] = {Tag, Limit, Bezeichnung, Betrag};
        if (i >= 0 && i < 4)
            Sortieren(schluessel[i]);
    });

    auto* oben = new QHBoxLayout;
    oben->addWidget(markieren_);
    oben->addWidget(exportieren);
    oben->addWidget(sortieren_);
    oben->addStretch();
    oben->addWidget(new QLabel(QStringLiteral("Kontonummer"), seite));
    oben->addWidget(kontonummer_);
    auto* aufbau = new QVBoxLayout(seite);
    aufbau->addLayout(oben);
    aufbau->addWidget(umsaetze_, 1);
    aufbau->addWidget(fehlerpanel_);
    return seite;
}

// Step 10 of filling the screen.
void TDispositionGUI::UmsatzlisteFuellen()
{
    Tabelle& t = umsaetze_->tabelle();
    t.setzeZeilenzahl(ersteZeile);
    std::size_t wartende = 0;
    for (const TFreigabe& f : freigaben_)
        wartende += f.Buchungen.size();
    // One row per booking, payment and pending booking after the heading: with ersteZeile 2, 3
    // bookings, 1 payment and 2 pending bookings the sheet gets 7 rows, data in rows 2 to 7. With
    // none, one empty data row remains.
    t.setzeZeilenzahl(
        std::max(ersteZeile, ersteZeile - 1 + int(buchungen_.size() + einzahlungen_.size() + wartende)));
    int r = ersteZeile;
    // A date that does not parse gives day 0, so such rows sort first.
    const auto tag = [](const QString& text) {
        const auto d = datum::lese(text);
        return d ? Tagesnummer(*d) : 0.0;
    };
    for (const TSollumsatz& b : buchungen_) {
        t.setzeText(r, Datum, b.GetDatum());
        t.setzeZahl(r, Limit, b.GetLim());
        t.setzeText(r, Bezeichnung, b.GetBezeichnung());
        t.setzeZahl(r, Betrag, b.GetBetrag());
        t.setzeText(r, BuchungsID, QString::number(b.GetID()));
        t.setzeText(r, KostenpositionsID, QString::number(b.GetKostenpositionsID()));
        t.setzeZahl(r, Tag, tag(b.GetDatum()));
        ++r;
    }
    for (const TBTEinzahlung& e : einzahlungen_) {
        t.setzeText(r, Datum, e.GetDatum());
        t.setzeText(r, Bezeichnung, e.GetBezeichnung());
        t.setzeZahl(r, Betrag, e.GetBetrag());
        t.setzeText(r, EinzahlungsID, QString::number(e.GetID()));
        t.setzeZahl(r, Tag, tag(e.GetDatum()));
        ++r;
    }
    // Pending bookings come last, marked "FREIGABE", tinted, with a locked date; Sortieren(Tag)
    // then mixes all three kinds by date.
    for (const TFreigabe& f : freigaben_)
        for (const TSollumsatz& b : f.Buchungen) {
            t.setzeText(r, Datum, b.GetDatum());
            t.setzeZahl(r, Limit, b.GetLim());
            t.setzeText(r, Bezeichnung, b.GetBezeichnung() + u" – zur Freigabe (" + f.Antragsteller + u')');
            t.setzeZahl(r, Betrag, b.GetBetrag());
            t.setzeText(r, BuchungsID, zurFreigabe);
            t.setzeText(r, KostenpositionsID, QString::number(b.GetKostenpositionsID()));
            t.setzeZahl(r, Tag, tag(b.GetDatum()));
            t.setzeFuellung(Bereich(r, 1, r, KostenpositionsID), wartend);
            t.formatiere(Bereich(r, Datum, r, Datum), Zellformat{.gesperrt = true});
            ++r;
        }
    Sortieren(Tag);
    // The first data row's date cell becomes the selection.
    t.waehle(ersteZeile, Datum, ersteZeile, Datum);
    sortieren_->clear();
    // The sort entries are offered only when zeilen_ is not empty; index -1 leaves the placeholder
    // text showing.
    if (!zeilen_.empty())
        sortieren_->addItems({QStringLiteral("Datum"), QStringLiteral("Neues Limit"),
                              QStringLiteral("Kostenbezeichnung"), QStringLiteral("Betrag")});
    sortieren_->setCurrentIndex(-1);
}

int TDispositionGUI::GetLetzteZeile() const
{
    const Tabelle& t = umsaetze_->tabelle();
    // The scan runs upward over columns 1 to Tag - 1, so a row holding only a day number does not
    // count. With no filled row the result is ersteZeile - 1.
    for (int r = t.zeilenzahl(); r >= ersteZeile; --r)
        for (int s = 1; s < Tag; ++s)
            if (!t.eingabeText(r, s).isEmpty())
                return r;
    return ersteZeile - 1;
}

int TDispositionGUI::NeueZeile()
{
    Tabelle& t = umsaetze_->tabelle();
    // Trailing empty rows are reused; the sheet grows only when the next row lies beyond its end.
    const int r = GetLetzteZeile() + 1;
    if (r > t.zeilenzahl())
        t.setzeZeilenzahl(r);
    return r;
}

void TDispositionGUI::LoeschungsmarkierungClick()
{
    // The screen counts as changed even when the selection holds no data row.
    SetGeaendert();
    Tabelle& t = umsaetze_->tabelle();
    const Bereich b = t.auswahl().bereich;
    // The selection is clipped to the data rows; a selection that covers only headings or empty
    // rows ends here.
    const int von = std::max(ersteZeile, b.von.zeile);
    const int bis = std::min(GetLetzteZeile(), b.bis.zeile);
    if (bis < von)
        return;
    // The first selected row decides for all of them: if rows 3 to 6 are selected and row 3 is
    // marked, every mark in 3 to 6 is removed, even where row 5 had none.
    if (t.text(von, Marke) == u"X") {
        for (int r = von; r <= bis; ++r) {
            // Pending bookings are neither marked nor unmarked.
            if (t.text(r, BuchungsID) == zurFreigabe)
                continue;
            t.setzeText(r, Marke, QString());
            t.setzeFuellung(Bereich(r, 1, r, KostenpositionsID), std::nullopt);
        }
    } else if (frageJaNein(QStringLiteral("Möchten Sie die selektierten Dispositionen wirklich löschen?"),
                           QStringLiteral("Dispositionen löschen?"))) {
        for (int r = von; r <= bis; ++r) {
            if (t.text(r, BuchungsID) == zurFreigabe)
                continue;
            t.setzeText(r, Marke, QStringLiteral("X"));
            t.setzeFuellung(Bereich(r, 1, r, KostenpositionsID), markiert);
        }
    }
    // Selection moves to the date cell of the last affected row.
    t.waehle(bis, Datum, bis, Datum);
}

void TDispositionGUI::Sortieren(int schluesselspalte)
{
    Tabelle& t = umsaetze_->tabelle();
    const int letzte = GetLetzteZeile();
    // Only two or more data rows are sorted; the range spans all columns so IDs and marks move
    // with their rows. Empty rows are removed either way.
    if (letzte > ersteZeile)
        t.sortiere(Bereich(ersteZeile, 1, letzte, spalten), {schluesselspalte});
    LeereZeilenEntfernen();
}

// Rows whose date, designation, amount and mark are all empty go; the
// others close up in their order.
void TDispositionGUI::LeereZeilenEntfernen()
{
    Tabelle& t = umsaetze_->tabelle();
    const int letzte = GetLetzteZeile();
    // Filled rows are copied upward into a new list of cells; if no row was empty, nothing is
    // replaced.
    QVector<std::pair<Adresse, Zelle>> neu;
    int ziel = ersteZeile;
    bool verschoben = false;
    for (int r = ersteZeile; r <= letzte; ++r) {
        if (leer(t, r, {Datum, Bezeichnung, Betrag, Marke})) {
            verschoben = true;
            continue;
        }
        for (int s = 1; s <= spalten; ++s) {
            const Zelle* z = t.zelle(Adresse{r, s});
            neu.append({Adresse{ziel, s}, z ? *z : Zelle()});
        }
        ++ziel;
    }
    if (!verschoben)
        return;
    // The rows freed at the end are blanked: with data rows 2 to 5 and row 3 empty, rows 4 and 5
    // move to 3 and 4, row 5 is cleared and the sheet shrinks to 4 rows.
    for (int r = ziel; r <= letzte; ++r)
        for (int s = 1; s <= spalten; ++s)
            neu.append({Adresse{r, s}, Zelle()});
    t.ersetzeZellen(neu);
    // The row count never drops below ersteZeile, so one data row always remains.
    t.setzeZeilenzahl(std::max(ziel - 1, ersteZeile));
}

// A date cell takes real calendar dates only, written back as dd.mm.yyyy;
// a new row may also lose its date (it is then not stored).
bool TDispositionGUI::DatumPruefen(int zeile, int spalte, const QString& text)
{
    // Edits anywhere but a data row's date cell are refused.
    if (spalte != Datum || zeile < ersteZeile)
        return false;
    const Tabelle& t = umsaetze_->tabelle();
    // A row counts as new when either ID column holds "NEU"; only such a row may be left without a
    // date.
    const bool neu = t.text(zeile, BuchungsID) == u"NEU" || t.text(zeile, EinzahlungsID) == u"NEU";
    const bool gut = datum::lese(text.trimmed()).has_value() || (neu && text.trimmed().isEmpty());
    // The error panel shows exactly while the typed text is refused.
    fehlerpanel_->setVisible(!gut);
    return gut;
}

void TDispositionGUI::DatumGeaendert(int zeile, int spalte)
{
    if (spalte != Datum)
        return;
    fehlerpanel_->hide();
    Tabelle& t = umsaetze_->tabelle();
    // The accepted date is written back in normal form and the day number is updated with it, so
    // date sorting sees the new value; a cleared date also clears Tag.
    const auto tag = datum::lese(t.eingabeText(zeile, Datum).trimmed());
    t.setzeText(zeile, Datum, tag ? datum::alsText(*tag) : QString());
    if (tag)
        t.setzeZahl(zeile, Tag, Tagesnummer(*tag));
    else
        t.setzeText(zeile, Tag, QString());
    SetGeaendert();
}

void TDispositionGUI::ExportierenClick()
{
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Daten exportieren"),
                                                      Einstellungen().GetArbeitsordner(),
                                                      QStringLiteral("MS Excel (*.xlsx)"));
    if (pfad.isEmpty())
        return;
    // ".xlsx" is appended unless the name already ends with it in any case, so "Liste.XLSX" is
    // kept as is.
    DatenExportieren(pfad.endsWith(u".xlsx", Qt::CaseInsensitive) ? pfad : pfad + u".xlsx");
}

bool TDispositionGUI::DatenExportieren(const QString& pfad)
{
    Tabelle blatt;
    // The export fills a separate sheet through UmsatzlisteDruckenFuellen, not the table on
    // screen.
    UmsatzlisteDruckenFuellen(blatt);
    // speichere returns error text on failure; the message names the path and that text.
    if (const auto fehler = XlsxSchreiber::speichere(blatt, pfad, QStringLiteral("Dispositionen"))) {
        meldeFehler(u"Die Datei " + pfad + u" wurde nicht geschrieben.\n" + *fehler);
        return false;
    }
    return true;
}

// The changes a save writes: the remark when it differs from the stored
// one, stored rows whose values differ from the loaded ones, unmarked new
// rows with a date, and the marked stored rows as deletions.
TDispoAenderungen TDispositionGUI::GUIzuFK() const
{
    TDispoAenderungen a;
    if (hinweis_->geaendert())
        a.Bemerkung = hinweis_->text();
    const Tabelle& t = umsaetze_->tabelle();
    const int letzte = GetLetzteZeile();
    for (int r = ersteZeile; r <= letzte; ++r) {
        const bool mark = t.text(r, Marke) == u"X";
        const QString buchung = t.text(r, BuchungsID);
        // Pending bookings are never written.
        if (buchung == zurFreigabe)
            continue;
        const QString einzahlung = t.text(r, EinzahlungsID);
        const QString tag = t.text(r, Datum).trimmed();
        // The amount passes through whole cents before use.
        const double betrag = geld::euro(geld::cent(t.zahl(r, Betrag)));
        // New rows are kept only when unmarked and dated; a marked new row, or one whose date was
        // cleared, is simply dropped.
        if (buchung == u"NEU") {
            if (!mark && !tag.isEmpty())
                a.Buchungen.emplace_back(tag, int(t.zahl(r, KostenpositionsID)), betrag, t.text(r, Bezeichnung),
                                         geld::euro(geld::cent(t.zahl(r, Limit))));
        } else if (einzahlung == u"NEU") {
            if (!mark && !tag.isEmpty())
                a.Einzahlungen.emplace_back(tag, betrag, t.text(r, Bezeichnung));
        } else if (!buchung.isEmpty()) {
            // Stored rows are matched by ID against the loaded bookings; a row with no match is
            // skipped. A mark turns the loaded booking into a deletion; otherwise only its date is
            // compared, and a different date yields a copy with the new date.
            const int id = buchung.toInt();
            const auto alt = std::find_if(buchungen_.begin(), buchungen_.end(),
                                          [id](const TSollumsatz& b) { return b.GetID() == id; });
            if (alt == buchungen_.end())
                continue;
            if (mark) {
                a.BuchungenLoeschen.push_back(*alt);
            } else if (alt->GetDatum() != tag) {
                TSollumsatz geaendert = *alt;
                geaendert.SetDatum(tag);
                a.Buchungen.push_back(geaendert);
            }
        } else if (!einzahlung.isEmpty()) {
            // Payments follow the same rules as bookings: matched by ID, deleted when marked,
            // otherwise written again only when the date differs.
            const int id = einzahlung.toInt();
            const auto alt = std::find_if(einzahlungen_.begin(), einzahlungen_.end(),
                                          [id](const TBTEinzahlung& e) { return e.GetID() == id; });
            if (alt == einzahlungen_.end())
                continue;
            if (mark) {
                a.EinzahlungenLoeschen.push_back(*alt);
            } else if (alt->GetDatum() != tag) {
                TBTEinzahlung geaendert = *alt;
                geaendert.SetDatum(tag);
                a.Einzahlungen.push_back(geaendert);
            }
        }
    }
    return a;
}
