#pragma once
// The purchase contract and the land register entry of an object are read
// as empty while their row is missing; the write that needs the row inserts
// it, inside that write's transaction. Opening a screen and cancelling it
// leaves no row behind.

#include <QAnyStringView>
#include <functional>

// The ID of the object's row that statement `lesen` (parameter BauobjektID)
// finds first, 0 when there is none. Database failures are thrown.
int Objektzeile(QAnyStringView lesen, int bauobjektID);

// Makes sure `id` names a stored row, then runs `schreiben`; all in one
// transaction, which nests in the caller's. A row another write of the same
// transaction made meanwhile (the land charges copied to the whole project)
// is taken; otherwise `einfuegen` (parameter BauobjektID) inserts one. A
// failed run leaves `id` as it was. Database failures are thrown.
void MitObjektzeile(int& id, QAnyStringView lesen, QAnyStringView einfuegen, int bauobjektID,
                    const std::function<void()>& schreiben);
