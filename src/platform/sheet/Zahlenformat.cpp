/*
 * Renders a cell value through a spreadsheet number-format pattern in German notation. The
 * constructor splits the pattern at unquoted semicolons and parses each part with zerlege into the
 * literal text before and after a digit core, a colour and a percent flag. stelleDar picks a
 * section by the sign of the number and formats its absolute value with zahlen::formatiere or
 * allgemeineZahl. It then adds the literals and, where needed, a minus. Texts, truth values and
 * errors bypass the sections, and the static overload caches parsed patterns per thread.
 */
#include "Zahlenformat.h"

#include "platform/core/Zahlen.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Names match case-insensitively in English or German; other bracket content gets no colour, and
// zerlege keeps it only as a currency or drops it.
std::optional<Farbe> farbeNamens(QStringView name)
{
    struct Eintrag {
        const char16_t* name;
        Farbe farbe;
    };
    static const Eintrag namen[] = {
        {u"red", {255, 0, 0}},       {u"rot", {255, 0, 0}},
        {u"green", {0, 128, 0}},     {u"grün", {0, 128, 0}},
        {u"blue", {0, 0, 255}},      {u"blau", {0, 0, 255}},
        {u"black", {0, 0, 0}},       {u"schwarz", {0, 0, 0}},
        {u"white", {255, 255, 255}}, {u"weiß", {255, 255, 255}},
        {u"yellow", {255, 255, 0}},  {u"gelb", {255, 255, 0}},
    };
    for (const auto& e : namen)
        if (name.compare(QStringView(e.name), Qt::CaseInsensitive) == 0)
            return e.farbe;
    return std::nullopt;
}

bool istPlatzhalter(QChar c)
{
    return c == u'#' || c == u'0' || c == u'?';
}

// Semicolons inside double quotes or after a backslash do not split. The result always has at
// least one part: "0;-0;" gives three, the last one empty.
QVector<QStringView> abschnitteVon(QStringView muster)
{
    QVector<QStringView> teile;
    qsizetype anfang = 0;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        else if (c == u'\\' && !inAnfuehrung)
            ++i;
        else if (c == u';' && !inAnfuehrung) {
            teile.append(muster.mid(anfang, i - anfang));
            anfang = i + 1;
        }
    }
    teile.append(muster.mid(anfang));
    return teile;
}

}  // namespace

// From 1e-9 up to below 1e11 the number keeps ten significant digits. vorkomma counts the digits
// before the point, so 1234.5 gets 4 and six decimals, "1234.500000", trimmed to "1234,5"; 1/3
// gets 0 and ten decimals. Outside that range it is written in E notation with five decimals.
QString allgemeineZahl(double wert)
{
    if (!std::isfinite(wert))
        return fehlerText(Fehler::Zahl);
    if (wert == 0.0)
        return QStringLiteral("0");
    const double betrag = std::fabs(wert);
    QString text;
    if (betrag >= 1e11 || betrag < 1e-9) {
        text = QString::number(wert, 'E', 5);
    } else {
        const int vorkomma = int(std::floor(std::log10(betrag))) + 1;
        text = QString::number(wert, 'f', std::clamp(10 - vorkomma, 0, 15));
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        if (text == u"-0")
            text = QStringLiteral("0");
    }
    text.replace(u'.', u',');
    return text;
}

Zahlenformat::Zahlenformat(const QString& muster)
{
    // A blank pattern gives one general section, and abschnitteVon always yields at least one
    // part, so m_abschnitte is never empty and stelleDar can always take section 0.
    if (muster.trimmed().isEmpty()) {
        Abschnitt allgemein;
        allgemein.allgemein = true;
        m_abschnitte.append(allgemein);
        return;
    }
    for (QStringView teil : abschnitteVon(muster))
        m_abschnitte.append(zerlege(teil));
    if (m_abschnitte.size() > 3)
        m_abschnitte.resize(3);  // the text section: texts show as they are
}

// Literal text collects in vorne until the digit core has been read, and in hinten after it. The
// core is the first run of 0, #, ?, comma and point, with ? turned into #: "#,##0.00\" EUR\""
// gives kern "#,##0.00" and hinten " EUR".
Zahlenformat::Abschnitt Zahlenformat::zerlege(QStringView text)
{
    Abschnitt a;
    bool kernGelesen = false;
    auto literal = [&](QStringView s) { (kernGelesen ? a.hinten : a.vorne) += s; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            const qsizetype ende = text.indexOf(u'"', i + 1);
            const qsizetype bis = ende < 0 ? text.size() : ende;
            literal(text.mid(i + 1, bis - i - 1));
            i = bis;
        } else if (c == u'\\' || c == u'_') {
            if (i + 1 < text.size())
                literal(c == u'\\' ? text.mid(i + 1, 1) : QStringView(u" "));
            ++i;
        } else if (c == u'*') {
            ++i;  // fill to the cell's width: not shown in a text
        } else if (c == u'[') {
            const qsizetype ende = text.indexOf(u']', i + 1);
            const qsizetype bis = ende < 0 ? text.size() : ende;
            const QStringView inhalt = text.mid(i + 1, bis - i - 1);
            if (auto f = farbeNamens(inhalt))
                a.farbe = f;
            else if (inhalt.startsWith(u'$'))  // a currency: "[$EUR-407]" shows "EUR"
                literal(inhalt.mid(1, inhalt.indexOf(u'-') < 0 ? -1 : inhalt.indexOf(u'-') - 1));
            i = bis;
        } else if (c == u'%') {
            a.prozent = true;
            literal(u"%");
        } else if (!kernGelesen && istPlatzhalter(c)) {
            qsizetype ende = i;
            while (ende < text.size()
                   && (istPlatzhalter(text[ende]) || text[ende] == u',' || text[ende] == u'.'))
                ++ende;
            a.kern = text.mid(i, ende - i).toString().replace(u'?', u'#');
            kernGelesen = true;
            i = ende - 1;
        } else if (!kernGelesen && (text.mid(i).startsWith(u"General", Qt::CaseInsensitive)
                                    || text.mid(i).startsWith(u"Standard", Qt::CaseInsensitive))) {
            a.allgemein = true;
            kernGelesen = true;
            // The loop adds one more, so this skips the word's length minus one: 6 for "General",
            // 7 for "Standard".
            i += text.mid(i).startsWith(u"General", Qt::CaseInsensitive) ? 6 : 7;
        } else if (c == u'@') {
            continue;
        } else {
            literal(text.mid(i, 1));
        }
    }
    return a;
}

// Percent scales before formatting: 0.125 under "0.0%" becomes 12.5, shown with the "%" literal
// after it. An empty core returns no digits, so a pattern like "\"--\"" shows only its literal.
QString Zahlenformat::zahlText(const Abschnitt& a, double betrag) const
{
    if (a.prozent)
        betrag *= 100.0;
    if (a.allgemein)
        return allgemeineZahl(betrag);
    if (a.kern.isEmpty())
        return QString();
    return zahlen::formatiere(betrag, a.kern);
}

Darstellung Zahlenformat::ohneZahl(const Wert& wert)
{
    if (wert.istText())
        return {wert.text(), std::nullopt};
    if (wert.istWahrheit())
        return {wert.wahrheit() ? QStringLiteral("WAHR") : QStringLiteral("FALSCH"), std::nullopt};
    if (wert.istFehler())
        return {fehlerText(wert.fehler()), std::nullopt};
    return {};
}

Darstellung Zahlenformat::stelleDar(const Wert& wert) const
{
    if (!wert.istZahl())
        return ohneZahl(wert);
    const double zahl = wert.zahl();
    if (!std::isfinite(zahl))
        return {fehlerText(Fehler::Zahl), std::nullopt};
    const qsizetype n = m_abschnitte.size();
    const Abschnitt* a = &m_abschnitte[0];
    bool vorzeichen = false;
    // A negative number takes the second section and zero takes the third, when these exist.
    // Otherwise the first section shows the number and the minus is added here; a separate
    // negative section shows no sign unless it writes one, as "[Red]-#,##0" does.
    if (zahl < 0 && n >= 2)
        a = &m_abschnitte[1];
    else if (zahl == 0 && n >= 3)
        a = &m_abschnitte[2];
    else if (zahl < 0)
        vorzeichen = true;

    QString ziffern = zahlText(*a, std::fabs(zahl));
    // With no digit from 1 to 9, the number rounded to zero or the section shows no digits, so no
    // sign is added: -0.04 under "0.0" shows "0,0".
    const bool nurNullen = std::none_of(ziffern.cbegin(), ziffern.cend(),
                                        [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (nurNullen)
        vorzeichen = false;  // rounds to zero: no "-0"
    QString text = a->vorne + ziffern + a->hinten;
    if (vorzeichen)
        text.prepend(u'-');
    return {text, a->farbe};
}

Darstellung Zahlenformat::stelleDar(const Wert& wert, const QString& muster)
{
    if (!wert.istZahl())
        return ohneZahl(wert);
    // One cache per thread needs no lock; it is cleared whole once it holds more than 1000
    // patterns.
    static thread_local QHash<QString, Zahlenformat> bekannt;
    auto it = bekannt.constFind(muster);
    if (it == bekannt.constEnd()) {
        if (bekannt.size() > 1000)
            bekannt.clear();  // a loaded file with ever new patterns must not grow this forever
        it = bekannt.insert(muster, Zahlenformat(muster));
    }
    return it->stelleDar(wert);
}
