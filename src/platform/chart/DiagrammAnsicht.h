#pragma once
// The chart control of the screens: shows a `Diagramm`, renders it as an
// image (for the clipboard or a PNG), prints it and saves or loads it as a
// "*.PZD" file (see DiagrammDatei).

#include "platform/chart/Diagramm.h"

#include <QImage>
#include <QWidget>

class QPrinter;

class DiagrammAnsicht : public QWidget {
    Q_OBJECT
public:
    explicit DiagrammAnsicht(QWidget* eltern = nullptr);

    const Diagramm& diagramm() const { return m_diagramm; }
    void setzeDiagramm(const Diagramm& diagramm);
    // What the check boxes and the colour settings change.
    void setzeStil(const Stil& stil);
    void setzeHintergrund(const QColor& aussen, const QColor& innen);

    // The chart drawn at `groesse`; an empty size means the widget's own.
    QImage bild(QSize groesse = QSize()) const;
    // Puts `bild()` on the clipboard.
    void kopiere() const;
    // One page: the chart as wide as the printable area and at most three
    // quarters as high. False when the printer could not be started.
    bool drucke(QPrinter& drucker) const;

    // Both return an empty text on success, else the German reason; a file
    // that cannot be loaded leaves the chart as it was.
    QString speichere(const QString& pfad) const;
    QString lade(const QString& pfad);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    Diagramm m_diagramm;
};
