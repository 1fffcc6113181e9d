/*
 * Builds the scrolling tab page and sends the wheel and focus events of its content through one
 * filter. The constructor stacks the heading and the control row in a column. SetzeInhalt appends
 * the content and hooks the filter onto it and, for a scroll area, onto its viewport too. For a
 * quiet page, focus entering the content records the scroll position and suspends redraw. The next
 * focus-out, mouse release or key release restores that position and resumes drawing through
 * KehreZurueck, which does nothing while no position is held.
 */
#include "reports/Analyseseite.h"

#include "platform/widgets/Eingabepruefung.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

Analyseseite::Analyseseite(const QString& ueberschrift, QWidget* eltern) : QScrollArea(eltern)
{
    auto* flaeche = new QWidget;
    flaeche->setAutoFillBackground(false);
    spalte_ = new QVBoxLayout(flaeche);
    auto* titel = new QLabel(ueberschrift);
    titel->setObjectName(QStringLiteral("Ueberschrift"));
    titel->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    titel->setAlignment(Qt::AlignHCenter);
    spalte_->addWidget(titel);
    steuerung_ = new QHBoxLayout;
    spalte_->addLayout(steuerung_);
    setWidget(flaeche);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
}

void Analyseseite::SetzeInhalt(QWidget* inhalt, bool ruhig)
{
    inhalt_ = inhalt;
    ruhig_ = ruhig;
    // Stretch factor 1 gives the content all the spare height below the controls.
    spalte_->addWidget(inhalt, 1, Qt::AlignHCenter | Qt::AlignTop);
    inhalt->installEventFilter(this);
    if (auto* bereich = qobject_cast<QAbstractScrollArea*>(inhalt))
        bereich->viewport()->installEventFilter(this);
}

void Analyseseite::Scrolle(int delta)
{
    // The delta is cut to a tenth and subtracted: a forward notch of 120 lowers the bar's value by
    // 12, moving the panel up.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta / 10);
}

void Analyseseite::wheelEvent(QWheelEvent* ereignis)
{
    Scrolle(ereignis->angleDelta().y());
    ereignis->accept();
}

void Analyseseite::KehreZurueck()
{
    if (gemerkt_ < 0)
        return;
    verticalScrollBar()->setValue(gemerkt_);
    gemerkt_ = -1;
    SuspendRedraw(this, false);
}

bool Analyseseite::eventFilter(QObject* objekt, QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::Wheel:
        // Returning true keeps the sheet or its viewport from scrolling itself, so the wheel
        // always moves the panel instead.
        Scrolle(static_cast<QWheelEvent*>(ereignis)->angleDelta().y());
        return true;
    case QEvent::FocusIn:
        if (ruhig_ && objekt == inhalt_ && gemerkt_ < 0) {
            gemerkt_ = verticalScrollBar()->value();
            SuspendRedraw(this, true);
        }
        break;
    case QEvent::FocusOut:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        KehreZurueck();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(objekt, ereignis);
}
