#include "Formelpruefung.h"

#include "platform/sheet/Tabelle.h"

std::optional<QString> pruefeFormel(const QByteArray& eingabe)
{
    const QString text = QString::fromUtf8(eingabe);
    const auto formel = Formel::uebersetze(text);

    // The text for a file (written behind a "=") is the same formula: it
    // parses again, to the same text.
    const auto ausDatei = Formel::uebersetze(u'=' + formel->fuerDatei());
    if (ausDatei->gueltig() != formel->gueltig())
        return QStringLiteral("Der Dateitext „%1“ liest sich anders als „%2“.").arg(formel->fuerDatei(), text);
    if (formel->gueltig() && ausDatei->fuerDatei() != formel->fuerDatei())
        return QStringLiteral("Der Dateitext „%1“ ist nicht stabil.").arg(formel->fuerDatei());

    // Moving there and back gives the same formula unless a reference fell
    // off the sheet on the way.
    const auto hin = formel->verschoben(3, 2);
    const auto zurueck = hin->verschoben(-3, -2);
    if (formel->gueltig() && !hin->text().contains(fehlerCode(Fehler::Bezug))
        && !formel->text().contains(fehlerCode(Fehler::Bezug)) && zurueck->fuerDatei() != formel->fuerDatei())
        return QStringLiteral("Verschoben und zurück wird „%1“ zu „%2“.").arg(formel->fuerDatei(), zurueck->fuerDatei());

    // Computed in a small sheet, also where it reads itself, then sorted
    // and copied about.
    Tabelle t;
    t.setzeZahl(1, 1, 5);
    t.setzeText(1, 2, QStringLiteral("Text"));
    t.setzeZahl(2, 1, -2.5);
    t.setzeFormel(2, 2, QStringLiteral("=A1/A3"));
    t.setzeFormel(4, 4, text);
    t.setzeFormel(3, 3, text);
    t.setzeFormel(1, 3, QStringLiteral("=D4&C3"));
    (void)t.text(4, 4);
    t.sortiere(Bereich(1, 1, 4, 4), {4, 3, 1});
    t.kopiere(Bereich(1, 1, 4, 4), Adresse{3, 2});
    t.setzeZahl(1, 1, 7);
    for (int z = 1; z <= 6; ++z)
        for (int s = 1; s <= 6; ++s)
            (void)t.text(z, s);
    return std::nullopt;
}
