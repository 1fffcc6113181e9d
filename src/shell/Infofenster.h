#pragma once
// The information window: product name and version, a link "zurück" that
// closes it. At start-up it is the splash: shown without the link, it closes
// itself after 1.5 seconds and clears the main window's start-up status.

#include <QDialog>
#include <QPoint>
#include <QTimer>

class QLabel;

class TAboutGUI : public QDialog {
    Q_OBJECT

public:
    explicit TAboutGUI(QWidget* eltern = nullptr);

    // Modal, with the link (menu "Info").
    void Zeige();
    // Modal, without the link, closing itself while the start-up status is set.
    void ZeigeAlsStartbild();

    QLabel* Zurueck() const { return zurueck_; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;

private:
    void Timer1Timer();

    QLabel* zurueck_;
    QTimer timer1_;
    QPoint griff_;  // where the window was grabbed, relative to its corner
};
