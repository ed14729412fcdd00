#pragma once
// Waiting for a condition the event loop brings about, such as a peer's answer over loopback.
// QTest::qWaitFor sleeps 10 ms after every pass of the event loop that leaves the condition false:
// a login or a round trip of twenty hops between two ends in one thread then costs a fifth of a
// second in sleeps alone. This wait blocks until the next event instead, and a 10 ms timer still wakes
// it for a condition that no event of this thread tells of (another process's log file). Otherwise the
// same: true at once without a pass when the condition holds, deferred deletions run after each pass.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace mahjong::test {

template<typename Predicate>
[[nodiscard]] bool waitFor(Predicate predicate, int timeoutMs = 5000)
{
    if (predicate())
        return true;
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QTimer wake;
    wake.start(qMin(10, qMax(timeoutMs, 0)));
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (predicate())
            return true;
    } while (!deadline.hasExpired());
    return false;
}

} // namespace mahjong::test
