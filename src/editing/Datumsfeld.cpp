/*
 * A line edit for dates that opens a popup QCalendarWidget on double click or Alt+Down. The popup
 * closes on the same gestures, on a picked day, or on a click outside it. kalender_ is the only
 * state: it is non-null while the popup exists and is cleared when the popup closes. The date
 * check on leaving the field is skipped while it is set, because focus then moves into the
 * calendar.
 */
#include "editing/Datumsfeld.h"

#include "platform/core/Datum.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QCalendarWidget>
#include <QKeyEvent>

TDatumsfeld::TDatumsfeld(const QString& name, QWidget* eltern) : QLineEdit(eltern)
{
    setObjectName(name);
    setMaxLength(10);
    setToolTip(QStringLiteral("Doppelklick oder Alt+↓: Kalender"));
    PruefeBeimVerlassen(this, [this] {
        if (!kalender_)
            CheckDateEntry(this);
    });
}

void TDatumsfeld::mouseDoubleClickEvent(QMouseEvent* ereignis)
{
    KalenderUmschalten();
    ereignis->accept();
}

void TDatumsfeld::keyPressEvent(QKeyEvent* ereignis)
{
    // Only Alt+Down is consumed here; every other key gets the normal line edit handling.
    if (ereignis->key() == Qt::Key_Down && (ereignis->modifiers() & Qt::AltModifier)) {
        KalenderUmschalten();
        return;
    }
    QLineEdit::keyPressEvent(ereignis);
}

void TDatumsfeld::KalenderUmschalten()
{
    if (kalender_) {
        SchliesseKalender();
        return;
    }
    if (isReadOnly())
        return;  // a date only shown offers no calendar to pick another
    kalender_ = new QCalendarWidget(this);
    kalender_->setObjectName(QStringLiteral("Kalender"));
    kalender_->setWindowFlags(Qt::Popup);
    // WA_DeleteOnClose frees the popup however it closes, including by a click outside. This is
    // why the destroyed connection below clears the pointer.
    kalender_->setAttribute(Qt::WA_DeleteOnClose);
    kalender_->setGridVisible(true);
    kalender_->setSelectedDate(datum::lese(text()).value_or(QDate::currentDate()));
    connect(kalender_, &QCalendarWidget::clicked, this, &TDatumsfeld::Uebernehmen);
    connect(kalender_, &QCalendarWidget::activated, this, &TDatumsfeld::Uebernehmen);
    // Closed by a click elsewhere: the field is a plain field again.
    connect(kalender_, &QObject::destroyed, this, [this, kalender = kalender_] {
        // The pointer is compared with the captured one, so the late destruction of an old popup
        // never clears a newer one.
        if (kalender_ == kalender)
            kalender_ = nullptr;
    });
    kalender_->adjustSize();
    kalender_->move(mapToGlobal(QPoint(0, height())));
    kalender_->show();
    kalender_->setFocus();
}

void TDatumsfeld::Uebernehmen(const QDate& tag)
{
    setText(datum::alsText(tag));
    // A day picked counts as typed: the window's changed flag follows it.
    Q_EMIT textEdited(text());
    SchliesseKalender();
}

void TDatumsfeld::SchliesseKalender()
{
    QCalendarWidget* kalender = kalender_;
    // The pointer is cleared before close(), so the destroyed handler and the leave check both see
    // no calendar. Focus then returns to the field.
    kalender_ = nullptr;
    if (kalender)
        kalender->close();
    setFocus();
}
