/*
 * Checks the table side of ConnectionManager: the frames its requests send, the hold-back of
 * repeated requests, and the signals, log lines or errors that replies and notices lead to. A case
 * builds a harness, calls the manager through h.cm, feeds it packets with receive or
 * receiveMessage, then compares h.sent(), h.exceptions and the signals caught. Pending table
 * requests and filtered join numbers outlive a harness, since table_requests() and
 * filter_join_requests() serve the whole process. Time for the table requests is therefore a
 * member moved on by hand, and the numbering case has to come before the others that draw numbers.
 */
#include "connection_manager_harness.h"
#include "hex.h"
#include "log_capture.h"
#include "param_samples.h"
#include "test_main.h"

#include "connection/cm.h"
#include "game_values/meta_types.h"
#include "protocol/platform_protocol.h"
#include "protocol/request_handler.h"
#include "protocol/table_request_handler.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::hexBytes;
using mahjong::test::intParam;
using mahjong::test::LogCapture;
using mahjong::test::toHex;
using namespace std::chrono_literals;
namespace pp = platform_protocol;

namespace {

// Expected frames and log texts spell this number out, as 00 00 00 0c and as "table 12", so a new
// value means new literals too.
constexpr qint32 table = 12;
// A table no other case asks for: the pending requests are the process's, and earlier cases leave
// some of table 12's unanswered.
constexpr qint32 unaskedTable = 99;

// The request frame of a filtered join with its number in place of "SEQ".
std::vector<unsigned char> filterJoinFrame(const char* hexWithSeq, int seq)
{
    QByteArray hex(hexWithSeq);
    // The number is written as eight hex digits, so 18 becomes 00000012. The fixed width matters:
    // the length at the head of the frame is part of the literal and would no longer fit a shorter
    // or longer number.
    hex.replace("SEQ", QByteArray::number(seq, 16).rightJustified(8, '0'));
    return hexBytes(hex.constData());
}

// Answers a filtered join with the waiting list, so that it may be cancelled.
void answerWithWaitingList(ConnectionManagerHarness& h, int seq)
{
    // Status 4 is the waiting list answer. It also ends the join request under this number, and
    // cancel_filter_join needs that because it registers its own request under the same number.
    h.receive(pp::filtered_join_table_response_packet{seq, 0, "", 4});
}

} // namespace

// Qt Test runs the slots in the order they are declared here, and a slot with a _data partner once
// for each row. The first case relies on that order.
class TestCmTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // First: the numbering belongs to the process.
    void filteredJoinsAreNumberedFromOneForTheProcess();

    void requestFrames_data();
    void requestFrames();
    void repeatedRequestWithinThreeSecondsSendsOnce_data();
    void repeatedRequestWithinThreeSecondsSendsOnce();
    void requestsForOtherTablesOrKindsAreIndependent();
    void joinReply_data();
    void joinReply();
    void watchReply_data();
    void watchReply();
    void unwatchReply();
    void unaskedRepliesAreDropped_data();
    void unaskedRepliesAreDropped();
    void leaveReply_data();
    void leaveReply();
    void tableSeatedReply();
    void moreSeatsThanATableHasIsAProtocolError();

    void noticesOfOtherPlayers();
    void joinNoticeStoresTheName();
    void seatedNoticeBringsTheTableFirst();
    void seatInfoThenItsPlayerName();
    void kickReasons_data();
    void kickReasons();

    void filteredJoinReply_data();
    void filteredJoinReply();
    void cancelBeforeTheReplyThrowsAndSendsNothing();
    void cancelReply_data();
    void cancelReply();
    void replyOfTheWrongKindIsAProtocolError_data();
    void replyOfTheWrongKindIsAProtocolError();
    void offeredTableIsJoinedOnce();

private:
    // The time that the table requests see. It starts at the clock's epoch and moves forward only
    // by hand, so the three-second limits are tested without waiting.
    table_request_handler::clock::time_point now_{};
};

void TestCmTables::initTestCase()
{
    // QSignalSpy can record only argument types known to Qt's meta type system, and the cases read
    // enums and vectors back out of the recorded arguments.
    registerGameValueMetaTypes();
    // The lambda reads now_ through this, so a later change to the member is seen at the next
    // request. It also means the clock must not outlive the test object.
    table_requests().set_clock([this] { return now_; });
}

// Runs before each data row as well as before each plain case. The rows of requestFrames need
// that: "join, any seat" leaves a join for table 12 unanswered, and "join, seat 2" would be held
// back if it followed within three seconds.
void TestCmTables::init()
{
    // Every case starts long after the requests of the one before.
    now_ += 1h;
}

// Puts the real clock back while the test object still exists, because the table requests belong
// to the process and would otherwise keep a lambda pointing at a destroyed object.
void TestCmTables::cleanupTestCase()
{
    table_requests().set_clock(&table_request_handler::clock::now);
}

// Both overloads of filter_join draw from one counter, hence 1, 2 and 3 across the mixed calls. A
// filter_join in any case run earlier would shift these numbers and fail the comparison.
void TestCmTables::filteredJoinsAreNumberedFromOneForTheProcess()
{
    ConnectionManagerHarness h;
    QCOMPARE(h.cm.filter_join(QStringLiteral("101/Regular")), 1);
    // The numeric arguments travel as four-byte values in the frame: 1500, for instance, is the
    // 000005dc in the second literal below.
    QCOMPARE(h.cm.filter_join(4, 2, 1500, 1), 2);
    QCOMPARE(h.cm.filter_join(QStringLiteral("101/Regular")), 3);
    QCOMPARE(h.sent().size(), 3u);
    QCOMPARE(h.sent()[0], filterJoinFrame("0000001eaaSEQ00000065000b3130312f526567756c617200000000", 1));
    QCOMPARE(h.sent()[1],
             filterJoinFrame("00000075aaSEQ0000006500012f0000000500095f43415041434954590100000004000000040300075f5345"
                             "4154454401000000040000000103000947414d455f5459504501000000040000000200000553504545440100"
                             "000004000005dc00000752554c4553455401000000040000000100",
                             2));
    // Each number is registered with the class of its request. 170 is 0xaa, the byte that follows
    // the length in both literals above.
    for (int seq : {1, 2, 3})
        QCOMPARE(filter_join_requests().incoming_request(seq), 170);
}

// The first four bytes give the length of the whole frame, themselves included. The join has 14
// bytes and so starts with 00 00 00 0e; the watch has 9. The byte after them is the request class,
// 1e for class 30.
void TestCmTables::requestFrames_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("frame");
    // A join without a seat sends ff in the seat byte, where the next row has the 02 of the seat
    // it asks for.
    QTest::newRow("join, any seat") << "join" << "00 00 00 0e 1e 00 00 00 0c ff 00 00 00 00";
    QTest::newRow("join, seat 2") << "join seat 2" << "00 00 00 0e 1e 00 00 00 0c 02 00 00 00 00";
    QTest::newRow("watch") << "watch" << "00 00 00 09 20 00 00 00 0c";
    QTest::newRow("unwatch") << "unwatch" << "00 00 00 09 22 00 00 00 0c";
    QTest::newRow("leave") << "leave" << "00 00 00 09 24 00 00 00 0c";
    QTest::newRow("seated query") << "seated" << "00 00 00 09 26 00 00 00 0c";
    // The player ids follow their count, 2 here. A negative id goes out in two's complement, so -6
    // becomes ff ff ff fa.
    QTest::newRow("invite") << "invite" << "00 00 00 15 2a 00 00 00 0c 00 00 00 02 00 00 00 05 ff ff ff fa";
}

// Turns the row's text into a call. Text that matches no branch ends in invite_players, so a new
// kind of row needs a branch of its own.
void TestCmTables::requestFrames()
{
    QFETCH(QString, request);
    QFETCH(QString, frame);
    ConnectionManagerHarness h;
    if (request == "join")
        h.cm.join_table(table);
    else if (request == "join seat 2")
        h.cm.join_table(table, 2);
    else if (request == "watch")
        h.cm.watch_table(table);
    else if (request == "unwatch")
        h.cm.unwatch_table(table);
    else if (request == "leave")
        h.cm.leave_table(table);
    else if (request == "seated")
        h.cm.query_table_seated(table);
    else
        h.cm.invite_players(table, {5, -6});
    // The count comes first: front() on an empty list would be undefined, and a second frame would
    // otherwise go unnoticed.
    QCOMPARE(h.sent().size(), 1u);
    QCOMPARE(toHex(h.sent().front()), frame);
}

void TestCmTables::repeatedRequestWithinThreeSecondsSendsOnce_data()
{
    QTest::addColumn<int>("requestClass");
    QTest::newRow("join") << 30;
    QTest::newRow("watch") << 32;
    QTest::newRow("unwatch") << 34;
    QTest::newRow("leave") << 36;
}

// Walks one request through the hold-back: sent, held back at 2.9 seconds, sent again at 3.0,
// answered, and sent again at once. The two lambdas pick the call and the matching success reply
// by class, so the four kinds share the same steps.
void TestCmTables::repeatedRequestWithinThreeSecondsSendsOnce()
{
    QFETCH(int, requestClass);
    ConnectionManagerHarness h;
    auto request = [&] {
        switch (requestClass) {
        case 30: h.cm.join_table(table); break;
        case 32: h.cm.watch_table(table); break;
        case 34: h.cm.unwatch_table(table); break;
        default: h.cm.leave_table(table); break;
        }
    };
    auto reply = [&] {
        switch (requestClass) {
        case 30: h.receive(pp::join_response_packet{table, 0, 0, 0}); break;
        case 32: h.receive(pp::watch_response_packet{table, 0}); break;
        case 34: h.receive(pp::unwatch_response_packet{table, 0}); break;
        default: h.receive(pp::leave_response_packet{table, 0, 0}); break;
        }
    };
    const QByteArray heldBack = QStringLiteral("Request %1 already issued for table 12").arg(requestClass).toLatin1();

    request();
    now_ += 2900ms;
    // ignoreMessage has to be set before the message appears, and the case fails if it never does.
    // It thus checks that the held-back request is logged as well as not sent.
    QTest::ignoreMessage(QtWarningMsg, heldBack.constData());
    request();
    QCOMPARE(h.sent().size(), 1u);

    // Three seconds without a reply open the way again.
    now_ += 100ms;
    // The clock now stands exactly 3000 ms after the first request, and that is enough. The
    // held-back attempt 100 ms ago did not restart the count, or this request would be held back
    // too.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("seconds since last request")));
    request();
    QCOMPARE(h.sent().size(), 2u);

    // So does the reply, at once.
    reply();
    QVERIFY(h.exceptions.empty());
    // No time has passed since the second frame, so only the reply can have let this request
    // through.
    request();
    QCOMPARE(h.sent().size(), 3u);
    // A repeated request is the same frame byte for byte; it carries no counter or time.
    QCOMPARE(h.sent()[0], h.sent()[2]);
    // Answers the last request so that it does not stay pending for the cases that follow.
    reply();
}

// The hold-back goes by table and kind together. The clock stands still here, yet all four
// requests go out: two tables with the same kind, then two more kinds for the first table.
void TestCmTables::requestsForOtherTablesOrKindsAreIndependent()
{
    ConnectionManagerHarness h;
    h.cm.watch_table(table);
    h.cm.watch_table(table + 1);
    h.cm.join_table(table);
    h.cm.leave_table(table);
    QCOMPARE(h.sent().size(), 4u);
}

// A reason of -1 marks rows in which no reason is compared: the success and the errors. The
// success row carries code 5 to show that the code is not looked at when the status is 0.
void TestCmTables::joinReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("error");
    QTest::newRow("joined") << 0 << 5 << -1 << "";
    QTest::newRow("not allowed") << 1 << -1 << int(join_failed_reason::NOT_ALLOWED) << "";
    // Status 2 here and 1 in the rows around it: a refusal is any status other than 0, and the
    // reason comes from the code alone.
    QTest::newRow("table full") << 2 << 2 << int(join_failed_reason::TABLE_FULL) << "";
    QTest::newRow("insufficient funds") << 1 << 4 << int(join_failed_reason::INSUFFICIENT_FUNDS) << "";
    QTest::newRow("maintenance") << 1 << 8 << int(join_failed_reason::SERVER_MAINTENANCE) << "";
    // Code 0 means allowed, which contradicts a refusing status. That is reported as an error and
    // not as a failed join.
    QTest::newRow("allowed yet refused") << 1 << 0 << -1 << "received JOIN_ALLOWED when response status was 1";
    QTest::newRow("unknown code") << 1 << 9 << -1 << "Unexpected join failed reason: 9";
    QTest::newRow("unknown negative code") << 3 << -2 << -1 << "Unexpected join failed reason: -2";
}

// Follows one join reply to its end: joinSuccessful, joinFailed with its reason, or an exception
// with neither signal. The debug text is expected in all three, so the packet is logged before its
// code is judged.
void TestCmTables::joinReply()
{
    QFETCH(int, status);
    QFETCH(int, code);
    QFETCH(int, reason);
    QFETCH(QString, error);
    ConnectionManagerHarness h;
    h.cm.join_table(table);
    QSignalSpy succeeded(&h.cm, &ConnectionManager::joinSuccessful);
    QSignalSpy failed(&h.cm, &ConnectionManager::joinFailed);
    QTest::ignoreMessage(QtDebugMsg, QStringLiteral("app:got fb:join_response_packet\n  tableid: 12\n  seat:    3\n"
                                                    "  status:  %1\n  code:    %2")
                                         .arg(status)
                                         .arg(code)
                                         .toLatin1()
                                         .constData());
    h.receive(pp::join_response_packet{table, 3, static_cast<std::uint8_t>(status), code});

    if (!error.isEmpty()) {
        // The harness collects what is thrown while a packet is handled, so errors are compared as
        // a list. Comparing the whole list also rules out a second one.
        QCOMPARE(h.exceptions, std::vector<std::string>{error.toStdString()});
        QCOMPARE(succeeded.count() + failed.count(), 0);
        return;
    }
    QVERIFY(h.exceptions.empty());
    if (status == 0) {
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(succeeded.at(0).at(0).toInt(), table);
        QCOMPARE(failed.count(), 0);
    } else {
        QCOMPARE(succeeded.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), table);
        QCOMPARE(qvariant_cast<join_failed_reason::enum_t>(failed.at(0).at(1)), join_failed_reason::enum_t(reason));
    }
    // The reply ended the hold-back.
    h.cm.join_table(table);
    QCOMPARE(h.sent().size(), 2u);
}

// The outcome serves twice: as the first word of the expected event and, for the failures, as the
// reason text. Statuses 0 and 3 have signals of their own; others go to watchFailed, and 7, which
// has no text, gives "<undefined>".
void TestCmTables::watchReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("watching") << 0 << "success";
    QTest::newRow("already seated") << 3 << "seated";
    QTest::newRow("failed") << 1 << "Failed";
    QTest::newRow("denied") << 2 << "Denied";
    QTest::newRow("outside the texts") << 7 << "<undefined>";
}

void TestCmTables::watchReply()
{
    QFETCH(int, status);
    QFETCH(QString, outcome);
    ConnectionManagerHarness h;
    h.cm.watch_table(table);
    QStringList events;
    QObject::connect(&h.cm, &ConnectionManager::watchSuccessful, [&](qint32 id) { events << QStringLiteral("success %1").arg(id); });
    QObject::connect(&h.cm, &ConnectionManager::alreadySeated, [&](qint32 id) { events << QStringLiteral("seated %1").arg(id); });
    QObject::connect(&h.cm, &ConnectionManager::watchFailed,
                     [&](qint32 id, const QString& reason) { events << QStringLiteral("%1 %2").arg(reason).arg(id); });
    // Being seated already is not treated as a failure, so no warning is expected for status 3.
    // Expecting one would fail the row.
    const bool failure = status != 0 && status != 3;
    if (failure)
        QTest::ignoreMessage(QtWarningMsg, QStringLiteral("app:watch table \"%1\"").arg(outcome).toLatin1().constData());
    h.receive(pp::watch_response_packet{table, static_cast<std::uint8_t>(status)});
    QCOMPARE(events, QStringList{QStringLiteral("%1 12").arg(outcome)});
    // The clock has not moved, so the second frame shows that the reply ended the hold-back,
    // whether it was a success, a refusal or "already seated".
    h.cm.watch_table(table);
    QCOMPARE(h.sent().size(), 2u);
}

// The second unwatch goes out at once because the first was answered. The third reply names table
// 13, for which nothing was asked, so neither signal counts it.
void TestCmTables::unwatchReply()
{
    ConnectionManagerHarness h;
    QSignalSpy succeeded(&h.cm, &ConnectionManager::unwatchSuccessful);
    QSignalSpy failed(&h.cm, &ConnectionManager::unwatchFailed);
    h.cm.unwatch_table(table);
    h.receive(pp::unwatch_response_packet{table, 0});
    h.cm.unwatch_table(table);
    h.receive(pp::unwatch_response_packet{table, 2});
    // A reply nobody asked for is dropped.
    QTest::ignoreMessage(QtWarningMsg, "unwatch reply for table 13 dropped: no such request pending");
    h.receive(pp::unwatch_response_packet{table + 1, 1});
    QCOMPARE(h.sent().size(), 2u);
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(failed.count(), 1);
}

void TestCmTables::unaskedRepliesAreDropped_data()
{
    QTest::addColumn<int>("requestClass");
    QTest::addColumn<std::vector<unsigned char>>("reply");
    // A success puts the player at the table whoever asked: it is passed on as unasked.
    QTest::addColumn<bool>("success");
    // Gives the message as receiveMessage takes it: the finished frame without the four length
    // bytes at its head.
    const auto frame = [](const auto& packet) {
        const std::vector<unsigned char> whole = finished_frame(packet);
        return std::vector<unsigned char>(whole.begin() + 4, whole.end());
    };
    QTest::newRow("join refused, table in play")
        << 30 << frame(pp::join_response_packet{unaskedTable, 0, 1, 3}) << false;
    QTest::newRow("joined") << 30 << frame(pp::join_response_packet{unaskedTable, 0, 0, 0}) << true;
    QTest::newRow("watch: already seated") << 32 << frame(pp::watch_response_packet{unaskedTable, 3}) << false;
    QTest::newRow("watch refused") << 32 << frame(pp::watch_response_packet{unaskedTable, 1}) << false;
    QTest::newRow("watching") << 32 << frame(pp::watch_response_packet{unaskedTable, 0}) << true;
    QTest::newRow("leave refused") << 36 << frame(pp::leave_response_packet{unaskedTable, 1, 0}) << false;
    QTest::newRow("unwatch refused") << 34 << frame(pp::unwatch_response_packet{unaskedTable, 1}) << false;
}

// Sends the same reply with no request pending and then after one request. The ordinary answer
// signals share one counter, while the two "unasked" signals have spies of their own, so a reply
// sent down the wrong path shows in the totals.
void TestCmTables::unaskedRepliesAreDropped()
{
    QFETCH(int, requestClass);
    QFETCH(std::vector<unsigned char>, reply);
    QFETCH(bool, success);
    ConnectionManagerHarness h;
    int emitted = 0;
    const auto count = [&] { ++emitted; };
    QSignalSpy joinedUnasked(&h.cm, &ConnectionManager::joinSucceededUnasked);
    QSignalSpy watchingUnasked(&h.cm, &ConnectionManager::watchSucceededUnasked);
    QObject::connect(&h.cm, &ConnectionManager::joinSuccessful, count);
    QObject::connect(&h.cm, &ConnectionManager::joinFailed, count);
    QObject::connect(&h.cm, &ConnectionManager::watchSuccessful, count);
    QObject::connect(&h.cm, &ConnectionManager::watchFailed, count);
    QObject::connect(&h.cm, &ConnectionManager::alreadySeated, count);
    QObject::connect(&h.cm, &ConnectionManager::unwatchSuccessful, count);
    QObject::connect(&h.cm, &ConnectionManager::unwatchFailed, count);
    QObject::connect(&h.cm, &ConnectionManager::leaveSuccessful, count);
    QObject::connect(&h.cm, &ConnectionManager::leaveFailed, count);

    LogCapture log;
    // A thousand answers to nothing: none passed on as an answer, the drops logged as one burst, the
    // successes passed on as unasked, for the game side to bound.
    for (int i = 0; i < 1000; ++i)
        h.receiveMessage(reply);
    QCoreApplication::processEvents();
    QVERIFY(h.exceptions.empty());
    QCOMPARE(emitted, 0);
    QCOMPARE(joinedUnasked.count(), success && requestClass == 30 ? 1000 : 0);
    QCOMPARE(watchingUnasked.count(), success && requestClass == 32 ? 1000 : 0);
    if (success) {
        QVERIFY(log.texts(QtWarningMsg).isEmpty());
    } else {
        // The first drop is logged in full and the other 999 as one summary, which makes up the
        // thousand. The limit of three warnings keeps a flood of replies from flooding the log.
        QVERIFY(log.contains(QStringLiteral("for table 99 dropped: no such request pending")));
        QVERIFY(log.contains(QStringLiteral("999 further table replies dropped")));
        QVERIFY(log.texts(QtWarningMsg).size() <= 3);
    }

    // Asked once, answered once: the first answer is passed on, its repeats are dropped.
    switch (requestClass) {
    case 30: h.cm.join_table(unaskedTable); break;
    case 32: h.cm.watch_table(unaskedTable); break;
    case 34: h.cm.unwatch_table(unaskedTable); break;
    default: h.cm.leave_table(unaskedTable); break;
    }
    for (int i = 0; i < 3; ++i)
        h.receiveMessage(reply);
    QVERIFY(h.exceptions.empty());
    QCOMPARE(emitted, 1);
    // The request takes only the first of the three answers. The two repeats of a success count as
    // unasked again, giving 1000 + 2 = 1002; the repeats of a refusal are dropped and leave 0.
    QCOMPARE(joinedUnasked.count() + watchingUnasked.count(), success ? 1002 : 0);
}

void TestCmTables::leaveReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("left") << 0 << "";
    QTest::newRow("failed") << 1 << "Failed";
    QTest::newRow("denied") << 2 << "Denied";
    QTest::newRow("outside the texts") << 3 << "<undefined>";
}

// An empty reason marks the success row. For the others leaveFailed must carry the table and the
// text belonging to the status.
void TestCmTables::leaveReply()
{
    QFETCH(int, status);
    QFETCH(QString, reason);
    ConnectionManagerHarness h;
    QSignalSpy succeeded(&h.cm, &ConnectionManager::leaveSuccessful);
    QSignalSpy failed(&h.cm, &ConnectionManager::leaveFailed);
    h.cm.leave_table(table);
    h.receive(pp::leave_response_packet{table, static_cast<std::uint8_t>(status), 77});
    if (reason.isEmpty()) {
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(failed.count(), 0);
    } else {
        QCOMPARE(succeeded.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), table);
        QCOMPARE(failed.at(0).at(1).toString(), reason);
    }
}

// Three replies give two signals: the one with status 1 is passed over without a signal or an
// error, though it lists seats. An empty table is still reported, with an empty list.
void TestCmTables::tableSeatedReply()
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::tableSeated);
    const std::vector<pp::seat_info_packet> seats{{table, 0, 0, 31, "a", {}}, {table, 1, 0, 7, "b", {}},
                                                  {table, 2, 0, 19, "c", {}}};
    h.receive(pp::table_query_response_packet{table, 0, seats});
    h.receive(pp::table_query_response_packet{table, 1, seats});
    h.receive(pp::table_query_response_packet{table + 1, 0, {}});
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), table);
    // The player ids keep the order of the packet and are not sorted.
    QCOMPARE(qvariant_cast<std::vector<qint32>>(spy.at(0).at(1)), (std::vector<qint32>{31, 7, 19}));
    QVERIFY(qvariant_cast<std::vector<qint32>>(spy.at(1).at(1)).empty());
    QVERIFY(h.exceptions.empty());
}

// Five seats are one too many. The whole reply is refused, so listeners do not get a shortened
// list.
void TestCmTables::moreSeatsThanATableHasIsAProtocolError()
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::tableSeated);
    std::vector<pp::seat_info_packet> seats;
    for (std::int32_t pid = 1; pid <= 5; ++pid)
        seats.push_back({table, static_cast<std::uint8_t>(pid), 0, pid, "p", {}});
    h.receive(pp::table_query_response_packet{table, 0, seats});
    QCOMPARE(h.exceptions, std::vector<std::string>{"illegal seat count 5"});
    QCOMPARE(spy.count(), 0);
}

// These notices need no request beforehand and cause none, as the empty sent list shows at the
// end. One shared event list also checks that the signals come in the order of the packets.
void TestCmTables::noticesOfOtherPlayers()
{
    ConnectionManagerHarness h;
    QStringList events;
    QObject::connect(&h.cm, &ConnectionManager::forcedLogout, [&] { events << QStringLiteral("logout"); });
    QObject::connect(&h.cm, &ConnectionManager::playerLeft,
                     [&](qint32 id, qint32 pid) { events << QStringLiteral("left %1 %2").arg(id).arg(pid); });
    QObject::connect(&h.cm, &ConnectionManager::notifyWatching,
                     [&](qint32 id) { events << QStringLiteral("watching %1").arg(id); });
    QObject::connect(&h.cm, &ConnectionManager::notifyInvited, [&](qint32 id, qint32 pid, int seat) {
        events << QStringLiteral("invited %1 %2 %3").arg(id).arg(pid).arg(seat);
    });
    h.receive(pp::notify_leave_packet{table, 5});
    h.receive(pp::notify_watching_packet{table});
    // Seat 255 is the unsigned form of "no particular seat" and reaches the listener as -1. Seat 3
    // in the next notice passes unchanged.
    h.receive(pp::notify_invited_packet{8, "inviter", table, 255});
    h.receive(pp::notify_invited_packet{8, "inviter", table, 3});
    h.receive(pp::forced_logout_packet{2, "elsewhere"});
    QCOMPARE(events, (QStringList{QStringLiteral("left 12 5"), QStringLiteral("watching 12"),
                                  QStringLiteral("invited 12 8 -1"), QStringLiteral("invited 12 8 3"),
                                  QStringLiteral("logout")}));
    QVERIFY(h.sent().empty());
}

// The name update comes before the join signal, so a listener to playerJoined can already look the
// name up.
void TestCmTables::joinNoticeStoresTheName()
{
    ConnectionManagerHarness h;
    QStringList events;
    QObject::connect(&h.cm, &ConnectionManager::playerNameUpdate,
                     [&](qint32 pid, const QString& name) { events << QStringLiteral("name %1 %2").arg(pid).arg(name); });
    QObject::connect(&h.cm, &ConnectionManager::playerJoined, [&](qint32 id, const PlayerData& player) {
        events << QStringLiteral("joined %1 %2 %3").arg(id).arg(player.id()).arg(player.name());
    });
    h.receive(pp::notify_join_packet{table, 44, "Zoë", 2});
    QCOMPARE(events, (QStringList{QStringLiteral("name 44 Zoë"), QStringLiteral("joined 12 44 Zoë")}));
    // Known now: no question to the server.
    QCOMPARE(h.cm.player_name(44), QStringLiteral("Zoë"));
    QVERIFY(h.sent().empty());
}

// The notice carries a snapshot of the table, which is announced before the seating so that
// listeners know table 12 when they hear of a seat there. Seat 255 becomes -1 here too.
void TestCmTables::seatedNoticeBringsTheTableFirst()
{
    ConnectionManagerHarness h;
    QStringList events;
    // tableInfoUpdate is overloaded, so the connection has to name the signature it wants.
    QObject::connect(&h.cm, qOverload<const TableInfo&>(&ConnectionManager::tableInfoUpdate),
                     [&](const TableInfo& info) {
                         events << QStringLiteral("table %1 %2 bots %3").arg(info.id).arg(info.name).arg(info.capacity.bots());
                     });
    QObject::connect(&h.cm, &ConnectionManager::notifySeated, [&](qint32 id, qint32 seat, qint32 tournament) {
        events << QStringLiteral("seated %1 %2 %3").arg(id).arg(seat).arg(tournament);
    });
    h.receive(pp::notify_seated_packet{table, 255, 9,
                                       pp::table_snapshot_packet{table, "101/mtt/9", "Final", 4, 4, {intParam("NUMBER_OF_BOTS", 1)}}});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(events, (QStringList{QStringLiteral("table 12 Final bots 1"), QStringLiteral("seated 12 -1 9")}));
}

// Seat and status are unsigned bytes in the packet and signed ones in the signal: 255 becomes -1,
// and 130 becomes 130 - 256 = -126. The name in the same packet follows as a separate signal.
void TestCmTables::seatInfoThenItsPlayerName()
{
    ConnectionManagerHarness h;
    QStringList events;
    QObject::connect(&h.cm, &ConnectionManager::seatInfo, [&](qint32 id, qint8 seat, qint8 status) {
        events << QStringLiteral("seat %1 %2 %3").arg(id).arg(seat).arg(status);
    });
    QObject::connect(&h.cm, &ConnectionManager::playerNameUpdate,
                     [&](qint32 pid, const QString& name) { events << QStringLiteral("name %1 %2").arg(pid).arg(name); });
    h.receive(pp::seat_info_packet{table, 255, 130, 61, "Kana", {}});
    QCOMPARE(events, (QStringList{QStringLiteral("seat 12 -1 -126"), QStringLiteral("name 61 Kana")}));
}

// Reasons 0 to 5 are accepted. The two rows after the loop sit just outside either end of that
// range.
void TestCmTables::kickReasons_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("error");
    for (int reason = 0; reason <= 5; ++reason)
        QTest::addRow("reason %d", reason) << reason << "";
    QTest::newRow("6") << 6 << "Unexpected kick reason: 6";
    QTest::newRow("-1") << -1 << "Unexpected kick reason: -1";
}

void TestCmTables::kickReasons()
{
    QFETCH(int, reason);
    QFETCH(QString, error);
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::kickPlayer);
    // The packet holds the reason in 16 signed bits, so -1 arrives as -1 and appears that way in
    // the error text.
    h.receive(pp::kick_player_packet{table, static_cast<std::int16_t>(reason)});
    if (!error.isEmpty()) {
        QCOMPARE(h.exceptions, std::vector<std::string>{error.toStdString()});
        QCOMPARE(spy.count(), 0);
        return;
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), table);
    QCOMPARE(qvariant_cast<kick_reason::enum_t>(spy.at(0).at(1)), kick_reason::enum_t(reason));
}

// Only 3 and 4 keep the join alive. Every other row ends in filterJoinFailed, and a status without
// a text of its own, such as 0, is logged like a denial.
void TestCmTables::filteredJoinReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("seating") << 3 << "seating" << "SEATING...";
    QTest::newRow("waiting list") << 4 << "waiting" << "WAITING_LIST...";
    QTest::newRow("failed") << 1 << "failed" << "FAILED!";
    QTest::newRow("denied") << 2 << "failed" << "DENIED!";
    QTest::newRow("other") << 0 << "failed" << "DENIED!";
}

void TestCmTables::filteredJoinReply()
{
    QFETCH(int, status);
    QFETCH(QString, outcome);
    QFETCH(QString, logLine);
    ConnectionManagerHarness h;
    const int seq = h.cm.filter_join(QStringLiteral("101/Regular"));
    QStringList events;
    QObject::connect(&h.cm, &ConnectionManager::seating, [&] { events << QStringLiteral("seating"); });
    QObject::connect(&h.cm, &ConnectionManager::waitingList,
                     [&](int n) { events << (n == seq ? QStringLiteral("waiting") : QStringLiteral("wrong number")); });
    QObject::connect(&h.cm, &ConnectionManager::filterJoinFailed, [&] { events << QStringLiteral("failed"); });
    // The level is part of the expectation: debug for seating and the waiting list, a warning for
    // the failures.
    QTest::ignoreMessage(status == 3 || status == 4 ? QtDebugMsg : QtWarningMsg, logLine.toLatin1().constData());
    h.receive(pp::filtered_join_table_response_packet{seq, 8, "unused", static_cast<std::uint8_t>(status)});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(events, QStringList{outcome});
    // The reply took the number out: a second reply with it is a protocol error.
    h.receive(pp::filtered_join_table_response_packet{seq, 8, "unused", 3});
    QCOMPARE(h.exceptions.size(), 1u);
}

// The join and its cancel share one number, and a number can hold only one outstanding request.
// Cancelling before the join is answered therefore throws, and it does so before a frame is sent.
void TestCmTables::cancelBeforeTheReplyThrowsAndSendsNothing()
{
    ConnectionManagerHarness h;
    const int seq = h.cm.filter_join(QStringLiteral("101/Regular"));
    try {
        h.cm.cancel_filter_join(seq);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromStdString(e.what()),
                 QStringLiteral("outstanding request with seq %1 already present (\"filter_join_requests\")").arg(seq));
    }
    QCOMPARE(h.sent().size(), 1u);

    answerWithWaitingList(h, seq);
    h.cm.cancel_filter_join(seq);
    QCOMPARE(h.sent().size(), 2u);
    // The cancel goes out under the number of the join, with class byte ac, which is 172.
    QCOMPARE(h.sent().back(), filterJoinFrame("00000009acSEQ", seq));
    h.receive(pp::filtered_join_cancel_response_packet{seq, 0});
    QVERIFY(h.exceptions.empty());
}

void TestCmTables::cancelReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("cancelled") << 0 << "cancelled";
    QTest::newRow("denied") << 2 << "cancel failed, denied";
    QTest::newRow("failed") << 1 << "cancel failed";
    QTest::newRow("other") << 9 << "cancel failed";
}

// Brings the join to the waiting list first, as a cancel is possible only from there. Status 0 is
// a success and 2 sets the denied flag; any other status, such as 9, is a plain failure.
void TestCmTables::cancelReply()
{
    QFETCH(int, status);
    QFETCH(QString, outcome);
    ConnectionManagerHarness h;
    const int seq = h.cm.filter_join(QStringLiteral("101/Regular"));
    answerWithWaitingList(h, seq);
    h.cm.cancel_filter_join(seq);
    QStringList events;
    QObject::connect(&h.cm, &ConnectionManager::waitingListCancelled,
                     [&](int n) { events << (n == seq ? QStringLiteral("cancelled") : QStringLiteral("wrong number")); });
    QObject::connect(&h.cm, &ConnectionManager::waitingListCancelFailed, [&](bool denied) {
        events << (denied ? QStringLiteral("cancel failed, denied") : QStringLiteral("cancel failed"));
    });
    QTest::ignoreMessage(QtDebugMsg, QStringLiteral("join cancel resp, seq: %1 status: %2").arg(seq).arg(status).toLatin1().constData());
    h.receive(pp::filtered_join_cancel_response_packet{seq, static_cast<std::uint8_t>(status)});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(events, QStringList{outcome});
}

void TestCmTables::replyOfTheWrongKindIsAProtocolError_data()
{
    QTest::addColumn<QString>("situation");
    for (const char* situation : {"join reply to a cancel", "cancel reply to a join", "join reply never asked for",
                                  "cancel reply never asked for"})
        QTest::newRow(situation) << situation;
}

// A reply must match both the number and the kind of the pending request. The first two situations
// use a known number with the wrong kind of reply, the last two a number not yet given out.
void TestCmTables::replyOfTheWrongKindIsAProtocolError()
{
    QFETCH(QString, situation);
    ConnectionManagerHarness h;
    QSignalSpy waiting(&h.cm, &ConnectionManager::waitingList);
    const int seq = h.cm.filter_join(QStringLiteral("101/Regular"));
    std::string error;
    if (situation == "join reply to a cancel") {
        answerWithWaitingList(h, seq);
        h.cm.cancel_filter_join(seq);
        h.receive(pp::filtered_join_table_response_packet{seq, 0, "", 4});
        error = "received invalid seq no " + std::to_string(seq) + " for class 172";
    } else if (situation == "cancel reply to a join") {
        h.receive(pp::filtered_join_cancel_response_packet{seq, 0});
        error = "unexpected sequence number received in filtered join cancel response: " + std::to_string(seq);
    } else if (situation == "join reply never asked for") {
        // Numbers count up from one and this program draws far fewer than a thousand, so seq +
        // 1000 cannot belong to a request.
        h.receive(pp::filtered_join_table_response_packet{seq + 1000, 0, "", 4});
        error = "non-existant request with seq " + std::to_string(seq + 1000) + " (\"filter_join_requests\")";
    } else {
        h.receive(pp::filtered_join_cancel_response_packet{seq + 1000, 0});
        error = "non-existant request with seq " + std::to_string(seq + 1000) + " (\"filter_join_requests\")";
    }
    QCOMPARE(h.exceptions, std::vector<std::string>{error});
    // The one waitingList signal in the first situation comes from the proper answer before the
    // cancel. The stray reply must not add another.
    QCOMPARE(waiting.count(), situation == "join reply to a cancel" ? 1 : 0);
}

// An offer makes the manager join the table by itself, for any seat: 55 is 0x37, followed by the
// ff of an open seat. The join goes through the same hold-back as one asked for by the player.
void TestCmTables::offeredTableIsJoinedOnce()
{
    ConnectionManagerHarness h;
    QTest::ignoreMessage(QtDebugMsg, "filtered join table available");
    h.receive(pp::filtered_join_table_available_packet{3, 55, 1});
    QCOMPARE(h.sent().size(), 1u);
    QCOMPARE(toHex(h.sent().front()), QStringLiteral("00 00 00 0e 1e 00 00 00 37 ff 00 00 00 00"));

    // The same offer, or the player's own join, within three seconds sends nothing more.
    now_ += 1s;
    QTest::ignoreMessage(QtWarningMsg, "Request 30 already issued for table 55");
    h.receive(pp::filtered_join_table_available_packet{3, 55, 1});
    // An expected message is used up by its first match, so the second warning has to be announced
    // again.
    QTest::ignoreMessage(QtWarningMsg, "Request 30 already issued for table 55");
    h.cm.join_table(55);
    QCOMPARE(h.sent().size(), 1u);
    h.receive(pp::join_response_packet{55, 0, 0, 0});
}

// The moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
MAHJONG_TEST_MAIN_CORE(TestCmTables)
#include "tst_cm_tables.moc"
