// The count-down without a view under a settable clock: what it reports, when it ends and that a
// late tick reads the time left from the server clock rather than counting ticks.

#include "settable_clock.h"
#include "test_main.h"

#include "connection/server_time.h"
#include "game_window/u_timer.h"

#include <QtTest>

#include <climits>

namespace {

const QDateTime start{QDate(2009, 3, 1), QTime(12, 0), Qt::UTC};

} // namespace

class TestUTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void countsDownAndEndsStrictlyAfterTheDeadline();
    void startsWithoutTicking_data();
    void startsWithoutTicking();
    void startInMilliseconds();
    void nonPositiveMillisecondsDoNothing();
    void negativeIntervalIsIgnored();
    void stopSilencesIt();
    void stopOnAnIdleTimerChangesNothing();
    void restartReplacesTheSpan();
    void lateTickDoesNotDrift();
    void spanLongerThanAnIntReportsTheLongestItHolds();

private:
    // Every report as "update left/total" or "timeout", in emission order.
    QStringList reports;
    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<UTimer> timer;
};

void TestUTimer::init()
{
    clock = std::make_unique<SettableClock>(start);
    Singleton<ServerTime>::instance()->setClock(clock.get());
    timer = std::make_unique<UTimer>(nullptr, *clock);
    reports.clear();
    connect(timer.get(), &UTimer::update, this,
            [this](int left, int total) { reports << QStringLiteral("update %1/%2").arg(left).arg(total); });
    connect(timer.get(), &UTimer::timeout, this, [this] { reports << QStringLiteral("timeout"); });
}

void TestUTimer::cleanup()
{
    timer.reset();
    Singleton<ServerTime>::instance()->setClock(nullptr);
    clock.reset();
}

void TestUTimer::countsDownAndEndsStrictlyAfterTheDeadline()
{
    timer->start(TimeSpan(start, start.addMSecs(2500)));
    QCOMPARE(reports, QStringList{"update 2500/2500"});
    clock->advance(2000);
    QCOMPARE(reports, (QStringList{"update 2500/2500", "update 1500/2500", "update 500/2500"}));
    reports.clear();
    // The tick at 3000 ms finds the deadline past: the last report, and the timer stops.
    clock->advance(1000);
    QCOMPARE(reports, (QStringList{"update 0/2500", "timeout"}));
    QVERIFY(clock->pendingTimers().empty());

    // Reaching the deadline exactly reports 0 but keeps ticking until it lies strictly behind.
    reports.clear();
    timer->start(TimeSpan(clock->currentDateTimeUtc(), clock->currentDateTimeUtc().addMSecs(2000)));
    clock->advance(2000);
    QCOMPARE(reports, (QStringList{"update 2000/2000", "update 1000/2000", "update 0/2000", "timeout"}));
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{1000});
    clock->advance(1000);
    QCOMPARE(reports.mid(4), (QStringList{"update 0/2000", "timeout"}));
    QVERIFY(clock->pendingTimers().empty());
}

void TestUTimer::startsWithoutTicking_data()
{
    QTest::addColumn<TimeSpan>("span");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("deadline already past") << TimeSpan(start.addSecs(-5), start.addSecs(-1))
                                           << QStringList{"update 0/4000", "timeout"};
    QTest::newRow("end at the start") << TimeSpan(start.addSecs(3), start.addSecs(3))
                                      << QStringList{"update 3000/0"};
    QTest::newRow("end before the start") << TimeSpan(start.addSecs(3), start) << QStringList{"update 0/0", "timeout"};
    QTest::newRow("null end") << TimeSpan(start, QDateTime()) << QStringList{"update 0/0", "timeout"};
    QTest::newRow("empty span") << TimeSpan() << QStringList{"update 0/0", "timeout"};
}

void TestUTimer::startsWithoutTicking()
{
    QFETCH(TimeSpan, span);
    QFETCH(QStringList, expected);
    timer->start(span);
    QCOMPARE(reports, expected);
    QVERIFY(clock->pendingTimers().empty());
    clock->advance(10000);
    QCOMPARE(reports, expected);
}

void TestUTimer::startInMilliseconds()
{
    timer->setInterval(400);
    timer->start(1000);
    QCOMPARE(reports, QStringList{"update 1000/1000"});
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{400});
    timer->start(start.addMSecs(700));
    QCOMPARE(reports.last(), QStringLiteral("update 700/700"));
}

void TestUTimer::nonPositiveMillisecondsDoNothing()
{
    timer->start(0);
    timer->start(-20);
    QVERIFY(reports.isEmpty());
    QVERIFY(clock->pendingTimers().empty());
}

void TestUTimer::negativeIntervalIsIgnored()
{
    timer->setInterval(250);
    timer->setInterval(-5);
    timer->start(TimeSpan(start, start.addMSecs(1000)));
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{250});
}

void TestUTimer::stopSilencesIt()
{
    timer->start(TimeSpan(start, start.addMSecs(5000)));
    clock->advance(1000);
    timer->stop();
    const QStringList before = reports;
    QVERIFY(clock->pendingTimers().empty());
    clock->advance(10000);
    QCOMPARE(reports, before);
}

void TestUTimer::stopOnAnIdleTimerChangesNothing()
{
    timer->stop();
    QVERIFY(reports.isEmpty());
    // A report after stop on an idle timer still knows its last span's total.
    timer->start(TimeSpan(start.addSecs(-3), start.addSecs(-1)));
    timer->stop();
    timer->intervalTimeout();
    QCOMPARE(reports, (QStringList{"update 0/2000", "timeout", "update 0/2000", "timeout"}));
}

void TestUTimer::restartReplacesTheSpan()
{
    timer->start(TimeSpan(start, start.addMSecs(5000)));
    clock->advance(1000);
    reports.clear();
    timer->start(TimeSpan(QDateTime(), start.addMSecs(9000)));
    QCOMPARE(reports, QStringList{"update 8000/8000"});
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{1000});
}

void TestUTimer::lateTickDoesNotDrift()
{
    timer->start(TimeSpan(start, start.addMSecs(10000)));
    // The clock jumps 4.5 s while no tick comes; the next tick reads the real time left.
    clock->setNow(start.addMSecs(4500));
    clock->advance(1000);
    QCOMPARE(reports.last(), QStringLiteral("update 4500/10000"));
}

void TestUTimer::spanLongerThanAnIntReportsTheLongestItHolds()
{
    // About a hundred years, as a server may send: more milliseconds than an int holds.
    timer->start(TimeSpan(start, start.addYears(100)));
    QCOMPARE(reports, QStringList{QStringLiteral("update %1/%1").arg(INT_MAX)});
    clock->advance(1000);
    QCOMPARE(reports.last(), QStringLiteral("update %1/%1").arg(INT_MAX));
}

MAHJONG_TEST_MAIN_CORE(TestUTimer)
#include "tst_u_timer.moc"
