#pragma once
// The copy of a document that is set in pages, so that the document on the
// screen keeps its own layout. Tables whose columns all have a fixed width
// become rows of Tabellenzeilen, one paragraph each; a document holding
// anything else the rows cannot show (lists, pictures, nested or merged
// cells, header rows) is copied as it is.

#include <QTextDocument>

#include <memory>

class Tabellenzeilen;

struct Satzkopie {
    std::unique_ptr<QTextDocument> dokument;
    Tabellenzeilen* zeilen = nullptr;  // owned by the copy; null when the tables stayed tables

    // For a device of `masstab` pixels per pixel of 96 dpi.
    static Satzkopie von(const QTextDocument& quelle, double masstab);
    static Satzkopie wortgetreu(const QTextDocument& quelle, double masstab);
};
