#include "XlsxPaket.h"

#include "platform/zip/Ziparchiv.h"

#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <memory>
#include <zip.h>

namespace {

// The target of the workbook relation `id`: "worksheets/sheet1.xml" becomes
// "xl/worksheets/sheet1.xml".
QString ziel(const QByteArray& beziehungen, const QString& id)
{
    QXmlStreamReader xml(beziehungen);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship" && xml.attributes().value(QStringLiteral("Id")) == id) {
            const QString z = xml.attributes().value(QStringLiteral("Target")).toString();
            return z.startsWith(u'/') ? z.mid(1) : QStringLiteral("xl/") + z;
        }
    }
    return QString();
}

QString erstesBlatt(zip_t* archiv)
{
    const auto mappe = zipTeil(archiv, "xl/workbook.xml", 16 * 1024 * 1024);
    const auto beziehungen = zipTeil(archiv, "xl/_rels/workbook.xml.rels", 16 * 1024 * 1024);
    if (!mappe || !beziehungen)
        return QString();
    QXmlStreamReader xml(*mappe);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet") {
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == u"id")  // r:id, whatever the prefix
                    return ziel(*beziehungen, a.value().toString());
            return QString();
        }
    }
    return QString();
}

// An XML part unpacked and read through once: it must unpack to no more
// than the size it claims and be well-formed. liborcus stops the whole
// program on an assertion for some malformed XML (an unclosed comment), so
// it only ever sees parts that passed here.
std::optional<QString> pruefeXml(zip_t* archiv, zip_uint64_t index)
{
    zip_stat_t info;
    if (zip_stat_index(archiv, index, 0, &info) != 0)
        return QStringLiteral("Sie ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt.");
    const QString name = QString::fromUtf8(info.name);
    if (!name.endsWith(u".xml", Qt::CaseInsensitive) && !name.endsWith(u".rels", Qt::CaseInsensitive))
        return std::nullopt;
    const auto daten = zipTeil(archiv, index, XlsxPaket::maxEntpackt);
    if (!daten)
        return QStringLiteral("Sie ist beschädigt. Ihr Teil „%1“ lässt sich nicht entpacken.").arg(name);
    // Whole, not in pieces: the reader would scan a long unfinished comment
    // again for every piece.
    QXmlStreamReader xml(*daten);
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return QStringLiteral("Sie ist beschädigt. Ihr Teil „%1“ ist kein gültiges XML. (Technische Angabe: %2)")
            .arg(name, xml.errorString());
    return std::nullopt;
}

// A private-use character no text of the sheet starts with.
constexpr char16_t marke = u'\uE000';

QByteArray ersetzeMarken(const QByteArray& xml)
{
    const QByteArray anfang = QByteArray("<v>") + QString(QChar(marke)).toUtf8();
    QByteArray aus;
    aus.reserve(xml.size());
    qsizetype pos = 0;
    for (qsizetype treffer = xml.indexOf(anfang); treffer >= 0; treffer = xml.indexOf(anfang, pos)) {
        const qsizetype zelle = xml.lastIndexOf("<c ", treffer);
        const qsizetype art = xml.indexOf(" t=\"str\"", zelle);
        const qsizetype wertAnfang = treffer + anfang.size();
        const qsizetype wertEnde = xml.indexOf("</v>", wertAnfang);
        if (zelle < pos || art < 0 || art > treffer || wertEnde < 0)
            break;
        const QByteArray wert = xml.mid(wertAnfang, wertEnde - wertAnfang);
        aus += xml.mid(pos, art - pos);
        aus += wert.startsWith('b') ? " t=\"b\"" : " t=\"e\"";
        aus += xml.mid(art + 8, treffer - art - 8);
        aus += "<v>" + wert.mid(1) + "</v>";
        pos = wertEnde + 4;
    }
    aus += xml.mid(pos);
    return aus;
}

// The value of each cell named in `zahlen` becomes its text there.
QByteArray ersetzeZahlen(const QByteArray& xml, const QHash<QByteArray, QByteArray>& zahlen)
{
    if (zahlen.isEmpty())
        return xml;
    static const QByteArray zelle("<c r=\"");
    QByteArray aus;
    aus.reserve(xml.size() + 8 * zahlen.size());
    qsizetype pos = 0;
    for (qsizetype tag = xml.indexOf(zelle); tag >= 0; tag = xml.indexOf(zelle, tag + 1)) {
        const qsizetype name = tag + zelle.size();
        const qsizetype nameEnde = xml.indexOf('"', name);
        if (nameEnde < 0)
            break;
        const auto neu = zahlen.constFind(xml.mid(name, nameEnde - name));
        if (neu == zahlen.cend())
            continue;
        const qsizetype ende = xml.indexOf("</c>", nameEnde);
        const qsizetype wert = xml.indexOf("<v>", nameEnde);
        const qsizetype wertEnde = wert < 0 ? -1 : xml.indexOf("</v>", wert);
        if (ende < 0 || wert < 0 || wertEnde < 0 || wertEnde > ende)
            continue;
        aus += xml.mid(pos, wert + 3 - pos);
        aus += *neu;
        pos = wertEnde;
        tag = wertEnde;
    }
    aus += xml.mid(pos);
    return aus;
}

// The value of an attribute in a tag's text, "" when it has none.
QByteArray attribut(QByteArrayView tag, const char* name)
{
    const QByteArray suche = QByteArray(" ") + name + "=\"";
    const qsizetype anfang = tag.indexOf(suche);
    if (anfang < 0)
        return QByteArray();
    const qsizetype wert = anfang + suche.size();
    const qsizetype ende = tag.indexOf('"', wert);
    return ende < 0 ? QByteArray() : tag.sliced(wert, ende - wert).toByteArray();
}

bool wahr(const QByteArray& wert)
{
    return wert == "1" || wert == "true";
}

XlsxSpalten spalte(QByteArrayView tag)
{
    XlsxSpalten s;
    s.von = attribut(tag, "min").toInt();
    s.bis = attribut(tag, "max").toInt();
    bool ok = false;
    const double breite = attribut(tag, "width").toDouble(&ok);
    // A width not set by hand is the default one, which this sheet keeps
    // its own.
    const QByteArray vonHand = attribut(tag, "customWidth");
    if (ok && (vonHand.isEmpty() || wahr(vonHand)))
        s.breite = breite;
    s.versteckt = wahr(attribut(tag, "hidden"));
    s.ebene = attribut(tag, "outlineLevel").toInt();
    return s;
}

// The place of a cell whose value is a number (no t="…" or t="n").
std::optional<Adresse> zahlenzelle(QByteArrayView tag)
{
    const QByteArray art = attribut(tag, "t");
    if (!art.isEmpty() && art != "n")
        return std::nullopt;
    const auto a = leseAdresse(QString::fromLatin1(attribut(tag, "r")));
    return a && a->gueltig() ? a : std::nullopt;
}

std::optional<double> genaueZahl(QByteArrayView text)
{
    const QByteArray t = text.trimmed().toByteArray();
    double zahl = 0;
    const auto [ende, fehler] = std::from_chars(t.constData(), t.constData() + t.size(), zahl);
    if (fehler != std::errc() || ende != t.constData() + t.size() || !std::isfinite(zahl))
        return std::nullopt;
    return zahl;
}

}  // namespace

std::optional<QString> XlsxPaket::pruefe(const QByteArray& inhalt)
{
    const QString kaputt = QStringLiteral("Sie ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt.");
    ZipArchiv archiv = zipOeffnen(inhalt);
    if (!archiv)
        return kaputt;
    if (const auto verstoss = zipGroessenPruefen(archiv.get(), {maxEntpackt, maxVerhaeltnis, ohneVerhaeltnisBis, maxTeile}))
        switch (verstoss->art) {
        case ZipVerstoss::Beschaedigt:
            return kaputt;
        case ZipVerstoss::ZuVieleTeile:
            return QStringLiteral("Sie besteht aus mehr als %1 Teilen und wird nicht geöffnet.").arg(maxTeile);
        case ZipVerstoss::ZuGross:
            return QStringLiteral("Sie würde entpackt mehr als %1 MB belegen und wird nicht geöffnet.")
                .arg(maxEntpackt / (1024 * 1024));
        case ZipVerstoss::ZuDicht:
            return QStringLiteral("Ihr Teil „%1“ ist mehr als %2-fach verdichtet, wie es nur Dateien sind, die "
                                  "den Rechner lahmlegen sollen; sie wird nicht geöffnet.")
                .arg(verstoss->teil, QString::number(maxVerhaeltnis));
        }
    // The stricter check compares each part's local header with the central
    // directory, so that neither can claim a size the other hides.
    ZipArchiv streng = zipOeffnen(inhalt, ZIP_CHECKCONS);
    if (!streng)
        return kaputt;
    for (zip_int64_t i = 0, teile = zip_get_num_entries(streng.get(), 0); i < teile; ++i)
        if (auto grund = pruefeXml(streng.get(), zip_uint64_t(i)))
            return grund;
    return std::nullopt;
}

QString XlsxPaket::markiert(bool wahr)
{
    return QChar(marke) + QStringLiteral(u"b") + (wahr ? u'1' : u'0');
}

QString XlsxPaket::markiert(const QString& fehlercode)
{
    return QChar(marke) + QStringLiteral(u"e") + fehlercode;
}

bool XlsxPaket::bessereNach(const QByteArray& pfad, const QString& blatt, const QHash<QByteArray, QByteArray>& zahlen)
{
    int fehler = 0;
    zip_t* archiv = zip_open(pfad.constData(), 0, &fehler);
    if (!archiv)
        return false;
    const QByteArray name = blatt.toUtf8();
    const auto xml = zipTeil(archiv, name.constData(), maxEntpackt);
    const zip_int64_t index = zip_name_locate(archiv, name.constData(), 0);
    const QByteArray neu = xml ? ersetzeZahlen(ersetzeMarken(*xml), zahlen) : QByteArray();
    zip_source_t* quelle = xml ? zip_source_buffer(archiv, neu.constData(), zip_uint64_t(neu.size()), 0) : nullptr;
    if (!quelle || index < 0 || zip_file_replace(archiv, zip_uint64_t(index), quelle, 0) != 0) {
        if (quelle)
            zip_source_free(quelle);
        zip_discard(archiv);
        return false;
    }
    // Closing writes the archive anew from `neu`, which lives until then.
    if (zip_close(archiv) != 0) {
        zip_discard(archiv);
        return false;
    }
    return true;
}

XlsxBlattform XlsxPaket::formDesErstenBlatts(const QByteArray& inhalt)
{
    XlsxBlattform form;
    ZipArchiv archiv = zipOeffnen(inhalt);
    if (!archiv)
        return form;
    const QString blatt = erstesBlatt(archiv.get());
    zip_file_t* datei = blatt.isEmpty() ? nullptr : zip_fopen(archiv.get(), blatt.toUtf8().constData(), ZIP_FL_NOCASE);
    if (!datei)
        return form;
    // The sheet can be large: its <col>, <row> and <c> tags and the numbers
    // are picked out of the stream as it unpacks, without building a tree
    // or keeping the whole.
    QByteArray puffer;
    std::optional<Adresse> zahlzelle;  // the cell being read, when its value is a number
    char stueck[256 * 1024];
    for (zip_int64_t n; (n = zip_fread(datei, stueck, sizeof stueck)) > 0;) {
        puffer.append(stueck, qsizetype(n));
        qsizetype pos = 0;
        qsizetype behalten = -1;
        while (true) {
            const qsizetype tag = puffer.indexOf('<', pos);
            if (tag < 0)
                break;
            const qsizetype ende = puffer.indexOf('>', tag);
            if (ende < 0) {
                behalten = tag;  // the tag goes on in the next piece
                break;
            }
            const QByteArrayView text(puffer.constData() + tag, ende - tag);
            if (text.startsWith("<col "))
                form.spalten.append(spalte(text));
            else if (text.startsWith("<row ") && (attribut(text, "hidden") == "true" || attribut(text, "hidden") == "1"))
                form.versteckteZeilen.append(attribut(text, "r").toInt());
            else if (text.startsWith("<c ") || text == "<c")
                zahlzelle = zahlenzelle(text);
            else if (text == "<v" && zahlzelle) {
                const qsizetype wertEnde = puffer.indexOf('<', ende + 1);
                if (wertEnde < 0) {
                    behalten = tag;  // the value goes on in the next piece
                    break;
                }
                if (const auto zahl = genaueZahl(QByteArrayView(puffer).sliced(ende + 1, wertEnde - ende - 1)))
                    form.zahlen.insert(*zahlzelle, *zahl);
            }
            pos = ende + 1;
        }
        puffer = puffer.mid(behalten >= 0 ? behalten : puffer.size());
    }
    zip_fclose(datei);
    form.spalten.removeIf([](const XlsxSpalten& s) { return s.von < 1 || s.bis < s.von; });
    form.versteckteZeilen.removeIf([](int z) { return z < 1; });
    return form;
}
