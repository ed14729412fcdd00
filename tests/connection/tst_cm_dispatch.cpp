/*
 * Checks how a ConnectionManager turns incoming messages into answers, signals, log lines or
 * protocol errors. Every test builds a fresh harness, hands it typed packets or raw bytes as if
 * the server had sent them, and then looks at the frames sent, the exceptions recorded and the
 * signals emitted. Several tests call back into the harness from a slot, so that frames arrive
 * while another one is still being dispatched. The table for late replies pairs each request with
 * a function that builds its reply, because the reply has to carry a number that is known only
 * once the request has been made.
 */
#include "connection_manager_harness.h"
#include "hex.h"
#include "log_capture.h"
#include "test_main.h"

#include "connection/cm.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::hexBytes;
using mahjong::test::LogCapture;
using mahjong::test::toHex;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

// Takes a message without its length field, so the first byte is the class id: "07 00 00 00 07" is
// class 7 with the value 7.
message_t payload(const char* hex)
{
    return hexBytes(hex);
}

// Only the text varies, since the slots in these tests tell messages apart by it.
pp::system_message_packet systemMessage(const std::string& text)
{
    return pp::system_message_packet{1, 2, text, {}};
}

template<class P>
P sentPacket(const std::vector<unsigned char>& frame)
{
    // The first four bytes are the frame's length field, which is not part of the message. The
    // frame must therefore hold at least four bytes.
    styx_istream in(message_t(frame.begin() + 4, frame.end()));
    P packet;
    in >> packet;
    return packet;
}

// The inner frame of a reply: a record, or a frame as it stands.
template<class M>
std::vector<unsigned char> innerFrame(const M& message)
{
    return finished_frame(message);
}

// For an argument of exactly this type the plain function is preferred to the template, so a
// finished frame is not framed a second time.
std::vector<unsigned char> innerFrame(const std::vector<unsigned char>& frame)
{
    return frame;
}

// A numbered request, and the server's reply to it.
struct LateReplyRow
{
    // Sends the request and returns the number its reply carries.
    std::function<std::int32_t(ConnectionManagerHarness&)> ask;
    // Takes the number returned by ask and builds the whole frame, length field included. The test
    // strips those four bytes before handing the message over.
    std::function<std::vector<unsigned char>(std::int32_t seq)> reply;
    // The register that numbered the request; empty for a table request.
    QString requests;
};

// Builds a row for a request that travels in a service_transport_packet. The lambdas capture by
// value because they are stored in the row and run long after this function has returned.
template<class M>
LateReplyRow serviceRow(std::function<void(ConnectionManager&)> ask, const M& reply)
{
    return {[ask](ConnectionManagerHarness& h) {
                ask(h.cm);
                // The number is read back from the newest frame, so ask must have sent the
                // request, as its last frame, by the time it returns.
                return sentPacket<pp::service_transport_packet>(h.sent().back()).seq;
            },
            [reply](std::int32_t seq) {
                return finished_frame(pp::service_transport_packet{42, seq, {}, 0, innerFrame(reply)});
            },
            QStringLiteral("service_requests")};
}

// Works like serviceRow, but with the local transport packet, which carries just the number and
// the inner frame. The register name matters only for the warning the test expects.
template<class M>
LateReplyRow localRow(std::function<void(ConnectionManager&)> ask, const M& reply)
{
    return {[ask](ConnectionManagerHarness& h) {
                ask(h.cm);
                return sentPacket<pp::local_service_transport_packet>(h.sent().back()).seq;
            },
            [reply](std::int32_t seq) {
                return finished_frame(pp::local_service_transport_packet{seq, innerFrame(reply)});
            },
            QStringLiteral("local_service_requests")};
}

} // namespace

// Needed for the row type to be used as a test data column and fetched again. The macro has to
// stand at global scope, hence its place after the anonymous namespace.
Q_DECLARE_METATYPE(LateReplyRow)

class TestCmDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pingIsAnsweredWithItsValue_data();
    void pingIsAnsweredWithItsValue();
    void classWithoutHandlerIsLoggedAndSkipped_data();
    void classWithoutHandlerIsLoggedAndSkipped();
    void badPacketIsLogged();
    void systemMessageIsDecodedFromUtf8();
    void framesArrivingDuringAHandlerWaitUntilItReturns();
    void protocolErrorStopsAllFurtherDispatch_data();
    void protocolErrorStopsAllFurtherDispatch();
    void framesQueuedBehindAProtocolErrorAreDropped();
    void replyOfAClosedLinkDispatchedLateIsDropped_data();
    void replyOfAClosedLinkDispatchedLateIsDropped();
    void platformVersionMismatchSendsNoGameVersion();
    void matchingVersionsCompleteTheCheck();
};

void TestCmDispatch::pingIsAnsweredWithItsValue_data()
{
    QTest::addColumn<QString>("ping");
    QTest::addColumn<QString>("answer");
    // The length field counts itself: four bytes of length, one of class id and four of value make
    // 9.
    QTest::newRow("7") << "07 00 00 00 07" << "00 00 00 09 07 00 00 00 07";
    QTest::newRow("negative") << "07 ff ff ff fe" << "00 00 00 09 07 ff ff ff fe";
    // The value is 12 34 56 78. The byte 99 behind it is left unread and does not show up in the
    // answer.
    QTest::newRow("trailing bytes ignored") << "07 12 34 56 78 99" << "00 00 00 09 07 12 34 56 78";
}

void TestCmDispatch::pingIsAnsweredWithItsValue()
{
    QFETCH(QString, ping);
    QFETCH(QString, answer);
    ConnectionManagerHarness h;
    QTest::ignoreMessage(QtDebugMsg, "ping - pong");
    h.receiveMessage(payload(ping.toLatin1().constData()));
    QCOMPARE(h.sent().size(), 1u);
    QCOMPARE(toHex(h.sent().front()), answer);
    QVERIFY(h.exceptions.empty());
}

void TestCmDispatch::classWithoutHandlerIsLoggedAndSkipped_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("warning");
    QTest::newRow("class 5") << "05 01 02" << "   Packet 5 was not handled";
    QTest::newRow("class 250") << "fa" << "   Packet 250 was not handled";
    // The bytes are hexadecimal but the warning prints the class id in decimal, so 10 becomes 16,
    // just as fa becomes 250 above.
    QTest::newRow("a request's class id") << "10 00 00 00 01" << "   Packet 16 was not handled";
}

void TestCmDispatch::classWithoutHandlerIsLoggedAndSkipped()
{
    QFETCH(QString, frame);
    QFETCH(QString, warning);
    ConnectionManagerHarness h;
    QTest::ignoreMessage(QtWarningMsg, warning.toLatin1().constData());
    h.receiveMessage(payload(frame.toLatin1().constData()));
    QVERIFY(h.sent().empty());

    // The next frame is still dispatched.
    h.receive(pp::ping_packet{3});
    QCOMPARE(h.sent().size(), 1u);
    QVERIFY(h.exceptions.empty());
}

void TestCmDispatch::badPacketIsLogged()
{
    ConnectionManagerHarness h;
    // The text is compared literally, line breaks and spacing included, so a change to the log
    // wording has to be made here too.
    QTest::ignoreMessage(QtWarningMsg, "bad_packet recieved:\n    cmd: 10\n    error: 255");
    h.receive(pp::bad_packet{10, 255});
    QVERIFY(h.sent().empty());
    QVERIFY(h.exceptions.empty());
}

void TestCmDispatch::systemMessageIsDecodedFromUtf8()
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::systemMessage);
    // The dash and the Japanese characters take several bytes each in UTF-8. Decoding byte by byte
    // as Latin-1 would give a longer, different string.
    const QString text = QStringLiteral("Wartung in 5 Minuten – メンテナンス");
    QTest::ignoreMessage(QtDebugMsg, QStringLiteral("cm:system message: \"%1\"").arg(text).toUtf8().constData());
    h.receive(pp::system_message_packet{3, -1, text.toStdString(), {7, 8}});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 3);
    QCOMPARE(spy.at(0).at(1).toInt(), -1);
    QCOMPARE(spy.at(0).at(2).toString(), text);
}

// The socket delivers frames from a nested event loop (a modal dialog in a slot) to onMessage while
// the outer call is still dispatching: they must wait, in order, for the running handler.
void TestCmDispatch::framesArrivingDuringAHandlerWaitUntilItReturns()
{
    ConnectionManagerHarness h;
    QStringList events;
    // Sent frames go into the same list as the slot's own begin and end marks, so the order of
    // sending and handling can be compared.
    h.sink.onSend = [&events](const std::vector<unsigned char>& frame) { events << "sent " + toHex(frame); };
    QObject::connect(&h.cm, &ConnectionManager::systemMessage, [&](qint32, qint32, const QString& text) {
        events << "begin " + text;
        // Without this condition the handler for "second" would queue another "second" each time
        // it ran, and the queue would never drain.
        if (text == QLatin1String("first")) {
            h.receive(pp::ping_packet{7});
            h.receive(systemMessage("second"));
            h.receive(pp::ping_packet{8});
        }
        events << "end " + text;
    });
    h.receive(systemMessage("first"));

    // Had the frames been dispatched at once, the first answer and "begin second" would stand
    // between "begin first" and "end first". The answer to 8 comes last because it was queued
    // behind "second".
    const QStringList expected{
        "begin first", "end first", "sent 00 00 00 09 07 00 00 00 07", "begin second", "end second",
        "sent 00 00 00 09 07 00 00 00 08",
    };
    QCOMPARE(events, expected);
    QVERIFY(h.exceptions.empty());

    // The queue is drained and the next frame is dispatched at once again.
    h.receive(pp::ping_packet{9});
    QCOMPARE(events.last(), QStringLiteral("sent 00 00 00 09 07 00 00 00 09"));
}

void TestCmDispatch::protocolErrorStopsAllFurtherDispatch_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("error");
    // Class 7 needs four bytes of value and only two follow.
    QTest::newRow("short ping") << "07 00 00" << "read past the end of message with class id 7";
    QTest::newRow("empty message") << "" << "empty message";
    // Behind the two integers and an empty string comes a list count of 7f ff ff ff, which is
    // 2147483647, with no elements after it. The error column is empty, so the test requires an
    // exception but does not compare its text.
    QTest::newRow("list count past the end")
        << "04 00 00 00 01 00 00 00 02 00 00 7f ff ff ff" << "";
    // The string's two-byte count is 00 10, so 16 bytes are announced, but only 41 follows.
    QTest::newRow("string count past the end") << "0b 00 10 41" << "read past the end of message with class id 11";
    // The three integers are 101, 2 and the protocol version 1, which is the number the error
    // reports for the server.
    QTest::newRow("platform version mismatch")
        << "00 00 00 00 65 00 00 00 02 00 00 00 01" << "platform protocol mismatch! server: 1 client:6523";
    // Here the version is a string: the count 00 01 and the byte 31, the character "1".
    QTest::newRow("game version mismatch") << "01 00 00 00 65 00 00 00 02 00 01 31"
                                           << "game protocol mismatch! server:1 client:2758";
}

void TestCmDispatch::protocolErrorStopsAllFurtherDispatch()
{
    QFETCH(QString, frame);
    QFETCH(QString, error);
    ConnectionManagerHarness h;
    QSignalSpy messages(&h.cm, &ConnectionManager::systemMessage);
    h.receiveMessage(payload(frame.toLatin1().constData()));
    QCOMPARE(h.exceptions.size(), 1u);
    if (!error.isEmpty())
        QCOMPARE(QString::fromStdString(h.exceptions.front()), error);
    QVERIFY(h.sent().empty());

    // Both frames are well formed and would otherwise cause an answer and a signal. The exception
    // count must stay at 1, so dropping them raises no further error.
    h.receive(pp::ping_packet{1});
    h.receive(systemMessage("after"));
    QVERIFY(h.sent().empty());
    QCOMPARE(messages.count(), 0);
    QCOMPARE(h.exceptions.size(), 1u);
}

void TestCmDispatch::framesQueuedBehindAProtocolErrorAreDropped()
{
    ConnectionManagerHarness h;
    QStringList handled;
    QObject::connect(&h.cm, &ConnectionManager::systemMessage, [&](qint32, qint32, const QString& text) {
        handled << text;
        if (text == QLatin1String("first")) {
            // The truncated ping is queued ahead of two valid frames while the handler runs. It
            // fails when its turn comes, and the frames behind it must then go unanswered and
            // unhandled.
            h.receiveMessage(payload("07 00"));
            h.receive(pp::ping_packet{2});
            h.receive(systemMessage("queued"));
        }
    });
    h.receive(systemMessage("first"));
    QCOMPARE(handled, QStringList{"first"});
    QCOMPARE(h.exceptions.size(), 1u);
    QVERIFY(h.sent().empty());
}

void TestCmDispatch::replyOfAClosedLinkDispatchedLateIsDropped_data()
{
    QTest::addColumn<LateReplyRow>("row");
    const auto webPage = [](ConnectionManager& cm) { cm.query_web_page(WebPageRequest::ACCOUNT); };
    const auto localPage = [](ConnectionManager& cm) { cm.query_web_page(WebPageRequest::LOGIN_SCREEN); };
    const auto registration = [](ConnectionManager& cm) {
        cm.register_user(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("e"), QString());
    };
    const auto lobbySummary = [](ConnectionManager& cm) { cm.query_lobby_summary(); };

    QTest::newRow("web page") << serviceRow(webPage, gp::web_page{1, "https://example.org/"});
    QTest::newRow("web page refused") << serviceRow(webPage, gp::error_response{1, {}});
    QTest::newRow("ok") << serviceRow([](ConnectionManager& cm) { cm.change_password(QStringLiteral("x")); },
                                      gp::ok_response{});
    QTest::newRow("account balance")
        << serviceRow([](ConnectionManager& cm) { cm.query_account_balance(); }, gp::current_account_balance{5});
    QTest::newRow("screen name")
        << serviceRow([](ConnectionManager& cm) { cm.query_screenname_info(QStringLiteral("n")); },
                      gp::screenname_info{true, "n", 5});
    QTest::newRow("high scores")
        << serviceRow([](ConnectionManager& cm) { cm.get_highscore_list(42); }, gp::high_score_list{});
    QTest::newRow("server time")
        << serviceRow([](ConnectionManager& cm) { cm.query_current_time(); }, gp::current_time{1});
    QTest::newRow("client config")
        << serviceRow([](ConnectionManager& cm) { cm.query_client_config(); }, gp::client_config{});
    QTest::newRow("coming events")
        << serviceRow([](ConnectionManager& cm) { cm.query_coming_events(); }, gp::coming_events{});
    QTest::newRow("table names")
        << serviceRow([](ConnectionManager& cm) { cm.query_localized_table_names(QStringLiteral("ja"), {}); },
                      gp::localized_table_names{"ja", {}});
    QTest::newRow("lobby summary") << serviceRow(lobbySummary, gp::lobby_summary{});
    QTest::newRow("allowed tournaments")
        << serviceRow([](ConnectionManager& cm) { cm.tournaments_lobby_subscribe(); },
                      gp::allowed_tournaments{{"mtt"}});
    // A frame built by hand with class id 200 instead of a record, passed through unchanged by
    // innerFrame.
    QTest::newRow("class without handler") << serviceRow(lobbySummary, styx_ostream(200).finalize());
    QTest::newRow("local web page") << localRow(localPage, gp::web_page{12, ""});
    QTest::newRow("local ok") << localRow(localPage, gp::ok_response{});
    QTest::newRow("local web page refused") << localRow(localPage, gp::error_response{1, {}});
    QTest::newRow("registered") << localRow(registration, gp::new_player_registered{true});
    QTest::newRow("registration refused") << localRow(registration, gp::error_response{2, {}});
    // filter_join returns its number itself, so this row needs no look at the sent frame and
    // supplies its own functions.
    QTest::newRow("filtered join") << LateReplyRow{
        [](ConnectionManagerHarness& h) { return h.cm.filter_join(QStringLiteral("101/Practice")); },
        [](std::int32_t seq) { return finished_frame(pp::filtered_join_table_response_packet{seq, 0, {}, 3}); },
        QStringLiteral("filter_join_requests")};
    QTest::newRow("filtered join cancelled") << LateReplyRow{
        [](ConnectionManagerHarness& h) {
            // The join reply is delivered first and the cancellation made afterwards. The late
            // reply is thus the one to the cancellation, which carries the same number as the
            // join.
            const int seq = h.cm.filter_join(QStringLiteral("101/Practice"));
            h.receive(pp::filtered_join_table_response_packet{seq, 0, {}, 4});
            h.cm.cancel_filter_join(seq);
            return seq;
        },
        [](std::int32_t seq) { return finished_frame(pp::filtered_join_cancel_response_packet{seq, 0}); },
        QStringLiteral("filter_join_requests")};
    // A table request has no sequence number: the table id 5 takes its place in the reply. The
    // empty register name selects the other wording of the expected warning.
    QTest::newRow("join") << LateReplyRow{[](ConnectionManagerHarness& h) {
                                              h.cm.join_table(5);
                                              return 5;
                                          },
                                          [](std::int32_t table) {
                                              return finished_frame(pp::join_response_packet{table, 0, 0, 0});
                                          },
                                          QString()};
}

// A handler's modal loop (the forced logout's box) holds a reply back; the server closes the link
// meanwhile, which forgets the reply's request. Dispatched after the close, the reply is no fault
// of the server: it is logged and dropped, not a protocol error that would end the program.
void TestCmDispatch::replyOfAClosedLinkDispatchedLateIsDropped()
{
    QFETCH(LateReplyRow, row);
    ConnectionManagerHarness h;
    h.receive(pp::login_response_packet{"me", 42, 0, 1, {}, {}});
    // The request has to be made before the forced logout, so that it is pending when the link
    // closes, and its number is needed to build the reply.
    const std::int32_t seq = row.ask(h);
    const std::vector<unsigned char> reply = row.reply(seq);
    QSignalSpy exceptionCaught(&h.cm, &ConnectionManager::exceptionCaught);
    QObject::connect(&h.cm, &ConnectionManager::forcedLogout, [&] {
        // The forced logout is still being dispatched, so this message is only queued. The next
        // call closes the link, and the reply's turn comes after the slot has returned.
        h.receiveMessage(message_t(reply.begin() + 4, reply.end()));
        h.cm.onDisconnected();
    });
    // Removes the frames sent so far, the request among them, so that the final check sees only
    // what the late reply might cause.
    h.sink.frames.clear();
    // Created after the set-up, so the comparison below covers just the log lines of the logout
    // and the late reply.
    LogCapture log;
    h.receive(pp::forced_logout_packet{0, "bye"});

    // The description may be evaluated even when the check passes, and front() must not be called
    // on an empty vector.
    QVERIFY2(h.exceptions.empty(), h.exceptions.empty() ? "" : h.exceptions.front().c_str());
    QCOMPARE(exceptionCaught.count(), 0);
    // For a request numbered 3 in service_requests the text is "reply 3 of a closed link dropped
    // (service_requests)".
    const QString dropped = row.requests.isEmpty()
                                ? QStringLiteral("join reply for table 5 dropped: no such request pending")
                                : QStringLiteral("reply %1 of a closed link dropped (%2)").arg(seq).arg(row.requests);
    // Compares the whole list, so a second warning fails the test as well as a missing one.
    QCOMPARE(log.texts(QtWarningMsg), QStringList{dropped});
    // Nothing was acted on: the allowed tournaments subscribe nothing.
    QVERIFY(h.sent().empty());
}

void TestCmDispatch::platformVersionMismatchSendsNoGameVersion()
{
    ConnectionManagerHarness h;
    QSignalSpy complete(&h.cm, &ConnectionManager::versionCheckComplete);
    // The version is one below the client's 6523: a near miss is refused like any other, and the
    // game version that would follow a match is not sent.
    h.receive(pp::version_packet{101, 2, 6522});
    QCOMPARE(h.exceptions, std::vector<std::string>{"platform protocol mismatch! server: 6522 client:6523"});
    QVERIFY(h.sent().empty());
    QCOMPARE(complete.count(), 0);
}

void TestCmDispatch::matchingVersionsCompleteTheCheck()
{
    ConnectionManagerHarness h;
    QSignalSpy complete(&h.cm, &ConnectionManager::versionCheckComplete);
    // Only the protocol version counts; the server's game and partner ids are not compared.
    h.receive(pp::version_packet{7, 9, 6523});
    QCOMPARE(h.sent().size(), 1u);
    // The length is hexadecimal 13, or 19 bytes: four of length, class id 1, the integers 101 and
    // 2, the count 4 and the characters "2758". The ids are the client's own, not the 7 and 9 just
    // received.
    QCOMPARE(toHex(h.sent().front()), QStringLiteral("00 00 00 13 01 00 00 00 65 00 00 00 02 00 04 32 37 35 38"));
    // A matching platform version is only half of the check. The signal has to wait for the
    // server's game version.
    QCOMPARE(complete.count(), 0);

    h.receive(pp::game_version_packet{7, 9, "2758"});
    QCOMPARE(complete.count(), 1);

    // A version that only begins with the client's is a mismatch.
    h.receive(pp::game_version_packet{101, 2, "27580"});
    QCOMPARE(h.exceptions, std::vector<std::string>{"game protocol mismatch! server:27580 client:2758"});
    QCOMPARE(complete.count(), 1);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the definition.
MAHJONG_TEST_MAIN_CORE(TestCmDispatch)
#include "tst_cm_dispatch.moc"
