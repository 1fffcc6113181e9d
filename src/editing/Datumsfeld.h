#pragma once
// A date entry field: leaving it checks the date (CheckDateEntry); a double
// click or Alt+Down opens a calendar preset to the field's date, or today
// when the text is no date, and the chosen day is written back as
// dd.mm.yyyy like a typed one.

#include <QLineEdit>

class QCalendarWidget;

class TDatumsfeld : public QLineEdit {
    Q_OBJECT

public:
    TDatumsfeld(const QString& name, QWidget* eltern);

    void KalenderUmschalten();
    // The open calendar, or nullptr.
    QCalendarWidget* Kalender() const { return kalender_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void Uebernehmen(const QDate& tag);
    void SchliesseKalender();

    QCalendarWidget* kalender_ = nullptr;
};
