#pragma once
// What a user of ParzoPro may do (column `anwender.Rolle`): "Sachbearbeitung"
// works as every user always has, "Kreditentscheidung" may also release
// what another user asked for, "Revision" reads everything and changes
// nothing.

#include <QList>
#include <QString>
#include <optional>

class TDaten;

enum class Rolle { Sachbearbeitung, Kreditentscheidung, Revision };

// The role as stored and shown.
QString RollenText(Rolle rolle);
// Without regard to letter case; nothing for an unknown text.
std::optional<Rolle> LeseRolle(const QString& text);
// In the order ParzoAdmin offers them, the default first.
const QList<Rolle>& AlleRollen();

// Gives the user `name` the role; the number of users matched (0 for an
// unknown name). Throws DatenbankFehler.
qint64 RolleSetzen(TDaten& daten, const QString& name, Rolle rolle);
