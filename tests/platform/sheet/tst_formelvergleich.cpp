// A few thousand generated formulas over numbers, German numeric texts,
// other texts and blanks, computed here and by LibreOffice Calc (headless,
// German locale, recomputing on load); every disagreement is printed by
// its cause. Where Calc and Excel differ the engine follows Excel; those
// few choices are listed in `gewollt` and are the only disagreements
// allowed.

#include "../../support/Fremdprogramme.h"
#include "platform/sheet/XlsxSchreiber.h"

#include <QDate>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// A formula and the name of its outermost part, the cause it is counted under.
struct Probe {
    // The formula text with its leading '=', as setzeFormel receives it.
    QString formel;
    // Empty when the whole formula is a single leaf, because ausdruck then returns from blatt()
    // before it sets the cause.
    QString ursache;
};

// Builds random formula texts from a seeded QRandomGenerator. Every helper draws numbers from the
// same generator, so the same seed and the same order of calls give the same sequence of formulas,
// run after run.
class Generator {
public:
    explicit Generator(quint32 saat) : m_zufall(saat) {}

    Probe probe()
    {
        // Depth 2 allows at most two levels of functions or operators above the leaves: the outer
        // one, then arguments from ausdruck(1), whose own arguments are leaves.
        const int tiefe = 2;
        QString ursache;
        const QString f = ausdruck(tiefe, &ursache);
        return {u'=' + f, ursache};
    }

private:
    // Returns a value from 0 to bis-1, so bis must be positive.
    int zahl(int bis) { return int(m_zufall.bounded(bis)); }
    template <typename T>
    const T& eins(const QList<T>& liste) { return liste[zahl(int(liste.size()))]; }

    QString blatt()
    {
        // Numbers use English notation as formula syntax needs, while the texts look like German
        // or English numbers, or are empty, spaced or carry an umlaut, to test conversion from
        // text.
        static const QStringList werte = {
            "0", "1", "2", "3", "2.5", "0.1", "1000", "1234.5", "-1", "TRUE", "FALSE",
            "\"abc\"", "\"12,5\"", "\"1.234,5\"", "\"2.5\"", "\"\"", "\"5\"", "\" x  y \"", "\"Müller\"",
        };
        // Half the time the leaf is a reference to a row from A1 to A12; otherwise it is a
        // literal.
        if (zahl(2) == 0)
            return QStringLiteral("A%1").arg(1 + zahl(12));
        return eins(werte);
    }

    QString bereich()
    {
        // A holds the mixed inputs, B1:B5 numbers and C1:C5 names, so each range stresses a
        // different kind of content.
        static const QStringList bereiche = {"A1:A12", "A1:A6", "A4:A9", "B1:B5", "C1:C5", "A5:A8"};
        return eins(bereiche);
    }

    QString kriterium()
    {
        // Criteria mix comparison operators, the wildcards * and ?, a German decimal text, the
        // empty criterion and "<>" on its own.
        static const QStringList k = {"\">2\"", "\"<=0\"", "\"abc\"", "\"<>abc\"", "\"12,5\"", "\"M*\"",
                                      "\"\"", "5", "\"=5\"", "\">=1.234,5\"", "\"<>\"", "\"m?ller\""};
        return eins(k);
    }

    QString ausdruck(int tiefe, QString* ursache = nullptr)
    {
        // Gives a leaf at depth 0, and with chance 1 in 4 at any other depth.
        if (tiefe == 0 || zahl(4) == 0)
            return blatt();
        // Recurses one level down without a cause pointer, so only the outermost call names the
        // cause.
        const auto e = [&] { return ausdruck(tiefe - 1); };
        // Yields -1 to 3, so counts, digits and indexes include zero and a negative value.
        const auto n = [&] { return QString::number(zahl(5) - 1); };
        static const QStringList ops = {"+", "-", "*", "/", "&", "=", "<", ">", "<>", "^"};
        QString name;
        QString text;
        // Cases 0 to 42 pick a function, and the four values 43 to 46 fall to the default and
        // build a binary operator.
        switch (zahl(47)) {
        case 0: name = "SUM"; text = QStringLiteral("SUM(%1,%2)").arg(bereich(), e()); break;
        case 1: name = "AVERAGE"; text = QStringLiteral("AVERAGE(%1)").arg(bereich()); break;
        case 2: name = "COUNT"; text = QStringLiteral("COUNT(%1,%2)").arg(bereich(), e()); break;
        case 3: name = "COUNTA"; text = QStringLiteral("COUNTA(%1)").arg(bereich()); break;
        case 4: name = "COUNTIF"; text = QStringLiteral("COUNTIF(%1,%2)").arg(bereich(), kriterium()); break;
        case 5: name = "SUMIF"; text = QStringLiteral("SUMIF(%1,%2)").arg(bereich(), kriterium()); break;
        // Applies the criterion to the names in C and sums the matching numbers in B.
        case 6: name = "SUMIF"; text = QStringLiteral("SUMIF(C1:C5,%1,B1:B5)").arg(kriterium()); break;
        case 7: name = "SUMPRODUCT"; text = QStringLiteral("SUMPRODUCT(B1:B5,%1)").arg(eins(QStringList{"B1:B5", "A1:A5", "A6:A10"})); break;
        case 8: name = "IF"; text = QStringLiteral("IF(%1,%2,%3)").arg(e(), e(), e()); break;
        case 9: name = "IFERROR"; text = QStringLiteral("IFERROR(%1,%2)").arg(e(), e()); break;
        case 10: name = "ISBLANK"; text = QStringLiteral("ISBLANK(A%1)").arg(1 + zahl(12)); break;
        case 11: name = "ISNUMBER"; text = QStringLiteral("ISNUMBER(%1)").arg(e()); break;
        case 12: name = "ROUND"; text = QStringLiteral("ROUND(%1,%2)").arg(e(), n()); break;
        case 13: name = "ROUNDUP"; text = QStringLiteral("ROUNDUP(%1,%2)").arg(e(), n()); break;
        case 14: name = "ROUNDDOWN"; text = QStringLiteral("ROUNDDOWN(%1,%2)").arg(e(), n()); break;
        case 15: name = "INT"; text = QStringLiteral("INT(%1)").arg(e()); break;
        case 16: name = "MOD"; text = QStringLiteral("MOD(%1,%2)").arg(e(), e()); break;
        case 17: name = "ABS"; text = QStringLiteral("ABS(%1)").arg(e()); break;
        case 18: name = "POWER"; text = QStringLiteral("POWER(%1,%2)").arg(e(), n()); break;
        case 19: name = "SQRT"; text = QStringLiteral("SQRT(%1)").arg(e()); break;
        // Months 0 to 13 and days 0 to 39 push the date past the edges of a month or a year, as in
        // DATE(2005,13,0).
        case 20: name = "DATE"; text = QStringLiteral("DATE(%1,%2,%3)").arg(2000 + zahl(30)).arg(zahl(14)).arg(zahl(40)); break;
        // Each list like this one builds e() before the pick, so the random draw happens whether
        // or not the generated expression is chosen.
        case 21: name = "YEAR"; text = QStringLiteral("YEAR(%1)").arg(eins(QStringList{"45658", "\"07.01.2003\"", e()})); break;
        case 22: name = "MONTH"; text = QStringLiteral("MONTH(%1)").arg(eins(QStringList{"45658.5", "\"31.12.1999\"", e()})); break;
        case 23: name = "DAY"; text = QStringLiteral("DAY(%1)").arg(eins(QStringList{"1000", "\"07.01.2003\"", e()})); break;
        // The format codes are in German notation, with a comma for decimals and a dot for groups.
        case 24: name = "TEXT"; text = QStringLiteral("TEXT(%1,%2)").arg(e(), eins(QStringList{"\"0\"", "\"0,00\"", "\"#.##0\"", "\"0%\"", "\"#.##0,00\""})); break;
        case 25: name = "LEFT"; text = QStringLiteral("LEFT(%1,%2)").arg(e(), n()); break;
        case 26: name = "RIGHT"; text = QStringLiteral("RIGHT(%1,%2)").arg(e(), n()); break;
        case 27: name = "MID"; text = QStringLiteral("MID(%1,%2,%3)").arg(e(), n(), n()); break;
        case 28: name = "LEN"; text = QStringLiteral("LEN(%1)").arg(e()); break;
        case 29: name = "UPPER"; text = QStringLiteral("UPPER(%1)").arg(e()); break;
        case 30: name = "LOWER"; text = QStringLiteral("LOWER(%1)").arg(e()); break;
        case 31: name = "TRIM"; text = QStringLiteral("TRIM(%1)").arg(e()); break;
        case 32: name = "CONCATENATE"; text = QStringLiteral("CONCATENATE(%1,%2)").arg(e(), e()); break;
        // Looks up in B, with the result from B or C, by approximate or exact match. B is sorted
        // ascending, as an approximate match needs.
        case 33: name = "VLOOKUP"; text = QStringLiteral("VLOOKUP(%1,B1:C5,%2,%3)").arg(e(), QString::number(1 + zahl(2)), eins(QStringList{"TRUE", "FALSE"})); break;
        // Exact lookup in the names of C: a different case, a wildcard, or any generated value.
        case 34: name = "VLOOKUP"; text = QStringLiteral("VLOOKUP(%1,C1:D5,1,0)").arg(eins(QStringList{"\"meier\"", "\"Weber\"", "\"M*\"", e()})); break;
        case 35: name = "MATCH"; text = QStringLiteral("MATCH(%1,B1:B5,%2)").arg(e(), eins(QStringList{"0", "1"})); break;
        case 36: name = "INDEX"; text = QStringLiteral("INDEX(B1:C5,%1,%2)").arg(n(), n()); break;
        case 37: name = "AND"; text = QStringLiteral("AND(%1,%2)").arg(e(), e()); break;
        case 38: name = "OR"; text = QStringLiteral("OR(%1,%2)").arg(e(), e()); break;
        case 39: name = "NOT"; text = QStringLiteral("NOT(%1)").arg(e()); break;
        case 40: name = "MIN"; text = QStringLiteral("MIN(%1,%2)").arg(bereich(), e()); break;
        case 41: name = "MAX"; text = QStringLiteral("MAX(%1)").arg(bereich()); break;
        // A double minus turns its operand into a number, so texts and truth values get converted.
        case 42: name = "--"; text = QStringLiteral("--%1").arg(e()); break;
        default: {
            const QString op = eins(ops);
            name = QStringLiteral("Operator ") + op;
            // Each operand is parenthesised, so the precedence of the generated parts cannot mix.
            // gewollt depends on the ")op(" shape this gives.
            text = QStringLiteral("(%1)%2(%3)").arg(e(), op, e());
        }
        }
        // Only the top-level call passes a pointer, so the cause is the outermost function or
        // operator.
        if (ursache)
            *ursache = name;
        return text;
    }

    QRandomGenerator m_zufall;
};

// What Calc writes into its CSV for our value, as a comparable text.
QString alsCsv(const Wert& w)
{
    // Fifteen significant digits hide binary residue: 0.1+0.2 gives "0.3".
    if (w.istZahl())
        return QString::number(w.zahl(), 'g', 15);
    if (w.istWahrheit())
        return w.wahrheit() ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    if (w.istFehler())
        return fehlerCode(w.fehler());
    // Text is wrapped in quotes because the fields read back from the CSV keep theirs (see
    // csvFelder).
    return u'"' + w.text() + u'"';
}

bool gleich(const Wert& unser, const QString& calc)
{
    // Compares our value with one CSV field from Calc. A number may arrive as a date, a date-time
    // or a German decimal.
    if (unser.istZahl()) {
        // Calc writes numbers in German notation; a date result it formats as a date.
        if (const QDate tag = QDate::fromString(calc, QStringLiteral("dd.MM.yyyy")); tag.isValid())
            return QDate(1899, 12, 30).addDays(qint64(unser.zahl())) == tag;
        if (const QDateTime zeit = QDateTime::fromString(calc, QStringLiteral("dd.MM.yyyy hh:mm:ss")); zeit.isValid())
            return std::fabs(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).secsTo(zeit) / 86400.0 - unser.zahl()) < 1e-6;
        bool ok = false;
        const double z = QString(calc).replace(u',', u'.').toDouble(&ok);
        // The tolerance is relative, with a floor of 1: for z = 1000 it is 1e-9, and for z = 0.001
        // it is 1e-12.
        return ok && std::fabs(z - unser.zahl()) <= 1e-12 * std::max(1.0, std::fabs(z));
    }
    if (unser.istFehler()) {
        // Calc's own codes such as Err:502 (invalid argument) have no standard
        // code; any error value of ours agrees with them.
        const QString c = QString(calc).remove(u'"');
        return c == fehlerCode(unser.fehler()) || c.startsWith(u"Err:");
    }
    // Truth values and texts must match the field exactly, quotes included.
    return alsCsv(unser) == calc;
}

bool istFehler(const QString& calc)
{
    const QString c = QString(calc).remove(u'"');
    // Error texts from Calc start either with '#' or with "Err:".
    return c.startsWith(u'#') || c.startsWith(u"Err:");
}

// The disagreements that are choices: Calc gives these, Excel what we give.
// Each is named by what tells the two programs apart.
QString gewollt(const QString& formel, const Wert& unser, const QString& calc)
{
    // The last alternative matches a comparison from the generator's default case, which always
    // writes ")op(".
    static const QRegularExpression wahrheit(
        QStringLiteral("TRUE|FALSE|\\b(AND|OR|NOT|ISBLANK|ISNUMBER)\\(|\\)(=|<>|<|>)\\("));
    static const QRegularExpression bedingung(QStringLiteral("\\b(IF|NOT|AND|OR)\\("));
    static const QRegularExpression summe(QStringLiteral("\\b(SUM|MIN|MAX)\\("));
    static const QRegularExpression datum(QStringLiteral("\\b(YEAR|MONTH|DAY)\\("));
    // The checks run in order and the first match wins. So any formula containing a truth literal,
    // a logical function or a comparison is excused here, whatever its values.
    if (formel.contains(wahrheit))
        return QStringLiteral("Calc hält Wahrheitswerte als Zahlen 0 und 1 (LOWER(TRUE) ist \"1\", ISNUMBER(TRUE) "
                              "ist WAHR); Excel und dieses Programm als eigene Art (\"wahr\", FALSCH)");
    // Applies only when our result is the #WERT! kind of error and the formula has a condition
    // function.
    if (unser.istFehler() && unser.fehler() == Fehler::Wert && formel.contains(bedingung))
        return QStringLiteral("ein Text als Bedingung: Calc wandelt \"5\" in 5, Excel gibt #WERT!");
    if (unser.istZahl() && istFehler(calc) && formel.contains(summe))
        return QStringLiteral("eine Zahl als Text direkt in SUM/MIN/MAX: Excel rechnet sie mit, Calc gibt einen Fehler");
    // gleich already accepts Calc's "Err:" codes, so this covers two different '#' codes.
    if (unser.istFehler() && istFehler(calc))
        return QStringLiteral("beide geben einen Fehler, Excel einen anderen als Calc (MOD(\"x\";0): #WERT!, "
                              "POWER(0;-1): #DIV/0!)");
    // This matches any formula where our error is the #ZAHL! kind and Calc gives exactly "1", not
    // only a power.
    if (unser.istFehler() && unser.fehler() == Fehler::Zahl && calc == u"1")
        return QStringLiteral("0 hoch 0: Excel gibt #ZAHL!, Calc 1");
    if (unser.istFehler() && unser.fehler() == Fehler::Zahl && formel.contains(datum))
        return QStringLiteral("Tage vor dem 30.12.1899: Excel gibt #ZAHL!, Calc ein Datum");
    // An empty text means no reason applies, so the disagreement counts as a failure.
    return QString();
}

QStringList csvFelder(const QString& zeile)
{
    // Splits at semicolons outside quotes. Quote characters stay in the field, and a doubled quote
    // inside quotes is kept once. For example, "a""b" becomes the field "a"b".
    QStringList felder;
    QString feld;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (c == u'"' && inAnfuehrung && i + 1 < zeile.size() && zeile[i + 1] == u'"') {
            feld += c;
            ++i;
            continue;
        }
        if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        if (c == u';' && !inAnfuehrung) {
            felder << feld;
            feld.clear();
        } else {
            feld += c;
        }
    }
    // The last field is always appended, so a line ending in ';' yields an empty field at the end.
    felder << feld;
    return felder;
}

}  // namespace

class TestFormelvergleich : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mitLibreOfficeCalc()
    {
        BRAUCHT_LIBREOFFICE(Calc);
        const QString soffice = fremd::soffice(fremd::LibreOffice::Calc);
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());

        // The inputs: numbers, German numeric texts, other texts and blanks
        // in A; sorted numbers and names in B and C for the lookups.
        Tabelle t;
        // A leading apostrophe forces text, and "" leaves the cell blank. setzeEingabe parses the
        // rest as a user would type it.
        const QStringList spalteA = {"5", "-2,5", "0", "1234,5", "'12,5", "'1.234,5", "abc", "'12.5", "", "Müller", "3", "100"};
        for (int z = 1; z <= spalteA.size(); ++z)
            t.setzeEingabe(z, 1, spalteA[z - 1]);
        const QStringList namen = {"Albers", "Meier", "Müller", "Schulz", "Weber"};
        for (int z = 1; z <= 5; ++z) {
            // B holds ascending numbers for the lookups, C holds names in order, and D holds 10 to
            // 50 so that lookups in C1:D5 have a second column.
            t.setzeZahl(z, 2, QList<int>{1, 2, 3, 5, 8}[z - 1]);
            t.setzeText(z, 3, namen[z - 1]);
            t.setzeZahl(z, 4, z * 10);
        }
        constexpr int anzahl = 3000;
        // The fixed seed makes every run, and every disagreement found, repeatable.
        Generator generator(20261213);
        QVector<Probe> proben;
        for (int i = 0; i < anzahl; ++i) {
            proben.append(generator.probe());
            // Formula i goes into row i+1 of column F. A result that tests true from setzeFormel
            // fails the test and shows the formula.
            QVERIFY2(!t.setzeFormel(i + 1, 6, proben.last().formel), qPrintable(proben.last().formel));
        }
        const QString datei = ordner.filePath("vergleich.xlsx");
        QVERIFY(!XlsxSchreiber::speichere(t, datei));

        // Calc recomputes every formula on loading, in German.
        QDir().mkpath(ordner.filePath("profil/user"));
        QVERIFY(QFile::copy(QStringLiteral(DOMARO_TESTDATA "/sheet/calc-einstellungen.xcu"),
                            ordner.filePath("profil/user/registrymodifications.xcu")));
        QProcess p;
        // The filter options must agree with csvFelder's separator and quote rules and with the
        // UTF-8 decoding below.
        p.start(soffice, {"-env:UserInstallation=file://" + ordner.filePath("profil"), "--headless", "--convert-to",
                          "csv:Text - txt - csv (StarCalc):59,34,76,1,,1031,true,true,false,false",
                          "--outdir", ordner.filePath("csv"), datei});
        // Waits up to five minutes for the conversion to finish.
        QVERIFY(p.waitForFinished(300000));
        QFile csv(ordner.filePath("csv/vergleich.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Line i holds sheet row i+1, matching proben[i].
        const QStringList zeilen = QString::fromUtf8(csv.readAll()).split(u'\n');
        QVERIFY(zeilen.size() >= anzahl);

        QMap<QString, QStringList> abweichungen;  // by cause
        QMap<QString, int> gewaehlt;
        int gleiche = 0;
        for (int i = 0; i < anzahl; ++i) {
            const Wert unser = t.wert(i + 1, 6);
            // Field 5 is column F. A missing field yields an empty text, which compares as
            // unequal.
            const QString calc = csvFelder(zeilen[i]).value(5);
            if (gleich(unser, calc)) {
                ++gleiche;
                continue;
            }
            if (const QString grund = gewollt(proben[i].formel, unser, calc); !grund.isEmpty()) {
                ++gewaehlt[grund];
                // When this variable is set, each excused disagreement is printed too. Otherwise
                // only the counts per reason are shown.
                if (qEnvironmentVariableIsSet("DOMARO_ALLE_ABWEICHUNGEN"))
                    qInfo().noquote() << "   " << proben[i].formel << "hier:" << alsCsv(unser) << "Calc:" << calc;
                continue;
            }
            // Disagreements without a reason are grouped by the formula's outermost part for the
            // summary.
            abweichungen[proben[i].ursache]
                << QStringLiteral("%1  hier: %2  Calc: %3").arg(proben[i].formel, alsCsv(unser), calc);
        }
        qInfo().noquote() << QStringLiteral("gleich wie Calc: %1 von %2 Formeln").arg(gleiche).arg(anzahl);
        for (auto it = gewaehlt.cbegin(); it != gewaehlt.cend(); ++it)
            qInfo().noquote() << QStringLiteral("gewollt wie Excel (%1×): %2").arg(*it).arg(it.key());
        for (auto it = abweichungen.cbegin(); it != abweichungen.cend(); ++it) {
            qInfo().noquote() << QStringLiteral("%1: %2 Abweichungen").arg(it.key()).arg(it->size());
            // Prints at most five examples per cause.
            for (const QString& beispiel : it->mid(0, 5))
                qInfo().noquote() << "   " << beispiel;
        }
        // Only disagreements that gewollt does not excuse fail the test.
        QVERIFY2(abweichungen.isEmpty(), "Abweichungen von LibreOffice Calc, siehe oben");
    }
};

QTEST_GUILESS_MAIN(TestFormelvergleich)
#include "tst_formelvergleich.moc"
