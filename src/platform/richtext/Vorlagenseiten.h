#pragma once
// A template filled once for every entry of a list, each copy on a page of
// its own, as the buyers' land register list is made. The document is the
// template appended and filled copy after copy, as RtfDokument does it for
// one copy. For the screen each copy is instead one row of Tabellenzeilen
// whose paragraphs are filled as text: the template's paragraphs with the
// same words replaced in the same order, each value in the format of the
// word it replaces. A row is laid out when the viewer comes to it, and its
// paragraphs that other copies share are measured once, so that a list of
// a thousand pages shows before it would have been built.

#include "platform/richtext/RtfDokument.h"

#include <QTextDocument>

#include <memory>
#include <vector>

class Vorlagenseiten {
public:
    explicit Vorlagenseiten(const RtfDokument& vorlage);

    void fuegeHinzu(RtfDokument::Ersetzungen woerter);
    qsizetype anzahl() const { return qsizetype(m_eintraege.size()); }
    // The template's paper.
    const Seitenformat& seite() const { return m_seite; }

    // The whole document into an empty one: every copy appended, each after
    // the first on a new page, and filled from its start on.
    void schreibeIn(RtfDokument& ziel) const;

    // The copies as rows for the screen, in a document set as Satzkopie
    // sets the document; null when the template holds what a row does not
    // show as the document does (tables, lists, pictures, page breaks,
    // shaded paragraphs, an empty first paragraph).
    std::unique_ptr<QTextDocument> druckbild() const;

private:
    RtfBaustein m_baustein;
    Seitenformat m_seite;
    std::vector<RtfDokument::Ersetzungen> m_eintraege;
};
