#pragma once
// ComingEventsView: shows a count-down popup for the first coming event still ahead, and the next
// one when it expires. A round's end counts down hidden, so that the next round's start follows it.

#include "base/clock.h"
#include "game_values/coming_event.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class ComingEventPopup;
class ComingEventsModel;
class QWidget;

class ComingEventsView : public QObject
{
    Q_OBJECT

public:
    // The popups are children of the parent widget. The model is not owned.
    ComingEventsView(ComingEventsModel* model, QWidget* parent, Clock& clock = Clock::system());

    // Where the top-left corner of the next popup goes, in the parent's coordinates.
    void setPosition(const QPoint& position) { position_ = position; }
    QPoint position() const { return position_; }

public Q_SLOTS:
    void onComingEvents(const ComingEvents& comingEvents);
    void onPopupExpired();

private:
    QWidget* parentWidget_;
    QPointer<ComingEventsModel> model_;
    QPoint position_;
    Clock& clock_;
};
