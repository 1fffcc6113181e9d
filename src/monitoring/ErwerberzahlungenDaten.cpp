// The payments screen's talk with the database: the lock, loading the unit
// with its plan and payments, and the save in one transaction. Kept apart
// from the sheets, whose value type shares its name with the data module's.

#include "monitoring/TErwerberzahlungenGUI.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Erwerber.h"
#include "domain/Gewerk.h"
#include "domain/MaBVPlan.h"
#include "domain/Rate.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Meldung.h"

bool TErwerberzahlungenGUI::Oeffnen(int id)
{
    QString halter;
    if (!mitDatenfehlermeldung([&] { halter = TBauObjekt::Sperren(id); }))
        return false;
    if (!halter.isEmpty()) {
        meldeFehler(u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer " + halter
                    + u" benutzt");
        return false;
    }
    gesperrt_ = mitDatenfehlermeldung([&] {
        einheit_ = TWohneinheit::Laden(id);
        if (!einheit_)
            throw DatenbankFehler(QStringLiteral("BauobjektEinlesen"), QStringLiteral("keine Einheit"), false);
        gewerkObjekte_ = GewerkeHolen(*einheit_);
        ratenObjekte_ = RatenHolen(*einheit_);
        erwerber_ = einheit_->IstVerkauft() ? einheit_->Erwerber().Name() : QString();
        garagen_ = geld::cent(einheit_->KaufpreisStellplaetze());
        geladen_ = einheit_->ZahlungenLesen();
    });
    if (!gesperrt_)
        TBauObjekt::Entsperren(id);
    return gesperrt_;
}

bool TErwerberzahlungenGUI::Schreiben(const TEinzahlungenListe& zahlungen)
{
    return mitDatenfehlermeldung([&] {
        Transaktion t(Daten());
        for (const auto& g : gewerkObjekte_)
            g->Speichern();
        for (const auto& r : ratenObjekte_)
            r->Speichern();
        einheit_->ZahlungsdatenSchreiben();
        einheit_->ZahlungenSchreiben(zahlungen);
        t.bestaetige();
    });
}
