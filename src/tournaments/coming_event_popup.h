#pragma once
// ComingEventPopup: a small label over the main window that counts down to one coming event once
// a second against the server clock, and reports (and deletes itself) when the time has come.

#include "base/clock.h"
#include "game_values/coming_event.h"

#include <QLabel>

#include <memory>

class ComingEventPopup : public QLabel
{
    Q_OBJECT

public:
    // The clock drives the ticks; the time left is read from the server clock at each one.
    ComingEventPopup(QWidget* parent, const ComingEvent& event, Clock& clock = Clock::system());
    ~ComingEventPopup() override;

    const ComingEvent& comingEvent() const { return event_; }
    // The text of an event type with the time left; empty for an unknown type.
    static QString eventText(int type, const QString& timeLeft);

Q_SIGNALS:
    void expired();

public Q_SLOTS:
    void onTimeout();

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr int tickMilliseconds = 1000;

    ComingEvent event_;
    std::unique_ptr<Clock::Timer> timer_;
    bool expired_ = false;
};
