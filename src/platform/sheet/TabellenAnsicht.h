#pragma once
// The grid over a sheet: shows the formatted values, lets the user select
// cells and rows, type into cells that are not locked (the formula or the
// plain number while typing), copies the selection to the clipboard and
// keeps frozen rows at the top. A screen installs its own entry check and,
// if it wants, its own rule where Enter goes.

#include "platform/sheet/Raster.h"
#include "platform/sheet/Tabelle.h"

#include <QAbstractScrollArea>
#include <functional>

class ZellenEditor;

class TabellenAnsicht : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Enterrichtung { Rechts, Unten, Bleiben };
    // Returns false to refuse the typed text: the editor stays open with it.
    using Eingabepruefung = std::function<bool(int zeile, int spalte, const QString& text)>;
    // Where Enter leads from a cell; overrides the direction.
    using Enterziel = std::function<Adresse(Adresse von)>;

    explicit TabellenAnsicht(QWidget* eltern = nullptr);

    Tabelle& tabelle() { return *m_tabelle; }
    const Tabelle& tabelle() const { return *m_tabelle; }

    void setzeEingabepruefung(Eingabepruefung pruefung) { m_pruefung = std::move(pruefung); }
    void setzeEnterrichtung(Enterrichtung richtung) { m_richtung = richtung; }
    void setzeEnterziel(Enterziel ziel) { m_enterziel = std::move(ziel); }
    void setzeKoepfeSichtbar(bool sichtbar);  // column letters and row numbers
    void setzeHintergrund(const QColor& farbe);  // behind cells without a fill
    // A grid to look at only: no cell takes typing or Delete, whatever the
    // sheet's protection says; selecting and copying still work.
    void setzeNurLesen(bool nurLesen);
    bool nurLesen() const { return m_nurLesen; }

    // Typing. beginneEingabe opens the editor on the active cell, with the
    // cell's content or with `anfang` in its place.
    bool beginneEingabe(std::optional<QString> anfang = std::nullopt);
    bool beendeEingabe();  // false when the entry was refused
    void brecheEingabeAb();
    bool inEingabe() const;
    QString eingabetext() const;

    void kopiereAuswahl() const;  // tab separated text and HTML
    void zeigeZelle(int zeile, int spalte);  // scrolls it into view
    QRect zellRechteck(int zeile, int spalte) const;  // in viewport coordinates
    // The tip a cell shows under the mouse: for a cell marked because it
    // shows a file's stored result (Tabelle::nurGespeichert) why; else empty.
    QString hinweis(int zeile, int spalte) const;
    static QColor markenfarbe() { return QColor(0x1f, 0x4e, 0x9c); }

Q_SIGNALS:
    void zelleGeaendert(int zeile, int spalte);  // by the user's typing
    void auswahlGeaendert();
    void doppelklick(int zeile, int spalte);
    void eingabeAbgelehnt(int zeile, int spalte, const QString& text);
    void eingabeAbgebrochen();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool viewportEvent(QEvent* e) override;

    // Tells the screen (eingabeAbgelehnt) that an entry was refused; Escape
    // then takes back the error it shows, and nothing else, until an entry
    // is taken or given up.
    void lehneAb(int zeile, int spalte, const QString& text);

private:
    double faktor() const { return m_tabelle->zoom() / 100.0; }
    int kopfbreite() const;
    int kopfhoehe() const;
    int fixhoehe() const { return m_raster.y(m_tabelle->fixierteZeilen() + 1); }
    Adresse zelleBei(const QPoint& p) const;  // row 0: column head, column 0: row head

    void aufbauNeu();
    void aktualisiereLeisten();
    void maleBereich(QPainter& p, int zeileVon, int zeileBis, const QRect& ausschnitt);
    void maleAuswahl(QPainter& p, int zeileVon, int zeileBis);
    void maleMarken(QPainter& p, const Bereich& b);
    void maleKoepfe(QPainter& p);

    void waehle(Adresse ziel, bool erweitern);
    void bewege(int dz, int ds, bool erweitern);
    Adresse nachEnter(Adresse von) const;
    void eingabeBeendet(int wie);
    // Delete: empties the editable cells of the selection one by one, each
    // through the entry check as an empty entry; the first refused stops.
    void leereAuswahl();
    void platziereEditor();

    Tabelle* m_tabelle;
    ZellenEditor* m_editor;
    Raster m_raster;
    Eingabepruefung m_pruefung;
    Enterziel m_enterziel;
    Enterrichtung m_richtung = Enterrichtung::Unten;
    bool m_koepfe = true;
    bool m_nurLesen = false;
    Adresse m_anker{1, 1};
    Adresse m_editorzelle;
    bool m_abgelehnt = false;
    enum class Ziehen { Nichts, Zellen, Zeilen, Spalten } m_ziehen = Ziehen::Nichts;
};
