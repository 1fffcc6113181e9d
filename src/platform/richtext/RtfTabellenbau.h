#pragma once
// Collects the rows of one RTF table and puts the finished table into the
// document at once. RTF names a row's cells only at its end (\row), and Word
// repeats the row definition right before it, so cells wait here until then;
// rows wait until something other than a row follows, because QTextDocument
// scans all its frames again after every row added to a table. The waiting
// rows are kept flat, so that a long table waits in little more memory than
// its text: the text of all their runs in one string, and runs, paragraphs,
// cells and rows each as where it ends in the list of the parts it holds.
// Their formats repeat from row to row: each is kept once and named by its
// place in a list.

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <vector>

class QTextCursor;
class QTextTable;

class RtfTabellenbau {
public:
    // row definition (\trowd, \cellxN, \trgaphN, \trleftN, cell borders)
    void neueZeilendefinition();
    void zellgrenze(int twips);
    void zellabstand(int twips);  // \trgaph, \clpadN, \trpaddN: the largest is the padding
    void zeilenEinzug(int twips) { m_einzug = qBound(-31680, twips, 31680); }
    void rahmen(int breiteTwips);

    // cell contents
    void text(const QString& text, const QTextCharFormat& format);
    void absatzEnde(const QTextBlockFormat& format, const QTextCharFormat& zeichen);
    void zellenEnde(const QTextBlockFormat& format, const QTextCharFormat& zeichen);
    bool hatInhalt() const { return !m_laeufe.empty() || !m_absaetze.empty(); }

    // \row: the collected cells form a row.
    void zeileEnde();
    // The rows become a table at the cursor, which stands at the end of the
    // document and afterwards stands in the paragraph after the table. An
    // empty paragraph at the cursor is taken up by the table when
    // `absatzAufnehmen` (it is not the paragraph QTextDocument keeps after a
    // table) and there is one before it.
    void setzeTabelle(QTextCursor& cursor, bool umbruchVor, bool absatzAufnehmen);

private:
    // Ends count in 32 bits (the input is at most 256 MB): a long table
    // waits in half the room.
    struct Lauf {
        qint32 textEnde;
        qint32 format;
    };
    struct Absatz {
        qint32 laufEnde;
        qint32 format;
        qint32 zeichen;
    };

    template <class Format>
    static int index(QList<Format>& formate, std::vector<int>& zuletzt, const Format& format);
    int absatzformat(const QTextBlockFormat& format) { return index(m_absatzformate, m_zuletztAbsatz, format); }
    int zeichenformat(const QTextCharFormat& format) { return index(m_zeichenformate, m_zuletztZeichen, format); }

    // where the open paragraph's runs, the open cell's paragraphs and the
    // open row's cells begin
    qsizetype laeufeOffen() const { return m_absaetze.empty() ? 0 : m_absaetze.back().laufEnde; }
    qsizetype absaetzeOffen() const { return m_zellen.empty() ? 0 : m_zellen.back(); }
    qsizetype zellenOffen() const { return m_zeilen.empty() ? 0 : m_zeilen.back(); }

    QTextTable* neueTabelle(QTextCursor& cursor, int zeilen, int spalten, bool umbruchVor, bool absatzAufnehmen);
    // Fills the cell at `zelle` with the paragraphs `von` to `bis` (not included).
    void fuelle(QTextCursor zelle, qsizetype von, qsizetype bis) const;
    // Gives back what the rows from `zeilen` on waited in.
    void behalteZeilen(qsizetype zeilen);
    void vergiss();

    static constexpr int maxSpalten = 63;  // as many as Word allows

    QList<int> m_grenzen;
    int m_abstand = 0;
    int m_einzug = 0;
    int m_rahmen = 0;  // twips; 0 is none

    // what the first row defined holds for the whole table
    QList<int> m_tabellenGrenzen;
    int m_tabellenAbstand = 0;
    int m_tabellenEinzug = 0;
    int m_tabellenRahmen = 0;

    QList<QTextBlockFormat> m_absatzformate;
    QList<QTextCharFormat> m_zeichenformate;
    std::vector<int> m_zuletztAbsatz;  // indexes of the formats used last, the most recent first
    std::vector<int> m_zuletztZeichen;

    QString m_text;
    std::vector<Lauf> m_laeufe;
    std::vector<Absatz> m_absaetze;
    std::vector<qint32> m_zellen;  // ends in m_absaetze
    std::vector<qint32> m_zeilen;  // ends in m_zellen
};
