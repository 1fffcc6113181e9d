#pragma once
// The project-wide states that the two status overviews edit: per residential
// unit of a project, in the order of its number and name, the finished flags
// of its 13 trades or the requested flags of its 7 installments as a text of
// one character per position. A unit another user has open in the payments
// screen carries that user's name: its row is shown but never written, or
// that user's save would overwrite the change.

#include <QStringList>

struct TStatusmatrix {
    QStringList ID;
    QStringList Bezeichnung;   // "Nr - Bezeichnung"
    QStringList Status;
    QStringList GesperrtVon;   // another user's name, or empty
    qsizetype Anzahl() const { return ID.size(); }
    bool Gesperrt(qsizetype i) const { return !GesperrtVon[i].isEmpty(); }
};

// Position k (1..13) of a unit's text: "f" finished, "n" open, "+" no such trade row.
struct TBautenstandMatrix : TStatusmatrix {
    QStringList Nr;
};

// Position k (1..7): "j" requested, "n" not, "0" the unit is not sold, "-" no such installment row.
struct TAnforderungsMatrix : TStatusmatrix {
    QList<QList<qint64>> RateID;  // per unit the row of installment k at k-1, 0 without one
    qint64 Rate(qsizetype i, int k) const
    {
        return i >= 0 && i < RateID.size() && k >= 1 && k <= RateID[i].size() ? RateID[i][k - 1] : 0;
    }
};
