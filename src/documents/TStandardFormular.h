#pragma once
// The standard form engine: loads a form's template, replaces its "$"
// placeholders by the values of a content object, appends further templates
// on new pages and keeps the finished document for the form editor.
//
// Searching ignores case and needs no word boundaries, so "$IN" also finds
// "$in" and the "$BT" inside "$BTX": each form replaces its placeholders in a
// fixed order, and that order is part of what the templates may rely on.

#include "documents/Formularklassen.h"
#include "documents/IFormular.h"
#include "platform/richtext/RtfDokument.h"

#include <QStringList>
#include <memory>
#include <optional>

class TBauvorhaben;

class TStandardFormular : public IFormular {
public:
    // Loads the residential units (by Nr, then Bezeichnung) and the parking
    // objects (by Nr) of the current project and chooses the numbering word
    // of land register sheets from the settings.
    TStandardFormular();
    ~TStandardFormular() override;

    // Forms 1 to 10; any other number builds nothing and returns false.
    bool PlatzhalterErsetzen(int formulartyp, Formularklassen::TFormularInhalt& inhalt) override;
    const RtfDokument& GetText() const override { return dokument_; }

    // Fills the general fields of `inhalt` for residential unit `bauobjektID`.
    // False (after a message) when the unit cannot be loaded.
    bool AllgemeineDatenEinfuegen(const QString& bauobjektID, Formularklassen::TFormularInhalt& inhalt);

    const Formularklassen::TEinheitenListe& GetBauobjektListe() const;
    const Formularklassen::TStellplatzObjektListe& GetSPListe() const;

    // The sum of the installment amounts of an object; nothing (after a
    // message with the database's words) when it cannot be read.
    static std::optional<double> GetKaufpreis(const QString& bauobjektID);

    // The template files of a form, in the order the form uses them.
    static QStringList Vorlagendateien(int formulartyp);
    // Reads every template form `formulartyp` uses with `inhalt`, before a
    // confirmed dialog writes anything: the reason, naming the file, when
    // one cannot be read. The form built afterwards takes what was read.
    std::optional<QString> VorlagenLesen(int formulartyp, const Formularklassen::TFormularInhalt& inhalt);
    // The path of a template in the template folder, its name matched
    // without regard to case; the plain path when no file matches.
    static QString Vorlagenpfad(const QString& datei);

    // Every occurrence from the start of the document; the caret stays after
    // the last one. True when there was one.
    bool SuchenUndErsetzen(const QString& platzhalter, const QString& wert);
    // The rows as one table of two cells each at the caret: the object left,
    // the price right aligned.
    void TabelleErzeugen(const Formularklassen::TTabelle& zeilen);

    // The ten forms. Each starts from an empty document; false when one of
    // its templates cannot be read (the user has been told which).
    bool FreiWeEditieren(const Formularklassen::TFreistellungWE& inhalt);
    bool FreiBVEditieren(const Formularklassen::TFreistellungBV& inhalt);
    bool VorrangEditieren(const Formularklassen::TVorrangWE& inhalt);
    bool PfandentlassungEditieren(const Formularklassen::TPfand& inhalt);
    bool LoeBewEditieren(const Formularklassen::TLoeBew& inhalt);
    bool SicherungEditieren(const Formularklassen::TSicherung& inhalt);
    bool AbtrEditieren(const Formularklassen::TAuszAnspr& inhalt);
    bool BuergschaftEditieren(const Formularklassen::TBuergschaft& inhalt);
    bool SchreibenNotarEditieren(const Formularklassen::TSchreibenNotar& inhalt);
    bool SchreibenErwerberEditieren(const Formularklassen::TSchreibenErwerber& inhalt);

private:
    // Those of `Vorlagendateien` that the content asks for.
    static QStringList benoetigteVorlagen(int formulartyp, const Formularklassen::TFormularInhalt& inhalt);
    // The reason, naming the file, when one of them cannot be read; then
    // nothing is kept.
    std::optional<QString> lies(const QStringList& dateien);
    // Starts a form from its templates, read now unless these were read
    // already: either all of them can be read, or the user is told which
    // one cannot and the document stays empty.
    bool vorlagenLesen(const QStringList& dateien);
    // Template `index` of those read on a new page at the end.
    void vorlageAnhaengen(int index);
    // "$Nr", "$EUR" and "$SM": number, currency and amount of each land charge.
    void grundschuldspalten(const Formularklassen::TFormularInhalt& inhalt, const QString& waehrung);
    // Each "$Nr" becomes the price list as one table.
    void preislisteEinsetzen(const Formularklassen::TTabelle& zeilen);

    RtfDokument dokument_;
    std::vector<std::unique_ptr<RtfDokument>> vorlagen_;
    QStringList gelesen_;  // the files `vorlagen_` holds
    // A copy of the current project that owns the engine's object lists: the
    // main window may load its project's lists anew meanwhile.
    std::unique_ptr<TBauvorhaben> projekt_;
    QString nummerierung_;  // " Blatt " or " Heft "
};
