/*
 * Checks the text for the time left until a start, measured from the server's clock. A settable
 * clock fixed at noon is placed under the ServerTime singleton, so the result depends only on the
 * distance to the start time, and it is unset there before it is freed.
 */
#include "settable_clock.h"
#include "test_main.h"

#include "base/utils.h"
#include "connection/server_time.h"
#include "connection/time_to_start.h"

#include <QtTest>

class TestTimeToStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void text_data();
    void text();
    void onlyTheServerClockCounts();

private:
    const QDateTime localNow{QDate(2009, 3, 1), QTime(12, 0), Qt::UTC};
    std::unique_ptr<SettableClock> clock;
};

void TestTimeToStart::init()
{
    clock = std::make_unique<SettableClock>(localNow);
    Singleton<ServerTime>::instance()->setClock(clock.get());
}

void TestTimeToStart::cleanup()
{
    Singleton<ServerTime>::instance()->setClock(nullptr);
    clock.reset();
}

void TestTimeToStart::text_data()
{
    QTest::addColumn<qint64>("msecsAhead");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a second ago") << qint64(-1000) << "now";
    QTest::newRow("exactly now") << qint64(0) << "now";
    // Milliseconds are cut to whole seconds, and 999 ms are 0 s.
    QTest::newRow("less than a whole second") << qint64(999) << "now";
    QTest::newRow("one second") << qint64(1000) << "1 s";
    // 125 s are 2 times 60 s and 5 s.
    QTest::newRow("minutes and seconds") << qint64(125000) << "2 min(s) and 5 s";
    QTest::newRow("hours and minutes") << qint64(3 * 3600000 + 60000) << "3h and 1 min(s)";
}

void TestTimeToStart::text()
{
    QFETCH(qint64, msecsAhead);
    QFETCH(QString, expected);
    QCOMPARE(formatTimeToStart(localNow.addMSecs(msecsAhead)), expected);
    if (msecsAhead >= 1000)
        QCOMPARE(formatTimeToStart(localNow.addMSecs(msecsAhead)), formatDuration(int(msecsAhead / 1000)));
}

void TestTimeToStart::onlyTheServerClockCounts()
{
    // The server's clock is an hour behind the local one.
    ServerTime* serverTime = Singleton<ServerTime>::instance();
    qint32 id = 0;
    serverTime->setTimeQuery([&id] { return ++id; });
    // Setting the query has already called it, so id is 1. No time has passed since, so the round
    // trip is 0 and the estimate becomes exactly 11:00.
    serverTime->onTimeFromServer(id, localNow.addSecs(-3600));
    // The query refers to the local id, which the singleton would otherwise keep using after this
    // test.
    serverTime->setTimeQuery({});

    // The start is 11:30, half an hour ahead of the server although already past on the local
    // clock.
    QCOMPARE(formatTimeToStart(localNow.addSecs(-1800)), QStringLiteral("30 min(s)"));
    QCOMPARE(formatTimeToStart(localNow.addSecs(-3600)), QStringLiteral("now"));
}

MAHJONG_TEST_MAIN_CORE(TestTimeToStart)
#include "tst_time_to_start.moc"
