#pragma once
// Long tables of a document that is only laid out and painted (the copy a
// Seitensatz keeps), cut into tables of a few rows each. QTextDocumentLayout
// lays out a table in one piece, and the cost of that grows faster than its
// rows; blocks of rows that follow each other without a gap give the same
// pages with the same lines at less cost. Tables with borders, cell spacing
// or header rows stay whole: cutting them would draw or repeat something.

class QTextDocument;

namespace zeilenbloecke {

constexpr int zeilenJeBlock = 50;

// Cuts every table of the top level longer than `zeilen` rows between rows
// that no cell spans. The empty paragraph QTextDocument keeps between two
// blocks is laid out without height, as every empty one before a table.
void teile(QTextDocument& dokument, int zeilen = zeilenJeBlock);

}  // namespace zeilenbloecke
