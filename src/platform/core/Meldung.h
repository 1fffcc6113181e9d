#pragma once
// The one door through which the system tells the user something. The
// programs answer with message boxes; tests record the texts and answer as
// told. Line breaks in texts are "\n".

#include <QString>

enum class Symbol { Keins, Information, Warnung, Fehler, Frage };

enum Knopf : int {
    KeinKnopf = 0,
    Ok = 1,
    Abbrechen = 2,
    Ja = 4,
    Nein = 8,
};

struct Meldung {
    QString titel;
    QString text;
    Symbol symbol = Symbol::Information;
    int knoepfe = Ok;       // several Knopf values or-ed together
    Knopf standard = Ok;    // the button that Return presses
};

class Meldungen {
public:
    virtual ~Meldungen() = default;
    virtual Knopf zeige(const Meldung& meldung) = 0;
};

// The program-wide receiver; until one is set, messages go to stderr and
// every question is answered with its default button.
Meldungen& meldungen();
void setzeMeldungen(Meldungen* empfaenger);

// The shapes the system uses most.
void meldeFehler(const QString& text, const QString& titel = QStringLiteral("Fehler"));
void meldeAchtung(const QString& text, const QString& titel = QStringLiteral("Achtung"));
void meldeHinweis(const QString& text, const QString& titel = QStringLiteral("Hinweis"));
bool frageJaNein(const QString& text, const QString& titel = QStringLiteral("Warnung"),
                 Knopf standard = Nein);
