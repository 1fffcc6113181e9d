#pragma once
// What both document builders share.

#include "domain/Speicherschalter.h"

#include <QString>
#include <QStringList>

class DatenbankFehler;
class RtfDokument;

// Data that cannot be read: what failed, then the database's own words, so
// that a letter never shows "EUR 0,00" for a lost connection.
void MeldeLesefehler(const QString& was, const DatenbankFehler& fehler);

// The builders only read: while one runs, the objects it loads and releases
// write nothing back. The switches are as before afterwards.
class SchalterAus {
public:
    SchalterAus();
    ~SchalterAus();
    SchalterAus(const SchalterAus&) = delete;
    SchalterAus& operator=(const SchalterAus&) = delete;

private:
    TSpeicherschalter vorher_;
};

// The letterhead's contact lines as the letters print them, each ended by a
// line break (the settings leave out empty lines at the end).
QString Briefkopftext();

// Every occurrence of `platzhalter` from the start of the document, found
// without regard to case, gets `wert`; the caret stays after the last one.
// An empty value that leaves its paragraph empty takes the paragraph with
// it, so that nothing prints a blank line (not in table cells, not where a
// page begins). True when there was an occurrence.
bool ErsetzeUeberall(RtfDokument& dokument, const QString& platzhalter, const QString& wert);
