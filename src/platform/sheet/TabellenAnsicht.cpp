/*
 * Shows a Tabelle in a scrolling grid, with a Raster of pixel positions computed from the sheet
 * and the zoom factor. The Raster is turned into viewport rectangles that painting, hit testing,
 * scrolling and editor placement all share. Frozen rows sit under the column heads and ignore the
 * vertical scroll value, while all other rows are offset by it. Selecting goes through
 * Tabelle::waehle, whose auswahlGeaendert signal repaints the grid and cancels an entry whose cell
 * lost the focus. Typing opens a ZellenEditor over the active cell; a refused entry keeps it open,
 * with m_abgelehnt set, until the entry is taken or given up.
 */
#include "TabellenAnsicht.h"

#include "platform/core/Meldung.h"
#include "platform/sheet/Kopiertext.h"
#include "platform/sheet/ZellenEditor.h"
#include "platform/sheet/ZellenMaler.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

TabellenAnsicht::TabellenAnsicht(QWidget* eltern)
    : QAbstractScrollArea(eltern), m_tabelle(new Tabelle(this)), m_editor(new ZellenEditor(viewport()))
{
    // StrongFocus lets the grid take the keyboard by click and by Tab, which keyPressEvent depends
    // on.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    // A content change only needs a repaint; a layout change must first rebuild the raster, so it
    // goes to aufbauNeu.
    connect(m_tabelle, &Tabelle::inhaltGeaendert, viewport(), qOverload<>(&QWidget::update));
    connect(m_tabelle, &Tabelle::aufbauGeaendert, this, &TabellenAnsicht::aufbauNeu);
    connect(m_tabelle, &Tabelle::auswahlGeaendert, this, [this] {
        // When the active cell moves away from the cell being edited, the open entry is dropped
        // unwritten rather than committed.
        if (inEingabe() && m_tabelle->auswahl().aktiv != m_editorzelle)
            brecheEingabeAb();
        viewport()->update();
        Q_EMIT auswahlGeaendert();
    });
    // The Ende value travels as int and is cast back in eingabeBeendet to choose where the
    // selection goes next.
    connect(m_editor, &ZellenEditor::beendet, this, [this](ZellenEditor::Ende wie) { eingabeBeendet(int(wie)); });
    connect(m_editor, &ZellenEditor::abgebrochen, this, &TabellenAnsicht::brecheEingabeAb);
    // Once an entry is taken (typed, emptied, or pasted by a screen), no refusal stands.
    connect(this, &TabellenAnsicht::zelleGeaendert, this, [this] { m_abgelehnt = false; });
    // Builds the raster and the scroll ranges once for the initial sheet.
    aufbauNeu();
}

void TabellenAnsicht::setzeKoepfeSichtbar(bool sichtbar)
{
    m_koepfe = sichtbar;
    // Showing or hiding the heads changes kopfbreite and kopfhoehe, which shift every rectangle,
    // so the whole layout is rebuilt.
    aufbauNeu();
}

void TabellenAnsicht::setzeNurLesen(bool nurLesen)
{
    // Switching to read only cancels an open entry and discards its text; switching back reopens
    // nothing.
    if (nurLesen)
        brecheEingabeAb();
    m_nurLesen = nurLesen;
}

void TabellenAnsicht::setzeHintergrund(const QColor& farbe)
{
    QPalette p = viewport()->palette();
    // Base is the viewport's background role, set in the constructor, so this colour shows
    // wherever a cell paints no fill.
    p.setColor(QPalette::Base, farbe);
    viewport()->setPalette(p);
}

int TabellenAnsicht::kopfbreite() const
{
    // At zoom 150 the factor is 1.5, so the row-head column is 60 pixels wide; hidden heads take
    // no space.
    return m_koepfe ? int(std::lround(40 * faktor())) : 0;
}

int TabellenAnsicht::kopfhoehe() const
{
    // The column heads are exactly as tall as one default row at the current zoom.
    return m_koepfe ? Raster::zeilenpixel(Blattaufbau::standardhoehe, faktor()) : 0;
}

// --- geometry

void TabellenAnsicht::aufbauNeu()
{
    // The raster has to be current before the scroll ranges and the editor geometry are computed,
    // because both read it.
    m_raster.berechne(*m_tabelle, faktor());
    aktualisiereLeisten();
    platziereEditor();
    viewport()->update();
}

void TabellenAnsicht::aktualisiereLeisten()
{
    // The scrolling band excludes the column heads and the frozen rows, since those never move
    // vertically.
    const int sichtHoehe = viewport()->height() - kopfhoehe() - fixhoehe();
    const int sichtBreite = viewport()->width() - kopfbreite();
    // Only rows after the frozen band scroll. For example, a total of 1000, a frozen band of 60
    // and a visible band of 400 give a range of 0 to 540.
    verticalScrollBar()->setRange(0, std::max(0, m_raster.gesamthoehe() - fixhoehe() - sichtHoehe));
    // The page step is kept at least 1, so a tiny viewport still scrolls.
    verticalScrollBar()->setPageStep(std::max(1, sichtHoehe));
    // One arrow click on a scroll bar moves by one default row or column at the current zoom.
    verticalScrollBar()->setSingleStep(Raster::zeilenpixel(Blattaufbau::standardhoehe, faktor()));
    horizontalScrollBar()->setRange(0, std::max(0, m_raster.gesamtbreite() - sichtBreite));
    horizontalScrollBar()->setPageStep(std::max(1, sichtBreite));
    horizontalScrollBar()->setSingleStep(Raster::spaltenpixel(Blattaufbau::standardbreite, faktor()));
}

QRect TabellenAnsicht::zellRechteck(int zeile, int spalte) const
{
    // Rows and columns count from 1. An address outside the raster gives an empty rectangle, which
    // callers test with isEmpty to skip it.
    if (zeile < 1 || spalte < 1 || zeile > m_raster.zeilenzahl() || spalte > m_raster.spaltenzahl())
        return {};
    const int x = kopfbreite() + m_raster.x(spalte) - horizontalScrollBar()->value();
    int y = kopfhoehe() + m_raster.y(zeile);
    // Frozen rows ignore the vertical scroll value so they stay in place; columns always follow
    // the horizontal bar.
    if (zeile > m_tabelle->fixierteZeilen())
        y -= verticalScrollBar()->value();
    return QRect(x, y, m_raster.breite(spalte), m_raster.hoehe(zeile));
}

Adresse TabellenAnsicht::zelleBei(const QPoint& p) const
{
    const int spalte = p.x() < kopfbreite() ? 0 : m_raster.spalteBei(p.x() - kopfbreite() + horizontalScrollBar()->value());
    int zeile = 0;
    if (p.y() >= kopfhoehe()) {
        const int y = p.y() - kopfhoehe();
        // Inside the frozen band the row is looked up without the scroll offset, below it with the
        // offset. With heads 20 high, a band of 40 and a scroll of 100, a click at y 80 gives 60,
        // which lies past the band, so row zeileBei(160) is used.
        zeile = y < fixhoehe() ? m_raster.zeileBei(y) : m_raster.zeileBei(y + verticalScrollBar()->value());
    }
    return {zeile, spalte};
}

void TabellenAnsicht::zeigeZelle(int zeile, int spalte)
{
    const QRect r = zellRechteck(zeile, spalte);
    if (r.isEmpty())
        return;
    // Frozen rows are always in view vertically, so only scrolled rows move the vertical bar.
    if (zeile > m_tabelle->fixierteZeilen()) {
        const int oben = kopfhoehe() + fixhoehe();
        // A cell hidden under the frozen band scrolls up by the hidden amount. A cell past the
        // bottom scrolls down just enough: a bottom at 420 in a viewport 400 high adds 21.
        if (r.top() < oben)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - (oben - r.top()));
        else if (r.bottom() >= viewport()->height())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() - viewport()->height() + 1);
    }
    // Horizontally the same test is made against the right edge of the row heads and the right
    // edge of the viewport.
    if (r.left() < kopfbreite())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (kopfbreite() - r.left()));
    else if (r.right() >= viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.right() - viewport()->width() + 1);
}

void TabellenAnsicht::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // A resize changes the visible size but not the raster, so only the scroll ranges and page
    // steps are recomputed.
    aktualisiereLeisten();
}

void TabellenAnsicht::scrollContentsBy(int, int)
{
    // Scrolling moves the edited cell's rectangle, so the editor is placed again to follow it.
    platziereEditor();
    viewport()->update();
}

// --- painting

void TabellenAnsicht::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QRect alles = viewport()->rect();
    const int oben = kopfhoehe() + fixhoehe();
    // Scrolled rows are painted first and the frozen band afterwards, then the heads, so later
    // layers cover the cells that slide beneath them.
    const int ersteGerollte = m_raster.zeileBei(fixhoehe() + verticalScrollBar()->value());
    // This range uses the full viewport height, a little more than is visible; the clip in
    // maleBereich cuts off the rest.
    const int letzteGerollte = m_raster.zeileBei(fixhoehe() + verticalScrollBar()->value() + alles.height());
    maleBereich(p, std::max(ersteGerollte, m_tabelle->fixierteZeilen() + 1), letzteGerollte,
                QRect(kopfbreite(), oben, alles.width(), alles.height() - oben));
    if (m_tabelle->fixierteZeilen() > 0)
        maleBereich(p, 1, std::min(m_tabelle->fixierteZeilen(), m_tabelle->zeilenzahl()),
                    QRect(kopfbreite(), kopfhoehe(), alles.width(), fixhoehe()));
    maleKoepfe(p);
}

void TabellenAnsicht::maleBereich(QPainter& p, int zeileVon, int zeileBis, const QRect& ausschnitt)
{
    if (zeileVon > zeileBis || ausschnitt.isEmpty())
        return;
    p.save();
    // Clipping to the band keeps cells, marks and the selection of one band from spilling into the
    // other.
    p.setClipRect(ausschnitt);
    const int spalteVon = m_raster.spalteBei(horizontalScrollBar()->value());
    const int spalteBis = m_raster.spalteBei(horizontalScrollBar()->value() + ausschnitt.width());
    ZellenMaler maler(*m_tabelle, faktor(), faktor());
    maler.setzeGitter(QColor(0xd4, 0xd4, 0xd4));
    // Cells are placed through zellRechteck, so what is painted matches hit testing and the
    // editor's position.
    maler.male(p, Bereich(zeileVon, spalteVon, zeileBis, spalteBis),
               [this](int z, int s) { return zellRechteck(z, s); });
    // Marks and the selection are drawn after the cells so they appear on top.
    maleMarken(p, Bereich(zeileVon, spalteVon, zeileBis, spalteBis));
    maleAuswahl(p, zeileVon, zeileBis);
    p.restore();
}

void TabellenAnsicht::maleMarken(QPainter& p, const Bereich& b)
{
    // A small triangle in the top left corner, as spreadsheets mark a cell
    // that wants attention; on screen only, never printed.
    const int seite = std::max(4, int(std::lround(6 * faktor())));
    for (const Adresse& a : m_tabelle->zellen().belegteIn(b)) {
        // Only cells that show a stored result get the mark, the same test hinweis uses, so every
        // marked cell also has a tip.
        if (!m_tabelle->nurGespeichert(a.zeile, a.spalte))
            continue;
        const QRect r = zellRechteck(a.zeile, a.spalte);
        if (r.isEmpty())
            continue;
        const QPoint ecke = r.topLeft();
        p.setPen(Qt::NoPen);
        p.setBrush(markenfarbe());
        p.drawPolygon(QPolygon({ecke, ecke + QPoint(seite, 0), ecke + QPoint(0, seite)}));
    }
}

QString TabellenAnsicht::hinweis(int zeile, int spalte) const
{
    if (!m_tabelle->nurGespeichert(zeile, spalte))
        return QString();
    return QStringLiteral("Diese Formel enthält eine Funktion, die das Programm nicht berechnet. "
                          "Angezeigt wird das Ergebnis, das in der Datei gespeichert war.");
}

bool TabellenAnsicht::viewportEvent(QEvent* e)
{
    // Tool tip events are answered here and return true to end processing. An empty text hides any
    // tip, so moving from a marked cell to a plain one clears it.
    if (e->type() == QEvent::ToolTip) {
        const auto* tipp = static_cast<QHelpEvent*>(e);
        const Adresse a = zelleBei(tipp->pos());
        // A head position (row or column 0) never has a tip.
        const QString text = a.zeile > 0 && a.spalte > 0 ? hinweis(a.zeile, a.spalte) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(tipp->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void TabellenAnsicht::maleAuswahl(QPainter& p, int zeileVon, int zeileBis)
{
    // Only the part of the selection within these rows: the frozen rows
    // and the scrolled ones are painted apart.
    const Auswahl& a = m_tabelle->auswahl();
    // The selection is cut to the rows of this band, and each pass draws its own frame. With
    // selected rows 2 to 10 and 3 frozen rows, the frozen pass draws 2 to 3 and the scrolled pass
    // 4 to 10.
    const int von = std::max(a.bereich.von.zeile, zeileVon);
    const int bis = std::min(a.bereich.bis.zeile, zeileBis);
    if (von > bis)
        return;
    const QRect r(zellRechteck(von, a.bereich.von.spalte).topLeft(),
                  zellRechteck(bis, a.bereich.bis.spalte).bottomRight());
    QColor farbe = palette().color(QPalette::Highlight);
    // Only a selection of more than one cell gets the translucent fill (alpha 50); a single cell
    // gets just the frame.
    if (a.bereich.zellen() > 1) {
        farbe.setAlpha(50);
        p.fillRect(r, farbe);
    }
    farbe.setAlpha(255);
    p.setPen(QPen(farbe, 2));
    p.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the 2 pixel pen inside the selected cells.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // The inner frame of the active cell is drawn only by the pass whose rows contain it.
    if (a.aktiv.zeile >= von && a.aktiv.zeile <= bis) {
        p.setPen(QPen(farbe, 1));
        p.drawRect(zellRechteck(a.aktiv.zeile, a.aktiv.spalte).adjusted(1, 1, -2, -2));
    }
}

void TabellenAnsicht::maleKoepfe(QPainter& p)
{
    if (!m_koepfe)
        return;
    const Bereich& auswahl = m_tabelle->auswahl().bereich;
    const QColor grund = palette().color(QPalette::Button);
    const QColor markiert = grund.darker(120);
    QFont font = p.font();
    font.setPointSizeF(std::max(1.0, 8 * faktor()));
    p.setFont(font);
    p.setPen(palette().color(QPalette::ButtonText));

    p.save();
    // Column heads are clipped to the right of the row-head column, so scrolled columns slide
    // under the corner.
    p.setClipRect(QRect(kopfbreite(), 0, viewport()->width(), kopfhoehe()));
    const int spalteVon = m_raster.spalteBei(horizontalScrollBar()->value());
    const int spalteBis = m_raster.spalteBei(horizontalScrollBar()->value() + viewport()->width());
    for (int s = spalteVon; s <= spalteBis; ++s) {
        // A column's x and width do not depend on the row, so row 1's rectangle serves for every
        // column head.
        const QRect z = zellRechteck(1, s);
        if (z.isEmpty())
            continue;
        const QRect r(z.left(), 0, z.width(), kopfhoehe());
        p.fillRect(r, s >= auswahl.von.spalte && s <= auswahl.bis.spalte ? markiert : grund);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(r, Qt::AlignCenter, spaltenName(s));
    }
    p.restore();

    auto zeilenkopf = [&](int zeile) {
        // Likewise, column 1 supplies each row's y and height.
        const QRect z = zellRechteck(zeile, 1);
        if (z.isEmpty())
            return;
        const QRect r(0, z.top(), kopfbreite(), z.height());
        p.fillRect(r, zeile >= auswahl.von.zeile && zeile <= auswahl.bis.zeile ? markiert : grund);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(r, Qt::AlignCenter, QString::number(zeile));
    };
    const int fix = std::min(m_tabelle->fixierteZeilen(), m_tabelle->zeilenzahl());
    p.save();
    // Heads of scrolled rows are clipped below the frozen band; the frozen heads are then drawn
    // unclipped in their fixed place.
    p.setClipRect(QRect(0, kopfhoehe() + fixhoehe(), kopfbreite(), viewport()->height()));
    const int erste = m_raster.zeileBei(fixhoehe() + verticalScrollBar()->value());
    const int letzte = m_raster.zeileBei(fixhoehe() + verticalScrollBar()->value() + viewport()->height());
    for (int z = std::max(erste, fix + 1); z <= letzte; ++z)
        zeilenkopf(z);
    p.restore();
    for (int z = 1; z <= fix; ++z)
        zeilenkopf(z);
    // The corner square is filled last, covering any head that slid beneath it.
    p.fillRect(QRect(0, 0, kopfbreite(), kopfhoehe()), grund);
}

// --- selection and moving

void TabellenAnsicht::waehle(Adresse ziel, bool erweitern)
{
    // Clamping keeps every move, Home and End inside the sheet.
    ziel.zeile = std::clamp(ziel.zeile, 1, m_tabelle->zeilenzahl());
    ziel.spalte = std::clamp(ziel.spalte, 1, m_tabelle->spaltenzahl());
    // A plain selection moves the anchor. An extended one spans from the anchor to the target and
    // keeps the anchor as the active cell.
    if (!erweitern) {
        m_anker = ziel;
        m_tabelle->waehle(Bereich(ziel), ziel);
    } else {
        m_tabelle->waehle(Bereich(m_anker, ziel), m_anker);
    }
    // The view scrolls to the target corner, not to the anchor.
    zeigeZelle(ziel.zeile, ziel.spalte);
}

void TabellenAnsicht::bewege(int dz, int ds, bool erweitern)
{
    const Auswahl& a = m_tabelle->auswahl();
    // Extending moves the corner opposite the anchor, moving the active cell.
    Adresse von = a.aktiv;
    // The corner opposite the anchor moves. With anchor B2 and selection B2:D5 the move starts
    // from D5; with anchor D5 it starts from B2.
    if (erweitern)
        von = {a.bereich.von.zeile == m_anker.zeile ? a.bereich.bis.zeile : a.bereich.von.zeile,
               a.bereich.von.spalte == m_anker.spalte ? a.bereich.bis.spalte : a.bereich.von.spalte};
    Adresse ziel = von;
    // Steps from start by schritt and returns the first position not hidden. If the steps leave
    // 1..max before one is found, start is returned unchanged, so a step larger than the rows that
    // remain keeps the position.
    auto naechste = [](int start, int schritt, int max, const std::function<bool(int)>& versteckt) {
        int n = start;
        for (int i = start + schritt; i >= 1 && i <= max; i += schritt)
            if (!versteckt(i)) {
                n = i;
                break;
            }
        return n;
    };
    if (dz != 0)
        ziel.zeile = naechste(von.zeile, dz, m_tabelle->zeilenzahl(),
                              [this](int z) { return m_tabelle->zeileVersteckt(z); });
    if (ds != 0)
        ziel.spalte = naechste(von.spalte, ds, m_tabelle->spaltenzahl(),
                               [this](int s) { return m_tabelle->spalteVersteckt(s); });
    waehle(ziel, erweitern);
}

Adresse TabellenAnsicht::nachEnter(Adresse von) const
{
    // A screen's own rule replaces the direction entirely.
    if (m_enterziel)
        return m_enterziel(von);
    Adresse ziel = von;
    if (m_richtung == Enterrichtung::Rechts) {
        do
            ++ziel.spalte;
        while (ziel.spalte <= m_tabelle->spaltenzahl() && m_tabelle->spalteVersteckt(ziel.spalte));
    } else if (m_richtung == Enterrichtung::Unten) {
        do
            ++ziel.zeile;
        while (ziel.zeile <= m_tabelle->zeilenzahl() && m_tabelle->zeileVersteckt(ziel.zeile));
    }
    // Running past the last row or column, for example when only hidden ones follow, leaves the
    // cell where it was. Bleiben always returns the same cell.
    if (ziel.zeile > m_tabelle->zeilenzahl() || ziel.spalte > m_tabelle->spaltenzahl())
        return von;
    return ziel;
}

// --- typing

// Open also while its tab page is not shown: a refused entry waits there.
bool TabellenAnsicht::inEingabe() const
{
    // isHidden is true only after an explicit hide, so an editor on a tab page that is not shown
    // still counts as open, unlike isVisible.
    return !m_editor->isHidden();
}

QString TabellenAnsicht::eingabetext() const
{
    return m_editor->text();
}

bool TabellenAnsicht::beginneEingabe(std::optional<QString> anfang)
{
    const Adresse a = m_tabelle->auswahl().aktiv;
    // Nothing opens in a read-only view, while an entry is already open, or on a cell the sheet
    // does not let be edited.
    if (m_nurLesen || inEingabe() || !m_tabelle->editierbar(a.zeile, a.spalte))
        return false;
    // The cell is remembered so that commit, cancel and repositioning act on it even if the
    // selection changes.
    m_editorzelle = a;
    zeigeZelle(a.zeile, a.spalte);
    // The editor uses the font the cell is painted with at the current zoom.
    m_editor->setFont(ZellenMaler(*m_tabelle, faktor(), faktor()).schrift(a.zeile, a.spalte));
    // A typed first character replaces the content; without one the cell's input text, such as its
    // formula, is shown.
    m_editor->setText(anfang.value_or(m_tabelle->eingabeText(a.zeile, a.spalte)));
    platziereEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void TabellenAnsicht::platziereEditor()
{
    // m_editorzelle is reset to Adresse() when editing ends; the editor is placed only while that
    // field holds a valid cell.
    if (m_editorzelle.gueltig())
        m_editor->setGeometry(zellRechteck(m_editorzelle.zeile, m_editorzelle.spalte).adjusted(1, 1, -1, -1));
}

bool TabellenAnsicht::beendeEingabe()
{
    // With no entry open there is nothing to refuse, so callers such as a mouse click go ahead.
    if (!inEingabe())
        return true;
    const Adresse a = m_editorzelle;
    const QString text = m_editor->text();
    // The screen's check runs before the formula parse. A refusal leaves both the editor and the
    // cell unchanged.
    if (m_pruefung && !m_pruefung(a.zeile, a.spalte, text)) {
        lehneAb(a.zeile, a.spalte, text);
        return false;
    }
    // A lone "=" is not parsed and is stored as typed.
    if (text.startsWith(u'=') && text.size() > 1) {
        const auto formel = Formel::uebersetze(text);
        if (!formel->gueltig()) {
            meldeFehler(QStringLiteral("Die Formel „%1“ ist fehlerhaft: %2").arg(text, formel->fehler()));
            lehneAb(a.zeile, a.spalte, text);
            return false;
        }
    }
    // The editor is closed before the write, so any handler reacting to the change already sees no
    // open entry.
    m_editorzelle = Adresse();
    m_editor->hide();
    setFocus(Qt::OtherFocusReason);
    // Text equal to the current input writes nothing and emits no zelleGeaendert.
    if (text != m_tabelle->eingabeText(a.zeile, a.spalte)) {
        m_tabelle->setzeEingabe(a.zeile, a.spalte, text);
        Q_EMIT zelleGeaendert(a.zeile, a.spalte);
    }
    return true;
}

void TabellenAnsicht::brecheEingabeAb()
{
    if (!inEingabe())
        return;
    m_editorzelle = Adresse();
    m_editor->hide();
    setFocus(Qt::OtherFocusReason);
    // Giving up the entry also ends a pending refusal, and eingabeAbgebrochen lets the screen
    // remove its error.
    m_abgelehnt = false;
    Q_EMIT eingabeAbgebrochen();
}

void TabellenAnsicht::lehneAb(int zeile, int spalte, const QString& text)
{
    // keyPressEvent reads this flag so that Escape only withdraws the error.
    m_abgelehnt = true;
    Q_EMIT eingabeAbgelehnt(zeile, spalte, text);
}

void TabellenAnsicht::eingabeBeendet(int wie)
{
    // The cell is saved before beendeEingabe clears m_editorzelle, because nachEnter needs it.
    const Adresse von = m_editorzelle;
    // A refused entry stays open and the selection does not move.
    if (!beendeEingabe())
        return;
    switch (ZellenEditor::Ende(wie)) {
    case ZellenEditor::Ende::Enter: waehle(nachEnter(von), false); break;
    case ZellenEditor::Ende::Tab: bewege(0, 1, false); break;
    case ZellenEditor::Ende::ZurueckTab: bewege(0, -1, false); break;
    case ZellenEditor::Ende::Hoch: bewege(-1, 0, false); break;
    case ZellenEditor::Ende::Runter: bewege(1, 0, false); break;
    // Losing the focus commits the entry without moving the selection.
    case ZellenEditor::Ende::Fokus: break;
    }
}

// Emptying a cell is an entry like typing: the screen's check sees the
// empty text, may refuse it (a required field) and learns of the change.
void TabellenAnsicht::leereAuswahl()
{
    if (m_nurLesen)
        return;
    const Bereich b = m_tabelle->auswahl().bereich;
    for (int z = b.von.zeile; z <= b.bis.zeile; ++z)
        for (int s = b.von.spalte; s <= b.bis.spalte; ++s) {
            const Zelle* zelle = m_tabelle->zelle({z, s});
            // Empty cells and cells the sheet does not let be edited are skipped, so they neither
            // reach the check nor emit a signal.
            if (!zelle || zelle->ohneInhalt() || !m_tabelle->editierbar(z, s))
                continue;
            if (m_pruefung && !m_pruefung(z, s, QString())) {
                lehneAb(z, s, QString());
                // Cells emptied before the refused one stay emptied.
                return;
            }
            m_tabelle->leere(Bereich(Adresse{z, s}), Leeren::NurWerte);
            Q_EMIT zelleGeaendert(z, s);
        }
}

void TabellenAnsicht::kopiereAuswahl() const
{
    const Bereich b = m_tabelle->auswahl().bereich;
    auto* daten = new QMimeData;
    daten->setText(Kopiertext::tsv(*m_tabelle, b));
    daten->setHtml(Kopiertext::html(*m_tabelle, b));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QApplication::clipboard()->setMimeData(daten);
}

// --- mouse and keyboard

void TabellenAnsicht::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        // The context menu then speaks of the cell under the mouse; a click
        // inside the selection keeps it, as a clerk expects from a sheet.
        const Adresse a = zelleBei(e->position().toPoint());
        // While an entry is open, and on the heads, a right click leaves the selection alone.
        if (!inEingabe() && a.zeile > 0 && a.spalte > 0 && !m_tabelle->auswahl().bereich.enthaelt(a))
            waehle(a, false);
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    // A left click first commits an open entry. If the entry is refused the click does nothing
    // further.
    if (!beendeEingabe()) {
        m_editor->setFocus(Qt::OtherFocusReason);  // the refused text waits for correction
        return;
    }
    const Adresse a = zelleBei(e->position().toPoint());
    const bool erweitern = e->modifiers() & Qt::ShiftModifier;
    if (a.zeile == 0 && a.spalte == 0) {
        // The corner head passes the same arguments that Select All uses.
        m_tabelle->waehle(1, 1, -1, -1);
    } else if (a.zeile == 0) {
        m_ziehen = Ziehen::Spalten;
        // With Shift the earlier anchor column is kept. The selection spans all rows from the
        // anchor column to the clicked column, with the active cell at the top of the anchor
        // column.
        m_anker = erweitern ? m_anker : Adresse{1, a.spalte};
        m_tabelle->waehle(Bereich(Adresse{1, m_anker.spalte}, Adresse{m_tabelle->zeilenzahl(), a.spalte}),
                          Adresse{1, m_anker.spalte});
    } else if (a.spalte == 0) {
        m_ziehen = Ziehen::Zeilen;
        // Rows work in the same way, spanning all columns.
        m_anker = erweitern ? m_anker : Adresse{a.zeile, 1};
        m_tabelle->waehle(Bereich(Adresse{m_anker.zeile, 1}, Adresse{a.zeile, m_tabelle->spaltenzahl()}),
                          Adresse{m_anker.zeile, 1});
    } else {
        m_ziehen = Ziehen::Zellen;
        waehle(a, erweitern);
    }
}

void TabellenAnsicht::mouseMoveEvent(QMouseEvent* e)
{
    // Dragging extends only while the left button is held and no editor is open; the kind of drag
    // was set by the press.
    if (!(e->buttons() & Qt::LeftButton) || inEingabe())
        return;
    const Adresse a = zelleBei(e->position().toPoint());
    if (m_ziehen == Ziehen::Zellen && a.zeile > 0 && a.spalte > 0)
        waehle(a, true);
    else if (m_ziehen == Ziehen::Zeilen && a.zeile > 0)
        m_tabelle->waehle(Bereich(Adresse{m_anker.zeile, 1}, Adresse{a.zeile, m_tabelle->spaltenzahl()}),
                          Adresse{m_anker.zeile, 1});
    else if (m_ziehen == Ziehen::Spalten && a.spalte > 0)
        m_tabelle->waehle(Bereich(Adresse{1, m_anker.spalte}, Adresse{m_tabelle->zeilenzahl(), a.spalte}),
                          Adresse{1, m_anker.spalte});
}

void TabellenAnsicht::mouseDoubleClickEvent(QMouseEvent* e)
{
    const Adresse a = zelleBei(e->position().toPoint());
    // Double clicks on the heads are ignored.
    if (e->button() != Qt::LeftButton || a.zeile == 0 || a.spalte == 0)
        return;
    // Double clicking another cell commits the open entry first; a refusal stops here.
    if (!beendeEingabe())
        return;
    if (m_tabelle->auswahl().aktiv != a)
        waehle(a, false);
    // The signal goes out before editing begins; beginneEingabe then does nothing on a locked cell
    // or in read-only mode.
    Q_EMIT doppelklick(a.zeile, a.spalte);
    beginneEingabe();
}

void TabellenAnsicht::mouseReleaseEvent(QMouseEvent* e)
{
    // Ends any drag, so a later move without a press does not extend.
    m_ziehen = Ziehen::Nichts;
    e->accept();
}

void TabellenAnsicht::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    if (inEingabe())  // a refused entry kept its editor open while the focus was away
        m_editor->setFocus(e->reason());
}

void TabellenAnsicht::keyPressEvent(QKeyEvent* e)
{
    // While the editor is open it has the focus: a key that comes here is
    // one it passed on (a lone Shift, AltGr, Page Down) on its way to the
    // window. Handing it back would send it round without end.
    if (inEingabe()) {
        e->ignore();
        return;
    }
    // After a refusal, Escape only clears it and tells the screen, without touching the selection.
    if (e->key() == Qt::Key_Escape && m_abgelehnt) {
        m_abgelehnt = false;
        Q_EMIT eingabeAbgebrochen();
        return;
    }
    const bool umschalt = e->modifiers() & Qt::ShiftModifier;
    const bool strg = e->modifiers() & Qt::ControlModifier;
    // Copy and Select All follow the platform's key bindings and are checked before the arrow
    // keys.
    if (e->matches(QKeySequence::Copy)) {
        kopiereAuswahl();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        m_tabelle->waehle(1, 1, -1, -1);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up: bewege(-1, 0, umschalt); return;
    case Qt::Key_Down: bewege(1, 0, umschalt); return;
    case Qt::Key_Left: bewege(0, -1, umschalt); return;
    case Qt::Key_Right: bewege(0, 1, umschalt); return;
    // Tab and Backtab never extend the selection, even with Shift held.
    case Qt::Key_Tab: bewege(0, 1, false); return;
    case Qt::Key_Backtab: bewege(0, -1, false); return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // A page is the number of default-height rows that fit in the page step: a page step of
        // 400 with rows 20 high moves 20 rows.
        const int zeilen = std::max(1, verticalScrollBar()->pageStep()
                                           / std::max(1, Raster::zeilenpixel(Blattaufbau::standardhoehe, faktor())));
        bewege(e->key() == Qt::Key_PageDown ? zeilen : -zeilen, 0, umschalt);
        return;
    }
    case Qt::Key_Home:
        // Home goes to column 1 of the active row, Ctrl+Home to the first cell.
        waehle(strg ? Adresse{1, 1} : Adresse{m_tabelle->auswahl().aktiv.zeile, 1}, umschalt);
        return;
    case Qt::Key_End: {
        // An empty sheet uses the first cell as its used range. End goes to the range's last
        // column in the active row, Ctrl+End to its bottom-right corner.
        const Bereich benutzt = m_tabelle->benutzterBereich().value_or(Bereich(Adresse{1, 1}));
        waehle(strg ? benutzt.bis : Adresse{m_tabelle->auswahl().aktiv.zeile, benutzt.bis.spalte}, umschalt);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with no editor open only moves, using the same rule as after an entry.
        waehle(nachEnter(m_tabelle->auswahl().aktiv), false);
        return;
    case Qt::Key_F2:
        beginneEingabe();
        return;
    case Qt::Key_Delete:
        leereAuswahl();
        return;
    default:
        break;
    }
    // A printable key without Ctrl starts an entry that replaces the content. If the cell cannot
    // be edited, the key falls through and is ignored.
    if (!e->text().isEmpty() && e->text()[0].isPrint() && !strg) {
        if (beginneEingabe(e->text()))
            return;
    }
    // Ignored keys travel on to the parent widget.
    e->ignore();
}
