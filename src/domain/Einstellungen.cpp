/*
 * Keeps the bank's settings in memory. The constructor reads the settings row, then the letterhead
 * lines, then the three colours, and Beenden writes them back. Bank-wide values travel through
 * EinstellungenEinlesen and EinstellungenAktualisieren. Letterhead and colours live in the
 * per-user QSettings store, where a missing group is first filled with defaults. One instance sits
 * in a file-wide pointer that SetzeEinstellungen replaces and Einstellungen hands out;
 * PasswortAendern stores what PasswortVerschluesseln makes of a new password.
 */
#include "domain/Einstellungen.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Benutzerablage.h"
#include "domain/Datenfehler.h"
#include "platform/core/Programmdateien.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QDir>
#include <cstddef>
#include <stdexcept>

namespace {

// Replacing the pointer destroys the previous instance.
std::unique_ptr<TEinstellungen> aktuelle;

const QString briefkopfGruppe = QStringLiteral("Briefkopf");
const QString farbenGruppe = QStringLiteral("Farben");

// Each reader leaves `wert` at its default when the column is NULL or missing.
void lies(const Zeile& z, QAnyStringView spalte, QString& wert)
{
    if (!z.istNull(spalte))
        wert = z.text(spalte);
}

void lies(const Zeile& z, QAnyStringView spalte, double& wert)
{
    if (!z.istNull(spalte))
        wert = z.zahl(spalte);
}

void lies(const Zeile& z, QAnyStringView spalte, int& wert)
{
    if (!z.istNull(spalte))
        wert = int(z.ganz(spalte));
}

// 'j' is true; any other stored value is false.
void lies(const Zeile& z, QAnyStringView spalte, bool& wert)
{
    wert = z.flag(spalte, wert);
}

// A radio group keeps exactly one choice: the first one set, else the first.
template <std::size_t N>
void eineWahl(bool (&gruppe)[N])
{
    // Example: {false, true, true} keeps index 1 and becomes {false, true, false}. {false, false,
    // false} falls back to index 0 and becomes {true, false, false}.
    std::size_t gewaehlt = 0;
    while (gewaehlt < N && !gruppe[gewaehlt])
        ++gewaehlt;
    if (gewaehlt == N)
        gewaehlt = 0;
    for (std::size_t i = 0; i < N; ++i)
        gruppe[i] = i == gewaehlt;
}

// Bank code and guarantee account are whole-number columns: an empty entry
// is stored as NULL, which reads back as empty.
QVariant nummer(const QString& text)
{
    // Surrounding blanks are removed first, so an entry of only spaces is also stored as NULL.
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QString zahlText(double wert)
{
    // The value goes to the row as text. Format 'g' with 15 significant digits writes 12.5 as
    // "12.5", without trailing zeros.
    return QString::number(wert, 'g', 15);
}

QStringList briefkopfMuster()
{
    // Seven entries, one per BriefkopfZeilen. They are written only when the per-user store has no
    // letterhead group yet.
    return {QStringLiteral("zuständig:"), QStringLiteral("Herr Mustermann"),
            QStringLiteral("Tel.: 0561 7089-0"), QStringLiteral("Fax.: 0561 7089-199"), QString(),
            QStringLiteral("E-Mail: mustermann@beispielbank.de"), QString()};
}

QString zeilenSchluessel(int i)
{
    // Line keys count from 0, so i = 0 gives "Briefkopf/Zeile0".
    return briefkopfGruppe + u"/Zeile" + QString::number(i);
}

QString farbSchluessel(int i)
{
    // Colour keys count from 1, so i = 0 gives "Farben/Farbe1".
    return farbenGruppe + u"/Farbe" + QString::number(i + 1);
}

}  // namespace

TEinstellungen::TEinstellungen()
{
    // A failure in Einlesen is reported and the constructor continues, so letterhead and colours
    // load even without the row.
    Einlesen();
    briefkopf_ = BriefkopfLesen(BriefkopfZeilen);
    FarbenLesen();
}

void TEinstellungen::Einlesen()
{
    Ergebnis e;
    try {
        // A failed statement leaves gelesen_ false, so Beenden never overwrites the stored row
        // with defaults.
        e = Daten().oeffne(u"EinstellungenEinlesen");
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        return;
    }
    // An empty table also leaves gelesen_ false, but without a message.
    if (e.leer())
        return;
    gelesen_ = true;
    // Only the first row is used.
    const Zeile z = e.erste();
    lies(z, u"Name1", name1_);
    lies(z, u"Name2", name2_);
    lies(z, u"Sitz", sitz_);
    lies(z, u"Bankleitzahl", bankleitzahl_);
    lies(z, u"Bankavalkontonummer", bankavalkontonummer_);
    lies(z, u"GZR", gzr_);
    lies(z, u"VorgabewertNeuesLimit1", neuesLimit_[0]);
    lies(z, u"VorgabewertNeuesLimit2", neuesLimit_[1]);
    lies(z, u"VorgabewertNeuesLimit3", neuesLimit_[2]);
    lies(z, u"VorgabewertMaxLimit1", maxLimit_[0]);
    lies(z, u"VorgabewertMaxLimit2", maxLimit_[1]);
    // The third max-limit column feeds the check box, not the radio group maxLimit_.
    lies(z, u"VorgabewertMaxLimit3", maxLimitAufKnopfdruck_);
    lies(z, u"WarnGlaser", warnGlaser_);
    lies(z, u"BewertungVerkaufterWE", bewertungVerkaufterWE_);
    lies(z, u"BewertungNichtVerkaufterWE", bewertungNichtVerkaufterWE_);
    lies(z, u"BewertungGrundschuld", bewertungGrundschuld_);
    lies(z, u"VorgabeBeleihungswert1", beleihungswert_[0]);
    lies(z, u"VorgabeBeleihungswert2", beleihungswert_[1]);
    lies(z, u"VorgabeAnrechnung1", anrechnung_[0]);
    lies(z, u"VorgabeAnrechnung2", anrechnung_[1]);
    lies(z, u"VorgabeAusdruck1", ausdruck_[0]);
    lies(z, u"VorgabeAusdruck2", ausdruck_[1]);
    lies(z, u"Buchungsbeleg1", buchungsbeleg_[0]);
    lies(z, u"Buchungsbeleg2", buchungsbeleg_[1]);
    lies(z, u"Grundbuchnummerierung1", grundbuchnummerierung_[0]);
    lies(z, u"Grundbuchnummerierung2", grundbuchnummerierung_[1]);
    lies(z, u"Ausfertigungen", ausfertigungen_);
    lies(z, u"KaufpreisPfandentlassung", kaufpreisPfandentlassung_);
    lies(z, u"Pfad", pfad_);
}

void TEinstellungen::FarbenLesen()
{
    const auto ablage = Benutzerablage();
    // When the group is missing, the defaults in memory are written first, and the loop then reads
    // them back. A stored value that does not parse as an int keeps the member's current value.
    if (!ablage->childGroups().contains(farbenGruppe))
        FarbenSchreiben();
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int farbe = ablage->value(farbSchluessel(i)).toInt(&ok);
        if (ok)
            farben_[i] = farbe;
    }
}

void TEinstellungen::FarbenSchreiben() const
{
    const auto ablage = Benutzerablage();
    for (int i = 0; i < 3; ++i)
        ablage->setValue(farbSchluessel(i), farben_[i]);
}

QString TEinstellungen::GetVorlagenordner() const
{
    // Example: "/srv/vorlagen/../briefe" gives "/srv/briefe". A relative " Vorlagen\Briefe "
    // becomes "Vorlagen/Briefe" and is resolved by Programmdatei.
    QString pfad = pfad_.trimmed();
    if (pfad.isEmpty())
        return {};
    pfad.replace(u'\\', u'/');
    return QDir::isAbsolutePath(pfad) ? QDir::cleanPath(pfad) : Programmdatei(pfad);
}

QString TEinstellungen::GetArbeitsordner() const
{
    const TAnwender* anwender = AktuellerAnwender();
    // Before the login there is no user, so the getter returns empty and the setter drops its
    // value.
    return anwender ? anwender->GetArbeitsverzeichnis() : QString();
}

void TEinstellungen::SetArbeitsordner(const QString& ordner)
{
    if (TAnwender* anwender = AktuellerAnwender())
        anwender->SetArbeitsverzeichnis(ordner);
}

void TEinstellungen::Speichern()
{
    // The groups are normalised in memory as well as in the row. The check box
    // maxLimitAufKnopfdruck_ is not part of any group and stays as set.
    eineWahl(neuesLimit_);
    eineWahl(maxLimit_);
    eineWahl(beleihungswert_);
    eineWahl(anrechnung_);
    eineWahl(ausdruck_);
    eineWahl(buchungsbeleg_);
    eineWahl(grundbuchnummerierung_);
    // Name1 is not among the parameters, so the stored value is left as it is. An empty bank code
    // or guarantee account goes as NULL through nummer.
    Daten().fuehreAus(u"EinstellungenAktualisieren",
                      {{u"Pfad", pfad_},
                       {u"Name2", name2_},
                       {u"Sitz", sitz_},
                       {u"Bankleitzahl", nummer(bankleitzahl_)},
                       {u"Bankavalkontonummer", nummer(bankavalkontonummer_)},
                       {u"GZR", gzr_},
                       {u"VorgabewertNeuesLimit1", Flag(neuesLimit_[0])},
                       {u"VorgabewertNeuesLimit2", Flag(neuesLimit_[1])},
                       {u"VorgabewertNeuesLimit3", Flag(neuesLimit_[2])},
                       {u"VorgabewertMaxLimit1", Flag(maxLimit_[0])},
                       {u"VorgabewertMaxLimit2", Flag(maxLimit_[1])},
                       {u"VorgabewertMaxLimit3", Flag(maxLimitAufKnopfdruck_)},
                       {u"WarnGlaser", Flag(warnGlaser_)},
                       {u"BewertungVerkaufterWE", zahlText(bewertungVerkaufterWE_)},
                       {u"BewertungNichtVerkaufterWE", zahlText(bewertungNichtVerkaufterWE_)},
                       {u"BewertungGrundschuld", zahlText(bewertungGrundschuld_)},
                       {u"VorgabeBeleihungswert1", Flag(beleihungswert_[0])},
                       {u"VorgabeBeleihungswert2", Flag(beleihungswert_[1])},
                       {u"VorgabeAnrechnung1", Flag(anrechnung_[0])},
                       {u"VorgabeAnrechnung2", Flag(anrechnung_[1])},
                       {u"VorgabeAusdruck1", Flag(ausdruck_[0])},
                       {u"VorgabeAusdruck2", Flag(ausdruck_[1])},
                       {u"Buchungsbeleg1", Flag(buchungsbeleg_[0])},
                       {u"Buchungsbeleg2", Flag(buchungsbeleg_[1])},
                       {u"Grundbuchnummerierung1", Flag(grundbuchnummerierung_[0])},
                       {u"Grundbuchnummerierung2", Flag(grundbuchnummerierung_[1])},
                       {u"Ausfertigungen", QString::number(ausfertigungen_)},
                       {u"Kaufpreis", Flag(kaufpreisPfandentlassung_)}});
}

void TEinstellungen::Beenden()
{
    try {
        // Defaults that stand in for an unreadable row must not overwrite
        // it, and a user who may only read changes no setting.
        if (gelesen_ && !NurLesen())
            Speichern();
    } catch (...) {
        // The colours are written on both paths, and the save failure is then passed on unchanged.
        FarbenSchreiben();
        throw;
    }
    FarbenSchreiben();
}

TEinstellungen& Einstellungen()
{
    // Calling this before SetzeEinstellungen, or after it was given null, throws.
    if (!aktuelle)
        throw std::logic_error("keine Einstellungen gesetzt");
    return *aktuelle;
}

void SetzeEinstellungen(std::unique_ptr<TEinstellungen> einstellungen)
{
    aktuelle = std::move(einstellungen);
}

QStringList TEinstellungen::GetBriefkopf() const
{
    QStringList zeilen = briefkopf_;
    // Only blank lines at the end are dropped. With the sample lines, the empty seventh line goes
    // and the empty fifth stays, which leaves six lines.
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

QStringList BriefkopfLesen(int anzahl)
{
    const auto ablage = Benutzerablage();
    // Sample lines are written first, so a first start reads them back. An `anzahl` larger than
    // the stored count yields empty strings.
    if (!ablage->childGroups().contains(briefkopfGruppe))
        BriefkopfSchreiben(briefkopfMuster());
    QStringList zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen.append(ablage->value(zeilenSchluessel(i)).toString());
    return zeilen;
}

void BriefkopfSchreiben(const QStringList& zeilen)
{
    const auto ablage = Benutzerablage();
    // The whole group is removed first, so older lines beyond the new count do not survive.
    // Writing five lines after seven removes Zeile5 and Zeile6.
    ablage->remove(briefkopfGruppe);
    for (int i = 0; i < zeilen.size(); ++i)
        ablage->setValue(zeilenSchluessel(i), zeilen[i]);
}

bool PasswortAendern(const QString& anwender, const QString& neuesPasswort)
{
    try {
        // The result is true only when exactly one row was affected. A std::runtime_error from
        // hashing or from the statement gives false; other exceptions pass on.
        return Daten().fuehreAus(u"PasswortAendern", {{u"Passwort", PasswortVerschluesseln(neuesPasswort)},
                                                      {u"Anwender", anwender}})
            == 1;
    } catch (const std::runtime_error&) {
        return false;
    }
}
