/*
 * Drives the server clock with a settable local clock, so no test waits for real time. The
 * estimate of the server's time is the local time plus a correction: a query function asks for the
 * time and returns an id, and onTimeFromServer with that id sets the ping and, where needed, the
 * correction. The ServerTime object is a singleton that outlives the single test, so init gives it
 * a fresh clock and cleanup detaches everything again. The last two tests bind it to a connection
 * manager instead of a plain query and work on the frames sent.
 */
#include "connection_manager_harness.h"
#include "settable_clock.h"
#include "test_main.h"

#include "connection/cm.h"
#include "connection/server_time.h"
#include "protocol/game_service_messages.h"

#include <QSignalSpy>
#include <QtTest>

#include <sstream>

namespace {

QDateTime utc(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2009, 3, 1), QTime(h, m, s, ms), Qt::UTC);
}

// The sequence number of a sent time query.
std::int32_t sentTimeQuery(const std::vector<unsigned char>& frame)
{
    styx_istream in(message_t(frame.begin() + 4, frame.end()));
    platform_protocol::service_transport_packet packet;
    in >> packet;
    // The query is a framed message of its own inside the transport packet, so its length has to
    // go before the first byte can be compared as a class id.
    message_t inner = packet.message;
    remove_length(inner);
    if (in.class_id() != packet.class_id || inner.front() != game_protocol::query_current_time::class_id)
        throw std::runtime_error("not a time query");
    return packet.seq;
}

// The sequence number must be the one of the query being answered; the server time travels as
// milliseconds since the epoch.
void answerTimeQuery(mahjong::test::ConnectionManagerHarness& h, std::int32_t seq, const QDateTime& serverTime)
{
    h.receive(platform_protocol::service_transport_packet{
        -1, seq, {}, 0, finished_frame(game_protocol::current_time{serverTime.toMSecsSinceEpoch()})});
}

} // namespace

class TestServerTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void oneInstanceThatIsAlsoASingleton();
    void followsTheLocalClockBeforeAnyAnswer();
    void answerCorrectsTheEstimate_data();
    void answerCorrectsTheEstimate();
    void correctedEstimateAdvancesWithTheLocalClock();
    void staleAnswerChangesNothing();
    void remeasuresAMinuteAfterEachAnswer();
    void unansweredQueryDoesNotEndTheRemeasurement();
    void unboundClockSendsNothing();
    void spanUntilStartsAtTheServerTime();
    void boundToTheConnectionManager();
    void destroyedManagerLeavesTheClockUnbound();

private:
    // Binds the clock with a query that records the ids it hands out (1, 2, ...).
    void bind();

    ServerTime* serverTime = nullptr;
    // ServerTime gets only the raw pointer, so the clock must be unset there before it is freed.
    std::unique_ptr<SettableClock> clock;
    std::vector<qint32> queries;
    // The signals of the server clock in emission order.
    QStringList emitted;
};

void TestServerTime::init()
{
    clock = std::make_unique<SettableClock>(utc(11, 59, 59, 700));
    serverTime = Singleton<ServerTime>::instance();
    // The instance is the same for the whole run, so state from an earlier test must be gone here:
    // later checks expect a ping of 0, no correction and no bound query at the start.
    serverTime->setClock(clock.get());
    queries.clear();
    emitted.clear();
    connect(serverTime, &ServerTime::updatedEstimate, this, [this] { emitted << QStringLiteral("estimate"); });
    connect(serverTime, &ServerTime::updatedPing, this, [this] { emitted << QStringLiteral("ping"); });
    connect(serverTime, &ServerTime::timeout, this, [this] { emitted << QStringLiteral("timeout"); });
}

void TestServerTime::cleanup()
{
    // The lambdas hang on an object that survives the test; left connected, they would record each
    // signal twice after the next init.
    serverTime->disconnect(this);
    serverTime->setClock(nullptr);
    clock.reset();
}

void TestServerTime::bind()
{
    // Setting the query also sends the first one at once, so after bind the outstanding id is 1.
    serverTime->setTimeQuery([this] {
        queries.push_back(static_cast<qint32>(queries.size() + 1));
        return queries.back();
    });
}

void TestServerTime::oneInstanceThatIsAlsoASingleton()
{
    QCOMPARE(Singleton<ServerTime>::instance(), serverTime);
    QVERIFY(serverTime->inherits("ServerTime"));
    QVERIFY(serverTime->qt_metacast("Singleton<ServerTime>") != nullptr);
}

void TestServerTime::followsTheLocalClockBeforeAnyAnswer()
{
    QCOMPARE(serverTime->currentTime(), utc(11, 59, 59, 700));
    QCOMPARE(serverTime->currentTime().timeSpec(), Qt::UTC);
    clock->advance(1500);
    QCOMPARE(serverTime->currentTime(), utc(12, 0, 1, 200));
    QCOMPARE(serverTime->ping(), 0);
}

// When an answer with server time T arrives after a round trip r, the true time lies between T and
// T + r. An estimate within that window, ends included, is kept and only the ping is reported;
// otherwise it becomes T + r / 2.
void TestServerTime::answerCorrectsTheEstimate_data()
{
    QTest::addColumn<QDateTime>("estimateAtAnswer");
    QTest::addColumn<QDateTime>("serverTime");
    QTest::addColumn<int>("rtt");
    QTest::addColumn<QDateTime>("estimateAfter");
    QTest::addColumn<QStringList>("signalsEmitted");

    const QStringList pingOnly{QStringLiteral("ping")};
    const QStringList both{QStringLiteral("estimate"), QStringLiteral("ping")};
    QTest::newRow("inside the window") << utc(12, 0, 0) << utc(11, 59, 59, 900) << 200 << utc(12, 0, 0) << pingOnly;
    QTest::newRow("at the window's end") << utc(12, 0, 0) << utc(11, 59, 59, 800) << 200 << utc(12, 0, 0) << pingOnly;
    QTest::newRow("at the window's start") << utc(12, 0, 0) << utc(12, 0, 0) << 200 << utc(12, 0, 0) << pingOnly;
    // The window is 12:00:05.000 to 12:00:05.300 and the estimate of 12:00:00 lies before it, so
    // it moves to the middle, 12:00:05.150.
    QTest::newRow("server ahead") << utc(12, 0, 0) << utc(12, 0, 5) << 300 << utc(12, 0, 5, 150) << both;
    QTest::newRow("server behind") << utc(12, 0, 1) << utc(12, 0, 0) << 500 << utc(12, 0, 0, 250) << both;
    QTest::newRow("odd round trip halved toward zero") << utc(12, 0, 0) << utc(12, 0, 5) << 301 << utc(12, 0, 5, 150)
                                                       << both;
}

void TestServerTime::answerCorrectsTheEstimate()
{
    QFETCH(QDateTime, estimateAtAnswer);
    QFETCH(QDateTime, serverTime);
    QFETCH(int, rtt);
    QFETCH(QDateTime, estimateAfter);
    QFETCH(QStringList, signalsEmitted);

    // Starts one round trip early, so that the estimate has reached exactly estimateAtAnswer when
    // the answer comes.
    clock->setNow(estimateAtAnswer.addMSecs(-rtt));
    this->serverTime->setClock(clock.get());
    bind();
    QCOMPARE(queries.size(), 1u);
    clock->advance(rtt);
    QCOMPARE(this->serverTime->currentTime(), estimateAtAnswer);

    this->serverTime->onTimeFromServer(queries.back(), serverTime);
    // The order counts too: a changed estimate is announced before the ping.
    QCOMPARE(emitted, signalsEmitted);
    QCOMPARE(this->serverTime->ping(), rtt);
    QCOMPARE(this->serverTime->currentTime(), estimateAfter);
}

void TestServerTime::correctedEstimateAdvancesWithTheLocalClock()
{
    bind();
    clock->advance(300);
    serverTime->onTimeFromServer(1, utc(12, 0, 5));
    // The local clock stands at 12:00:00 and half of the 300 ms round trip is added to the answer,
    // which makes the correction 5.150 s from here on.
    QCOMPARE(serverTime->currentTime(), utc(12, 0, 5, 150));
    clock->advance(2000);
    QCOMPARE(serverTime->currentTime(), utc(12, 0, 7, 150));
    // A jump of the local clock moves the estimate with it.
    clock->setNow(clock->currentDateTimeUtc().addSecs(3600));
    QCOMPARE(serverTime->currentTime(), utc(13, 0, 7, 150));
}

void TestServerTime::staleAnswerChangesNothing()
{
    bind();
    clock->advance(100);
    // The outstanding query has id 1, so an answer to 7 is dropped.
    serverTime->onTimeFromServer(7, utc(13, 0, 0));
    QVERIFY(emitted.isEmpty());
    QCOMPARE(serverTime->ping(), 0);
    QCOMPARE(serverTime->currentTime(), utc(11, 59, 59, 800));
    // Only the guard of the outstanding query runs; nothing new was scheduled.
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{9900});

    // The same answer twice counts once.
    serverTime->onTimeFromServer(1, utc(13, 0, 0));
    serverTime->onTimeFromServer(1, utc(14, 0, 0));
    QCOMPARE(emitted, (QStringList{QStringLiteral("estimate"), QStringLiteral("ping")}));
    // Half of the 100 ms round trip is added to the first answer; the repeated one would have
    // moved the hour to 14.
    QCOMPARE(serverTime->currentTime(), utc(13, 0, 0, 50));
}

void TestServerTime::remeasuresAMinuteAfterEachAnswer()
{
    bind();
    clock->advance(40);
    // Answering with the local time itself keeps the estimate inside the window, so only the
    // timers and the ping matter here.
    serverTime->onTimeFromServer(1, clock->currentDateTimeUtc());
    // The answer ends the guard, and the wait for the next measurement is the one timer left.
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{60000});
    clock->advance(59999);
    QCOMPARE(queries.size(), 1u);
    clock->advance(1);
    QCOMPARE(queries.size(), 2u);
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{10000});
    clock->advance(25);
    serverTime->onTimeFromServer(2, clock->currentDateTimeUtc());
    QCOMPARE(serverTime->ping(), 25);
    clock->advance(60000);
    QCOMPARE(queries.size(), 3u);
}

void TestServerTime::unansweredQueryDoesNotEndTheRemeasurement()
{
    bind();
    clock->advance(9999);
    QVERIFY(emitted.isEmpty());
    clock->advance(1);
    QCOMPARE(emitted, QStringList{QStringLiteral("timeout")});
    // Giving up a query starts the same one-minute wait as an answer does, so a lost answer delays
    // the next measurement but does not stop it.
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{60000});

    // The given-up query's answer no longer counts.
    serverTime->onTimeFromServer(1, utc(13, 0, 0));
    QCOMPARE(emitted, QStringList{QStringLiteral("timeout")});
    QCOMPARE(serverTime->ping(), 0);

    clock->advance(60000);
    QCOMPARE(queries.size(), 2u);
    clock->advance(120);
    serverTime->onTimeFromServer(2, utc(13, 0, 0));
    QCOMPARE(serverTime->ping(), 120);
    QCOMPARE(serverTime->currentTime(), utc(13, 0, 0, 60));
}

void TestServerTime::unboundClockSendsNothing()
{
    serverTime->pingServer();
    QVERIFY(clock->pendingTimers().empty());

    bind();
    clock->advance(50);
    serverTime->onTimeFromServer(1, utc(12, 0, 0));
    // An empty function unbinds the clock and cancels the pending measurement, while the
    // correction already made stays in force.
    serverTime->setTimeQuery({});
    QVERIFY(clock->pendingTimers().empty());
    clock->advance(600000);
    QCOMPARE(queries.size(), 1u);
    // The answer had set the estimate to 12:00:00.025, half of the 50 ms round trip, and 600 s
    // have passed since.
    QCOMPARE(serverTime->currentTime(), utc(12, 10, 0, 25));
}

void TestServerTime::spanUntilStartsAtTheServerTime()
{
    bind();
    clock->advance(300);
    serverTime->onTimeFromServer(1, utc(10, 0, 0));
    const TimeSpan span = timeSpanUntil(utc(10, 0, 15, 500));
    // The span starts at the estimate, 10:00:00 plus half of 300 ms, and not at the local time
    // near noon.
    QCOMPARE(span.start(), utc(10, 0, 0, 150));
    QCOMPARE(span.end(), utc(10, 0, 15, 500));

    std::ostringstream text;
    text << TimeSpan(utc(10, 0, 0), utc(10, 0, 15, 500));
    QCOMPARE(text.str(), std::string("TimeSpan { start: 2009-03-01 10:00:00:000 end:2009-03-01 10:00:15:500 }"));
}

void TestServerTime::boundToTheConnectionManager()
{
    mahjong::test::ConnectionManagerHarness h;
    serverTime->setConnectionManager(&h.cm);
    QCOMPARE(h.sent().size(), 1u);
    const std::int32_t first = sentTimeQuery(h.sent().back());
    clock->advance(200);
    answerTimeQuery(h, first, utc(12, 0, 5));
    QVERIFY(h.exceptions.empty());
    QCOMPARE(serverTime->ping(), 200);
    QCOMPARE(serverTime->currentTime(), utc(12, 0, 5, 100));

    clock->advance(60000);
    QCOMPARE(h.sent().size(), 2u);
    const std::int32_t second = sentTimeQuery(h.sent().back());
    QCOMPARE(second, first + 1);

    // Unbound, the manager's answers no longer arrive and nothing more is sent.
    serverTime->setConnectionManager(nullptr);
    // This answers the query that was still open when the manager was unbound, so it must not add
    // to the signals of the first answer.
    answerTimeQuery(h, second, utc(13, 0, 0));
    QCOMPARE(emitted, (QStringList{QStringLiteral("estimate"), QStringLiteral("ping")}));
    clock->advance(600000);
    QCOMPARE(h.sent().size(), 2u);
}

void TestServerTime::destroyedManagerLeavesTheClockUnbound()
{
    {
        mahjong::test::ConnectionManagerHarness h;
        serverTime->setConnectionManager(&h.cm);
        clock->advance(10);
        answerTimeQuery(h, sentTimeQuery(h.sent().back()), clock->currentDateTimeUtc());
    }
    QCOMPARE(serverTime->ping(), 10);
    // The answer had started the one-minute wait; the end of the manager must cancel it, while the
    // measured ping stays.
    QVERIFY(clock->pendingTimers().empty());
    // Goes past the moment the next query would have been due, when a binding left behind would
    // call into the destroyed manager.
    clock->advance(120000);
}

MAHJONG_TEST_MAIN_CORE(TestServerTime)
#include "tst_server_time.moc"
