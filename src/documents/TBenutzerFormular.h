#pragma once
// The clerk's own letters: a document with data fields in braces, such as
// "{EWName1}", filled for one unit or parking object of the current project.
// The vocabulary is one table; the form editor builds its menus
// "Datenfelder einfügen" from it.

#include "documents/Formularklassen.h"
#include "documents/IFormular.h"
#include "platform/richtext/RtfDokument.h"

#include <QList>
#include <QStringList>

// One data field: its placeholder and its place under "Datenfelder einfügen",
// e.g. "{BTName1}" under {"Bauträger", "Name 1"}; "{Datum}" under {"Datum"}.
struct TDatenfeld {
    QString Platzhalter;
    QStringList Menue;
};

class TBenutzerFormular : public IFormular {
public:
    TBenutzerFormular();
    ~TBenutzerFormular() override;

    // Every data field in menu order.
    static QList<TDatenfeld> Datenfelder();

    // A copy of `dokument` becomes the document to fill.
    void SetText(const RtfDokument& dokument);
    void SetBOID(const QString& bauobjektID) { bauobjektID_ = bauobjektID; }

    // Fills the data fields for the object named by the TBenutzerSpez (the
    // form number is not used). On failure the user is told and the
    // document stays exactly as it was given.
    bool PlatzhalterErsetzen(int formulartyp, Formularklassen::TFormularInhalt& inhalt) override;
    const RtfDokument& GetText() const override { return dokument_; }

    // Every occurrence from the start; true when there was one.
    bool SuchenUndErsetzen(const QString& platzhalter, const QString& wert);

private:
    RtfDokument dokument_;
    QString bauobjektID_;
};
