/*
 * Drives a ConnectionManager through a harness that keeps the frames it sends and feeds it server
 * packets. Outgoing login and registration requests are checked as raw bytes or decoded back into
 * packets; incoming login replies are judged by the signals they raise, the cached player names,
 * the log and the absence of further frames. The last part covers frames that are held back: those
 * that come before a login wait for a successful reply, and those of a held table wait until the
 * table is released. There the order of signals matters, so they are collected in one list.
 */
#include "connection_manager_harness.h"
#include "hex.h"
#include "log_capture.h"
#include "test_main.h"

#include "connection/cm.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/request_handler.h"

#include <QSignalSpy>
#include <QtTest>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::hexBytes;
using mahjong::test::LogCapture;
using mahjong::test::toHex;
namespace pp = platform_protocol;

namespace {

// Copies by iterators, not as a C string, so a zero byte inside the text is kept along with what
// follows it.
std::vector<unsigned char> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Decodes a sent frame as a login packet. The first four bytes are the length prefix, which the
// stream must not see: it expects to start at the class byte. The frame therefore has to hold at
// least those four bytes.
pp::login_packet sentLogin(const std::vector<unsigned char>& frame)
{
    styx_istream in(message_t(frame.begin() + 4, frame.end()));
    pp::login_packet packet;
    in >> packet;
    return packet;
}

} // namespace

// Slots that need a connection build their own harness, so login state and cached names do not
// pass from one slot to the next.
class TestCmLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginSendsOneFrame();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // for each row, so the two names must change together.
    void userNameIsEightBitAndPasswordUtf8_data();
    void userNameIsEightBitAndPasswordUtf8();
    void passwordNeverReachesTheLog();
    void successfulReply_data();
    void successfulReply();
    void refusedReply_data();
    void refusedReply();
    void secondSuccessfulLoginOverwritesThePlayer();
    void registerUserSendsEveryFieldAsUtf8();
    void toUtf8StringStopsAtZero();
    void framesBeforeTheLoginFollowIt();
    void aRefusedLoginHoldsOnAndALinksEndDrops();
    void aTablesFramesWaitForItsRelease_data();
    void aTablesFramesWaitForItsRelease();
};

void TestCmLogin::loginSendsOneFrame()
{
    ConnectionManagerHarness h;
    h.cm.login(QStringLiteral("ab"), QStringLiteral("cd"));
    QCOMPARE(h.sent().size(), 1u);
    // The length counts its own four bytes: 0x15 is 21, made of 4 for the prefix, 1 for class 0a,
    // 4 for each string with its two-byte length, 4 for partner id 2 and 4 for the empty extra.
    QCOMPARE(toHex(h.sent().front()), QStringLiteral("00 00 00 15 0a 00 02 61 62 00 02 63 64 00 00 00 02 00 00 00 00"));
}

void TestCmLogin::userNameIsEightBitAndPasswordUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("userBytes");
    QTest::addColumn<QByteArray>("passwordBytes");
    QTest::newRow("ascii") << "abc" << QByteArray("abc") << QByteArray("abc");
    // The letter ö is the single byte f6 in Latin-1 but the pair c3 b6 in UTF-8, so this row tells
    // the two encodings apart.
    QTest::newRow("latin-1 letter") << QStringLiteral("Jörg") << QByteArray("J\xf6rg") << QByteArray("J\xc3\xb6rg");
    // A character without a Latin-1 form turns into a question mark: two characters give two marks
    // in the user name, while the password keeps them as three bytes apiece.
    QTest::newRow("outside latin-1") << QStringLiteral("麻雀") << QByteArray("??") << QByteArray("\xe9\xba\xbb\xe9\x9b\x80");
}

void TestCmLogin::userNameIsEightBitAndPasswordUtf8()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, userBytes);
    QFETCH(QByteArray, passwordBytes);
    ConnectionManagerHarness h;
    // The same text goes into both fields, so a difference in the decoded packet can come from the
    // encoding alone.
    h.cm.login(text, text);
    QCOMPARE(h.sent().size(), 1u);
    const pp::login_packet packet = sentLogin(h.sent().front());
    QCOMPARE(QByteArray::fromStdString(packet.user_name), userBytes);
    QCOMPARE(QByteArray::fromStdString(packet.password), passwordBytes);
    QCOMPARE(packet.partner_id, 2);
    QVERIFY(packet.extra.empty());
}

void TestCmLogin::passwordNeverReachesTheLog()
{
    const QString password = QStringLiteral("s3cr3t-Pässword");
    // The capture is set up ahead of the harness, so the connection manager's whole life falls
    // within it.
    LogCapture log;
    ConnectionManagerHarness h;
    h.cm.login(QStringLiteral("player"), password);
    h.cm.register_user(QStringLiteral("newbie"), password, QStringLiteral("a@b.example"), QString());
    // The reply brings in the chat credentials, the second secret looked for below, and logs the
    // player in before the password change.
    h.receive(pp::login_response_packet{"player", 5, 0, 1, {}, bytesOf("chat-secret")});
    h.cm.change_password(password);

    QVERIFY(!log.lines().isEmpty());
    // Proves that a password line was written at all. Without it the negative checks below would
    // also pass if the requests logged nothing.
    QVERIFY(log.contains(QStringLiteral("password: <hidden>")));
    QVERIFY(!log.contains(password));
    // Nor the chat credentials the server hands out.
    QVERIFY(!log.contains(QStringLiteral("chat-secret")));
}

void TestCmLogin::successfulReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("fullyRegistered");
    QTest::newRow("fully registered") << 1 << true;
    QTest::newRow("not fully registered") << 0 << false;
    // A nonzero status is not enough to count as fully registered: 7 gives false just as 0 does,
    // and 1 gives true.
    QTest::newRow("other status") << 7 << false;
}

void TestCmLogin::successfulReply()
{
    QFETCH(int, status);
    QFETCH(bool, fullyRegistered);
    ConnectionManagerHarness h;
    QStringList events;
    // Both handlers append to one list because the order is part of the contract: the name update
    // has to come before loginSuccess. Separate spies would give counts but no order between the
    // signals.
    QObject::connect(&h.cm, &ConnectionManager::playerNameUpdate,
                     [&](qint32 pid, const QString& nick) { events << QStringLiteral("name %1 %2").arg(pid).arg(nick); });
    QObject::connect(&h.cm, &ConnectionManager::loginSuccess,
                     [&](qint32 pid, const QString& name, const QString& credentials, bool full) {
                         events << QStringLiteral("success %1 %2 %3 %4").arg(pid).arg(name, credentials).arg(int(full));
                     });
    QSignalSpy failed(&h.cm, &ConnectionManager::loginFailed);
    // An expected message that does not appear fails the test, so this line also checks that the
    // pid is logged.
    QTest::ignoreMessage(QtDebugMsg, "cm:logged in as pid: 42");
    // The explicit length 8 covers jid, the zero and rest (3 + 1 + 4); without it the string would
    // end at the zero before it was ever sent. The credentials signalled are just "jid", so the
    // receiving side cuts at the zero.
    h.receive(pp::login_response_packet{"Émile", 42, 0, status, "ignored", bytesOf(std::string("jid\0rest", 8))});

    const QStringList expected{QStringLiteral("name 42 Émile"),
                               QStringLiteral("success 42 Émile jid %1").arg(int(fullyRegistered))};
    QCOMPARE(events, expected);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(h.cm.player_name(42), QStringLiteral("Émile"));
    QVERIFY(h.sent().empty());
}

void TestCmLogin::refusedReply_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("logLine");
    // The result field picks the log line: 1 logs a failure, while 5 and 2 log a denial. The
    // status does not affect the line and is handed on in loginFailed, even a value like 99.
    QTest::newRow("failed") << 1 << 2 << "cm:login failed!";
    QTest::newRow("denied") << 5 << 8 << "cm:login denied!";
    QTest::newRow("denied, unknown reason") << 2 << 99 << "cm:login denied!";
}

void TestCmLogin::refusedReply()
{
    QFETCH(int, result);
    QFETCH(int, status);
    QFETCH(QString, logLine);
    ConnectionManagerHarness h;
    QSignalSpy failed(&h.cm, &ConnectionManager::loginFailed);
    QSignalSpy success(&h.cm, &ConnectionManager::loginSuccess);
    QSignalSpy names(&h.cm, &ConnectionManager::playerNameUpdate);
    QTest::ignoreMessage(QtDebugMsg, logLine.toLatin1().constData());
    h.receive(pp::login_response_packet{"x", 42, static_cast<std::uint8_t>(result), status, {}, {}});
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toInt(), status);
    QCOMPARE(success.count(), 0);
    QCOMPARE(names.count(), 0);

    // Not logged in: quitting sends no logout.
    h.cm.prepareToQuit();
    QVERIFY(h.sent().empty());
}

void TestCmLogin::secondSuccessfulLoginOverwritesThePlayer()
{
    ConnectionManagerHarness h;
    QSignalSpy success(&h.cm, &ConnectionManager::loginSuccess);
    h.receive(pp::login_response_packet{"first", 1, 0, 1, {}, {}});
    h.receive(pp::login_response_packet{"second", 2, 0, 1, {}, {}});
    QCOMPARE(success.count(), 2);
    QCOMPARE(success.at(1).at(0).toInt(), 2);
    // The name cache is keyed by pid and outlives the change of player, so the first name is still
    // found after the second login.
    QCOMPARE(h.cm.player_name(1), QStringLiteral("first"));
    QCOMPARE(h.cm.player_name(2), QStringLiteral("second"));
}

void TestCmLogin::registerUserSendsEveryFieldAsUtf8()
{
    ConnectionManagerHarness h;
    h.cm.register_user(QStringLiteral("Jörg"), QStringLiteral("pä"), QStringLiteral("j@ö.example"), QStringLiteral("aff-1"));
    QCOMPARE(h.sent().size(), 1u);

    const std::vector<unsigned char>& frame = h.sent().front();
    styx_istream in(message_t(frame.begin() + 4, frame.end()));
    pp::local_service_transport_packet transport;
    in >> transport;
    // The class is compared after extraction, so a frame of another kind is reported here and not
    // by the stream.
    QCOMPARE(in.class_id(), pp::local_service_transport_packet::class_id);
    // The request is numbered and waits for its reply in the local-service register.
    QCOMPARE(local_service_requests().incoming_request(transport.seq), 87);

    // The nested message is a complete frame with its own length prefix, which has to go before a
    // stream can read the class byte.
    remove_length(transport.message);
    styx_istream inner(std::move(transport.message));
    QCOMPARE(inner.class_id(), game_protocol::register_new_player::class_id);
    game_protocol::register_new_player request;
    inner >> request;
    const game_protocol::register_new_player expected{2, "aff-1", "J\xc3\xb6rg", "p\xc3\xa4", "j@\xc3\xb6.example"};
    QVERIFY(request == expected);
    // The request must end exactly here; an extra field on the wire would leave bytes behind even
    // if the known fields compared equal.
    QVERIFY(inner.at_end());
}

void TestCmLogin::toUtf8StringStopsAtZero()
{
    QCOMPARE(toUtf8String(QStringLiteral("ab")), std::string("ab"));
    QCOMPARE(toUtf8String(QString()), std::string());
    // The text is ä, a zero character and "tail"; the result is the two bytes c3 a4, as conversion
    // ends at the zero.
    QCOMPARE(toUtf8String(QStringLiteral("ä") + QChar(0) + QStringLiteral("tail")), std::string("\xc3\xa4"));
}

// The class with Q_OBJECT lives in a source file, so the generated moc code has to be included
// below. The slots defined further down belong to the same class and run with the others.
MAHJONG_TEST_MAIN_CORE(TestCmLogin)
#include "tst_cm_login.moc"

namespace {

// The table news the connection passes on, in order: "join 5", "discard 5", "seat 5", "removed 5".
struct TableNews
{
    // The handlers keep a pointer to this object and are connected without a context object that
    // would cut them off. It must therefore stay where it is and outlive the last signal that a
    // test provokes.
    explicit TableNews(ConnectionManager& cm)
    {
        // Builds a handler for a signal that carries a table id. The label is captured by value,
        // as the inner lambda is called long after this call has returned.
        const auto note = [this](const char* what) {
            return [this, what](qint32 table) { news << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(table); };
        };
        QObject::connect(&cm, &ConnectionManager::joinSuccessful, note("join"));
        QObject::connect(&cm, &ConnectionManager::joinSucceededUnasked, note("join"));
        QObject::connect(&cm, &ConnectionManager::tileDiscarded, note("discard"));
        QObject::connect(&cm, &ConnectionManager::notifySeated, note("seat"));
        QObject::connect(&cm, &ConnectionManager::tableRemoved, note("removed"));
        QObject::connect(&cm, &ConnectionManager::loginSuccess, [this] { news << QStringLiteral("login"); });
    }
    QStringList news;
};

// A discard on the given table, wrapped as a framed game message in its transport packet. Only the
// table varies, so the notes in TableNews tell where it came from.
pp::game_transport_packet discard(qint32 table)
{
    return pp::game_transport_packet{table, 42, finished_frame(game_protocol::tile_discarded{game_protocol::tile{3}, 7})};
}

} // namespace

// Mended: frames of tables (answers, removals, seat notices, game messages) that came before the login
// reached their handlers, and the game controller acted on them before it knew the player. They wait, in
// order, and follow the login's reply once its handlers have run.
void TestCmLogin::framesBeforeTheLoginFollowIt()
{
    ConnectionManagerHarness h(false, true);
    TableNews seen(h.cm);
    h.receive(pp::join_response_packet{5, 0, 0, 0});
    h.receive(discard(5));
    h.receive(pp::table_removed_packet{6});
    h.receive(pp::notify_seated_packet{7, 1, -1, pp::table_snapshot_packet{7, "101/Regular/a", "A", 4, 4, {}}});
    QVERIFY(seen.news.isEmpty());
    h.receive(pp::login_response_packet{"ann", 42, 0, 1, "", {}});
    // One entry per waiting frame, in order of arrival across different tables, with "login" ahead
    // of them: the held frames are handed on after loginSuccess was raised.
    QCOMPARE(seen.news, (QStringList{"login", "join 5", "discard 5", "removed 6", "seat 7"}));
    // After the login, as they come.
    h.receive(discard(5));
    // The entry before was "seat 7", so a last entry of "discard 5" shows that the new frame was
    // passed on at once.
    QCOMPARE(seen.news.last(), QStringLiteral("discard 5"));
    QVERIFY(h.exceptions.empty());
}

// A refused login holds on; a link's end drops what waited.
void TestCmLogin::aRefusedLoginHoldsOnAndALinksEndDrops()
{
    ConnectionManagerHarness h(false, true);
    TableNews seen(h.cm);
    h.receive(pp::join_response_packet{5, 0, 0, 0});
    // The third field, 1, makes this a refusal, which must not let the waiting join through.
    h.receive(pp::login_response_packet{"", 0, 1, 3, "", {}});
    QVERIFY(seen.news.isEmpty());
    // Ends the link that the join came over. After the next login the list holds "login" alone: a
    // frame of the old link must not reach the new session.
    h.cm.reconnect();
    h.receive(pp::login_response_packet{"ann", 42, 0, 1, "", {}});
    QCOMPARE(seen.news, QStringList{"login"});
}

void TestCmLogin::aTablesFramesWaitForItsRelease_data()
{
    QTest::addColumn<bool>("replay");
    QTest::newRow("replayed") << true;
    QTest::newRow("dropped") << false;
}

// A table's game frames wait while it is held (its model waits for its snapshot); released, they follow
// the frame being read, in order, or are dropped. Other tables' frames pass.
void TestCmLogin::aTablesFramesWaitForItsRelease()
{
    QFETCH(bool, replay);
    ConnectionManagerHarness h(false, true);
    // Logging in first lifts the hold on frames before a login, so what waits below waits because
    // of the table. The collector comes after it and so records no "login".
    h.receive(pp::login_response_packet{"ann", 42, 0, 1, "", {}});
    TableNews seen(h.cm);
    h.cm.holdTableFrames(5);
    h.receive(discard(5));
    h.receive(discard(6));
    h.receive(discard(5));
    QCOMPARE(seen.news, QStringList{"discard 6"});
    // Released as a snapshot of the table is read.
    QObject::connect(&h.cm, qOverload<const TableInfo&>(&ConnectionManager::tableInfoUpdate),
                     [&](const TableInfo& info) {
                         seen.news << QStringLiteral("snapshot %1").arg(info.id);
                         // The release is made from within the snapshot's signal, while that frame
                         // is still being read.
                         h.cm.releaseTableFrames(info.id, replay);
                     });
    h.receive(pp::table_snapshot_packet{5, "101/Regular/a", "A", 4, 4, {}});
    h.receive(discard(6));
    // With replay the list is discard 6, snapshot 5, discard 5, discard 5, discard 6: the two held
    // frames come ahead of the frame received later. Without replay both are gone and the rest is
    // the same.
    QStringList expected{"discard 6", "snapshot 5"};
    if (replay)
        expected << "discard 5" << "discard 5";
    expected << "discard 6";
    QCOMPARE(seen.news, expected);
    // The release also ends the hold, in both rows: a new frame of table 5 is passed on directly.
    h.receive(discard(5));
    QCOMPARE(seen.news.last(), QStringLiteral("discard 5"));
}
