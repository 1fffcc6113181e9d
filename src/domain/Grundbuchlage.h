#pragma once
// Where an object of a project is registered, as the land register overview
// edits it for all objects at once: the seven location columns of its land
// register entry, beside the object's number, name and buyer.

#include <QString>
#include <array>
#include <vector>

struct TGrundbuchlage {
    // The seven columns in the overview's order.
    enum Feld { Amtsgericht, von, Gemarkung, Band, Blatt, Flur, Flurstueck };
    static constexpr int anzahlFelder = 7;
    // The most characters each column holds.
    static constexpr std::array<int, anzahlFelder> laengen = {50, 150, 150, 10, 10, 10, 10};

    int ObjektID = 0;
    int Nr = 0;
    QString Bezeichnung;
    QString Erwerber;      // "Name1 Name2"; empty while unsold
    QString GesperrtVon;   // another user who has the object open, or empty
    int EintragID = 0;     // 0: the object has no entry yet
    std::array<QString, anzahlFelder> Felder;
};
using TGrundbuchlagen = std::vector<TGrundbuchlage>;
