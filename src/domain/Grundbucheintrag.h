#pragma once
// The land register entry of one object (table grundbucheintrag) with its
// land charges and priority subordinations, which it owns.

#include "domain/Grundschuld.h"
#include "domain/Vorrangseinraeumung.h"

#include <memory>
#include <vector>

class TGrundbucheintrag {
public:
    // The entry of an object: the one stored, or an empty one (ID 0) whose
    // row the first write inserts.
    static std::unique_ptr<TGrundbucheintrag> FuerObjekt(int bauobjektID);

    // Saves itself while the object switch is on (a missing row only when
    // something was entered); its land charges and subordinations then save
    // themselves as they are released.
    ~TGrundbucheintrag();
    TGrundbucheintrag(const TGrundbucheintrag&) = delete;
    TGrundbucheintrag& operator=(const TGrundbucheintrag&) = delete;

    void KinderLaden();
    // Inserts a missing row first, in one transaction with the update.
    void Speichern();

    // Insert at once (with the entry's row, when it is missing) and return
    // the new row's ID.
    int GrundschuldHinzufuegen(int nr, const QString& bemerkung, double betrag);
    int VorrangseinraeumungHinzufuegen(const QString& datum, const QString& name, double betrag);
    // Delete the row of the element at `index` and drop it.
    void GrundschuldEntfernen(int index);
    void VorrangseinraeumungEntfernen(int index);

    const std::vector<std::unique_ptr<TGrundschuld>>& Grundschulden() const { return grundschulden_; }
    const std::vector<std::unique_ptr<TVorrangseinraeumung>>& Vorrangseinraeumungen() const
    {
        return vorrang_;
    }

    QString von;
    QString Blatt;
    QString Band;
    QString Gemarkung;
    QString Flur;
    QString Flurstueck;
    int ID = 0;  // 0: no row yet
    QString Amtsgericht;
    QString Freistellungsverpflichtungsdatum;
    QString Bausonderkonto;
    QString Pfandfreigabe;
    int BauobjektID = 0;

private:
    TGrundbucheintrag() = default;

    std::vector<std::unique_ptr<TGrundschuld>> grundschulden_;
    std::vector<std::unique_ptr<TVorrangseinraeumung>> vorrang_;
};
