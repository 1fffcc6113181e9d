// Functions that look into ranges cell by cell: conditions, products,
// lookups.

#include "Funktionen.h"

#include "platform/sheet/Auswerter.h"
#include "platform/sheet/Zahltext.h"

#include <QMap>
#include <QRegularExpression>

namespace {

// The condition of COUNTIF and SUMIF: 5, "5", ">=1.000,5", "<>Müller",
// "M*r", "" (empty cells).
class Kriterium {
public:
    // A non-text condition is used as it stands, and an empty one as 0. A text loses a leading
    // operator, and the rest is read in order as number, truth word or text. Nothing after the
    // operator stays empty and so asks about blank cells: "<>" asks for filled ones.
    explicit Kriterium(const Wert& w)
    {
        if (!w.istText()) {
            m_wert = w.istLeer() ? Wert(0.0) : w;
            return;
        }
        QString t = w.text();
        // The two-character operators are tried before "<", ">" and "=", so "<=5" is not read as
        // "<" followed by the text "=5". The first match wins, and a text with no operator keeps
        // Gleich.
        for (const auto& [zeichen, op] : {std::pair{u"<=", Operator::KleinerGleich}, {u">=", Operator::GroesserGleich},
                                          {u"<>", Operator::Ungleich}, {u"<", Operator::Kleiner},
                                          {u">", Operator::Groesser}, {u"=", Operator::Gleich}}) {
            if (t.startsWith(QStringView(zeichen))) {
                m_op = op;
                t = t.mid(QStringView(zeichen).size());
                break;
            }
        }
        if (t.isEmpty()) {
            m_wert = Wert();
        } else if (const auto z = leseTextzahl(t)) {
            m_wert = *z;
        } else if (t.compare(u"WAHR", Qt::CaseInsensitive) == 0 || t.compare(u"TRUE", Qt::CaseInsensitive) == 0) {
            m_wert = true;
        } else if (t.compare(u"FALSCH", Qt::CaseInsensitive) == 0 || t.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
            m_wert = false;
        } else {
            m_wert = t;
            // Wildcards apply only under = and <>; under ">M*" the star is compared as an ordinary
            // character.
            if (m_op == Operator::Gleich || m_op == Operator::Ungleich)
                m_muster = platzhalter(t);
        }
    }

    bool passt(const Wert& zelle) const
    {
        if (m_wert.istLeer()) {
            // "=" asks for empty cells, "<>" for filled ones.
            const bool leer = zelle.istLeer();
            return m_op == Operator::Ungleich ? !leer : (m_op == Operator::Gleich && leer);
        }
        // A text that reads as the number asked for is that number, as in
        // both Excel and Calc: "12,5" counts under the condition 12,5.
        if (m_wert.istZahl() && zelle.istText() && (m_op == Operator::Gleich || m_op == Operator::Ungleich))
            if (const auto z = leseTextzahl(zelle.text()))
                return (*z == m_wert.zahl()) == (m_op == Operator::Gleich);
        // Cells of another kind than the condition, and error cells, only ever satisfy <>: ">5"
        // never counts a text cell, while "<>5" does.
        const bool gleicheArt = zelle.istZahl() == m_wert.istZahl() && zelle.istText() == m_wert.istText()
            && zelle.istWahrheit() == m_wert.istWahrheit();
        if (!gleicheArt || zelle.istFehler())
            return m_op == Operator::Ungleich;
        // The pattern must cover the whole cell text and ignores case, so "M*r" matches "mayer"
        // but not "Mayers".
        if (m_muster) {
            const bool gleich = m_muster->match(zelle.text()).hasMatch();
            return m_op == Operator::Gleich ? gleich : !gleich;
        }
        // Every other comparison uses the sign of vergleiche, which orders the cell against the
        // condition value.
        const int v = vergleiche(zelle, m_wert);
        switch (m_op) {
        case Operator::Gleich: return v == 0;
        case Operator::Ungleich: return v != 0;
        case Operator::Kleiner: return v < 0;
        case Operator::Groesser: return v > 0;
        case Operator::KleinerGleich: return v <= 0;
        default: return v >= 0;
        }
    }

    // Tells whether a blank cell meets the condition. COUNTIF uses it for the cells that the walk
    // over the range does not hand over.
    bool passtLeer() const { return passt(Wert()); }

private:
    // "*" any text, "?" one character, "~" takes the next one as it is.
    static std::optional<QRegularExpression> platzhalter(const QString& t)
    {
        // Every character other than the three wildcards is escaped. A "~" at the very end has no
        // next character and stays a literal tilde.
        QString muster;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == u'~' && i + 1 < t.size())
                muster += QRegularExpression::escape(t.mid(++i, 1));
            else if (c == u'*')
                muster += QStringLiteral(".*");
            else if (c == u'?')
                muster += u'.';
            else
                muster += QRegularExpression::escape(t.mid(i, 1));
        }
        // anchoredPattern makes a match cover the whole text, and DotMatchesEverythingOption lets
        // "*" and "?" match line breaks too.
        return QRegularExpression(QRegularExpression::anchoredPattern(muster),
                                  QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::DotMatchesEverythingOption);
    }

    Operator m_op = Operator::Gleich;
    Wert m_wert;
    // Set only for text conditions under = or <>. When it is present, passt matches by pattern
    // instead of by vergleiche.
    std::optional<QRegularExpression> m_muster;
};

// Lookups compare numbers with numbers and texts with texts only.
bool gleicheArt(const Wert& a, const Wert& b)
{
    return a.istZahl() == b.istZahl() && a.istText() == b.istText() && a.istWahrheit() == b.istWahrheit();
}

}  // namespace

Wert Funktionen::zaehlenWenn(const QVector<Argument>& argumente) const
{
    const Argument& bereich = argumente.value(0);
    const Wert bedingung = einzelwert(argumente.value(1));
    // The first argument must be a reference; a value written into the call gives #VALUE!, and an
    // error in the condition is returned as it is.
    if (!bereich.bezug)
        return Fehler::Wert;
    if (bedingung.istFehler())
        return bedingung;
    const Kriterium k(bedingung);
    qint64 treffer = 0;
    // belegt counts the cells the walk visits, so the rest of the range can be added in one step
    // when blank cells meet the condition.
    qint64 belegt = 0;
    m_quelle.fuerJedenWert(*bereich.bezug, [&](Adresse, const Wert& w) {
        ++belegt;
        treffer += k.passt(w) ? 1 : 0;
    });
    // Example: COUNTIF(A1:A10;"") with three visited non-empty cells gets 0 from the walk, plus 10
    // − 3 = 7 for the rest.
    if (k.passtLeer())
        treffer += bereich.bezug->zellen() - belegt;
    return double(treffer);
}

Wert Funktionen::summeWenn(const QVector<Argument>& argumente) const
{
    const Argument& bereich = argumente.value(0);
    const Wert bedingung = einzelwert(argumente.value(1));
    if (!bereich.bezug || (argumente.size() > 2 && !argumente[2].bezug))
        return Fehler::Wert;
    if (bedingung.istFehler())
        return bedingung;
    const Kriterium k(bedingung);
    // The sum range takes the shape of the condition range from its first cell.
    const Bereich& pruef = *bereich.bezug;
    // Example: SUMIF(A1:A3;">0";C5) has its corner at C5, with dz 4 and ds 2, so the sum range is
    // C5:C7 whatever size the third argument has.
    const Adresse ecke = argumente.size() > 2 ? argumente[2].bezug->von : pruef.von;
    const int dz = ecke.zeile - pruef.von.zeile;
    const int ds = ecke.spalte - pruef.von.spalte;
    const Bereich summand(ecke, Adresse{pruef.bis.zeile + dz, pruef.bis.spalte + ds});
    // A shifted range that fails gueltig gives #REF!.
    if (!summand.gueltig())
        return Fehler::Bezug;
    double summe = 0;
    std::optional<Fehler> fehler;
    // Each visited summand cell looks back by (dz, ds) to its condition cell. Only matching rows
    // count; the first error among them wins over the sum, and texts are ignored.
    m_quelle.fuerJedenWert(summand, [&](Adresse a, const Wert& w) {
        if (!k.passt(m_quelle.wert({a.zeile - dz, a.spalte - ds})))
            return;
        if (w.istFehler() && !fehler)
            fehler = w.fehler();
        else if (w.istZahl())
            summe += w.zahl();
    });
    if (fehler)
        return *fehler;
    return pruefeZahl(summe);
}

Wert Funktionen::summenprodukt(const QVector<Argument>& argumente) const
{
    // Every argument is a range of the same shape; a value written into
    // the call is a range of one cell. What is no number counts as 0.
    QVector<Bereich> bereiche;
    // A value written into the call returns at once. Alone, it is the result if it is a number;
    // next to other arguments it gives #VALUE!. An error is passed on before that check.
    for (const Argument& a : argumente) {
        if (!a.bezug) {
            if (a.wert.istFehler())
                return a.wert;
            if (argumente.size() > 1 || !a.wert.istZahl())
                return Fehler::Wert;
            return a.wert;
        }
        // Each range must have the row and column counts of the first one.
        if (!bereiche.isEmpty() && (a.bezug->zeilen() != bereiche[0].zeilen() || a.bezug->spalten() != bereiche[0].spalten()))
            return Fehler::Wert;
        bereiche.append(*a.bezug);
    }
    std::optional<Fehler> fehler;
    // All ranges are scanned for errors first, so an error anywhere is returned even where its
    // product would have been 0.
    for (const Bereich& b : bereiche)
        m_quelle.fuerJedenWert(b, [&](Adresse, const Wert& w) {
            if (w.istFehler() && !fehler)
                fehler = w.fehler();
        });
    if (fehler)
        return *fehler;
    double summe = 0;
    const Bereich& erster = bereiche[0];
    // The cells of the first range drive the walk, and the partner cell sits at the same offset in
    // every other range. Example: A1:A2 with B1:B2 gives A1*B1 + A2*B2. The inner loop stops once
    // the product is 0.
    m_quelle.fuerJedenWert(erster, [&](Adresse a, const Wert& w) {
        if (!w.istZahl())
            return;
        double produkt = w.zahl();
        for (qsizetype i = 1; i < bereiche.size() && produkt != 0; ++i) {
            const Wert x = m_quelle.wert({bereiche[i].von.zeile + a.zeile - erster.von.zeile,
                                          bereiche[i].von.spalte + a.spalte - erster.von.spalte});
            produkt *= x.istZahl() ? x.zahl() : 0.0;
        }
        summe += produkt;
    });
    return pruefeZahl(summe);
}

std::optional<int> Funktionen::suche(const Bereich& b, const Wert& gesucht, int art) const
{
    // Only a single row with more than one column is searched along its columns. Everything else,
    // a single cell included, is searched down the rows, so the positions are row offsets.
    const bool spaltenweise = b.zeilen() == 1 && b.spalten() > 1;
    QMap<int, Wert> werte;  // in order of place
    // QMap keeps the offsets sorted, so the loops below see the cells in sheet order whatever
    // order the walk hands them over in.
    m_quelle.fuerJedenWert(b, [&](Adresse a, const Wert& w) {
        werte.insert(spaltenweise ? a.spalte - b.von.spalte : a.zeile - b.von.zeile, w);
    });
    if (art == 0) {
        // A text is sought through a Kriterium with "=", so an exact text match ignores case and
        // honours * ? ~ as COUNTIF does. Other kinds compare with vergleiche.
        const std::optional<Kriterium> muster
            = gesucht.istText() ? std::optional<Kriterium>(Kriterium(Wert(u'=' + gesucht.text()))) : std::nullopt;
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            if (gleicheArt(*it, gesucht) && (muster ? muster->passt(*it) : vergleiche(*it, gesucht) == 0))
                return it.key();
        return std::nullopt;
    }
    // The list is taken as sorted: the search stops where it passes the value.
    std::optional<int> treffer;
    // Ascending example, list 1,3,5 seeking 4: 1 and 3 give v < 0 and become treffer, while 5
    // gives v > 0 and stops, so offset 1. Descending, 5,3,1 seeking 4: art −1 flips the sign, 5
    // gives −1 and is kept, 3 gives +1 and stops, so offset 0. Values of another kind are skipped.
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        if (!gleicheArt(*it, gesucht))
            continue;
        const int v = vergleiche(*it, gesucht) * art;
        if (v > 0)
            break;
        treffer = it.key();
        // An ascending search runs on through equal values and returns the last one; a descending
        // search stops at the first equal one.
        if (v == 0 && art < 0)
            break;
    }
    return treffer;
}

Wert Funktionen::sverweis(const QVector<Argument>& argumente) const
{
    const Wert gesucht = einzelwert(argumente.value(0));
    if (gesucht.istFehler())
        return gesucht;
    const Argument& tabelle = argumente.value(1);
    if (!tabelle.bezug)
        return Fehler::Wert;
    double spalte = 0;
    if (auto f = zahlVon(argumente.value(2), spalte))
        return *f;
    bool ungefaehr = true;
    if (argumente.size() > 3) {
        const Wert w = einzelwert(argumente[3]);
        if (w.istFehler())
            return w;
        // A fourth argument that is no number leaves the approximate search on. Only a value that
        // converts to 0, such as FALSE, asks for an exact match.
        ungefaehr = alsZahl(w).value_or(1.0) != 0.0;
    }
    // The column number is truncated and counted from 1: below 1 gives #VALUE!, past the table's
    // width #REF!.
    spalte = std::trunc(spalte);
    if (spalte < 1)
        return Fehler::Wert;
    if (spalte > tabelle.bezug->spalten())
        return Fehler::Bezug;
    // Only the first column is searched, and the row found there is read in the requested column.
    // Example: VLOOKUP(x;B2:D9;3) finds x in B2:B9 and returns the D cell of that row.
    const Bereich ersteSpalte(tabelle.bezug->von, Adresse{tabelle.bezug->bis.zeile, tabelle.bezug->von.spalte});
    const auto zeile = suche(ersteSpalte, gesucht, ungefaehr ? 1 : 0);
    if (!zeile)
        return Fehler::NV;
    return m_quelle.wert({tabelle.bezug->von.zeile + *zeile, tabelle.bezug->von.spalte + int(spalte) - 1});
}

Wert Funktionen::vergleich(const QVector<Argument>& argumente) const
{
    const Wert gesucht = einzelwert(argumente.value(0));
    if (gesucht.istFehler())
        return gesucht;
    const Argument& liste = argumente.value(1);
    // MATCH needs a single row or column; a value instead of a reference, or a two-dimensional
    // range, gives #N/A.
    if (!liste.bezug || (liste.bezug->zeilen() > 1 && liste.bezug->spalten() > 1))
        return Fehler::NV;
    double art = 1;
    if (argumente.size() > 2)
        if (auto f = zahlVon(argumente[2], art))
            return *f;
    // Only the sign of the third argument counts, and it defaults to 1. The 0-based offset becomes
    // a 1-based position.
    const auto stelle = suche(*liste.bezug, gesucht, art > 0 ? 1 : art < 0 ? -1 : 0);
    if (!stelle)
        return Fehler::NV;
    return *stelle + 1;
}

std::variant<Bereich, Wert> Funktionen::indexBereich(const QVector<Argument>& argumente) const
{
    const Argument& feld = argumente.value(0);
    if (!feld.bezug)
        return Wert(Fehler::Wert);
    double zeile = 0;
    double spalte = 0;
    if (auto f = zahlVon(argumente.value(1), zeile))
        return *f;
    if (argumente.size() > 2)
        if (auto f = zahlVon(argumente[2], spalte))
            return *f;
    const Bereich& b = *feld.bezug;
    // Both numbers are truncated before the one-number forms are resolved.
    zeile = std::trunc(zeile);
    spalte = std::trunc(spalte);
    // In a single row the one number given counts along the row.
    if (argumente.size() == 2 && b.zeilen() == 1) {
        spalte = zeile;
        zeile = 1;
    }
    // In a single column the one number is the row. Example: INDEX(B1:F1;3) is D1, and
    // INDEX(A1:A5;2) is A2. With one number on a two-dimensional range the column stays 0, and the
    // whole row comes back.
    if (argumente.size() == 2 && b.spalten() == 1)
        spalte = 1;
    // Negative positions give #VALUE!, positions past the range #REF!.
    if (zeile < 0 || spalte < 0)
        return Wert(Fehler::Wert);
    if (zeile > b.zeilen() || spalte > b.spalten())
        return Wert(Fehler::Bezug);
    // 0 takes the whole row or column.
    const int z = int(zeile);
    const int s = int(spalte);
    // Example: INDEX(B1:C5;0;2) keeps rows 1 to 5 and column C, that is C1:C5.
    return Bereich(z == 0 ? b.von.zeile : b.von.zeile + z - 1, s == 0 ? b.von.spalte : b.von.spalte + s - 1,
                   z == 0 ? b.bis.zeile : b.von.zeile + z - 1, s == 0 ? b.bis.spalte : b.von.spalte + s - 1);
}

Wert Funktionen::index(const QVector<Argument>& argumente) const
{
    // An error value from indexBereich is returned unchanged; a range is handed to einzelwert as a
    // reference argument.
    const auto bereich = indexBereich(argumente);
    if (const Wert* fehler = std::get_if<Wert>(&bereich))
        return *fehler;
    return einzelwert({std::get<Bereich>(bereich), Wert()});
}
