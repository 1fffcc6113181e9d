/*
 * Builds the standard forms from RTF templates. The files a form needs are read into `vorlagen_`,
 * the first becomes the start of `dokument_`, placeholders are replaced, and further templates are
 * appended; GetText then hands out the result. Templates are read once for each list of file names
 * and kept until a different list is asked for. VorlagenLesen, called before the dialog writes
 * anything, and the form's later vorlagenLesen therefore share one read. It also fills a content
 * object's general fields from a unit's purchaser, contract and land register entry, and takes its
 * unit and parking lists from a project copy loaded in the constructor.
 */
#include "documents/TStandardFormular.h"

#include "datastore/TDaten.h"
#include "documents/Formularhilfen.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Erwerber.h"
#include "domain/Garage.h"
#include "domain/Grundbucheintrag.h"
#include "domain/Kaufvertrag.h"
#include "domain/Parzo.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Meldung.h"

#include <QDir>
#include <QTextTable>

using namespace Formularklassen;

namespace {
// Calls form `form` only when `inhalt` really is of the content class that form takes. Any other
// class gives false without building anything.
template <typename Inhalt>
bool mitInhalt(const TFormularInhalt& inhalt, TStandardFormular* engine,
               bool (TStandardFormular::*form)(const Inhalt&))
{
    const auto* passend = dynamic_cast<const Inhalt*>(&inhalt);
    return passend && (engine->*form)(*passend);
}

// Copies the fields of a land register entry into the form's land register record, in the record's
// field order.
TGrundbuch alsGrundbuch(const TGrundbucheintrag& e)
{
    return {e.von, e.Band, e.Blatt, e.Gemarkung, e.Flur, e.Flurstueck, e.Pfandfreigabe};
}
}  // namespace

// Only ID, ErbBau and GZR of the current project are copied into the engine's own project before
// its lists are loaded. The lists then stay as they were at construction.
TStandardFormular::TStandardFormular()
    : projekt_(std::make_unique<TBauvorhaben>())
    , nummerierung_(Einstellungen().GetGrundbuchnummerierung1() ? QStringLiteral(" Blatt ")
                                                                : QStringLiteral(" Heft "))
{
    const TBauvorhaben& aktuell = Parzo().GetBauvorhaben();
    projekt_->ID = aktuell.ID;
    projekt_->ErbBau = aktuell.ErbBau;
    projekt_->GZR = aktuell.GZR;
    projekt_->WohneinheitenLaden();
    projekt_->StellplaetzeLaden();
}

TStandardFormular::~TStandardFormular() = default;

const TEinheitenListe& TStandardFormular::GetBauobjektListe() const
{
    return projekt_->Wohneinheiten();
}

const TStellplatzObjektListe& TStandardFormular::GetSPListe() const
{
    return projekt_->Stellplaetze();
}

bool TStandardFormular::PlatzhalterErsetzen(int formulartyp, TFormularInhalt& inhalt)
{
    // Emptied before the dispatch, so an unknown form number or a mismatched content leaves an
    // empty document.
    dokument_.leeren();
    // Each form takes its own content class; any other builds nothing.
    switch (formulartyp) {
    case 1: return mitInhalt(inhalt, this, &TStandardFormular::FreiWeEditieren);
    case 2: return mitInhalt(inhalt, this, &TStandardFormular::FreiBVEditieren);
    case 3: return mitInhalt(inhalt, this, &TStandardFormular::VorrangEditieren);
    case 4: return mitInhalt(inhalt, this, &TStandardFormular::PfandentlassungEditieren);
    case 5: return mitInhalt(inhalt, this, &TStandardFormular::LoeBewEditieren);
    case 6: return mitInhalt(inhalt, this, &TStandardFormular::SicherungEditieren);
    case 7: return mitInhalt(inhalt, this, &TStandardFormular::AbtrEditieren);
    case 8: return mitInhalt(inhalt, this, &TStandardFormular::BuergschaftEditieren);
    case 9: return mitInhalt(inhalt, this, &TStandardFormular::SchreibenNotarEditieren);
    case 10: return mitInhalt(inhalt, this, &TStandardFormular::SchreibenErwerberEditieren);
    default: return false;
    }
}

bool TStandardFormular::AllgemeineDatenEinfuegen(const QString& bauobjektID, TFormularInhalt& inhalt)
{
    SchalterAus nurLesen;
    try {
        // A non-numeric `bauobjektID` converts to 0.
        const std::unique_ptr<TWohneinheit> einheit = TWohneinheit::Laden(bauobjektID.toInt());
        if (!einheit) {
            meldeAchtung(QStringLiteral("Der gewählte Datensatz konnte nicht geladen werden."));
            return false;
        }
        const TErwerber& erwerber = einheit->Erwerber();
        const TKaufvertrag& vertrag = einheit->Kaufvertrag();
        const TGrundbucheintrag& eintrag = einheit->Grundbucheintrag();

        // Developer and project fields come from the current global project, not from `projekt_`.
        // `Einheiten` and `StellplatzObjekte` point into the engine's own lists and stay valid
        // only while this engine lives.
        inhalt.Bankavalkontonummer = Einstellungen().GetBankavalkontonummer();
        const TBautraeger& bautraeger = Parzo().GetBautraeger();
        inhalt.BTName1 = bautraeger.Name1;
        inhalt.BTPLZ = bautraeger.PLZ;
        inhalt.BTOrt = bautraeger.Ort;
        inhalt.BTStrasse = bautraeger.Strasse;
        inhalt.BVBezeichnung = Parzo().GetBauvorhaben().Bezeichnung;
        inhalt.BVKonto = Parzo().GetBauvorhaben().BV_Konto;
        inhalt.Einheiten = &GetBauobjektListe();
        inhalt.StellplatzObjekte = &GetSPListe();

        inhalt.EWAnrede = erwerber.Anrede;
        inhalt.EWName1 = erwerber.Name1;
        inhalt.EWName2 = erwerber.Name2;
        inhalt.EWStrasse = erwerber.Strasse;
        inhalt.EWOrt = erwerber.Ort;
        inhalt.EWPLZ = erwerber.PLZ;
        inhalt.BauobjektNr = einheit->Nr;
        inhalt.KVNr = vertrag.Nr;
        inhalt.KVDatum = vertrag.Datum;
        inhalt.KVNotar = vertrag.Notar;
        inhalt.GBAmtsgericht = eintrag.Amtsgericht;

        // Cleared first so that repeated calls for the same content do not add the charges twice.
        inhalt.Grundschulden.clear();
        for (const auto& g : eintrag.Grundschulden())
            inhalt.Grundschulden.append({QString::number(g->Nr), g->Betrag});

        // The dialog's ticks belong to subordinations, not to positions: a
        // row added or deleted meanwhile moves no tick to another bank.
        TVorrangListe vorraenge;
        for (const auto& v : eintrag.Vorrangseinraeumungen()) {
            // A subordination keeps its tick when a previous entry with the same ID was ticked.
            // For example, if the old list ticked ID 7 and the database still holds ID 7, it stays
            // ticked; new subordinations start unticked, and ones gone from the database are
            // dropped.
            const bool drucken = std::any_of(inhalt.Vorraenge.cbegin(), inhalt.Vorraenge.cend(),
                                             [&v](const TVorrang& alt) { return alt.ID == v->ID && alt.Drucken; });
            vorraenge.append({v->Datum, v->Betrag, v->Name, v->ID, drucken});
        }
        inhalt.Vorraenge = vorraenge;

        // The unit's own land register comes first, followed by one for each parking object
        // assigned to this unit (WEID equal to the unit's ID), in list order.
        inhalt.Grundbuecher = {alsGrundbuch(eintrag)};
        inhalt.Stellplaetze.clear();
        for (const auto& s : GetSPListe()) {
            if (s->WEID != einheit->ID)
                continue;
            inhalt.Stellplaetze.append({s->Bezeichnung, s->Nr, s->Kaufpreis, s->Typ});
            inhalt.Grundbuecher.append(alsGrundbuch(*TGrundbucheintrag::FuerObjekt(s->ID)));
        }
        return true;
    } catch (const DatenbankFehler& f) {
        MeldeLesefehler(QStringLiteral("Die Daten der Einheit konnten nicht gelesen werden."), f);
        return false;
    }
}

std::optional<double> TStandardFormular::GetKaufpreis(const QString& bauobjektID)
{
    try {
        const Ergebnis e = Daten().oeffne(u"RatenSumme", {{u"BauobjektID", bauobjektID}});
        // No row counts as a price of 0. Nothing is returned only when reading fails.
        return e.leer() ? 0.0 : e.erste().zahl(u"RatenSumme");
    } catch (const DatenbankFehler& f) {
        MeldeLesefehler(QStringLiteral("Der Kaufpreis (die Summe der Raten) konnte nicht gelesen werden."), f);
        return std::nullopt;
    }
}

QStringList TStandardFormular::Vorlagendateien(int formulartyp)
{
    switch (formulartyp) {
    case 1: return {QStringLiteral("FreiWE.dat")};
    case 2:
        return {QStringLiteral("FreiBV.dat"), QStringLiteral("PLEIN.dat"), QStringLiteral("PLGA.dat"),
                QStringLiteral("NotAnschr1.dat"), QStringLiteral("NotAnschr2.dat")};
    case 3: return {QStringLiteral("Vorrang.dat")};
    case 4: return {QStringLiteral("Pfand.dat")};
    case 5: return {QStringLiteral("LoeBew.dat")};
    case 6:
        return {QStringLiteral("Sicherungsvereinbarung.dat"), QStringLiteral("SVErwerber.dat"),
                QStringLiteral("SVBautraeger.dat")};
    case 7: return {QStringLiteral("Abtretung.dat")};
    case 8: return {QStringLiteral("Buergschaft.dat"), QStringLiteral("Buchungsbeleg.dat")};
    case 9: return {QStringLiteral("SchreibenNotar.dat")};
    case 10: return {QStringLiteral("SchreibenErwerber.dat")};
    default: return {};
    }
}

// An exact name wins. Otherwise the first case-insensitive match in the folder listing is used.
// Without a match, the plain path is returned so that loading fails and names the expected file.
QString TStandardFormular::Vorlagenpfad(const QString& datei)
{
    const QDir ordner(Einstellungen().GetVorlagenordner());
    if (ordner.exists(datei))
        return ordner.filePath(datei);
    // Templates copied from a Windows installation keep their spelling of
    // the names; the program asks for them as it spells them.
    for (const QString& name : ordner.entryList(QDir::Files))
        if (name.compare(datei, Qt::CaseInsensitive) == 0)
            return ordner.filePath(name);
    return ordner.filePath(datei);
}

bool TStandardFormular::SuchenUndErsetzen(const QString& platzhalter, const QString& wert)
{
    return ErsetzeUeberall(dokument_, platzhalter, wert);
}

void TStandardFormular::TabelleErzeugen(const TTabelle& zeilen)
{
    QTextTable* tabelle = dokument_.fuegeTabelleEin(int(zeilen.size()));
    // When no table could be inserted, the loop writes nothing.
    for (int i = 0; tabelle && i < zeilen.size(); ++i) {
        RtfDokument::schreibeInZelle(tabelle, i, 0, zeilen[i].Objekt, Absatzstil::Links);
        RtfDokument::schreibeInZelle(tabelle, i, 1, zeilen[i].Preis, Absatzstil::Rechts);
    }
}

// Indices refer to the order of Vorlagendateien. Example: form 2 with a price list and a notary
// letter under a trust condition gives FreiBV, PLEIN, PLGA and NotAnschr1. When the content is not
// of the expected class, only the first file is used.
QStringList TStandardFormular::benoetigteVorlagen(int formulartyp, const TFormularInhalt& inhalt)
{
    const QStringList alle = Vorlagendateien(formulartyp);
    switch (formulartyp) {
    case 2: {
        const auto* bv = dynamic_cast<const TFreistellungBV*>(&inhalt);
        QStringList dateien{alle[0]};
        if (bv && bv->MitPreisliste)
            dateien << alle[1] << alle[2];
        if (bv && bv->SchreibenAnNotar)
            dateien << (bv->Treuhandauflage ? alle[3] : alle[4]);
        return dateien;
    }
    case 6: {
        const auto* sv = dynamic_cast<const TSicherung*>(&inhalt);
        QStringList dateien{alle[0]};
        if (sv && sv->SchreibenAnErwerber)
            dateien << alle[1];
        if (sv && sv->SchreibenAnBautraeger)
            dateien << alle[2];
        return dateien;
    }
    case 8:
        // The booking voucher is appended only when the setting asks for it.
        return Einstellungen().GetBuchungsbeleg2() ? alle : alle.mid(0, 1);
    default:
        return alle;
    }
}

std::optional<QString> TStandardFormular::VorlagenLesen(int formulartyp, const TFormularInhalt& inhalt)
{
    return lies(benoetigteVorlagen(formulartyp, inhalt));
}

std::optional<QString> TStandardFormular::lies(const QStringList& dateien)
{
    // The same list with templates already kept means nothing is read again. An empty list keeps
    // nothing, so it is never treated as read.
    if (dateien == gelesen_ && !vorlagen_.empty())
        return std::nullopt;
    // The old templates are dropped first, and new ones are collected apart and kept only when
    // every file loaded. A failure therefore leaves `vorlagen_` and `gelesen_` empty, and the next
    // call reads again.
    vorlagen_.clear();
    gelesen_.clear();
    std::vector<std::unique_ptr<RtfDokument>> gelesen;
    for (const QString& datei : dateien) {
        auto vorlage = std::make_unique<RtfDokument>();
        // The first file that fails stops the loop, and its error text from the loader is
        // returned.
        if (QString fehler; !vorlage->ladeDatei(Vorlagenpfad(datei), &fehler))
            return fehler;
        gelesen.push_back(std::move(vorlage));
    }
    vorlagen_ = std::move(gelesen);
    gelesen_ = dateien;
    return std::nullopt;
}

bool TStandardFormular::vorlagenLesen(const QStringList& dateien)
{
    dokument_.leeren();
    if (const auto fehler = lies(dateien)) {
        meldeFehler(QStringLiteral("Das Formular kann nicht erstellt werden.\n") + *fehler);
        return false;
    }
    if (!vorlagen_.empty())
        dokument_.uebernehme(*vorlagen_.front());
    return true;
}

void TStandardFormular::vorlageAnhaengen(int index)
{
    // `index` counts in the list passed to vorlagenLesen, not in Vorlagendateien. For example,
    // form 6 without the purchaser letter has SVBautraeger at index 1. An index beyond those read
    // throws std::out_of_range.
    dokument_.anhaengen(*vorlagen_.at(index), true);
}
