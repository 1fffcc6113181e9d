#pragma once
// What a standard form letter prints: the general data of the developer, the
// project and one unit with its buyer, contract and land register entry, and
// per form the entries of the print-parameters dialog. A content object lives
// while one document is built. Its records are kept in this namespace, apart
// from the domain classes of the same names (the land charge TGrundschuld).

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class TGarage;
class TWohneinheit;

namespace Formularklassen {

// One land register entry as the letters print it.
struct TGrundbuch {
    QString Von;
    QString Band;
    QString Blatt;
    QString Gemarkung;
    QString Flur;
    QString Flurstueck;
    QString Pfandfreigabe;
};

// One land charge.
struct TGrundschuld {
    QString Nr;
    double Betrag = 0;
};

// One priority subordination; `ID` is its row, `Drucken` the dialog's tick.
struct TVorrang {
    QString Datum;
    double Betrag = 0;
    QString Name;
    int ID = 0;
    bool Drucken = false;
};

// One parking object that belongs to the unit.
struct TStellplatz {
    QString Bezeichnung;
    int Nr = 0;
    double Kaufpreis = 0;
    QString Typ;
};

// One row of a price list: "Bezeichnung(Nr)" and the price as money.
struct TTabellenzeile {
    QString Objekt;
    QString Preis;
};

using TGrundbuchListe = QList<TGrundbuch>;
using TGrundschuldListe = QList<TGrundschuld>;
using TVorrangListe = QList<TVorrang>;
using TStellplatzListe = QList<TStellplatz>;
using TTabelle = QList<TTabellenzeile>;

using TEinheitenListe = std::vector<std::unique_ptr<TWohneinheit>>;
using TStellplatzObjektListe = std::vector<std::unique_ptr<TGarage>>;

// The general data, filled by TStandardFormular::AllgemeineDatenEinfuegen.
class TFormularInhalt {
public:
    virtual ~TFormularInhalt() = default;

    // The sum of the installment amounts of object `bauobjektID`; an object
    // without installments gives 0. When it cannot be read the user is told
    // with the database's own words, `Kaufpreis` stays and the result is
    // false: the caller then builds and writes nothing.
    bool KaufpreisLaden(const QString& bauobjektID);

    QString Bankavalkontonummer;
    QString BTName1;
    QString BTPLZ;
    QString BTOrt;
    QString BTStrasse;
    QString BVBezeichnung;
    int BauobjektNr = 0;
    QString EWAnrede;
    QString EWName1;
    QString EWName2;
    QString EWStrasse;
    QString EWOrt;
    // As stored: "01067" keeps its zero, "D-55118" its letters.
    QString EWPLZ;
    QString KVNr;
    QString KVDatum;
    QString KVNotar;
    QString GBAmtsgericht;
    QString BVKonto;
    // The unit's entry first, then one per parking object of the unit.
    TGrundbuchListe Grundbuecher;
    TStellplatzListe Stellplaetze;
    TVorrangListe Vorraenge;
    TGrundschuldListe Grundschulden;
    double Kaufpreis = 0;
    // The project's objects, owned by the engine.
    const TEinheitenListe* Einheiten = nullptr;
    const TStellplatzObjektListe* StellplatzObjekte = nullptr;
};

// Form 1.
class TFreistellungWE : public TFormularInhalt {
public:
    bool GemarkungDrucken = false;
    bool StellplaetzeMitGrundbuch = false;
    bool ErklaerungGegenueberEinzelnem = false;
    QString Einheitsbezeichnung;
    QString Erklaerungsempfaenger;
};

// Form 2.
class TFreistellungBV : public TFormularInhalt {
public:
    bool MitPreisliste = false;
    bool SchreibenAnNotar = false;
    QString Zinssatz;
    QString Amtsgericht;
    QString GrundbuchVon;
    QString Band;
    QString Blatt;
    QString Gemarkung;
    QString Flur;
    QString Flurstueck;
    bool Treuhandauflage = false;
    QString NotarAnrede;
    QString NotarName;
    QString NotarStrasse;
    QString NotarOrt;
    QString Briefanrede;
};

// Form 3; which subordinations print is the `Drucken` flag of `Vorraenge`,
// matched to the entry's subordinations by `ID`.
class TVorrangWE : public TFormularInhalt {
public:
    QString WeitereBank;
    QString WeitereGrundschuld;
    bool GemarkungDrucken = false;
    bool StellplaetzeMitGrundbuch = false;
};

// Form 4.
class TPfand : public TFormularInhalt {
public:
    bool GemarkungDrucken = false;
    bool Einzelgrundbuch = false;
    bool FlurstueckeVorGBBildung = false;
};

// Form 5.
class TLoeBew : public TFormularInhalt {
public:
    bool GemarkungDrucken = false;
    bool AuchEinzeln = false;
};

// Form 6.
class TSicherung : public TFormularInhalt {
public:
    double Valuta = 0;
    QString BankErwerber;
    QString Aktenzeichen;
    double Darlehen = 0;
    bool GemarkungDrucken = false;
    bool SchreibenAnErwerber = false;
    bool SchreibenAnBautraeger = false;
};

// Form 7.
class TAuszAnspr : public TFormularInhalt {
public:
    QString Bankname1;
    QString Bankname2;
    QString Strasse;
    QString PLZOrt;
    double Grundschuldbetrag = 0;
    QString Aktenzeichen;
};

// Form 8. The guarantee account is a text of digits: a leading zero stays.
class TBuergschaft : public TFormularInhalt {
public:
    QString Avalkonto;
    double Buergschaftsbetrag = 0;
    QString Aktenzeichen;
    bool Addieren = false;
};

// Form 9.
class TSchreibenNotar : public TFormularInhalt {
public:
    QString Anrede;
    QString Name;
    QString Vorname;
    QString StrassePostfach;
    QString PLZOrt;
    bool Anlage = false;
};

// Form 10.
class TSchreibenErwerber : public TSchreibenNotar {};

// The free document of the form editor: only the chosen object.
class TBenutzerSpez : public TFormularInhalt {
public:
    QString BauobjektID;
};

}  // namespace Formularklassen
