/*
 * Holds helpers shared by the document builders. It reports a database read error with the
 * database's own text. A scope guard blanks the save switches and restores them afterwards.
 * Placeholders in an RTF document are replaced, and a paragraph left empty is removed. It also
 * joins the letterhead lines.
 */
#include "documents/Formularhilfen.h"

#include "datastore/TDaten.h"
#include "domain/Einstellungen.h"
#include "platform/core/Meldung.h"
#include "platform/richtext/RtfDokument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

void MeldeLesefehler(const QString& was, const DatenbankFehler& fehler)
{
    meldeFehler(was + u"\nDie Datenbank meldet: " + fehler.text);
}

// Copies the current switches, then resets them to a default TSpeicherschalter; the destructor
// writes the copy back.
SchalterAus::SchalterAus() : vorher_(Speicherschalter())
{
    Speicherschalter() = TSpeicherschalter();
}

SchalterAus::~SchalterAus()
{
    Speicherschalter() = vorher_;
}

namespace {
// The selection is all its paragraph holds: remove the paragraph with the
// line break before it, so that the paragraphs around keep their formats.
bool entferneAbsatz(QTextCursor& auswahl)
{
    const QTextBlock absatz = auswahl.block();
    const QTextBlock vorher = absatz.previous();
    // Declines unless the selection covers exactly the paragraph's text, which is why length minus
    // one leaves out the block separator. It also declines inside a table, when there is no
    // previous block, or when the paragraph starts a page.
    if (auswahl.selectionStart() != absatz.position() || auswahl.selectionEnd() != absatz.position() + absatz.length() - 1
        || auswahl.currentTable() || !vorher.isValid()
        || (absatz.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
        return false;
    const QTextCursor davor(vorher);
    if (davor.currentTable() || davor.currentFrame() != auswahl.currentFrame())
        return false;
    // Selects from the end of the previous paragraph to the end of this one, so the separator that
    // is removed is the one before this paragraph.
    auswahl.setPosition(vorher.position() + vorher.length() - 1);
    auswahl.setPosition(absatz.position() + absatz.length() - 1, QTextCursor::KeepAnchor);
    auswahl.removeSelectedText();
    return true;
}
}  // namespace

bool ErsetzeUeberall(RtfDokument& dokument, const QString& platzhalter, const QString& wert)
{
    dokument.caretAnAnfang();
    bool gefunden = false;
    while (dokument.suche(platzhalter)) {
        gefunden = true;
        // An empty value first tries to drop its whole paragraph; the selection is replaced when
        // that is declined or when the value is not empty.
        if (!wert.isEmpty() || !entferneAbsatz(dokument.caret()))
            dokument.ersetzeAuswahl(wert);
    }
    return gefunden;
}

QString Briefkopftext()
{
    QString text;
    for (const QString& zeile : Einstellungen().GetBriefkopf())
        text += zeile + u'\n';
    return text;
}
