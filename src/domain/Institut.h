#pragma once
// The bank itself: the bank-wide lists and lookups, and the deletions that
// remove a whole tree of rows. Each deletion runs in one transaction and
// refuses rows that carry a record lock, whoever holds it: afterwards no row
// points to a deleted parent, and a failure leaves everything as it was.
// While four eyes are on, a developer, buyer or project is deleted only by
// the release of its deletion request (Freigabe.h); otherwise the user is
// told and nothing happens.

#include <QList>
#include <QString>

struct TBautraegerEintrag {
    QString Name1;
    QString Kurzbezeichnung;
    QString ID;
};
using TBautraegerEintragListe = QList<TBautraegerEintrag>;

struct TErwerberEintrag {
    QString Name2;
    QString Name1;
    QString Eintrag;  // Name1 + ", " + Name2
    QString ID;
};
using TErwerberEintragListe = QList<TErwerberEintrag>;

class TInstitut {
public:
    // The lists and lookups show "Fehler beim Datenbankzugriff" on a failure
    // and return empty lists, texts or 0.
    TBautraegerEintragListe BautraegerListe() const;
    TErwerberEintragListe ErwerberListe() const;
    QString ErwerberName(int id) const;  // Name1 + " " + Name2
    int ErwerberDerWohneinheit(int weid) const;
    QString StandardGZR() const;  // read anew each time

    bool ErwerberLoeschenFallsFrei(int id) const;
    // Counts closed projects too.
    bool BautraegerHatKeineBauvorhaben(int id) const;
    bool BautraegerLoeschenFallsLeer(int id) const;
    // Shows the reason when it refuses or fails.
    bool BauvorhabenLoeschen(int id) const;
    // With `pruefenUndZeileLoeschen` a locked object is refused and the
    // object's own row goes too; without, only what hangs from it.
    bool BauobjektLoeschen(int id, bool pruefenUndZeileLoeschen) const;
    void GrundbucheintragLoeschen(int id) const;
};

TInstitut& Institut();
