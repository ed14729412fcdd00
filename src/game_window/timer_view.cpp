/*
 * Draws what is left of a server time span as a shrinking pie or as a number of seconds.
 * setTimeSpan stores the deadline and the whole length and starts the refresh timer; from then on
 * onRefresh re-arms that timer and asks for a repaint. paintEvent works out the time left afresh
 * from the server's time, and it is also the place that stops the timer once the deadline has
 * passed. The look setters store a value and repaint without touching the count-down.
 */
#include "game_window/timer_view.h"

#include "connection/server_time.h"

#include <QConicalGradient>
#include <QPainter>

#include <algorithm>

TimerView::TimerView(QWidget* parent, Qt::WindowFlags flags, DisplayType displayType, PieType pieType, Clock& clock)
    : QWidget(parent, flags)
    , refreshTimer_(clock.createTimer([this] { onRefresh(); }))
    , displayType_(displayType)
    , pieType_(pieType)
{
}

TimerView::~TimerView() = default;

void TimerView::onRefresh()
{
    // Each firing starts the next wait; the chain goes on until paintEvent finds the deadline past
    // and stops the timer.
    refreshTimer_->start(refreshInterval_);
    update();
}

void TimerView::setTimeSpan(const TimeSpan& span)
{
    deadline_ = span.end();
    if (!deadline_.isValid()) {
        total_ = 0;
        update();
        return;
    }
    const QDateTime begin = span.start().isValid() ? span.start() : ServerTime::now();
    // An end before the start gives 0, which starts no timer and keeps the pie's fraction at 0.
    total_ = std::max<qint64>(0, begin.msecsTo(deadline_));
    // A pie of 30 s steps every 300 ms; 5 s would give 50 ms and is raised to 100. The counter
    // shows whole seconds, so one refresh a second is enough.
    if (total_ != 0) {
        // About a hundred steps of the pie, but never faster than ten a second nor slower than one a
        // minute (a server's span may last for centuries).
        refreshInterval_ =
            displayType_ == DEC_COUNTER ? 1000 : static_cast<int>(std::clamp<qint64>(total_ / 100, 100, 60000));
        refreshTimer_->start(refreshInterval_);
    }
    update();
}

void TimerView::setEndTime(const QDateTime& end)
{
    setTimeSpan(TimeSpan(ServerTime::now(), end));
}

void TimerView::setDisplayType(DisplayType type)
{
    displayType_ = type;
    update();
}

void TimerView::setPieType(PieType type)
{
    pieType_ = type;
    update();
}

void TimerView::setSolidColor(const QColor& color)
{
    solidColor_ = color;
    update();
}

void TimerView::setShadowOffset(int offset)
{
    shadowOffset_ = offset;
    update();
}

void TimerView::paintEvent(QPaintEvent*)
{
    const QDateTime now = ServerTime::now();
    const qint64 left = deadline_.isValid() ? std::max<qint64>(0, now.msecsTo(deadline_)) : 0;
    // A start still ahead of the server's time leaves more than the whole span.
    const double fraction = total_ > 0 ? std::clamp(double(left) / double(total_), 0.0, 1.0) : 0.0;
    // A null deadline also stops the timer here, since setTimeSpan only asks for a repaint in that
    // case.
    if (refreshTimer_->isActive() && (!deadline_.isValid() || deadline_ < now))
        refreshTimer_->stop();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (displayType_ == DEC_PIE) {
        painter.setPen(Qt::NoPen);
        // The shadow's offset comes off the size, so that the shifted shadow still ends at the
        // widget's edge.
        const int w = width() - shadowOffset_;
        const int h = height() - shadowOffset_;
        // The pie starts at 12 o'clock and shrinks towards it, counter-clockwise.
        const int startAngle = 90 * 16;
        // Qt counts pie angles in sixteenths of a degree, so 5760 is the full circle; a fraction
        // of 0.25 gives 1440, the quarter from 12 back to 9 o'clock.
        const int spanAngle = static_cast<int>(fraction * 5760);
        if (shadowOffset_ != 0 && fraction > 0) {
            painter.setBrush(QColor(0, 0, 0, 64));
            painter.drawPie(QRect(shadowOffset_, shadowOffset_, w, h), startAngle, spanAngle);
        }
        if (pieType_ == PIE_GRADIENT) {
            // The gradient starts at 12 o'clock and runs counter-clockwise like the pie, so the
            // red part is the last to vanish.
            QConicalGradient gradient(w / 2 + 1, h / 2, 90);
            gradient.setColorAt(0.0, Qt::red);
            gradient.setColorAt(0.3, Qt::yellow);
            gradient.setColorAt(1.0, Qt::white);
            painter.setBrush(gradient);
        } else {
            painter.setBrush(solidColor_);
        }
        if (fraction > 0)
            painter.drawPie(QRect(0, 0, w, h), startAngle, spanAngle);
    } else if (displayType_ == DEC_COUNTER) {
        // Rounds to the nearest second: 1500 ms shows 2, 1499 ms shows 1, and below 500 ms nothing
        // is drawn.
        const qint64 seconds = (left + 500) / 1000;
        if (seconds > 0)
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%L1").arg(seconds));
    }
}
