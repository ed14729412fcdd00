/*
 * Each new list drops the old popup and starts one for the first event still ahead. When that
 * popup expires, the view runs the model's current list through the same slot, which moves it on
 * to the following event. Once no event lies ahead, nothing counts until the model announces
 * another list.
 */
#include "tournaments/coming_events_view.h"

#include "base/singleton.h"
#include "connection/server_time.h"
#include "tournaments/coming_event_popup.h"
#include "tournaments/coming_events_model.h"

#include <QWidget>

ComingEventsView::ComingEventsView(ComingEventsModel* model, QWidget* parent, Clock& clock)
    : QObject(parent), parentWidget_(parent), model_(model), clock_(clock)
{
    if (model_)
        connect(model_, &ComingEventsModel::comingEventsChanged, this, &ComingEventsView::onComingEvents);
}

void ComingEventsView::onComingEvents(const ComingEvents& comingEvents)
{
    // A new list replaces whatever shows or counts, hidden popups too.
    for (ComingEventPopup* popup : parentWidget_->findChildren<ComingEventPopup*>()) {
        // Deletion waits for the event loop; without this an old popup could still expire and
        // replace the new one.
        disconnect(popup, nullptr, this, nullptr);
        popup->hide();
        popup->deleteLater();
    }
    const QDateTime now = Singleton<ServerTime>::instance()->currentTime();
    const auto next = std::find_if(comingEvents.begin(), comingEvents.end(),
                                   [&now](const ComingEvent& event) { return event.time > now; });
    if (next == comingEvents.end())
        return;
    auto* popup = new ComingEventPopup(parentWidget_, *next, clock_);
    if (next->type != 3) {
        popup->show();
        // The popup has no text yet; its first tick resizes it and keeps this corner.
        popup->setGeometry(QRect(position_, popup->sizeHint()));
    } else {
        // An explicit hide keeps the popup hidden when the parent is shown later; its timer runs
        // all the same.
        popup->hide();
    }
    connect(popup, &ComingEventPopup::expired, this, &ComingEventsView::onPopupExpired);
}

void ComingEventsView::onPopupExpired()
{
    if (model_)
        onComingEvents(model_->events());
}
