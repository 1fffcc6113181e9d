#include "domain/Kontoauszugzuordnung.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// Weights of what ties a payment to a unit: the strongest sign of each
// kind counts, and the kinds add up.
constexpr int kundennummerPunkte = 100;
constexpr int einheitPunkte = 80;
constexpr int nameAlsAuftraggeberPunkte = 60;
constexpr int nameImTextPunkte = 50;
constexpr int nachnameAlsAuftraggeberPunkte = 40;
constexpr int nachnameImTextPunkte = 30;
constexpr int bautraegerPunkte = 60;

// A surname alone says something only from this length on ("Bau" does not).
constexpr qsizetype nachnameAlleinAb = 4;

// Lower-case ASCII letters and digits, anything else one blank, a blank at
// either end, so that " meier " finds the word and not "Meierhof".
// Umlauts become "ae" (or, for the second spelling, "a"), ß "ss", other
// accented letters their base letter.
QString normiert(const QString& text, bool umlautMitE = true)
{
    // Written into a buffer of the largest size it can take (every
    // character two, the blanks at either end), then cut: a payment's texts
    // pass here for every entry of a statement.
    QString aus(2 * text.size() + 2, Qt::Uninitialized);
    QChar* const anfang = aus.data();
    QChar* z = anfang;
    *z++ = u' ';
    const auto zwei = [&z](char16_t a, char16_t b) {
        *z++ = a;
        *z++ = b;
    };
    for (const QChar zeichen : text) {
        const char16_t c = zeichen.toLower().unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            *z++ = c;
            continue;
        }
        switch (c) {
        case u'ä':
            umlautMitE ? zwei(u'a', u'e') : void(*z++ = u'a');
            continue;
        case u'ö':
            umlautMitE ? zwei(u'o', u'e') : void(*z++ = u'o');
            continue;
        case u'ü':
            umlautMitE ? zwei(u'u', u'e') : void(*z++ = u'u');
            continue;
        case u'ß':
            zwei(u's', u's');
            continue;
        default:
            break;
        }
        if (zeichen.isLetter()) {
            const QString zerlegt = QString(zeichen).normalized(QString::NormalizationForm_D);
            const char16_t basis = zerlegt.isEmpty() ? 0 : zerlegt.front().toLower().unicode();
            if (basis >= u'a' && basis <= u'z') {
                *z++ = basis;
                continue;
            }
        }
        if (z[-1] != u' ')
            *z++ = u' ';
    }
    if (z[-1] != u' ')
        *z++ = u' ';
    aus.truncate(z - anfang);
    return aus;
}

// Both spellings a bank may use for a name with umlauts; empty for a name
// of fewer than two letters.
QStringList schreibweisen(const QString& name)
{
    QStringList s;
    const QString mitE = normiert(name);
    if (mitE.size() < 4)
        return s;
    s << mitE;
    if (const QString ohneE = normiert(name, false); ohneE != mitE)
        s << ohneE;
    return s;
}

bool enthaelt(const QString& text, const QStringList& woerter)
{
    return std::any_of(woerter.cbegin(), woerter.cend(), [&](const QString& w) { return text.contains(w); });
}

QString ohneFuehrendeNullen(QStringView ziffern)
{
    while (ziffern.size() > 1 && ziffern.front() == u'0')
        ziffern = ziffern.mid(1);
    return ziffern.toString();
}

bool nurZiffern(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The unit numbers a remittance text names: "WE 3", "WE-Nr. 3", "Whg. 3",
// "Wohnung 3", "Einheit Nr. 3", "WE3".
QSet<QString> einheitsnummern(const QString& text)
{
    static const QStringList woerter = {QStringLiteral("we"), QStringLiteral("whg"), QStringLiteral("wohnung"),
                                        QStringLiteral("einheit"), QStringLiteral("wohneinheit")};
    const QList<QStringView> t = QStringView(text).split(u' ', Qt::SkipEmptyParts);
    QSet<QString> nummern;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (woerter.contains(t[i])) {
            qsizetype j = i + 1;
            if (j < t.size() && t[j] == u"nr")
                ++j;
            if (j < t.size() && nurZiffern(t[j]))
                nummern.insert(ohneFuehrendeNullen(t[j]));
        } else if (t[i].startsWith(u"we") && nurZiffern(t[i].mid(2))) {
            nummern.insert(ohneFuehrendeNullen(t[i].mid(2)));
        }
    }
    return nummern;
}

QString einheitsname(const TKontoeinheit& e)
{
    return e.Nr + u" - " + e.Bezeichnung;
}

// " eg rechts " → "eg".
QString ersteWort(const QString& muster)
{
    return muster.mid(1, muster.indexOf(u' ', 1) - 1);
}

struct Kandidat {
    TZiel ziel;
    int punkte = 0;
    QStringList gruende;
    QString name;  // for the list of those that fit alike
};

}  // namespace

TZuordner::TZuordner(const TKontoprojekt& projekt) : projekt_(projekt)
{
    for (const TKontoeinheit& e : projekt.Einheiten) {
        Einheit v;
        v.einheit = &e;
        if (const QString k = normiert(e.Kundennummer); k.size() >= 5)  // three characters and the blanks
            v.kundennummer = k;
        if (const QString b = normiert(e.Bezeichnung); b.size() >= 5)
            v.bezeichnung = b;
        if (nurZiffern(e.Nr))
            v.nummer = ohneFuehrendeNullen(e.Nr);
        v.namen = schreibweisen(e.Name);
        v.vornamen = schreibweisen(e.Vorname);
        const qsizetype i = einheiten_.size();
        for (const QString& muster : QStringList{v.kundennummer, v.bezeichnung} + v.namen)
            if (!muster.isEmpty())
                stichwoerter_[ersteWort(muster)].append(i);
        if (!v.nummer.isEmpty())
            nachNummer_[v.nummer].append(i);
        einheiten_.append(v);
    }
    if (const QString b = normiert(projekt.Bautraeger); b.size() >= 5)
        bautraeger_ = b;
}

// Only the units one of whose words the texts hold are looked at closely,
// so a payment costs no more in a project of a thousand units than in one
// of ten.
TVorschlag TZuordner::Vorschlagen(const QStringList& auftraggeber, const QString& verwendungszweck) const
{
    const QString text = normiert(verwendungszweck);
    QStringList zahler;
    for (const QString& a : auftraggeber)
        zahler << normiert(a);
    QStringList texte = zahler;
    texte << text;
    QSet<qsizetype> naeher;
    for (const QString& t : std::as_const(texte))
        for (const QStringView w : QStringView(t).split(u' ', Qt::SkipEmptyParts))
            for (const qsizetype i : stichwoerter_.value(w.toString()))
                naeher.insert(i);
    // A number inside a unit's name ("Wohnung 2.OG rechts") names no unit
    // by its number.
    QString ohneBezeichnungen = text;
    for (const qsizetype i : std::as_const(naeher))
        if (const QString& b = einheiten_[i].bezeichnung; !b.isEmpty())
            ohneBezeichnungen.replace(b, QStringLiteral(" "));
    const QSet<QString> nummern = einheitsnummern(ohneBezeichnungen);
    for (const QString& n : nummern)
        for (const qsizetype i : nachNummer_.value(n))
            naeher.insert(i);
    QList<qsizetype> reihe(naeher.cbegin(), naeher.cend());
    std::sort(reihe.begin(), reihe.end());

    QList<Kandidat> kandidaten;
    for (const qsizetype i : reihe) {
        const Einheit& v = einheiten_[i];
        const TKontoeinheit& e = *v.einheit;
        Kandidat k{{TZiel::Einheit, e.ID}, 0, {}, einheitsname(e)};
        if (!v.kundennummer.isEmpty() && text.contains(v.kundennummer)) {
            k.punkte += kundennummerPunkte;
            k.gruende << QStringLiteral("Kundennummer %1 im Verwendungszweck").arg(e.Kundennummer.trimmed());
        }
        if (!v.bezeichnung.isEmpty() && text.contains(v.bezeichnung)) {
            k.punkte += einheitPunkte;
            k.gruende << QStringLiteral("Einheit „%1“ im Verwendungszweck").arg(e.Bezeichnung);
        } else if (!v.nummer.isEmpty() && nummern.contains(v.nummer)) {
            k.punkte += einheitPunkte;
            k.gruende << QStringLiteral("Einheit Nr. %1 im Verwendungszweck").arg(e.Nr);
        }
        bool nachnameZahler = false, ganzZahler = false;
        for (const QString& z : zahler)
            if (enthaelt(z, v.namen)) {
                nachnameZahler = true;
                ganzZahler = ganzZahler || enthaelt(z, v.vornamen);
            }
        const bool nachnameText = enthaelt(text, v.namen);
        const bool ganzText = nachnameText && enthaelt(text, v.vornamen);
        const QString ganzerName = QString(e.Vorname.trimmed() + u' ' + e.Name.trimmed()).trimmed();
        const bool nachnameReicht = v.namen.value(0).size() - 2 >= nachnameAlleinAb;
        if (ganzZahler) {
            k.punkte += nameAlsAuftraggeberPunkte;
            k.gruende << QStringLiteral("Name %1 als Auftraggeber").arg(ganzerName);
        } else if (ganzText) {
            k.punkte += nameImTextPunkte;
            k.gruende << QStringLiteral("Name %1 im Verwendungszweck").arg(ganzerName);
        } else if (nachnameZahler && nachnameReicht) {
            k.punkte += nachnameAlsAuftraggeberPunkte;
            k.gruende << QStringLiteral("Name %1 als Auftraggeber").arg(e.Name.trimmed());
        } else if (nachnameText && nachnameReicht) {
            k.punkte += nachnameImTextPunkte;
            k.gruende << QStringLiteral("Name %1 im Verwendungszweck").arg(e.Name.trimmed());
        }
        if (k.punkte > 0)
            kandidaten << k;
    }
    if (!bautraeger_.isEmpty()
        && std::any_of(zahler.cbegin(), zahler.cend(), [&](const QString& z) { return z.contains(bautraeger_); }))
        kandidaten << Kandidat{{TZiel::Bautraeger, projekt_.ID},
                               bautraegerPunkte,
                               {QStringLiteral("Auftraggeber ist der Bauträger %1").arg(projekt_.Bautraeger)},
                               QStringLiteral("Bauträger")};

    if (kandidaten.isEmpty())
        return {};
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const Kandidat& a, const Kandidat& b) { return a.punkte > b.punkte; });
    QStringList gleichauf;
    for (const Kandidat& k : kandidaten)
        if (k.punkte == kandidaten.front().punkte)
            gleichauf << k.name;
    if (gleichauf.size() > 1)
        return {TZiel(), u"mehrdeutig: " + gleichauf.join(u", ")};
    return {kandidaten.front().ziel, kandidaten.front().gruende.join(u", ")};
}
