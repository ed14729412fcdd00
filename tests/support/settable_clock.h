#pragma once
// A clock for tests: its time stands still until the test sets or advances it, and advancing fires
// the timers that fall due, in the order of their due times, each with the clock set to its due time.

#include "base/clock.h"

#include <QDateTime>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SettableClock : public Clock
{
public:
    explicit SettableClock(const QDateTime& now = QDateTime(QDate(2009, 3, 1), QTime(10, 0), Qt::UTC))
        : now_(now.toUTC())
    {
    }

    ~SettableClock() override
    {
        for (FakeTimer* timer : timers_)
            timer->clock_ = nullptr;
    }

    QDateTime currentDateTimeUtc() const override { return now_; }
    qint64 monotonicMilliseconds() const override { return monotonic_; }
    std::unique_ptr<Timer> createTimer(std::function<void()> onTimeout) override
    {
        return std::make_unique<FakeTimer>(this, std::move(onTimeout));
    }

    // Moves the local clock without any time passing: no timer fires and elapsed time stays.
    void setNow(const QDateTime& now) { now_ = now.toUTC(); }

    // Lets the milliseconds pass, firing every timer that falls due on the way.
    void advance(qint64 milliseconds)
    {
        const qint64 target = monotonic_ + milliseconds;
        while (FakeTimer* timer = nextDue(target)) {
            passTo(timer->due_);
            timer->active_ = false;
            timer->onTimeout_();
        }
        passTo(target);
    }

    // The running timers and their remaining milliseconds, soonest first.
    std::vector<qint64> pendingTimers() const
    {
        std::vector<qint64> remaining;
        for (const FakeTimer* timer : timers_)
            if (timer->active_)
                remaining.push_back(timer->due_ - monotonic_);
        std::sort(remaining.begin(), remaining.end());
        return remaining;
    }

private:
    class FakeTimer : public Timer
    {
    public:
        FakeTimer(SettableClock* clock, std::function<void()> onTimeout) : clock_(clock), onTimeout_(std::move(onTimeout))
        {
            clock_->timers_.push_back(this);
        }
        ~FakeTimer() override
        {
            if (clock_)
                std::erase(clock_->timers_, this);
        }

        void start(int milliseconds) override
        {
            active_ = true;
            due_ = clock_->monotonic_ + milliseconds;
            order_ = ++clock_->starts_;
        }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }

        SettableClock* clock_;
        std::function<void()> onTimeout_;
        bool active_ = false;
        qint64 due_ = 0;
        std::uint64_t order_ = 0;
    };

    FakeTimer* nextDue(qint64 target) const
    {
        FakeTimer* next = nullptr;
        for (FakeTimer* timer : timers_)
            if (timer->active_ && timer->due_ <= target
                && (!next || std::pair(timer->due_, timer->order_) < std::pair(next->due_, next->order_)))
                next = timer;
        return next;
    }

    void passTo(qint64 monotonic)
    {
        now_ = now_.addMSecs(monotonic - monotonic_);
        monotonic_ = monotonic;
    }

    QDateTime now_;
    qint64 monotonic_ = 0;
    std::uint64_t starts_ = 0;
    std::vector<FakeTimer*> timers_;
};
