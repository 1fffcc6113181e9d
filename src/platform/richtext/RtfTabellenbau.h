#pragma once
// Collects the rows of one RTF table and puts the finished table into the
// document at once. RTF names a row's cells only at its end (\row), and Word
// repeats the row definition right before it, so cells wait here until then;
// rows wait until something other than a row follows, because QTextDocument
// scans all its frames again after every row added to a table. The formats
// of the waiting cells repeat from row to row: each is kept once and shared,
// so that a long table waits in little more memory than its text.

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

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
    bool hatInhalt() const
    {
        return !m_zeilen.isEmpty() || !m_zellen.isEmpty() || !m_zelle.isEmpty() || !m_absatz.laeufe.isEmpty();
    }

    // \row: the collected cells form a row.
    void zeileEnde();
    // The rows become a table at the cursor, which stands at the end of the
    // document and afterwards stands in the paragraph after the table. An
    // empty paragraph at the cursor is taken up by the table when
    // `absatzAufnehmen` (it is not the paragraph QTextDocument keeps after a
    // table) and there is one before it.
    void setzeTabelle(QTextCursor& cursor, bool umbruchVor, bool absatzAufnehmen);

private:
    struct Lauf {
        QString text;
        QTextCharFormat format;
    };
    struct Absatz {
        QTextBlockFormat format;
        QTextCharFormat zeichen;
        QList<Lauf> laeufe;
    };
    using Zelle = QList<Absatz>;

    template <class Format>
    static Format geteilt(QList<Format>& bekannte, const Format& format);

    QTextTable* neueTabelle(QTextCursor& cursor, int zeilen, int spalten, bool umbruchVor, bool absatzAufnehmen);
    static void fuelle(QTextCursor zelle, const Zelle& inhalt);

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

    QList<QTextBlockFormat> m_absatzformate;  // the most recent first
    QList<QTextCharFormat> m_zeichenformate;

    Absatz m_absatz;
    Zelle m_zelle;
    QList<Zelle> m_zellen;
    QList<QList<Zelle>> m_zeilen;
};
