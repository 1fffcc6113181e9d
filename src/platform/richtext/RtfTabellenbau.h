#pragma once
// Collects the cells of one RTF table row and puts the finished row into the
// document. RTF names a row's cells only at its end (\row), and Word repeats
// the row definition right before it, so the cells wait here until then.
// Rows that follow one another with nothing in between form one QTextTable.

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
    bool hatInhalt() const { return !m_zellen.isEmpty() || !m_zelle.isEmpty() || !m_absatz.laeufe.isEmpty(); }

    // \row: the collected cells become a row at the cursor, which stands at the
    // end of the document and afterwards stands after the table.
    void zeileEnde(QTextCursor& cursor, bool umbruchVor);
    // Something other than a row came: the next row starts a new table.
    void abschliessen() { m_tabelle = nullptr; }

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

    QTextTable* neueTabelle(QTextCursor& cursor, int spalten, bool umbruchVor);
    static void fuelle(QTextCursor zelle, const Zelle& inhalt);

    static constexpr int maxSpalten = 63;  // as many as Word allows

    QList<int> m_grenzen;
    int m_abstand = 0;
    int m_einzug = 0;
    int m_rahmen = 0;  // twips; 0 is none

    Absatz m_absatz;
    Zelle m_zelle;
    QList<Zelle> m_zellen;
    QTextTable* m_tabelle = nullptr;
};
