#pragma once
// What the progress tests read back from the database of the demo bank.

#include "TestDatenbank.h"

#include <QString>

// Per unit of project 834 in screen order, the finished trades ("f"/"n"),
// units separated by a blank.
inline QString bautenstaende(TestDatenbank& db)
{
    QString alles;
    for (qint64 id : {2225, 2226, 2804, 2228, 2229, 2297}) {
        for (int k = 1; k <= 13; ++k)
            alles += db.zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk WHERE BauobjektID=%1 AND Nummer=%2 "
                                            "AND Fertig='j'").arg(id).arg(k)) ? u'f' : u'n';
        alles += u' ';
    }
    return alles.trimmed();
}
