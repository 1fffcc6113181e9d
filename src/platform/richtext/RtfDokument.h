#pragma once
// A rich-text document with a caret, as the form engine builds its letters:
// load a template, search placeholders downward from the caret, replace them,
// insert text, page breaks and tables at the caret, append further templates
// and save the result as RTF. Searching ignores case and word boundaries, so
// "$IN" also finds "$in" and the "$IN" inside "$INSTITUT".

#include "platform/richtext/Formatvorlagen.h"
#include "platform/richtext/Seitenformat.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <memory>
#include <utility>
#include <vector>

class QTextDocument;
class QTextTable;
class RtfDokument;

// A document copied once to be appended many times over, as a report
// appends its template block for every project.
class RtfBaustein {
public:
    explicit RtfBaustein(const RtfDokument& quelle);

private:
    friend class RtfDokument;
    QTextDocumentFragment m_inhalt;
    QTextBlockFormat m_erstesFormat;
};

class RtfDokument {
public:
    RtfDokument();
    ~RtfDokument();
    RtfDokument(const RtfDokument&) = delete;
    RtfDokument& operator=(const RtfDokument&) = delete;

    QTextDocument* dokument() const { return m_dokument.get(); }
    QTextCursor& caret() { return m_caret; }
    const Seitenformat& seite() const { return m_seite; }
    void setzeSeite(const Seitenformat& seite) { m_seite = seite; }

    // Replace the content; on failure the document stays as it was and
    // `fehler` receives a sentence for the user. The caret goes to the start.
    bool ladeDatei(const QString& pfad, QString* fehler = nullptr);
    bool ladeRtf(QByteArrayView daten, QString* fehler = nullptr);
    void leeren();
    void uebernehme(const RtfDokument& quelle);
    // Exchanges content, caret and page with `anderes` without copying.
    void tausche(RtfDokument& anderes) noexcept;

    // Insert at the caret, which ends up after the inserted part.
    bool fuegeDateiEin(const QString& pfad, QString* fehler = nullptr);
    void fuegeDokumentEin(const QTextDocument& anderes);
    // The other document at the end, on a new page when asked.
    void anhaengen(const RtfDokument& anderes, bool neueSeite);
    // The same with a building block; the caret stands at its start, so
    // that replacing from the caret on fills it alone.
    void anhaengenZumFuellen(const RtfBaustein& baustein, bool neueSeite);

    void caretAnAnfang();
    void caretAnsEnde();

    // Selects the next occurrence after the caret (or the first in the
    // document); the caret stays where it was when there is none.
    bool suche(const QString& text, bool abCaret = true);
    // Replaces the selection; an empty value removes it. The value takes the
    // format of the replaced text, and the caret stands after it.
    void ersetzeAuswahl(const QString& wert);
    // Every occurrence from the start (or from the caret) on; the caret stays
    // after the last replacement. Returns whether there was one.
    bool ersetzeAlle(const QString& suchtext, const QString& wert, bool abCaret = false);
    // Word after word as ersetzeAlle(wort, wert, true) does it, each from
    // where the one before it ended, or, `jedesAbCaret`, each from the
    // caret as it stands now. Returns how many were replaced.
    using Ersetzungen = QList<std::pair<QString, QString>>;
    int ersetzeAlle(const Ersetzungen& woerter, bool jedesAbCaret = false);
    // The same on a text alone, paragraphs ended by U+2029 and non-breaking
    // spaces as blanks, from `ab` on: `text` is left replaced, its letter
    // case folded, and the replacements come back in their order, each at
    // its place in the text as it stood then, with the value as inserted
    // (line breaks as U+2029).
    struct Treffer {
        qsizetype position;
        qsizetype laenge;
        const QString* wert;
        QString eingefuegt;
    };
    static std::vector<Treffer> findeWoerter(QString& text, qsizetype ab, const Ersetzungen& woerter,
                                             bool jedesAbCaret);
    // Letter case ignored as QTextDocument::find ignores it, sign by sign,
    // so that every length stays: findeWoerter compares texts so folded.
    static QString gefaltet(QString text);
    static QChar gefaltet(QChar zeichen);

    // A line break ("\n", "\r\n" or "\r") in the text starts a new paragraph.
    void fuegeTextEin(const QString& text);
    // The text after the caret starts a new page.
    void fuegeSeitenumbruchEin();
    // A table of `zeilen` rows of two cells, widths in screen pixels, no
    // borders, padding or spacing; the caret goes after it.
    QTextTable* fuegeTabelleEin(int zeilen, const QList<double>& breiten = {198.0, 135.0});
    static void schreibeInZelle(QTextTable* tabelle, int zeile, int spalte, const QString& text,
                                Absatzstil stil = Absatzstil::Links);

    void setzeTextstil(Textstil stil);
    void setzeAbsatzstil(Absatzstil stil);

    QByteArray alsRtf() const;
    bool speichereRtf(const QString& pfad, QString* fehler = nullptr) const;
    QString text() const;

private:
    static bool leseDatei(const QString& pfad, QByteArray& daten, QString* fehler);
    void fuegeTextEin(const QString& text, const QTextCharFormat& format);
    void fuegeEin(const QTextDocumentFragment& teil, const QTextBlockFormat& erstesFormat);
    int anhaengen(const QTextDocumentFragment& teil, const QTextBlockFormat& erstesFormat, bool neueSeite);

    std::unique_ptr<QTextDocument> m_dokument;
    QTextCursor m_caret;
    Seitenformat m_seite;
};
