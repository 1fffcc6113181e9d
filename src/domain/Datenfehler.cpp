/*
 * Reports database failures as a warning and owns the single TSpeicherschalter.
 */
#include "domain/Datenfehler.h"

#include "domain/Speicherschalter.h"

#include <exception>

QString Fehlertext(const DatenbankFehler& fehler, const QString& text)
{
    return fehler.verweigert ? fehler.text : text;
}

void MeldeDatenfehler()
{
    const QString text = QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen");
    try {
        // The exception is rethrown so that the catch below can read a DatenbankFehler. Any other
        // exception, or none at all, shows the general text.
        if (std::current_exception())
            std::rethrow_exception(std::current_exception());
    } catch (const DatenbankFehler& f) {
        meldeAchtung(Fehlertext(f, text));
        return;
    } catch (...) {
    }
    meldeAchtung(text);
}

TSpeicherschalter& Speicherschalter()
{
    static TSpeicherschalter schalter;
    return schalter;
}
