#pragma once
// What the document tests share: the demo bank with developer 212 and
// project 834 chosen, its settings, templates from a folder of the test's
// choice, and the recorder that reads the messages.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"

#include <memory>

struct Formularumgebung {
    explicit Formularumgebung(const QString& vorlagen)
    {
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        Einstellungen().SetPfad(vorlagen);
        Einstellungen().SetName1(QStringLiteral("Nordhessische Baubank AG"));
        Einstellungen().SetSitz(QStringLiteral("Kassel"));
        Einstellungen().SetBriefkopf({QStringLiteral("zuständig:"), QStringLiteral("Herr Mustermann"),
                                      QString(), QString()});
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    }
    ~Formularumgebung()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
    }

    TestDatenbank db;
    MeldungsRekorder rekorder;
};

inline QString fixturen()
{
    return QStringLiteral(DOMARO_TESTDATA "/documents");
}
