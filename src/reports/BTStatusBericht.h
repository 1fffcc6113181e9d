#pragma once
// The developer status report as a document: the four templates of the
// template folder, filled per project and joined. Words are replaced from the
// caret on, so every template names its words in the order of the lists in
// BTStatusBericht.cpp and no fixed text holds a word after its place.

#include "domain/Analyseergebnisse.h"

#include <QString>
#include <QStringList>

class RtfDokument;

namespace btstatus {

// The four template files in the order they are loaded.
QStringList Vorlagen();
// Whether all four stand in `ordner`.
bool VorlagenDa(const QString& ordner);

// An amount in thousands of euros, halves to even, "#,##0"; never "-0".
QString Tausend(double betrag);
// The account balance in thousands with "(H)" when negative, "(S)" when
// positive; "0" when it is exactly zero.
QString Saldo(double kontostand);

bool HatEinheiten(const TBTStatus& s);

// Fills a loaded project block (with or without units) from its caret on.
void BlockFuellen(RtfDokument& block, const TBTStatus& s);
// Fills the loaded totals from its caret on.
void SummenFuellen(RtfDokument& ende, const TBTStatusAusgabe& status, const QString& bemerkung);

}  // namespace btstatus
