/*
 * Works out the print area and the sizes of its columns and rows in points. It then cuts columns
 * and rows separately into greedy blocks and pairs every column block with every row block.
 * Because the outer loop runs over column blocks, pages go down before across. Title rows are kept
 * out of the row blocks, and their height is taken from each page's room.
 */
#include "Seitenaufteilung.h"

Bereich Seitenaufteilung::druckbereich(const Tabelle& t)
{
    // An explicit print area wins; otherwise the used range is taken, or the single first cell
    // when the sheet holds nothing.
    if (t.druck().druckbereich)
        return *t.druck().druckbereich;
    return t.benutzterBereich().value_or(Bereich(Adresse{1, 1}));
}

double Seitenaufteilung::spaltenbreite(const Tabelle& t, int spalte)
{
    const double zeichen = t.spaltenbreite(spalte);
    // Example: 8.43 characters give 64.01 pixels, times 0.75 about 48 points.
    return zeichen <= 0 ? 0.0 : (zeichen * 7 + 5) * 0.75;  // pixels at 96 dpi in points
}

double Seitenaufteilung::zeilenhoehe(const Tabelle& t, int zeile)
{
    return std::max(0.0, t.zeilenhoehe(zeile));
}

double Seitenaufteilung::titelhoehe(const Tabelle& t)
{
    double h = 0;
    for (int z = 1; z <= t.druck().titelzeilen; ++z)
        h += zeilenhoehe(t, z);
    return h;
}

QVector<std::pair<int, int>> Seitenaufteilung::bloecke(int von, int bis, double platz,
                                                       const std::function<double(int)>& groesse)
{
    QVector<std::pair<int, int>> aus;
    int anfang = von;
    double belegt = 0;
    for (int i = von; i <= bis; ++i) {
        const double g = groesse(i);
        // A block is closed only when it already holds something of positive size. Example: room
        // 100 and sizes 60, 60, 0, 150 give [1,1], [2,3], [4,4]: the 0 joins its block and the
        // oversized item stands alone.
        if (belegt + g > platz && i > anfang && belegt > 0) {
            aus.append({anfang, i - 1});
            anfang = i;
            belegt = 0;
        }
        belegt += g;
    }
    aus.append({anfang, bis});
    return aus;
}

QVector<Druckseite> Seitenaufteilung::teile(const Tabelle& t, double breite, double hoehe)
{
    const Bereich b = druckbereich(t);
    const int titel = t.druck().titelzeilen;
    // The body starts below the last title row. Example: title rows 2 and an area from row 1 start
    // the body at row 3.
    const int ersteZeile = std::max(b.von.zeile, titel >= b.von.zeile ? titel + 1 : b.von.zeile);
    // The room stays positive even when the title rows fill the page.
    const double zeilenplatz = std::max(1.0, hoehe - titelhoehe(t));

    const auto spalten = bloecke(b.von.spalte, b.bis.spalte, breite, [&](int s) { return spaltenbreite(t, s); });
    QVector<std::pair<int, int>> zeilen;
    if (ersteZeile <= b.bis.zeile)
        zeilen = bloecke(ersteZeile, b.bis.zeile, zeilenplatz, [&](int z) { return zeilenhoehe(t, z); });
    else
        zeilen.append({ersteZeile, ersteZeile - 1});  // only title rows: pages without further rows

    QVector<Druckseite> seiten;
    for (const auto& [spalteVon, spalteBis] : spalten)
        for (const auto& [zeileVon, zeileBis] : zeilen)
            seiten.append({zeileVon, zeileBis, spalteVon, spalteBis});
    return seiten;
}
