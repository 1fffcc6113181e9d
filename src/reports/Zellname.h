#pragma once
// The analysis sheets name their cells as the bank's templates do ("C8");
// these write and read a sheet by such names.

#include "platform/sheet/Tabelle.h"

namespace zellname {

inline Adresse adresse(QStringView name)
{
    return leseAdresse(name).value_or(Adresse{1, 1});
}

inline void zahl(Tabelle& t, QStringView name, double wert)
{
    const Adresse a = adresse(name);
    t.setzeZahl(a.zeile, a.spalte, wert);
}

inline void text(Tabelle& t, QStringView name, const QString& wert)
{
    const Adresse a = adresse(name);
    t.setzeText(a.zeile, a.spalte, wert);
}

inline double zahl(const Tabelle& t, QStringView name)
{
    const Adresse a = adresse(name);
    return t.zahl(a.zeile, a.spalte);
}

inline QString text(const Tabelle& t, QStringView name)
{
    const Adresse a = adresse(name);
    return t.text(a.zeile, a.spalte);
}

inline Bereich bereich(QStringView name)
{
    return leseBereich(name).value_or(Bereich(Adresse{1, 1}));
}

// A print header centred over the page; "&" would start a code there.
inline QString kopfzeile(const QString& text)
{
    return QStringLiteral("&C") + QString(text).replace(u'&', QStringLiteral("&&"));
}

}  // namespace zellname
