/*
 * Holds the program-wide receiver of messages, which starts as a console receiver that prints
 * title and text to stderr and answers with the default button. The four helpers each build a
 * Meldung and hand it to whichever receiver is set.
 */
#include "Meldung.h"

#include <cstdio>

namespace {

class KonsolenMeldungen final : public Meldungen {
public:
    Knopf zeige(const Meldung& m) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.titel), qPrintable(m.text));
        return m.standard;
    }
};

KonsolenMeldungen konsole;
Meldungen* empfaenger = &konsole;

}  // namespace

Meldungen& meldungen() { return *empfaenger; }

// A null pointer brings back the console receiver, so meldungen() always has an object to return.
void setzeMeldungen(Meldungen* neu) { empfaenger = neu ? neu : &konsole; }

void meldeFehler(const QString& text, const QString& titel)
{
    meldungen().zeige({titel, text, Symbol::Fehler, Ok, Ok});
}

void meldeAchtung(const QString& text, const QString& titel)
{
    meldungen().zeige({titel, text, Symbol::Warnung, Ok, Ok});
}

void meldeHinweis(const QString& text, const QString& titel)
{
    meldungen().zeige({titel, text, Symbol::Information, Ok, Ok});
}

bool frageJaNein(const QString& text, const QString& titel, Knopf standard)
{
    return meldungen().zeige({titel, text, Symbol::Frage, Ja | Nein, standard}) == Ja;
}
