/*
 * Turns a rectangle of a Tabelle into clipboard text, once as tab-separated lines and once as an
 * HTML table, both leaving out hidden rows and columns. The HTML form adds bold, fill colour and
 * alignment from each cell's format; both take each cell's content from t.text.
 */
#include "Kopiertext.h"

#include <QStringList>

QString Kopiertext::tsv(const Tabelle& t, const Bereich& b)
{
    QStringList zeilen;
    for (int z = b.von.zeile; z <= b.bis.zeile; ++z) {
        if (t.zeileVersteckt(z))
            continue;
        QStringList felder;
        for (int s = b.von.spalte; s <= b.bis.spalte; ++s) {
            if (t.spalteVersteckt(s))
                continue;
            QString text = t.text(z, s);
            // Tabs and line breaks inside a cell would split it into extra cells or rows, so they
            // become blanks.
            text.replace(u'\t', u' ').replace(u'\n', u' ');
            felder << text;
        }
        zeilen << felder.join(u'\t');
    }
    // Every row ends with a line break, the last one included.
    return zeilen.join(u'\n') + u'\n';
}

QString Kopiertext::html(const Tabelle& t, const Bereich& b)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\">\n");
    for (int z = b.von.zeile; z <= b.bis.zeile; ++z) {
        if (t.zeileVersteckt(z))
            continue;
        html += QStringLiteral("<tr>");
        for (int s = b.von.spalte; s <= b.bis.spalte; ++s) {
            if (t.spalteVersteckt(s))
                continue;
            const Zellformat f = t.format(z, s);
            const bool zahl = t.wert(z, s).istZahl();
            QStringList stil;
            if (f.fett.value_or(false))
                stil << QStringLiteral("font-weight:bold");
            if (f.fuellung)
                stil << QStringLiteral("background-color:%1").arg(f.fuellung->text());
            // Numbers are right-aligned whatever alignment their format gives.
            if (zahl || f.ausrichtung == Ausrichtung::Rechts)
                stil << QStringLiteral("text-align:right");
            else if (f.ausrichtung == Ausrichtung::Mitte)
                stil << QStringLiteral("text-align:center");
            html += stil.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td style=\"%1\">").arg(stil.join(u';'));
            // The cell text is HTML-escaped so that its markup characters show as text.
            html += t.text(z, s).toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}
