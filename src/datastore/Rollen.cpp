/*
 * Converts between the Rolle enum and its stored text, and writes a user's role through the named
 * statement RolleSetzen. LeseRolle trims the input and compares it, ignoring case, with the text
 * of each entry of AlleRollen; together, that list and RollenText decide which texts are accepted.
 */
#include "datastore/Rollen.h"

#include "datastore/TDaten.h"

QString RollenText(Rolle rolle)
{
    switch (rolle) {
    case Rolle::Kreditentscheidung: return QStringLiteral("Kreditentscheidung");
    case Rolle::Revision: return QStringLiteral("Revision");
    // Falls through to the return below, which also covers a value outside the enum.
    case Rolle::Sachbearbeitung: break;
    }
    return QStringLiteral("Sachbearbeitung");
}

std::optional<Rolle> LeseRolle(const QString& text)
{
    for (const Rolle r : AlleRollen())
        if (RollenText(r).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return r;
    return std::nullopt;
}

const QList<Rolle>& AlleRollen()
{
    static const QList<Rolle> rollen = {Rolle::Sachbearbeitung, Rolle::Kreditentscheidung, Rolle::Revision};
    return rollen;
}

qint64 RolleSetzen(TDaten& daten, const QString& name, Rolle rolle)
{
    return daten.fuehreAus(u"RolleSetzen", {{u"Rolle", RollenText(rolle)}, {u"Anwender", name}});
}
