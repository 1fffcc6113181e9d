#pragma once
// The copy of a document that is set in pages, so that the document on the
// screen keeps its own layout. Tables whose columns all have a fixed width
// become rows of Tabellenzeilen, one paragraph each; a document holding
// anything else the rows cannot show (lists, pictures, nested or merged
// cells, header rows) is copied as it is.

#include <QTextCharFormat>
#include <QTextDocument>

#include <functional>
#include <memory>

class Tabellenzeilen;

struct Satzkopie {
    std::unique_ptr<QTextDocument> dokument;
    Tabellenzeilen* zeilen = nullptr;  // owned by the copy; null when the tables stayed tables

    // For a device of `masstab` pixels per pixel of 96 dpi. `einrichten`
    // gives the copy its device and paper before its text goes in, so that
    // the layout does not start on the wrong ones (a copy as it is gets them
    // after).
    using Einrichtung = std::function<void(QTextDocument&)>;
    static Satzkopie von(const QTextDocument& quelle, double masstab, const Einrichtung& einrichten = {});
    static Satzkopie wortgetreu(const QTextDocument& quelle, double masstab, const Einrichtung& einrichten = {});

    // An empty document set as the copy of `quelle` is: its font without
    // shaping, its options and margins.
    static std::unique_ptr<QTextDocument> leer(const QTextDocument& quelle);
    // A format of `quelle`'s text as the copy takes it into rows: naming
    // its whole font, set without shaping.
    static QTextCharFormat zeilenformat(const QTextCharFormat& format);
};
