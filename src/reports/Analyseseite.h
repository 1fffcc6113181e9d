#pragma once
// One tab of the analysis screen: a scroll panel with the heading, the row of
// controls ("Hervorheben" and the tab's own) and the sheet or the chart below.
// The wheel moves the panel by a tenth of its delta. A sheet taller than the
// window would make the panel jump when it takes the focus; with `ruhig` the
// panel keeps its place until the next click or key in the sheet.

#include <QScrollArea>

class QHBoxLayout;
class QVBoxLayout;

class Analyseseite : public QScrollArea {
    Q_OBJECT
public:
    Analyseseite(const QString& ueberschrift, QWidget* eltern = nullptr);

    QHBoxLayout* Steuerung() const { return steuerung_; }
    // The sheet or the chart; `ruhig` for the tall sheets.
    void SetzeInhalt(QWidget* inhalt, bool ruhig);
    QWidget* Inhalt() const { return inhalt_; }

    // The panel's position to return to on the next click or key in the
    // sheet; -1 forgets it.
    void MerkePosition(int position) { gemerkt_ = position; }
    int GemerktePosition() const { return gemerkt_; }

    // What one wheel event does to the panel.
    void Scrolle(int delta);

protected:
    void wheelEvent(QWheelEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void KehreZurueck();

    QVBoxLayout* spalte_;
    QHBoxLayout* steuerung_;
    QWidget* inhalt_ = nullptr;
    bool ruhig_ = false;
    int gemerkt_ = -1;
};
