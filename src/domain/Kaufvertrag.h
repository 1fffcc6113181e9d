#pragma once
// The purchase contract of one object (table kaufvertrag), created and owned
// by its object.

#include <QString>
#include <memory>

class TKaufvertrag {
public:
    // The contract of an object: the one stored, or an empty one (ID 0)
    // whose row the first write inserts.
    static std::unique_ptr<TKaufvertrag> FuerObjekt(int bauobjektID);

    // Writes the row back while the object switch is on (a missing row only
    // when something was entered).
    ~TKaufvertrag();
    TKaufvertrag(const TKaufvertrag&) = delete;
    TKaufvertrag& operator=(const TKaufvertrag&) = delete;

    // Inserts a missing row first, in one transaction with the update.
    void Speichern();

    int ID = 0;  // 0: no row yet
    int BauobjektID = 0;
    QString Nr;
    QString Datum;
    QString Notar;
    QString Notaranderkonto;
    bool MaBValt = false;

private:
    TKaufvertrag() = default;
};
