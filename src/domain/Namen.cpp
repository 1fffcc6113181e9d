/*
 * Returns one line as it is when the other is blank, else both joined.
 */
#include "domain/Namen.h"

QString VollerName(const QString& name1, const QString& name2)
{
    if (name2.trimmed().isEmpty())
        return name1;
    if (name1.trimmed().isEmpty())
        return name2;
    return name1 + u' ' + name2;
}
