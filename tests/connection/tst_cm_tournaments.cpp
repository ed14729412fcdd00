/*
 * Drives a connection manager through a harness and checks its tournament traffic in both
 * directions: request calls must produce exact bytes, and received packets must produce signals,
 * log lines or recorded exceptions. Some server messages arrive as packets of their own, while
 * others are complete frames nested inside a transport packet that names the tournament. Each test
 * builds its own harness, so no connection state passes from one test to the next. Signal
 * listeners and expected log texts must be set up before the packet is received, because they see
 * only what happens afterwards.
 */
#include "connection_manager_harness.h"
#include "hex.h"
#include "test_main.h"

#include "connection/cm.h"
#include "game_values/meta_types.h"
#include "game_values/protocol_conversions.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"

#include <QSignalSpy>
#include <QtTest>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::hexBytes;
using mahjong::test::toHex;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

// Also written out as 00 00 00 05 in the expected frames and as 5 in the expected log texts, so a
// new value has to be carried over there by hand.
constexpr qint32 tournament = 5;
// Appears as 00 00 00 4d in the transported request frames, since 77 is 0x4d.
constexpr qint32 ownPid = 77;

// Gives the manager its own player id through a login reply. It has to run before the requests
// that go through the transport, because their frames contain that id. The tests that only receive
// packets do without it.
void setLoggedIn(ConnectionManagerHarness& h)
{
    h.receive(pp::login_response_packet{"me", ownPid, 0, 1, {}, {}});
}

// A tournament message as the tournament transport carries it; the player id plays no part.
template<class M>
pp::mtt_transport_packet transported(const M& message)
{
    return pp::mtt_transport_packet{tournament, 999, finished_frame(message)};
}

// Takes the nested frame as raw hex, so a test can fix the exact wire form or send a frame whose
// length or content is wrong, which encoding a message object would not give.
pp::mtt_transport_packet transportedBytes(const char* hex)
{
    return pp::mtt_transport_packet{tournament, 999, hexBytes(hex)};
}

} // namespace

// Qt Test runs the private slots as tests, initTestCase once before the others, and calls a slot
// ending in _data to fill the table for the test of the same name. Because Q_OBJECT sits in a
// source file, the generated moc file has to be included at the end.
class TestCmTournaments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void requestFrames_data();
    void requestFrames();
    void registrationReplies_data();
    void registrationReplies();
    void leaveReply_data();
    void leaveReply();
    void roundEnd();
    void rankings();
    void prizeConfiguration();
    void unhandledTransportedClassOnlyWarns();
    void malformedTransportedMessageIsAProtocolError_data();
    void malformedTransportedMessageIsAProtocolError();
    void seatedAndPickedUp();
};

void TestCmTournaments::initTestCase()
{
    // The signal spies store arguments as QVariant, which for the project's own types depends on
    // their being registered as meta types first.
    registerGameValueMetaTypes();
}

// A frame starts with a four-byte big-endian length that counts itself, then a class byte.
// Unregister is 4 + 1 + 4 = 9 bytes. The leave, ranking and prize requests are 0x16 = 22 bytes: 4
// + 1, then tournament, player and nested length at 4 each, and a nested frame of 5 bytes. These
// three differ only in the final byte, the nested class.
void TestCmTournaments::requestFrames_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("frame");
    QTest::newRow("register") << "register" << "00 00 00 0d cd 00 00 00 05 00 00 00 00";
    QTest::newRow("unregister") << "unregister" << "00 00 00 09 cf 00 00 00 05";
    QTest::newRow("leave") << "leave" << "00 00 00 16 68 00 00 00 05 00 00 00 4d 00 00 00 05 00 00 00 05 45";
    QTest::newRow("ranking list") << "ranking" << "00 00 00 16 68 00 00 00 05 00 00 00 4d 00 00 00 05 00 00 00 05 44";
    QTest::newRow("prize configuration") << "prizes"
                                         << "00 00 00 16 68 00 00 00 05 00 00 00 4d 00 00 00 05 00 00 00 05 46";
}

void TestCmTournaments::requestFrames()
{
    QFETCH(QString, request);
    QFETCH(QString, frame);
    ConnectionManagerHarness h;
    setLoggedIn(h);
    if (request == "register")
        h.cm.register_tournament_request(tournament);
    else if (request == "unregister")
        h.cm.unregister_tournament_request(tournament);
    else if (request == "leave")
        h.cm.leave_tournament(tournament);
    else if (request == "ranking")
        h.cm.get_tournament_ranking_list(tournament);
    else
        h.cm.query_tournament_prize_configuration(tournament);
    // Also shows that the login reply leaves no frame of its own behind. A failed comparison
    // returns from the test, so front() is not reached on an empty list.
    QCOMPARE(h.sent().size(), 1u);
    QCOMPARE(toHex(h.sent().front()), frame);
}

void TestCmTournaments::registrationReplies_data()
{
    QTest::addColumn<bool>("unregister");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("error");
    // Both kinds of reply go through the same statuses and expect the same reasons, so one table
    // covers them. The kind in the row name keeps the names distinct.
    for (bool unregister : {false, true}) {
        const char* kind = unregister ? "unregister" : "register";
        QTest::addRow("%s ok", kind) << unregister << 0 << -1 << "";
        QTest::addRow("%s failed", kind) << unregister << 1 << int(tmnt_register_failed_reason::FAILED) << "";
        QTest::addRow("%s denied", kind) << unregister << 2 << int(tmnt_register_failed_reason::DENIED) << "";
        QTest::addRow("%s insufficient funds", kind)
            << unregister << 3 << int(tmnt_register_failed_reason::INSUFFICIENT_FUNDS) << "";
        QTest::addRow("%s full", kind) << unregister << 4 << int(tmnt_register_failed_reason::TOURNAMENT_FULL) << "";
        QTest::addRow("%s access denied", kind) << unregister << 5 << int(tmnt_register_failed_reason::ACCESS_DENIED)
                                                << "";
        QTest::addRow("%s already registered", kind)
            << unregister << 6 << int(tmnt_register_failed_reason::ALREADY_REGISTERED) << "";
        QTest::addRow("%s running", kind) << unregister << 7 << int(tmnt_register_failed_reason::TOURNAMENT_RUNNING)
                                          << "";
        // Statuses 8 and 255 lie beyond the mapped reasons. The -1 is only a filler, as the test
        // returns before it reads the reason. The text says "join" for unregister replies too.
        QTest::addRow("%s status 8", kind) << unregister << 8 << -1 << "Unexpected join failed reason: 8";
        QTest::addRow("%s status 255", kind) << unregister << 255 << -1 << "Unexpected join failed reason: 255";
    }
}

void TestCmTournaments::registrationReplies()
{
    QFETCH(bool, unregister);
    QFETCH(int, status);
    QFETCH(int, reason);
    QFETCH(QString, error);
    ConnectionManagerHarness h;
    QSignalSpy registered(&h.cm, &ConnectionManager::tournamentRegisterSuccess);
    QSignalSpy registerFailed(&h.cm, &ConnectionManager::tournamentRegisterFailed);
    QSignalSpy unregistered(&h.cm, &ConnectionManager::tournamentUnregisterSuccess);
    QSignalSpy unregisterFailed(&h.cm, &ConnectionManager::tournamentUnregisterFailed);
    // The cast lets a row carry numbers outside the named statuses, such as 255, into the packet.
    const auto wireStatus = static_cast<pp::tournament_register_response_status::enum_t>(status);
    if (unregister)
        h.receive(pp::mtt_unregister_response_packet{tournament, wireStatus});
    else
        h.receive(pp::mtt_register_response_packet{tournament, wireStatus});

    QSignalSpy& success = unregister ? unregistered : registered;
    QSignalSpy& failure = unregister ? unregisterFailed : registerFailed;
    // A register reply must not raise an unregister signal, nor the reverse. This is checked
    // before the outcome is split, so it holds for the error rows as well.
    QCOMPARE((unregister ? registered : unregistered).count() + (unregister ? registerFailed : unregisterFailed).count(),
             0);
    if (!error.isEmpty()) {
        // An unknown status ends as exactly one recorded exception, with neither success nor
        // failure signalled.
        QCOMPARE(h.exceptions, std::vector<std::string>{error.toStdString()});
        QCOMPARE(success.count() + failure.count(), 0);
        return;
    }
    QVERIFY(h.exceptions.empty());
    if (status == 0) {
        QCOMPARE(success.count(), 1);
        QCOMPARE(success.at(0).at(0).toInt(), tournament);
        QCOMPARE(failure.count(), 0);
        return;
    }
    QCOMPARE(success.count(), 0);
    QCOMPARE(failure.count(), 1);
    QCOMPARE(failure.at(0).at(0).toInt(), tournament);
    QCOMPARE(qvariant_cast<tmnt_register_failed_reason::enum_t>(failure.at(0).at(1)),
             tmnt_register_failed_reason::enum_t(reason));
}

void TestCmTournaments::leaveReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("left") << 0 << "";
    QTest::newRow("not registered") << 1 << "Not registered";
    QTest::newRow("finished") << 2 << "Tournament finished";
    QTest::newRow("registration open") << 3 << "Registration not closed";
    QTest::newRow("invalid state") << 4 << "Invalid state";
    // A status without a text of its own still counts as a failed leave and must not be dropped or
    // raise an exception.
    QTest::newRow("outside the texts") << 9 << "<undefined>";
}

// The reason column selects the branch: when it is empty the success signal is expected, otherwise
// the failure signal with that text.
void TestCmTournaments::leaveReply()
{
    QFETCH(int, status);
    QFETCH(QString, reason);
    ConnectionManagerHarness h;
    QSignalSpy left(&h.cm, &ConnectionManager::tournamentLeaveSuccess);
    QSignalSpy failed(&h.cm, &ConnectionManager::tournamentLeaveFailed);
    const QString text = reason.isEmpty() ? QStringLiteral("Ok") : reason;
    // An expected message that never appears fails the test, so this checks the log line as well
    // as silencing it. The temporary Latin-1 buffer lives until the end of the call.
    QTest::ignoreMessage(QtDebugMsg, QStringLiteral("MTT leave response, mttId: 5 status: %1 (\"%2\")")
                                         .arg(status)
                                         .arg(text)
                                         .toLatin1()
                                         .constData());
    h.receive(transported(gp::leave_tournament_response{static_cast<std::uint8_t>(status)}));
    QVERIFY(h.exceptions.empty());
    if (reason.isEmpty()) {
        QCOMPARE(left.count(), 1);
        QCOMPARE(left.at(0).at(0).toInt(), tournament);
        QCOMPARE(failed.count(), 0);
    } else {
        QCOMPARE(left.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), tournament);
        QCOMPARE(failed.at(0).at(1).toString(), reason);
    }
}

void TestCmTournaments::roundEnd()
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::endOfTournamentRound);
    // Last round given as the byte 2; table 0x30; two round scores.
    h.receive(transportedBytes("00 00 00 26 47 02 00 00 00 30 00 00 00 02"
                               " 00 00 00 0b 00 00 00 64 ff ff ff fe"
                               " 00 00 00 0c 00 00 00 00 00 00 00 02"));
    // The second message comes from the encoder and covers the opposite case: not the last round,
    // and an empty score list that must still be signalled.
    h.receive(transported(gp::end_of_tournament_round{false, 31, {}}));
    QVERIFY(h.exceptions.empty());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), tournament);
    QCOMPARE(spy.at(0).at(1).toInt(), 0x30);
    QCOMPARE(spy.at(0).at(2).toBool(), true);
    // Scores are signed: ff ff ff fe in the first entry reads as -2, and 00 00 00 64 as 100.
    QCOMPARE(qvariant_cast<TournamentRoundScores>(spy.at(0).at(3)),
             (TournamentRoundScores{{11, 100, -2}, {12, 0, 2}}));
    QCOMPARE(spy.at(1).at(1).toInt(), 31);
    QCOMPARE(spy.at(1).at(2).toBool(), false);
    QVERIFY(qvariant_cast<TournamentRoundScores>(spy.at(1).at(3)).empty());
}

void TestCmTournaments::rankings()
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::tournamentRankings);
    // The negative points and the accented name check that sign and non-ASCII text survive
    // encoding, decoding and conversion.
    const std::vector<gp::tournament_ranking> list{{11, "Kana", 7, 3, 150000, true}, {12, "Émile", -1, 0, 0, false}};
    QTest::ignoreMessage(QtDebugMsg, "tournament ranking list");
    QTest::ignoreMessage(QtDebugMsg, "pid: 11 table_points: 7 competition_points: 3 payout: 150000");
    QTest::ignoreMessage(QtDebugMsg, "pid: 12 table_points: -1 competition_points: 0 payout: 0");
    h.receive(transported(gp::tournament_ranking_list{list}));
    QVERIFY(h.exceptions.empty());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), tournament);
    // Compares with the shared conversion function, so a mistake inside that function would pass
    // here; the literal name below is checked independently of it.
    QVERIFY(qvariant_cast<TournamentRankings>(spy.at(0).at(1)) == tournament_rankings_from_protocol(list));
    QCOMPARE(qvariant_cast<TournamentRankings>(spy.at(0).at(1)).at(1).name, QStringLiteral("Émile"));
}

void TestCmTournaments::prizeConfiguration()
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::tournamentPrizeConfiguration);
    // Each structure holds the player count it starts from, its prizes by first place, and the
    // last paid place. A prize reaches up to the next entry or that last place, so in the second
    // structure place 2 covers 2 to 4.
    const std::vector<gp::prize_structure> structures{
        {2, {{1, gp::pot_share{700}}, {2, gp::pot_share{300}}}, 2},
        {10, {{1, gp::pot_share{500}}, {2, gp::pot_share{250}}}, 4},
    };
    h.receive(transported(gp::tournament_prize_configuration{structures}));
    QVERIFY(h.exceptions.empty());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), tournament);
    const auto configuration = qvariant_cast<tournament_prize_configuration_t>(spy.at(0).at(1));
    QCOMPARE(configuration.size(), prize_configuration_from_protocol(structures).size());
    // From 10 registered players the second structure pays places 2 to 4 a quarter each.
    const prize_structure_t& large = configuration.at(Range<int>{12, 12});
    // A range of one number serves as a lookup key and finds the stored range around it: 12
    // players fall in the structure from 10, and place 3 in its places 2 to 4, giving 250.
    QCOMPARE(std::any_cast<pot_share_t>(large.at(Range<int>{3, 3})).share, 250);
    // Nine players are still below 10, so the first structure applies and first place gets 700.
    QCOMPARE(std::any_cast<pot_share_t>(configuration.at(Range<int>{9, 9}).at(Range<int>{1, 1})).share, 700);
}

// A well-formed nested frame of a class the manager does not handle must log a warning and nothing
// more: no exception, no signal from the five connected here, and no answer sent.
void TestCmTournaments::unhandledTransportedClassOnlyWarns()
{
    ConnectionManagerHarness h;
    int emitted = 0;
    QObject::connect(&h.cm, &ConnectionManager::tournamentLeaveSuccess, [&] { ++emitted; });
    QObject::connect(&h.cm, &ConnectionManager::tournamentLeaveFailed, [&] { ++emitted; });
    QObject::connect(&h.cm, &ConnectionManager::tournamentRankings, [&] { ++emitted; });
    QObject::connect(&h.cm, &ConnectionManager::tournamentPrizeConfiguration, [&] { ++emitted; });
    QObject::connect(&h.cm, &ConnectionManager::endOfTournamentRound, [&] { ++emitted; });
    QTest::ignoreMessage(QtWarningMsg, "   MTT packet mttid: 5 cls: 74 was not handled");
    h.receive(transported(gp::player_discarded_from_tournament{5}));
    // Class 68 is 0x44, the nested byte of the client's own ranking request, here arriving from
    // the other side.
    QTest::ignoreMessage(QtWarningMsg, "   MTT packet mttid: 5 cls: 68 was not handled");
    h.receive(transported(gp::get_tournament_ranking_list{}));
    QVERIFY(h.exceptions.empty());
    QCOMPARE(emitted, 0);
    QVERIFY(h.sent().empty());
}

void TestCmTournaments::malformedTransportedMessageIsAProtocolError_data()
{
    QTest::addColumn<QString>("nested");
    // Announces 5 bytes but holds only the 4 of the length itself, so there is no class byte.
    QTest::newRow("shorter than a frame") << "00 00 00 05";
    // After the flag byte only three of the four table id bytes follow.
    QTest::newRow("round end cut short") << "00 00 00 0a 47 01 00 00 00";
    // The length of 9 is right, but the count claims 2147483647 entries and none follow.
    QTest::newRow("hostile ranking count") << "00 00 00 09 48 7f ff ff ff";
    QTest::newRow("leave reply without status") << "00 00 00 05 49";
}

void TestCmTournaments::malformedTransportedMessageIsAProtocolError()
{
    QFETCH(QString, nested);
    ConnectionManagerHarness h;
    QSignalSpy round(&h.cm, &ConnectionManager::endOfTournamentRound);
    h.receive(transportedBytes(nested.toLatin1().constData()));
    // The error is collected by the harness instead of leaving receive(), and one bad message must
    // count once.
    QCOMPARE(h.exceptions.size(), 1u);
    QCOMPARE(round.count(), 0);
}

void TestCmTournaments::seatedAndPickedUp()
{
    ConnectionManagerHarness h;
    // Both signals write to one list, so the comparison at the end checks their order relative to
    // each other, which separate spies would not show.
    QStringList events;
    QObject::connect(&h.cm, &ConnectionManager::tournamentSeated,
                     [&](qint32 id, qint32 tableId) { events << QStringLiteral("seated %1 %2").arg(id).arg(tableId); });
    QObject::connect(&h.cm, &ConnectionManager::tournamentPickedUp, [&](qint32 id, qint32 tableId, bool keepWatching) {
        events << QStringLiteral("picked up %1 %2 %3").arg(id).arg(tableId).arg(keepWatching ? "true" : "false");
    });
    // The seat number is checked only through this log line, as the connected handler takes just
    // the tournament and table ids.
    QTest::ignoreMessage(QtDebugMsg, "mtt_seated, mttid: 5 tableid: 40 seat: 3");
    h.receive(pp::mtt_seated__packet{tournament, 40, 3});
    h.receive(pp::mtt_picked_up_packet{tournament, 40, false});
    h.receive(pp::mtt_picked_up_packet{tournament, 41, true});
    QCOMPARE(events, (QStringList{QStringLiteral("seated 5 40"), QStringLiteral("picked up 5 40 false"),
                                  QStringLiteral("picked up 5 41 true")}));
}

MAHJONG_TEST_MAIN_CORE(TestCmTournaments)
#include "tst_cm_tournaments.moc"
