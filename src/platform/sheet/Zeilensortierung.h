#pragma once
// The order of rows after sorting by up to three key columns, ascending.
// Empty cells come first, then numbers, texts (German collation, case
// ignored), truth values and errors; rows that tie on every key keep
// their order.

#include "platform/sheet/Zellen.h"

#include <QVector>

class Zeilensortierung {
public:
    Zeilensortierung(const Zellen& zellen, const Bereich& bereich, const QVector<int>& schluessel)
        : m_zellen(zellen), m_bereich(bereich), m_schluessel(schluessel.mid(0, 3)) {}

    // Entry i names the row that comes to place i of the range.
    QVector<int> reihenfolge() const;

private:
    const Zellen& m_zellen;
    Bereich m_bereich;
    QVector<int> m_schluessel;
};
