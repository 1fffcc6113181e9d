/*
 * Reads the line-based sheet description into a fresh Tabelle and hands it to the target only when
 * every line has parsed. lese walks the lines, and anweisung splits each one into a head, an
 * optional bracketed property list and content. It then routes the line to a named format,
 * spalte/zeile, a cell range or a setting. eigenschaften parses the property list shared by cells,
 * rows and columns. Print settings collect in m_druck and named number formats in m_formate. A
 * "format W:" line must therefore come before any line that uses "format W".
 */
#include "Blattvorlage.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Accepts only ja or nein in any case; anything else is nullopt, which the caller reports as
// invalid.
std::optional<bool> jaNein(const QString& wert)
{
    if (wert.compare(u"ja", Qt::CaseInsensitive) == 0)
        return true;
    if (wert.compare(u"nein", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<double> zahl(const QString& text)
{
    bool ok = false;
    const double z = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(z) : std::nullopt;
}

// "a, b, \"c, d\"" → a | b | "c, d": commas inside quotes do not split.
QStringList teileListe(const QString& liste)
{
    // Quote characters stay in the parts so ohneAnfuehrung can strip them later. Empty parts
    // between commas, as in "a,,b", are kept, while an empty trailing part is dropped.
    QStringList teile;
    QString teil;
    bool inAnfuehrung = false;
    for (QChar c : liste) {
        if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        if (c == u',' && !inAnfuehrung) {
            teile.append(teil.trimmed());
            teil.clear();
        } else {
            teil += c;
        }
    }
    if (!teil.trimmed().isEmpty())
        teile.append(teil.trimmed());
    return teile;
}

// "\"a\"\"b\"" → a"b; nullopt when the text is not one quoted string.
std::optional<QString> ohneAnfuehrung(const QString& text)
{
    // A lone quote inside fails, so "a"b" is nullopt while "a""b" gives a"b and a bare "" gives an
    // empty text.
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return std::nullopt;
    const QString innen = text.mid(1, text.size() - 2);
    QString aus;
    for (qsizetype i = 0; i < innen.size(); ++i) {
        if (innen[i] == u'"') {
            if (i + 1 >= innen.size() || innen[i + 1] != u'"')
                return std::nullopt;
            ++i;
        }
        aus += innen[i];
    }
    return aus;
}

}  // namespace

std::optional<QString> Blattvorlage::lade(const QString& pfad, Tabelle& ziel)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Blattvorlage „%1“ lässt sich nicht öffnen.").arg(pfad);
    if (auto fehler = lese(QString::fromUtf8(datei.readAll()), ziel))
        return QStringLiteral("Blattvorlage „%1“: %2").arg(pfad, *fehler);
    return std::nullopt;
}

std::optional<QString> Blattvorlage::lese(const QString& text, Tabelle& ziel)
{
    // Everything is built in neu and copied into ziel only after the last line, so an error leaves
    // ziel untouched.
    Tabelle neu;
    Blattvorlage vorlage(neu);
    // Splits on \n only; a trailing \r from Windows line ends is removed by trimmed below.
    const QStringList zeilen = text.split(u'\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString zeile = zeilen[i].trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        if (auto fehler = vorlage.anweisung(zeile))
            return QStringLiteral("Zeile %1: %2").arg(i + 1).arg(*fehler);
    }
    // Print settings are applied once at the end, so their lines may stand anywhere in the file.
    neu.setzeDruck(vorlage.m_druck);
    neu.waehle(Bereich(Adresse{1, 1}));
    ziel.uebernimm(neu);
    return std::nullopt;
}

std::optional<QString> Blattvorlage::anweisung(const QString& zeile)
{
    // The head ends at the first ": " (or a ":" closing the line); a range
    // like "A1:M7" has no blank after its colon.
    qsizetype trenner = zeile.indexOf(QStringLiteral(": "));
    const bool mitInhalt = trenner >= 0 || zeile.endsWith(u':');
    if (trenner < 0)
        trenner = zeile.endsWith(u':') ? zeile.size() - 1 : zeile.size();
    QString kopf = zeile.left(trenner).trimmed();
    // When the line ends in ":", trenner + 2 lies past the end and mid gives an empty rest.
    const QString rest = mitInhalt ? zeile.mid(trenner + 2) : QString();
    QString eigenschaftsliste;
    if (kopf.endsWith(u']')) {
        // The last "[" opens the list, and size - auf - 2 drops both brackets.
        const qsizetype auf = kopf.lastIndexOf(u'[');
        if (auf < 0)
            return QStringLiteral("Zu „]“ fehlt „[“.");
        eigenschaftsliste = kopf.mid(auf + 1, kopf.size() - auf - 2);
        kopf = kopf.left(auf).trimmed();
    }

    const qsizetype leer = kopf.indexOf(u' ');
    const QString wort = (leer < 0 ? kopf : kopf.left(leer)).toLower();
    const QString ziel = leer < 0 ? QString() : kopf.mid(leer + 1).trimmed();
    if (wort == u"format" && !ziel.isEmpty() && mitInhalt) {
        // Format names are stored in lower case, so "format w" and "format W" find the same
        // pattern.
        m_formate.insert(ziel.toLower(), rest.trimmed());
        return std::nullopt;
    }
    // Rows and columns take their property list from the content after ": ", not from brackets. In
    // "spalte D:M: breite 12", the first ": " follows the M.
    if (wort == u"spalte" || wort == u"zeile")
        return spaltenOderZeilen(wort, ziel, rest);
    // Anything that parses as a cell or range is treated as cells; only other heads can be
    // settings, which need content and no brackets.
    if (leseBereich(kopf))
        return zellen(kopf, eigenschaftsliste, rest);
    if (!mitInhalt || !eigenschaftsliste.isEmpty())
        return QStringLiteral("„%1“ ist weder eine Zelle noch eine Einstellung.").arg(kopf);
    return einstellung(kopf.toLower(), rest.trimmed());
}

std::optional<QString> Blattvorlage::einstellung(const QString& schluessel, const QString& wert)
{
    // Accepts only a whole number within min and max, both inclusive.
    const auto ganz = [&](int min, int max) -> std::optional<int> {
        bool ok = false;
        const int n = wert.toInt(&ok);
        return ok && n >= min && n <= max ? std::optional<int>(n) : std::nullopt;
    };
    const QString ungueltig = QStringLiteral("„%1“ ist kein gültiger Wert für %2.").arg(wert, schluessel);

    if (schluessel == u"zeilen" || schluessel == u"spalten") {
        const auto n = ganz(1, schluessel == u"zeilen" ? Adresse::maxZeile : Adresse::maxSpalte);
        if (!n)
            return ungueltig;
        schluessel == u"zeilen" ? m_blatt.setzeZeilenzahl(*n) : m_blatt.setzeSpaltenzahl(*n);
    } else if (schluessel == u"schrift") {
        // The size is after the last blank, so "Times New Roman 12" keeps its full font name. A
        // value without a blank is rejected.
        const qsizetype leer = wert.lastIndexOf(u' ');
        const auto groesse = leer < 0 ? std::nullopt : zahl(wert.mid(leer + 1));
        if (!groesse || *groesse <= 0)
            return ungueltig;
        m_blatt.setzeStandardschrift(wert.left(leer).trimmed(), *groesse);
    } else if (schluessel == u"fixiert" || schluessel == u"titelzeilen") {
        const auto n = ganz(0, 1000);
        if (!n)
            return ungueltig;
        if (schluessel == u"fixiert")
            m_blatt.setzeFixierteZeilen(*n);
        else
            m_druck.titelzeilen = *n;
    } else if (schluessel == u"zoom") {
        const auto n = ganz(10, 400);
        if (!n)
            return ungueltig;
        m_blatt.setzeZoom(*n);
    } else if (schluessel == u"schutz" || schluessel == u"zentriert" || schluessel == u"gitternetz") {
        const auto an = jaNein(wert);
        if (!an)
            return ungueltig;
        if (schluessel == u"schutz")
            m_blatt.setzeSchutz(*an);
        else if (schluessel == u"zentriert")
            m_druck.horizontalZentriert = *an;
        else
            m_druck.gitternetz = *an;
    } else if (schluessel == u"ausrichtung") {
        // The key was lowercased, but the value must be exactly "quer" or "hoch".
        if (wert != u"quer" && wert != u"hoch")
            return ungueltig;
        m_druck.querformat = wert == u"quer";
    } else if (schluessel == u"raender") {
        // Needs exactly four numbers, each from 0 to 10. The margins are assigned only after all
        // four pass, so a bad value changes none of them.
        const QStringList teile = wert.split(u' ', Qt::SkipEmptyParts);
        double r[4];
        for (int i = 0; i < 4; ++i) {
            const auto z = teile.size() == 4 ? zahl(teile[i]) : std::nullopt;
            if (!z || *z < 0 || *z > 10)
                return ungueltig;
            r[i] = *z;
        }
        m_druck.randLinks = r[0];
        m_druck.randRechts = r[1];
        m_druck.randOben = r[2];
        m_druck.randUnten = r[3];
    } else if (schluessel == u"druckbereich") {
        const auto b = leseBereich(wert);
        if (!b)
            return ungueltig;
        m_druck.druckbereich = b;
    } else if (schluessel == u"kopfzeile") {
        m_druck.kopfzeile = wert;
    } else if (schluessel == u"fusszeile") {
        m_druck.fusszeile = wert;
    } else {
        return QStringLiteral("Unbekannte Einstellung „%1“.").arg(schluessel);
    }
    return std::nullopt;
}

std::optional<QString> Blattvorlage::spaltenOderZeilen(const QString& art, const QString& ziel,
                                                       const QString& eigenschaftsliste)
{
    // Columns are named by letters and rows by numbers, so "D:M" gives von 4 and bis 13.
    const bool spalten = art == u"spalte";
    const QStringList enden = ziel.split(u':');
    int von = 0;
    int bis = 0;
    // Reads at most two ends; a third end, or no valid first end, is rejected after the loop.
    for (int i = 0; i < enden.size() && i < 2; ++i) {
        bool ok = true;
        // For columns ok stays true, and an unreadable name becomes 0, which the n < 1 check
        // catches.
        const int n = spalten ? leseSpaltenName(enden[i].trimmed()).value_or(0) : enden[i].trimmed().toInt(&ok);
        if (!ok || n < 1 || n > (spalten ? Adresse::maxSpalte : Adresse::maxZeile))
            return QStringLiteral("„%1“ nennt keine %2.").arg(ziel, spalten ? u"Spalte" : u"Zeile");
        (i == 0 ? von : bis) = n;
    }
    if (enden.size() > 2 || von == 0)
        return QStringLiteral("„%1“ nennt keine %2.").arg(ziel, spalten ? u"Spalte" : u"Zeile");
    if (bis == 0)
        bis = von;

    Zellformat format;
    double mass = -1;
    bool versteckt = false;
    if (auto fehler = eigenschaften(eigenschaftsliste, format, &mass, &versteckt, nullptr))
        return fehler;
    // min and max let a reversed span such as "M:D" work as well.
    for (int n = std::min(von, bis); n <= std::max(von, bis); ++n) {
        // versteckt overrides any breite or hoehe with 0, the size that hides.
        if (versteckt)
            mass = 0;
        if (spalten) {
            // mass stays -1 when no breite or hoehe was given, which leaves the size alone. Both
            // keywords write the same mass, so the caller decides whether it is a width or a
            // height.
            if (mass >= 0)
                m_blatt.setzeSpaltenbreite(n, mass);
            if (!format.leer())
                m_blatt.formatiereSpalte(n, format);
        } else {
            if (mass >= 0)
                m_blatt.setzeZeilenhoehe(n, mass);
            if (!format.leer())
                m_blatt.formatiere(Bereich(n, 1, n, m_blatt.spaltenzahl()), format);
        }
    }
    return std::nullopt;
}

std::optional<QString> Blattvorlage::zellen(const QString& ziel, const QString& eigenschaftsliste,
                                            const QString& inhalt)
{
    // anweisung calls this only after leseBereich(kopf) succeeded, so the optional holds a value.
    const Bereich b = *leseBereich(ziel);
    Zellformat format;
    bool rahmen = false;
    if (auto fehler = eigenschaften(eigenschaftsliste, format, nullptr, nullptr, &rahmen))
        return fehler;
    // Caps the size at 100000 cells, so A1:Z5000 (26 × 5000 = 130000) is refused.
    if (b.zellen() > 100000)
        return QStringLiteral("Der Bereich „%1“ ist zu groß für eine Vorlage.").arg(ziel);
    // The sheet grows to hold the range but never shrinks.
    if (b.bis.zeile > m_blatt.zeilenzahl())
        m_blatt.setzeZeilenzahl(b.bis.zeile);
    if (b.bis.spalte > m_blatt.spaltenzahl())
        m_blatt.setzeSpaltenzahl(b.bis.spalte);
    // Blank content leaves existing cell contents alone, so a line like "A2:M4 [rahmen]" only
    // formats.
    if (!inhalt.trimmed().isEmpty()) {
        for (int z = b.von.zeile; z <= b.bis.zeile; ++z)
            for (int s = b.von.spalte; s <= b.bis.spalte; ++s)
                setzeInhalt({z, s}, inhalt);
    }
    if (!format.leer())
        m_blatt.formatiere(b, format);
    if (rahmen)
        m_blatt.umrande(b);
    return std::nullopt;
}

void Blattvorlage::setzeInhalt(Adresse a, const QString& inhalt)
{
    // Matches an optional minus, digits, and an optional point followed by digits. "0.8" and "-1"
    // become numbers, while ".5", "+1" and "1e3" stay texts.
    static const QRegularExpression zahlmuster(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QString text = inhalt.trimmed();
    // The formula is passed with its leading "=".
    if (text.startsWith(u'='))
        m_blatt.setzeFormel(a.zeile, a.spalte, text);
    else if (const auto zitat = ohneAnfuehrung(text))
        m_blatt.setzeText(a.zeile, a.spalte, *zitat);
    else if (zahlmuster.match(text).hasMatch())
        m_blatt.setzeZahl(a.zeile, a.spalte, text.toDouble());
    else
        m_blatt.setzeText(a.zeile, a.spalte, text);
}

std::optional<QString> Blattvorlage::eigenschaften(const QString& liste, Zellformat& format, double* mass,
                                                   bool* versteckt, bool* rahmen) const
{
    // Each entry is a name, then an optional value after the first blank. Later entries overwrite
    // earlier ones, so "fett, normal" ends up not bold.
    for (const QString& eintrag : teileListe(liste)) {
        const qsizetype leer = eintrag.indexOf(u' ');
        const QString name = (leer < 0 ? eintrag : eintrag.left(leer)).toLower();
        const QString wert = leer < 0 ? QString() : eintrag.mid(leer + 1).trimmed();
        const QString ungueltig = QStringLiteral("„%1“ ist keine gültige Angabe.").arg(eintrag);
        if (name == u"fett" || name == u"normal") {
            format.fett = name == u"fett";
        } else if (name == u"offen" || name == u"gesperrt") {
            format.gesperrt = name == u"gesperrt";
        } else if (name == u"links" || name == u"mitte" || name == u"rechts") {
            format.ausrichtung = name == u"links" ? Ausrichtung::Links
                               : name == u"mitte" ? Ausrichtung::Mitte : Ausrichtung::Rechts;
        } else if (name == u"schrift") {
            const qsizetype letztes = wert.lastIndexOf(u' ');
            const auto groesse = letztes < 0 ? std::nullopt : zahl(wert.mid(letztes + 1));
            if (!groesse || *groesse <= 0)
                return ungueltig;
            format.schriftart = wert.left(letztes).trimmed();
            format.schriftgroesse = *groesse;
        } else if (name == u"groesse" || name == u"größe") {
            const auto groesse = zahl(wert);
            if (!groesse || *groesse <= 0)
                return ungueltig;
            format.schriftgroesse = *groesse;
        } else if (name == u"format") {
            // A quoted pattern is used as written; otherwise the value must be a name defined
            // earlier in the file.
            if (const auto muster = ohneAnfuehrung(wert))
                format.zahlenformat = *muster;
            else if (m_formate.contains(wert.toLower()))
                format.zahlenformat = m_formate.value(wert.toLower());
            else
                return QStringLiteral("Das Zahlenformat „%1“ ist nicht benannt.").arg(wert);
        } else if (name == u"füllung" || name == u"fuellung") {
            const auto farbe = leseFarbe(wert);
            if (!farbe)
                return ungueltig;
            format.fuellung = farbe;
        } else if ((name == u"breite" || name == u"hoehe" || name == u"höhe") && mass) {
            const auto z = zahl(wert);
            if (!z || *z < 0)
                return ungueltig;
            *mass = *z;
        } else if (name == u"versteckt" && versteckt) {
            *versteckt = true;
        } else if (name == u"rahmen" && rahmen) {
            *rahmen = true;
        } else {
            return QStringLiteral("Unbekannte Eigenschaft „%1“.").arg(eintrag);
        }
    }
    return std::nullopt;
}
