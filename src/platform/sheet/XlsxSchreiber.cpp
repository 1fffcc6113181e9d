/*
 * Writes a Tabelle as a one-sheet xlsx file with libxlsxwriter. The file is first written to a
 * temporary file in the target folder, and that file replaces the target only once everything has
 * succeeded. speichere creates the temporary file, switches number printing to the C locale, opens
 * a workbook and runs an XlsxSchreiber over it. schreibe writes columns and rows first, then each
 * cell, then the print settings, then the view. libxlsxwriter errors are not reported as they
 * happen: merke keeps the first one, and the error from workbook_close counts only if none came
 * earlier. Results that libxlsxwriter cannot store as wanted are gathered in m_markiert and
 * m_zahlen, and bessereNach patches them into the written package before the rename.
 */
#include "XlsxSchreiber.h"

#include "platform/core/Dateirechte.h"
#include "platform/sheet/XlsxFormate.h"
#include "platform/sheet/XlsxPaket.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <xlsxwriter.h>

namespace {

// libxlsxwriter prints numbers with printf, which follows the program's
// locale: under a German one a value, a width or a margin would reach the
// file as "12,5", which no reader takes for a number. While a workbook is
// written, this thread prints numbers the C way.
class ZahlenWieInC {
public:
    // newlocale changes only the numeric category of a copy of the global locale; if it fails, c_
    // is null and the thread's locale is left alone.
    ZahlenWieInC() : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE)))
    {
        if (c_)
            vorher_ = uselocale(c_);
    }
    ~ZahlenWieInC()
    {
        if (c_) {
            // The old locale is put back before freeing, because a locale still in use by the
            // thread must not be freed.
            uselocale(vorher_);
            freelocale(c_);
        }
    }
    // A copy would restore and free the same locale twice.
    ZahlenWieInC(const ZahlenWieInC&) = delete;
    ZahlenWieInC& operator=(const ZahlenWieInC&) = delete;

private:
    locale_t c_;
    locale_t vorher_ = nullptr;
};

QString gueltigerBlattname(QString name)
{
    // These are the characters a sheet name must not contain; each one becomes '_', so "Q1/Q2:
    // Umsatz" becomes "Q1_Q2_ Umsatz".
    static const QString verboten = QStringLiteral("[]:*?/\\");
    for (QChar& c : name)
        if (verboten.contains(c))
            c = u'_';
    // A name is cut to 31 UTF-16 units; one that is empty after trimming falls back to "Tabelle1".
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Tabelle1") : name;
}

}  // namespace

std::optional<QString> XlsxSchreiber::speichere(const Tabelle& tabelle, const QString& pfad, const QString& blattname)
{
    const auto scheitern = [&](const QString& grund) {
        return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2").arg(pfad, grund);
    };
    const QFileInfo ziel(pfad);
    // The temporary file lies in the target's own folder, so the final rename stays within one
    // file system.
    QTemporaryFile vorlaeufig(ziel.absoluteDir().filePath(QStringLiteral(".domaro-XXXXXX.xlsx")));
    if (!vorlaeufig.open())
        return scheitern(QStringLiteral("Der Ordner ist nicht beschreibbar."));
    const QByteArray name = QFile::encodeName(vorlaeufig.fileName());
    // The file is closed so that libxlsxwriter can write to it by name; only its name is used from
    // here on.
    vorlaeufig.close();

    // This stays in force up to the function's end, which covers workbook_close, where
    // libxlsxwriter actually writes the file.
    const ZahlenWieInC zahlen;
    lxw_workbook* mappe = workbook_new(name.constData());
    if (!mappe)
        return scheitern(QStringLiteral("Die Arbeitsmappe ließ sich nicht anlegen."));
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, gueltigerBlattname(blattname).toUtf8().constData());
    if (!blatt) {
        // The workbook is closed even on failure so that its memory is released.
        workbook_close(mappe);
        return scheitern(QStringLiteral("Das Tabellenblatt ließ sich nicht anlegen."));
    }
    XlsxSchreiber schreiber(tabelle, mappe, blatt);
    schreiber.schreibe();
    const lxw_error geschlossen = workbook_close(mappe);
    // An error met during writing takes precedence over one reported by close.
    const lxw_error fehler = schreiber.m_fehler != LXW_NO_ERROR ? schreiber.m_fehler : geschlossen;
    if (fehler != LXW_NO_ERROR)
        return scheitern(QString::fromUtf8(lxw_strerror(fehler)));
    // The package is patched only when a result was marked or a number needs exact text; the only
    // sheet added is sheet1.xml.
    if ((schreiber.m_markiert || !schreiber.m_zahlen.isEmpty())
        && !XlsxPaket::bessereNach(name, QStringLiteral("xl/worksheets/sheet1.xml"), schreiber.m_zahlen)) {
        QFile::remove(vorlaeufig.fileName());
        return scheitern(QStringLiteral("Die Ergebnisse der Formeln ließen sich nicht eintragen."));
    }

    // The temporary file was the owner's alone while it was written; the
    // workbook is for colleagues.
    // rename replaces an existing file in one step: there is no moment
    // without either the old or the new file.
    if (!QFile::setPermissions(vorlaeufig.fileName(), Dateirechte(pfad, Dateiart::Weitergabe))
        || std::rename(name.constData(), QFile::encodeName(pfad).constData()) != 0)
        return scheitern(QStringLiteral("Die Datei lässt sich nicht anlegen oder ersetzen."));
    return std::nullopt;
}

// m_formate creates its lxw_format objects inside this workbook, so they live as long as the
// workbook.
XlsxSchreiber::XlsxSchreiber(const Tabelle& t, lxw_workbook* mappe, lxw_worksheet* blatt)
    : m_t(t), m_blatt(blatt), m_formate(mappe)
{
}

void XlsxSchreiber::schreibe()
{
    // Columns and rows come first, then cells, then print and view settings.
    schreibeSpaltenUndZeilen();
    const auto& alle = m_t.zellen().alle();
    for (auto it = alle.cbegin(); it != alle.cend(); ++it)
        schreibeZelle(it.key(), *it);
    schreibeDruck();
    schreibeAnsicht();
}

// Only the first error is kept, and writing goes on after it; speichere reports it once everything
// is closed.
void XlsxSchreiber::merke(lxw_error e)
{
    if (e != LXW_NO_ERROR && m_fehler == LXW_NO_ERROR)
        m_fehler = e;
}

void XlsxSchreiber::schreibeZelle(Adresse a, const Zelle& z)
{
    // Adresse counts from 1 and libxlsxwriter counts from 0, so A1, which is (1,1), becomes (0,0).
    const lxw_row_t r = lxw_row_t(a.zeile - 1);
    const lxw_col_t c = lxw_col_t(a.spalte - 1);
    lxw_format* f = m_formate.fuer(m_t.format(a.zeile, a.spalte));
    // A formula this sheet cannot parse but a file brought with its result
    // goes back as the file had it.
    if (z.formel && (z.formel->gueltig() || z.gespeichert)) {
        // A parsed formula uses its file form; an unparsed one brought by a file goes back in the
        // text it had.
        const QByteArray formel = ('=' + (z.formel->gueltig() ? z.formel->fuerDatei() : z.formel->text())).toUtf8();
        const Wert& e = z.ergebnis;
        if (e.istZahl()) {
            merke(worksheet_write_formula_num(m_blatt, r, c, formel.constData(), f, e.zahl()));
            merkeZahl(r, c, e.zahl());
        } else {
            QString ergebnis = e.text();
            // Truth values and errors other than Zirkel are written as marked text, which
            // bessereNach later turns into t="b" or t="e". A Zirkel error keeps its plain error
            // text.
            if (e.istWahrheit() || (e.istFehler() && e.fehler() != Fehler::Zirkel)) {
                ergebnis = e.istWahrheit() ? XlsxPaket::markiert(e.wahrheit()) : XlsxPaket::markiert(fehlerCode(e.fehler()));
                m_markiert = true;
            } else if (e.istFehler()) {
                ergebnis = fehlerText(e.fehler());
            }
            merke(worksheet_write_formula_str(m_blatt, r, c, formel.constData(), f, ergebnis.toUtf8().constData()));
        }
    } else if (z.formel) {
        // A formula no program could read is kept as its text.
        merke(worksheet_write_string(m_blatt, r, c, ('=' + z.formel->text()).toUtf8().constData(), f));
    } else if (z.konstante.istZahl()) {
        // Plain numbers, like numeric formula results, are checked afterwards for whether the
        // written text reads back exactly.
        merke(worksheet_write_number(m_blatt, r, c, z.konstante.zahl(), f));
        merkeZahl(r, c, z.konstante.zahl());
    } else if (z.konstante.istText()) {
        merke(worksheet_write_string(m_blatt, r, c, z.konstante.text().toUtf8().constData(), f));
    } else if (z.konstante.istWahrheit()) {
        merke(worksheet_write_boolean(m_blatt, r, c, z.konstante.wahrheit(), f));
    } else {
        // An empty cell is still written, so that its format is kept.
        merke(worksheet_write_blank(m_blatt, r, c, f));
    }
}

// Records the exact text of a number only when libxlsxwriter's own text would not read back as the
// same double.
void XlsxSchreiber::merkeZahl(lxw_row_t r, lxw_col_t c, double zahl)
{
    char text[32];
    // What libxlsxwriter writes ("%.16G"), read back.
    const char* ende = std::to_chars(text, text + sizeof text, zahl, std::chars_format::general, 16).ptr;
    double gelesen = 0;
    if (std::from_chars(text, ende, gelesen).ec == std::errc() && gelesen == zahl)
        return;
    // Shortest text that reads back to exactly this double, such as "0.30000000000000004".
    ende = std::to_chars(text, text + sizeof text, zahl).ptr;
    char zelle[LXW_MAX_CELL_NAME_LENGTH];
    // The zero-based row and column become the cell name, so (2,1) gives "B3", which is the key
    // bessereNach looks for.
    lxw_rowcol_to_cell(zelle, r, c);
    m_zahlen.insert(QByteArray(zelle), QByteArray(text, ende - text));
}

void XlsxSchreiber::schreibeSpaltenUndZeilen()
{
    const Blattaufbau& aufbau = m_t.aufbau();
    // Only a column with its own width, format or outline level gets an entry; all others keep the
    // file's defaults.
    for (int s = 1; s <= m_t.spaltenzahl(); ++s) {
        const bool eigeneBreite = aufbau.spaltenbreiten.contains(s);
        if (!eigeneBreite && !aufbau.spaltenformate.contains(s) && !aufbau.spaltenebenen.contains(s))
            continue;
        lxw_row_col_options optionen{};
        optionen.hidden = m_t.spalteVersteckt(s);
        optionen.level = uint8_t(m_t.spaltenebene(s));
        // A hidden column is written with the standard width and the hidden flag, not with its
        // zero width.
        const double breite = optionen.hidden ? Blattaufbau::standardbreite : m_t.spaltenbreite(s);
        // The column's own format is laid over the sheet's standard format.
        lxw_format* f = m_formate.fuer(aufbau.spaltenformate.value(s).ueber(aufbau.standardformat));
        merke(worksheet_set_column_opt(m_blatt, lxw_col_t(s - 1), lxw_col_t(s - 1), breite, f, &optionen));
    }
    for (auto it = aufbau.zeilenhoehen.cbegin(); it != aufbau.zeilenhoehen.cend(); ++it) {
        lxw_row_col_options optionen{};
        // A height of zero or less stands for a hidden row, matching how lade stores hidden rows.
        optionen.hidden = *it <= 0.0;
        const double hoehe = optionen.hidden ? Blattaufbau::standardhoehe : *it;
        merke(worksheet_set_row_opt(m_blatt, lxw_row_t(it.key() - 1), hoehe, nullptr, &optionen));
    }
}

void XlsxSchreiber::schreibeDruck()
{
    const Druckeinstellungen& d = m_t.druck();
    worksheet_set_paper(m_blatt, 9);  // A4
    d.querformat ? worksheet_set_landscape(m_blatt) : worksheet_set_portrait(m_blatt);
    worksheet_set_margins(m_blatt, d.randLinks, d.randRechts, d.randOben, d.randUnten);
    if (!d.kopfzeile.isEmpty())
        merke(worksheet_set_header(m_blatt, d.kopfzeile.toUtf8().left(LXW_HEADER_FOOTER_MAX).constData()));
    if (!d.fusszeile.isEmpty())
        merke(worksheet_set_footer(m_blatt, d.fusszeile.toUtf8().left(LXW_HEADER_FOOTER_MAX).constData()));
    if (d.horizontalZentriert)
        worksheet_center_horizontally(m_blatt);
    // Gridlines always show on screen; the gitternetz setting decides whether they also print.
    worksheet_gridlines(m_blatt, d.gitternetz ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
    if (d.druckbereich)
        merke(worksheet_print_area(m_blatt, lxw_row_t(d.druckbereich->von.zeile - 1),
                                   lxw_col_t(d.druckbereich->von.spalte - 1),
                                   lxw_row_t(d.druckbereich->bis.zeile - 1),
                                   lxw_col_t(d.druckbereich->bis.spalte - 1)));
    // The first titelzeilen rows repeat on each page, so 2 gives rows 0 and 1.
    if (d.titelzeilen > 0)
        merke(worksheet_repeat_rows(m_blatt, 0, lxw_row_t(d.titelzeilen - 1)));
}

void XlsxSchreiber::schreibeAnsicht()
{
    // The pane is split below the fixed rows, so 3 freezes the first three rows.
    if (m_t.fixierteZeilen() > 0)
        worksheet_freeze_panes(m_blatt, lxw_row_t(m_t.fixierteZeilen()), 0);
    worksheet_set_zoom(m_blatt, uint16_t(m_t.zoom()));
    // Protection is switched on without a password and with libxlsxwriter's default options.
    if (m_t.schutz())
        worksheet_protect(m_blatt, nullptr, nullptr);
    // The current selection is stored with its corners converted to zero-based indices.
    const Bereich& b = m_t.auswahl().bereich;
    worksheet_set_selection(m_blatt, lxw_row_t(b.von.zeile - 1), lxw_col_t(b.von.spalte - 1),
                            lxw_row_t(b.bis.zeile - 1), lxw_col_t(b.bis.spalte - 1));
}
