#pragma once
// A building project of a developer (table bauvorhaben) with the collections
// that hang from it: cost items, residential units, parking objects, and the
// project-wide land register operations.

#include "domain/DispoBaukonto.h"
#include "domain/Grundbuchlage.h"
#include "domain/Projektvorgaben.h"
#include "domain/Statusmatrix.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TBauObjekt;
class TGarage;
class TKostenposition;
class TWohneinheit;

// One of the six land charge slots of `GrundschuldenSetzen`.
struct TGrundschuldVorgabe {
    int Nr = 0;
    double Betrag = 0;
    QString Bemerkung;
};
using TGrundschuldVorgaben = std::array<TGrundschuldVorgabe, 6>;

class TBauvorhaben {
public:
    // A new project in memory; nothing is read.
    TBauvorhaben();
    // Project `id`, loaded.
    explicit TBauvorhaben(int id);
    ~TBauvorhaben();
    TBauvorhaben(const TBauvorhaben&) = delete;
    TBauvorhaben& operator=(const TBauvorhaben&) = delete;

    bool Einlesen();
    // Inserts the project; the caller reads the new ID with LastInsertId.
    bool Einfuegen();
    bool Aktualisieren();
    // Writes the remark alone; failures go to the caller (DatenbankFehler).
    void BemerkungSchreiben() const;
    // Deletes only the project row (a new project abandoned before anything hangs from it).
    bool Loeschen();

    // id -1 (a new project) needs no lock.
    static QString Sperren(int id);
    static bool Entsperren(int id);

    Projektvorgaben Vorgaben() const { return {ErbBau, GZR}; }

    // The loaders replace their collection; on an error they show their
    // message and return what was built before it.
    const std::vector<std::unique_ptr<TKostenposition>>& KostenpositionenLaden();
    const std::vector<std::unique_ptr<TWohneinheit>>& WohneinheitenLaden();
    const std::vector<std::unique_ptr<TGarage>>& StellplaetzeLaden();
    // Units (and parking objects), each with contract and land register entry.
    const std::vector<std::unique_ptr<TBauObjekt>>& BauobjekteLaden(bool mitStellplaetzen, bool mitFortschritt);

    const std::vector<std::unique_ptr<TKostenposition>>& Kostenpositionen() const { return kostenpositionen_; }
    const std::vector<std::unique_ptr<TWohneinheit>>& Wohneinheiten() const { return wohneinheiten_; }
    const std::vector<std::unique_ptr<TGarage>>& Stellplaetze() const { return stellplaetze_; }
    const std::vector<std::unique_ptr<TBauObjekt>>& Bauobjekte() const { return bauobjekte_; }

    // The parking objects of unit `weid`; the caller owns them.
    std::vector<std::unique_ptr<TGarage>> StellplaetzeDerWohneinheit(int weid) const;

    int ZaehleGaragen();
    int ZaehleStellplaetze();
    int ZaehleTiefgaragen();
    int ZaehleSonstige();

    // Replaces the land charges of every object of the project by the slots
    // whose amount is not 0, creating missing land register entries — all in
    // one transaction. Errors go to the caller.
    void GrundschuldenSetzen(const TGrundschuldVorgaben& vorgaben) const;
    static void GrundschuldenSetzen(int bauvorhabenID, const TGrundschuldVorgaben& vorgaben);
    // The user who holds a lock on an object of the project, other than the
    // current user; empty when there is none. Failures are thrown.
    static QString FremdeObjektsperre(int bauvorhabenID);
    // The release-undertaking date of every existing entry of the project.
    void FreistellungsdatumSetzen(const QString& datum) const;
    static void FreistellungsdatumSetzen(int bauvorhabenID, const QString& datum);
    // The location of every object, units first, then parking objects, each
    // in number order; one statement whatever the size of the project.
    TGrundbuchlagen GrundbuchlagenLesen() const;
    // Writes the seven columns of the given objects (the changed ones), in
    // one transaction, creating missing entries. An object another user holds
    // by now is left alone; the result names those. Errors go to the caller.
    QStringList GrundbuchlagenSpeichern(const TGrundbuchlagen& geaenderte) const;

    // The progress and request matrices, each read with two statements
    // whatever the size of the project; a load keeps the texts as the
    // reference that saving compares with. Errors go to the caller.
    TBautenstandMatrix BautenstaendeLesen();
    TAnforderungsMatrix RatenanforderungenLesen();
    // Write the positions that differ from the reference, all in one
    // transaction: on an error nothing is written. A unit that another user
    // holds by now is left alone; the result names the changed ones left so.
    QStringList BautenstaendeSpeichern(const TBautenstandMatrix& matrix);
    QStringList RatenanforderungenSpeichern(const TAnforderungsMatrix& matrix);
    // Position k of the 13-character `muster`: "f" finishes trade k of every
    // unit of the project, "n" opens it, anything else leaves it. One
    // transaction; units another user holds are left alone and named.
    QStringList BautenstandUebertragen(const QString& muster) const;

    TDispoBaukonto& DispoBaukonto() { return *dispo_; }
    const TDispoBaukonto& DispoBaukonto() const { return *dispo_; }

    int ID = 0;
    int Nr = 0;
    QString Bezeichnung;
    int Einheiten = 0;
    QString ErbBau;
    QString BV_Konto;
    double Avalprozent = 0;
    QString Avalkonto;
    QString Bemerkung;
    int MEDivisor = 0;
    double Grundstuecksflaeche = 0;
    QString GZR;
    int BautraegerID = 0;
    QString Abgeschlossen;
    int AnzahlGaragen = 0;
    int AnzahlStellplaetze = 0;
    int AnzahlTiefgaragen = 0;
    int AnzahlSonstige = 0;

private:
    int zaehle(QAnyStringView anweisung, int& zaehler) const;

    std::unique_ptr<TDispoBaukonto> dispo_;
    QStringList bautenstandReferenz_;
    QStringList anforderungsReferenz_;
    std::vector<std::unique_ptr<TKostenposition>> kostenpositionen_;
    std::vector<std::unique_ptr<TWohneinheit>> wohneinheiten_;
    std::vector<std::unique_ptr<TGarage>> stellplaetze_;
    std::vector<std::unique_ptr<TBauObjekt>> bauobjekte_;
};
