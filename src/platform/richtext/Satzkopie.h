#pragma once
// The copy of a document that is set in pages, so that the document on the
// screen keeps its own layout. Tables whose columns all have a fixed width
// become rows of Tabellenzeilen, one paragraph each; a document holding
// anything else the rows cannot show (lists, pictures, nested or merged
// cells, header rows) is copied as it is.

#include <QTextCharFormat>
#include <QTextDocument>

#include <memory>

class Tabellenzeilen;

struct Satzkopie {
    std::unique_ptr<QTextDocument> dokument;
    Tabellenzeilen* zeilen = nullptr;  // owned by the copy; null when the tables stayed tables

    // For a device of `masstab` pixels per pixel of 96 dpi.
    static Satzkopie von(const QTextDocument& quelle, double masstab);
    static Satzkopie wortgetreu(const QTextDocument& quelle, double masstab);

    // An empty document set as the copy of `quelle` is: its font without
    // shaping, its options and margins.
    static std::unique_ptr<QTextDocument> leer(const QTextDocument& quelle);
    // A format of `quelle`'s text as the copy takes it into rows: naming
    // its whole font, set without shaping.
    static QTextCharFormat zeilenformat(const QTextCharFormat& format);
};
