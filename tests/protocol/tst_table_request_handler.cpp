/*
 * Drives a request handler through a hand-moved clock to check that it refuses a repeat of the
 * same request for the same table until three seconds have passed since the last accepted one. The
 * cases share only clock_, which init() sets back before every case and data row; all but the last
 * build a handler of their own. A warning that is not announced fails the case, so each expected
 * one is announced just before the call that emits it, and a call without an announcement also
 * checks for silence.
 */
#include "test_main.h"

#include "protocol/table_request_handler.h"

#include <QRegularExpression>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

constexpr int table = 12;
constexpr int join = 30;
constexpr int watch = 32;

// A clock that stands still until the test moves it.
struct ManualClock
{
    table_request_handler::clock::time_point now{};
    table_request_handler::now_function function()
    {
        // The function reads the clock through this pointer, so the clock must stay in place and
        // outlive the handler that holds the function.
        return [this] { return now; };
    }
};

} // namespace

class TestTableRequestHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void repeatWithinTheWindowIsRefused();
    void windowRestartsWithEveryAcceptedRequest_data();
    void windowRestartsWithEveryAcceptedRequest();
    void ageIsTruncatedToWholeSeconds();
    void replyOpensTheWayAtOnce();
    void requestsAndTablesAreIndependent();
    void replyToNothingPendingIsTold();
    void clearedRequestsAnswerNothingAndGoAgainAtOnce();
    void processWideInstanceTakesATestClock();

private:
    ManualClock clock_;
};

void TestTableRequestHandler::init()
{
    // Assigning sets the time back to the clock's epoch but keeps the object's address, which
    // function() captures.
    clock_ = ManualClock{};
    // Every warning a case expects is announced with ignoreMessage; anything else fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestTableRequestHandler::repeatWithinTheWindowIsRefused()
{
    table_request_handler handler(clock_.function());
    QVERIFY(handler.add(table, join));
    clock_.now += 1s;
    QTest::ignoreMessage(QtWarningMsg, "Request 30 already issued for table 12");
    QVERIFY(!handler.add(table, join));
}

void TestTableRequestHandler::windowRestartsWithEveryAcceptedRequest_data()
{
    // The two lists run in parallel: entry i of the second is the expected answer to a request at
    // entry i of the first.
    QTest::addColumn<QList<int>>("milliseconds");
    QTest::addColumn<QList<bool>>("accepted");

    // The request at 3000 is accepted and starts a new window, so the one at 4000 is only 1 s old
    // and refused.
    QTest::newRow("0 1 3 4 s") << QList<int>{0, 1000, 3000, 4000} << QList<bool>{true, false, true, false};
    QTest::newRow("0 3 6 s") << QList<int>{0, 3000, 6000} << QList<bool>{true, true, true};
    QTest::newRow("0 2 5 s") << QList<int>{0, 2000, 5000} << QList<bool>{true, false, true};
    // The request at 3000 is accepted because its age counts from 0, not from the refusal at 2000.
    QTest::newRow("refusals do not restart") << QList<int>{0, 1000, 2000, 3000} << QList<bool>{true, false, false, true};
}

void TestTableRequestHandler::windowRestartsWithEveryAcceptedRequest()
{
    QFETCH(QList<int>, milliseconds);
    QFETCH(QList<bool>, accepted);
    table_request_handler handler(clock_.function());
    auto lastAccepted = clock_.now;
    for (qsizetype i = 0; i < milliseconds.size(); ++i) {
        // Times are offsets from the epoch, not steps from the previous entry.
        clock_.now = table_request_handler::clock::time_point{} + std::chrono::milliseconds(milliseconds[i]);
        // The first request has no predecessor, so it must pass without a warning.
        if (i > 0) {
            if (accepted[i]) {
                // An accepted repeat warns too, with its age: in the row "0 3 6 s" the last one
                // expects 6 - 3 = 3 seconds.
                const auto age = std::chrono::duration_cast<std::chrono::seconds>(clock_.now - lastAccepted);
                QTest::ignoreMessage(QtWarningMsg,
                                     qPrintable(QStringLiteral("%1 seconds since last request 30 for table 12")
                                                    .arg(age.count())));
            } else {
                QTest::ignoreMessage(QtWarningMsg, "Request 30 already issued for table 12");
            }
        }
        QCOMPARE(handler.add(table, join), accepted[i]);
        if (accepted[i])
            lastAccepted = clock_.now;
    }
}

void TestTableRequestHandler::ageIsTruncatedToWholeSeconds()
{
    table_request_handler handler(clock_.function());
    QVERIFY(handler.add(table, join));
    // 2999 ms counts as 2 whole seconds and is refused; one more millisecond makes it 3.
    clock_.now += 2999ms;
    QTest::ignoreMessage(QtWarningMsg, "Request 30 already issued for table 12");
    QVERIFY(!handler.add(table, join));
    clock_.now += 1ms;
    QTest::ignoreMessage(QtWarningMsg, "3 seconds since last request 30 for table 12");
    QVERIFY(handler.add(table, join));
}

void TestTableRequestHandler::replyOpensTheWayAtOnce()
{
    table_request_handler handler(clock_.function());
    QVERIFY(handler.add(table, join));
    handler.remove(table, join);
    // The clock has not moved and no warning is announced, so the reply must have removed every
    // trace of the first request.
    QVERIFY(handler.add(table, join));
}

void TestTableRequestHandler::requestsAndTablesAreIndependent()
{
    table_request_handler handler(clock_.function());
    QVERIFY(handler.add(table, join));
    QVERIFY(handler.add(table, watch));
    QVERIFY(handler.add(table + 1, join));
    // A reply to one request must leave the other request of the same table pending.
    handler.remove(table, watch);
    QTest::ignoreMessage(QtWarningMsg, "Request 30 already issued for table 12");
    QVERIFY(!handler.add(table, join));
}

void TestTableRequestHandler::replyToNothingPendingIsTold()
{
    table_request_handler handler(clock_.function());
    QVERIFY(!handler.remove(table, join));
    QVERIFY(handler.add(table, join));
    QVERIFY(handler.remove(table, join));
    QVERIFY(!handler.remove(table, join));
}

void TestTableRequestHandler::clearedRequestsAnswerNothingAndGoAgainAtOnce()
{
    table_request_handler handler(clock_.function());
    QVERIFY(handler.add(table, join));
    QVERIFY(handler.add(table, watch));
    handler.clear();
    // A late reply to a cleared request finds nothing pending, just like a reply to a request
    // never made.
    QVERIFY(!handler.remove(table, watch));
    QVERIFY(handler.add(table, join));
}

void TestTableRequestHandler::processWideInstanceTakesATestClock()
{
    QCOMPARE(&table_requests(), &table_requests());
    table_requests().set_clock(clock_.function());
    QVERIFY(table_requests().add(table, 36));
    clock_.now += 2s;
    QTest::ignoreMessage(QtWarningMsg, "Request 36 already issued for table 12");
    QVERIFY(!table_requests().add(table, 36));
    // The instance outlives this case, so its pending entry is taken out again.
    table_requests().remove(table, 36);
    // The test clock is a member of this test object; the real clock must be back before that
    // object goes away.
    table_requests().set_clock(&table_request_handler::clock::now);
}

MAHJONG_TEST_MAIN_CORE(TestTableRequestHandler)
#include "tst_table_request_handler.moc"
