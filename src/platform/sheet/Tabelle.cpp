/*
 * Keeps a sheet's cells, shape, selection and print settings. Content changes go through
 * ersetzeZellen, which unregisters old formulas from the Neuberechnung, stores the new cells,
 * registers new formulas and grows the shape. It then recomputes once and emits inhaltGeaendert
 * with every cell touched. Format changes write cells directly, without recomputing. Shape setters
 * clamp their input, change the Blattaufbau and emit aufbauGeaendert; the selection signal fires
 * only when the selection really differs.
 */
#include "Tabelle.h"

#include "platform/sheet/Zahltext.h"
#include "platform/sheet/Zeilensortierung.h"

#include <algorithm>
#include <cmath>

Tabelle::Tabelle(QObject* eltern) : QObject(eltern) {}

// --- contents

Zelle Tabelle::zelleOderLeer(Adresse a) const
{
    const Zelle* z = m_zellen.finde(a);
    // A missing cell yields a default Zelle, so callers can edit a copy and write it back whole.
    return z ? *z : Zelle{};
}

void Tabelle::setzeZelle(int zeile, int spalte, Zelle neu)
{
    const Adresse a{zeile, spalte};
    if (!a.gueltig())
        return;
    ersetzeZellen({{a, std::move(neu)}});
}

void Tabelle::setzeWert(int zeile, int spalte, const Wert& wert)
{
    setzeWerte({{Adresse{zeile, spalte}, wert}});
}

void Tabelle::setzeWerte(const QVector<std::pair<Adresse, Wert>>& werte)
{
    QVector<std::pair<Adresse, Zelle>> neu;
    neu.reserve(werte.size());
    for (const auto& [a, wert] : werte) {
        if (!a.gueltig())
            continue;
        // Starting from the existing cell keeps its format. Formula, result and stored flag are
        // cleared, so only the new constant shows.
        Zelle z = zelleOderLeer(a);
        z.formel.reset();
        z.ergebnis = Wert();
        z.gespeichert = false;
        z.konstante = wert;
        neu.append({a, std::move(z)});
    }
    ersetzeZellen(neu);
}

void Tabelle::setzeText(int zeile, int spalte, const QString& text)
{
    // An empty text is stored as an empty value, not as an empty string.
    setzeWert(zeile, spalte, text.isEmpty() ? Wert() : Wert(text));
}

void Tabelle::setzeZahl(int zeile, int spalte, double zahl)
{
    setzeWert(zeile, spalte, zahl);
}

std::optional<QString> Tabelle::setzeFormel(int zeile, int spalte, const QString& formel)
{
    Zelle z = zelleOderLeer({zeile, spalte});
    z.konstante = Wert();
    z.gespeichert = false;
    z.formel = Formel::uebersetze(formel);
    // The parse error is read here, before z is moved into setzeZelle.
    const auto fehler = z.formel->gueltig() ? std::nullopt : std::optional<QString>(z.formel->fehler());
    setzeZelle(zeile, spalte, std::move(z));
    return fehler;
}

std::optional<QString> Tabelle::setzeEingabe(int zeile, int spalte, const QString& eingabe)
{
    // A lone "=" is not a formula and is stored like other input; an apostrophe forces text, so
    // "'123" stores the text 123.
    if (eingabe.startsWith(u'=') && eingabe.size() > 1)
        return setzeFormel(zeile, spalte, eingabe);
    if (eingabe.startsWith(u'\''))
        setzeText(zeile, spalte, eingabe.mid(1));
    else if (const auto zahl = leseTextzahl(eingabe))
        setzeZahl(zeile, spalte, *zahl);
    else
        setzeText(zeile, spalte, eingabe);
    return std::nullopt;
}

void Tabelle::leere(const Bereich& bereich, Leeren art)
{
    QVector<std::pair<Adresse, Zelle>> neu;
    for (const Adresse& a : m_zellen.belegteIn(bereich)) {
        Zelle z;
        if (art == Leeren::NurWerte)
            z.format = m_zellen.finde(a)->format;
        neu.append({a, std::move(z)});
    }
    ersetzeZellen(neu);
}

void Tabelle::ersetzeZellen(const QVector<std::pair<Adresse, Zelle>>& neu)
{
    // An empty list recomputes and signals nothing.
    if (neu.isEmpty())
        return;
    QVector<Adresse> geaendert;
    geaendert.reserve(neu.size());
    for (const auto& [a, zelle] : neu) {
        if (!a.gueltig())
            continue;
        // The old formula is unregistered before setze replaces it; otherwise the cell would stay
        // listed as reading cells it no longer reads.
        if (const Zelle* alt = m_zellen.finde(a); alt && alt->formel)
            m_berechnung.meldeAb(a, *alt->formel);
        m_zellen.setze(a, zelle);
        if (zelle.formel)
            m_berechnung.meldeAn(a, *zelle.formel);
        // Only non-empty cells grow the sheet; emptying a cell never shrinks it.
        if (!zelle.leer())
            wachse(a);
        geaendert.append(a);
    }
    // The signal carries the changed cells plus every formula recomputed from them.
    Q_EMIT inhaltGeaendert(m_berechnung.berechne(geaendert));
}

void Tabelle::ladeZellen(const QVector<std::pair<Adresse, Zelle>>& neu)
{
    QVector<Adresse> geaendert;
    QVector<Adresse> zuRechnen;
    for (const auto& [a, zelle] : neu) {
        if (!a.gueltig())
            continue;
        if (const Zelle* alt = m_zellen.finde(a); alt && alt->formel)
            m_berechnung.meldeAb(a, *alt->formel);
        m_zellen.setze(a, zelle);
        if (zelle.formel) {
            m_berechnung.meldeAn(a, *zelle.formel);
            // Formulas with a stored result are still registered, so later changes reach them, but
            // they are not computed now.
            if (!zelle.gespeichert)
                zuRechnen.append(a);
        }
        if (!zelle.leer())
            wachse(a);
        geaendert.append(a);
    }
    // A loaded formula that gets computed can appear twice in the list.
    geaendert += m_berechnung.berechne(zuRechnen);
    Q_EMIT inhaltGeaendert(geaendert);
}

bool Tabelle::nurGespeichert(int zeile, int spalte) const
{
    const Zelle* z = m_zellen.finde({zeile, spalte});
    return z && z->nurGespeichert();
}

Wert Tabelle::wert(int zeile, int spalte) const
{
    return m_zellen.wert({zeile, spalte});
}

double Tabelle::zahl(int zeile, int spalte) const
{
    return wert(zeile, spalte).zahl();
}

Darstellung Tabelle::darstellung(int zeile, int spalte) const
{
    const Zelle* z = m_zellen.finde({zeile, spalte});
    if (!z || z->wert().istLeer())
        return {};
    // An unset number format falls back to an empty format string.
    return Zahlenformat::stelleDar(z->wert(), format(zeile, spalte).zahlenformat.value_or(QString()));
}

QString Tabelle::text(int zeile, int spalte) const
{
    return darstellung(zeile, spalte).text;
}

QString Tabelle::formel(int zeile, int spalte) const
{
    const Zelle* z = m_zellen.finde({zeile, spalte});
    return z && z->formel ? u'=' + z->formel->text() : QString();
}

QString Tabelle::eingabeText(int zeile, int spalte) const
{
    const Zelle* z = m_zellen.finde({zeile, spalte});
    if (!z)
        return QString();
    if (z->formel)
        return u'=' + z->formel->text();
    // Numbers go through zahlAlsText rather than the cell's number format, so the editor shows the
    // plain value.
    if (z->konstante.istZahl())
        return zahlAlsText(z->konstante.zahl());
    return Zahlenformat::stelleDar(z->konstante, QString()).text;
}

std::optional<Bereich> Tabelle::benutzterBereich() const
{
    std::optional<Bereich> b;
    const auto& alle = m_zellen.alle();
    // Grows a bounding box over every stored cell, whatever it holds.
    for (auto it = alle.cbegin(); it != alle.cend(); ++it)
        b = b ? Bereich(Adresse{std::min(b->von.zeile, it.key().zeile), std::min(b->von.spalte, it.key().spalte)},
                        Adresse{std::max(b->bis.zeile, it.key().zeile), std::max(b->bis.spalte, it.key().spalte)})
              : Bereich(it.key());
    return b;
}

// --- formats

Zellformat Tabelle::format(int zeile, int spalte) const
{
    // Formats are layered from the bottom up: the sheet default, then the column format, then the
    // cell's own, each laid over the one below.
    const Zellformat spaltenformat = m_aufbau.spaltenformate.value(spalte).ueber(m_aufbau.standardformat);
    const Zelle* z = m_zellen.finde({zeile, spalte});
    return z ? z->format.ueber(spaltenformat) : spaltenformat;
}

void Tabelle::aendereFormate(const QVector<Adresse>& zellen, const std::function<void(Zellformat&)>& aendere)
{
    // A cell that is there is changed where it stands, not copied twice.
    for (const Adresse& a : zellen) {
        // An existing cell is edited in place; if the change leaves it counting as empty, it is
        // written back as a default Zelle.
        if (Zelle* da = m_zellen.finde(a)) {
            aendere(da->format);
            if (da->leer())
                m_zellen.setze(a, Zelle{});
        } else {
            Zelle neu;
            aendere(neu.format);
            m_zellen.setze(a, std::move(neu));
        }
    }
    // Format changes do not recompute, and every listed cell is reported.
    Q_EMIT inhaltGeaendert(zellen);
}

namespace {

QVector<Adresse> zellenIn(const Bereich& b, int zeilen, int spalten)
{
    QVector<Adresse> alle;
    // Clipped to row and column 1 and to the sheet's current shape, so a range over whole columns
    // touches only existing rows.
    for (int z = std::max(1, b.von.zeile); z <= std::min(b.bis.zeile, zeilen); ++z)
        for (int s = std::max(1, b.von.spalte); s <= std::min(b.bis.spalte, spalten); ++s)
            alle.append({z, s});
    return alle;
}

}  // namespace

void Tabelle::formatiere(const Bereich& bereich, const Zellformat& aenderung)
{
    aendereFormate(zellenIn(bereich, zeilenzahl(), spaltenzahl()),
                   [&](Zellformat& f) { f = aenderung.ueber(f); });
}

void Tabelle::formatiereSpalte(int spalte, const Zellformat& aenderung)
{
    if (spalte < 1 || spalte > Adresse::maxSpalte)
        return;
    m_aufbau.spaltenformate.insert(spalte, aenderung.ueber(m_aufbau.spaltenformate.value(spalte)));
    Q_EMIT aufbauGeaendert();
}

void Tabelle::setzeFuellung(const Bereich& bereich, std::optional<Farbe> farbe)
{
    aendereFormate(zellenIn(bereich, zeilenzahl(), spaltenzahl()), [&](Zellformat& f) { f.fuellung = farbe; });
}

void Tabelle::umrande(const Bereich& b)
{
    QVector<Adresse> rand;
    for (const Adresse& a : zellenIn(b, zeilenzahl(), spaltenzahl())) {
        // Only edge cells get sides. Example: for rows 2..4 and columns 2..4, cell (3,2) gets only
        // RahmenLinks, and (3,3) is skipped.
        int seiten = KeinRahmen;
        if (a.zeile == b.von.zeile)
            seiten |= RahmenOben;
        if (a.zeile == b.bis.zeile)
            seiten |= RahmenUnten;
        if (a.spalte == b.von.spalte)
            seiten |= RahmenLinks;
        if (a.spalte == b.bis.spalte)
            seiten |= RahmenRechts;
        if (seiten == KeinRahmen)
            continue;
        Zelle z = zelleOderLeer(a);
        // Sides are ORed in, so borders already there stay.
        z.format.rahmen |= seiten;
        m_zellen.setze(a, std::move(z));
        rand.append(a);
    }
    Q_EMIT inhaltGeaendert(rand);
}

void Tabelle::entferneRahmen(const Bereich& bereich)
{
    aendereFormate(m_zellen.belegteIn(bereich), [](Zellformat& f) { f.rahmen = KeinRahmen; });
}

void Tabelle::setzeStandardschrift(const QString& name, double groesse)
{
    m_aufbau.standardformat.schriftart = name;
    m_aufbau.standardformat.schriftgroesse = groesse;
    Q_EMIT aufbauGeaendert();
}

// --- shape

void Tabelle::wachse(Adresse a)
{
    // An address already inside the shape emits nothing.
    if (a.zeile <= m_aufbau.zeilenzahl && a.spalte <= m_aufbau.spaltenzahl)
        return;
    m_aufbau.zeilenzahl = std::max(m_aufbau.zeilenzahl, a.zeile);
    m_aufbau.spaltenzahl = std::max(m_aufbau.spaltenzahl, a.spalte);
    Q_EMIT aufbauGeaendert();
}

void Tabelle::setzeZeilenzahl(int n)
{
    n = std::clamp(n, 1, Adresse::maxZeile);
    // Shrinking first empties everything beyond the new count, then sets the count.
    if (n < m_aufbau.zeilenzahl)
        leere(Bereich(n + 1, 1, Adresse::maxZeile, Adresse::maxSpalte), Leeren::Alles);
    m_aufbau.zeilenzahl = n;
    Q_EMIT aufbauGeaendert();
}

void Tabelle::setzeSpaltenzahl(int n)
{
    n = std::clamp(n, 1, Adresse::maxSpalte);
    if (n < m_aufbau.spaltenzahl)
        leere(Bereich(1, n + 1, Adresse::maxZeile, Adresse::maxSpalte), Leeren::Alles);
    m_aufbau.spaltenzahl = n;
    Q_EMIT aufbauGeaendert();
}

void Tabelle::setzeSpaltenbreite(int spalte, double zeichen)
{
    if (spalte < 1 || spalte > Adresse::maxSpalte)
        return;
    m_aufbau.spaltenbreiten[spalte] = std::clamp(zeichen, 0.0, 255.0);
    Q_EMIT aufbauGeaendert();
}

void Tabelle::setzeSpaltenebene(int spalte, int ebene)
{
    if (spalte < 1 || spalte > Adresse::maxSpalte)
        return;
    if (ebene <= 0)
        m_aufbau.spaltenebenen.remove(spalte);
    else
        m_aufbau.spaltenebenen[spalte] = std::min(ebene, 7);
    Q_EMIT aufbauGeaendert();
}

double Tabelle::spaltenbreite(int spalte) const
{
    return m_aufbau.spaltenbreiten.value(spalte, Blattaufbau::standardbreite);
}

void Tabelle::setzeZeilenhoehe(int zeile, double punkte)
{
    if (zeile < 1 || zeile > Adresse::maxZeile)
        return;
    m_aufbau.zeilenhoehen[zeile] = std::clamp(punkte, 0.0, 409.0);
    Q_EMIT aufbauGeaendert();
}

double Tabelle::zeilenhoehe(int zeile) const
{
    return m_aufbau.zeilenhoehen.value(zeile, Blattaufbau::standardhoehe);
}

void Tabelle::setzeFixierteZeilen(int n)
{
    m_aufbau.fixierteZeilen = std::max(0, n);
    Q_EMIT aufbauGeaendert();
}

void Tabelle::setzeZoom(int prozent)
{
    m_aufbau.zoom = std::clamp(prozent, 10, 400);
    Q_EMIT aufbauGeaendert();
}

void Tabelle::setzeSchutz(bool an)
{
    m_aufbau.schutz = an;
    Q_EMIT aufbauGeaendert();
}

bool Tabelle::editierbar(int zeile, int spalte) const
{
    // With protection on, a cell is editable only when its format unlocks it explicitly; an unset
    // lock counts as locked.
    return !m_aufbau.schutz || !format(zeile, spalte).gesperrt.value_or(true);
}

// --- selection

void Tabelle::waehle(int zeile1, int spalte1, int zeile2, int spalte2)
{
    // A negative column on either side selects every column; the same holds for rows.
    if (spalte1 < 0 || spalte2 < 0) {
        spalte1 = 1;
        spalte2 = spaltenzahl();
    }
    if (zeile1 < 0 || zeile2 < 0) {
        zeile1 = 1;
        zeile2 = zeilenzahl();
    }
    waehle(Bereich(zeile1, spalte1, zeile2, spalte2), Adresse{zeile1, spalte1});
}

void Tabelle::waehle(const Bereich& bereich, std::optional<Adresse> aktiv)
{
    if (!bereich.gueltig())
        return;
    // An active cell outside the range is replaced by the range's first cell.
    Auswahl neu{bereich, aktiv && bereich.enthaelt(*aktiv) ? *aktiv : bereich.von};
    // An unchanged selection emits nothing.
    if (neu == m_auswahl)
        return;
    m_auswahl = neu;
    Q_EMIT auswahlGeaendert();
}

// --- rows and ranges

void Tabelle::sortiere(const Bereich& bereich, const QVector<int>& schluesselspalten)
{
    if (!bereich.gueltig() || schluesselspalten.isEmpty())
        return;
    const QVector<int> reihenfolge = Zeilensortierung(m_zellen, bereich, schluesselspalten).reihenfolge();
    QVector<std::pair<Adresse, Zelle>> neu;
    // Every occupied cell of the range is first queued as empty. The moved cells appended after
    // them overwrite those entries in the same ersetzeZellen call, so a cell no moved row fills
    // ends up empty.
    for (const Adresse& a : m_zellen.belegteIn(bereich))
        neu.append({a, Zelle{}});
    for (int platz = 0; platz < reihenfolge.size(); ++platz) {
        const int von = reihenfolge[platz];
        // reihenfolge[platz] names the source row for result row platz. Example: a range from row
        // 5 with {7, 5, 6} moves row 7 to 5, row 5 to 6 and row 6 to 7.
        const int nach = bereich.von.zeile + platz;
        for (const Adresse& a : m_zellen.belegteIn(Bereich(von, bereich.von.spalte, von, bereich.bis.spalte))) {
            // Cells are read from m_zellen, which stays unchanged until ersetzeZellen at the end,
            // so no source is overwritten mid-sort.
            Zelle z = *m_zellen.finde(a);
            if (z.formel && nach != von)
                z.formel = z.formel->verschoben(nach - von, 0);
            neu.append({{nach, a.spalte}, std::move(z)});
        }
    }
    ersetzeZellen(neu);
}

void Tabelle::kopiere(const Bereich& quelle, Adresse ziel)
{
    if (!quelle.gueltig() || !ziel.gueltig())
        return;
    const int dz = ziel.zeile - quelle.von.zeile;
    const int ds = ziel.spalte - quelle.von.spalte;
    QVector<std::pair<Adresse, Zelle>> neu;
    for (int z = quelle.von.zeile; z <= quelle.bis.zeile; ++z) {
        for (int s = quelle.von.spalte; s <= quelle.bis.spalte; ++s) {
            const Adresse nach{z + dz, s + ds};
            // Targets beyond the valid addresses are dropped, so a copy near the sheet's edge is
            // cut off.
            if (!nach.gueltig())
                continue;
            // An empty source cell arrives as a default Zelle and replaces whatever the target
            // held.
            Zelle zelle = zelleOderLeer({z, s});
            if (zelle.formel) {
                zelle.formel = zelle.formel->verschoben(dz, ds);
                // A file's result belongs to the place it was computed for.
                zelle.gespeichert = zelle.gespeichert && dz == 0 && ds == 0;
            }
            neu.append({nach, std::move(zelle)});
        }
    }
    // Every source is read before anything is written, so overlapping source and target ranges
    // copy as they stood.
    ersetzeZellen(neu);
}

// --- printing

void Tabelle::setzeDruck(const Druckeinstellungen& druck)
{
    m_druck = druck;
}

void Tabelle::uebernimm(const Tabelle& andere)
{
    m_zellen = andere.m_zellen;
    m_aufbau = andere.m_aufbau;
    m_auswahl = andere.m_auswahl;
    m_druck = andere.m_druck;
    // meldeAlleAn rebuilds the dependency graph without computing, so later edits reach the
    // taken-over formulas.
    m_berechnung.meldeAlleAn();
    Q_EMIT aufbauGeaendert();
    // Every stored cell is reported as changed.
    Q_EMIT inhaltGeaendert(m_zellen.alle().keys());
    Q_EMIT auswahlGeaendert();
}
