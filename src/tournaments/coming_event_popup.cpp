#include "tournaments/coming_event_popup.h"

#include "base/singleton.h"
#include "base/utils.h"
#include "connection/server_time.h"

#include <QEvent>

ComingEventPopup::ComingEventPopup(QWidget* parent, const ComingEvent& event, Clock& clock)
    : QLabel(parent), event_(event), timer_(clock.createTimer([this] { onTimeout(); }))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
    // The first text comes at the next turn of the event loop, then once a second.
    timer_->start(0);
}

ComingEventPopup::~ComingEventPopup() = default;

QString ComingEventPopup::eventText(int type, const QString& timeLeft)
{
    switch (type) {
    case 0:
        return tr("Server will go down for maintenance in %1").arg(timeLeft);
    case 1:
        return tr("You are registered for tournament starting in %1").arg(timeLeft);
    case 2:
        return tr("Next tournament round starts in %1").arg(timeLeft);
    case 3:
        return tr("Current tournament round ends in %1").arg(timeLeft);
    default:
        return QString();
    }
}

void ComingEventPopup::changeEvent(QEvent* event)
{
    // The next tick would be up to a second late.
    if (event->type() == QEvent::LanguageChange && !expired_ && !text().isEmpty())
        onTimeout();
    QLabel::changeEvent(event);
}

void ComingEventPopup::onTimeout()
{
    if (expired_)
        return;
    const QDateTime now = Singleton<ServerTime>::instance()->currentTime();
    if (now < event_.time) {
        setText(eventText(event_.type, formatDurationBetween(now, event_.time)));
        // The label grows or shrinks with its text; its top-left corner stays.
        setGeometry(QRect(geometry().topLeft(), sizeHint()));
        timer_->start(tickMilliseconds);
        return;
    }
    expired_ = true;
    timer_->stop();
    emit expired();
    deleteLater();
}
