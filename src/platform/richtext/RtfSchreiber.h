#pragma once
// Writes a QTextDocument as RTF that LibreOffice Writer and Word open with the
// same text, paragraphs, page breaks and tables: cp1252 text with \'hh,
// other characters as \uN, every paragraph closed by \par, a page break as
// \pagebb of the paragraph (or the table's first paragraph) it moves to the
// next page, fonts with their family, tab stops with their kind, and the
// style sheet the document was read with.

#include "platform/richtext/Seitenformat.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariantList>

class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;
class QTextTable;

class RtfSchreiber {
public:
    static QByteArray schreibe(const QTextDocument& dokument, const Seitenformat& seite);

private:
    RtfSchreiber(const QTextDocument& dokument, const Seitenformat& seite);
    void sammleSchriftenUndFarben();
    void kopf();
    void rumpf();
    void tabelle(const QTextTable& tabelle);
    QList<int> spaltenbreiten(const QTextTable& tabelle) const;
    void absatz(const QTextBlock& block, bool inTabelle, const char* ende);
    void absatzeigenschaften(const QTextBlockFormat& format);
    void formatvorlagen();
    // `schlicht`: \plain first, so that nothing of the paragraph's style remains
    void zeichenformat(const QTextCharFormat& format, bool schlicht = true);
    void text(QStringView text);
    void wort(const char* name, int zahl);
    void tabs(const QTextBlockFormat& format);
    QString schrift(const QTextCharFormat& format) const;
    int farbIndex(const QColor& farbe) const;

    const QTextDocument& m_dokument;
    const Seitenformat m_seite;
    QStringList m_schriften;
    QList<QByteArray> m_familien;  // per font: \froman, \fswiss, ... and \fprq
    QList<QColor> m_farben;
    const QVariantList m_vorlagen;  // the style sheet read with the document
    QByteArray m_aus;
    bool m_umbruchVorTabelle = false;
};
