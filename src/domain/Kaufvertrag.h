#pragma once
// The purchase contract of one object (table kaufvertrag), created and owned
// by its object.

#include <QString>
#include <memory>

class TKaufvertrag {
public:
    // The contract of an object: the one stored, or a new row inserted at once.
    static std::unique_ptr<TKaufvertrag> FuerObjekt(int bauobjektID);

    // Writes the row back while the object switch is on.
    ~TKaufvertrag();
    TKaufvertrag(const TKaufvertrag&) = delete;
    TKaufvertrag& operator=(const TKaufvertrag&) = delete;

    void Speichern() const;

    int ID = 0;
    int BauobjektID = 0;
    QString Nr;
    QString Datum;
    QString Notar;
    QString Notaranderkonto;
    bool MaBValt = false;

private:
    TKaufvertrag() = default;
};
