// The local game server's tournament lobby through a real socket: the tournaments reach the
// controller's list, and a registration goes to the server and back.
#include "event_wait.h"
#include "fake_game_server.h"
#include "lobby_wiring.h"
#include "local_game_service.h"
#include "recording_connection_ui.h"
#include "test_main.h"
#include "tournament_samples.h"

#include "app/message_box.h"
#include "app/push_button.h"
#include "connection/cm.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournament_detail_dialog.h"
#include "tournaments/tournament_ranking_model.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using mahjong::test::LobbyWindow;
using mahjong::test::RecordingConnectionUi;
using mahjong::test::ServerClock;
using ModelessMsgBox::MsgBox;

namespace {

// Upper bound for one wait on the socket. A wait ends as soon as its condition holds, so the full
// ten seconds pass only when a test fails.
constexpr int waitMs = 10000;

// Members are built from top to bottom and destroyed in reverse: the service needs the server and
// clock, the table model and controller need the connection manager, and the controller also needs
// the window. Reordering them would leave a later member holding something not yet built.
struct Session
{
    Session()
    {
        service.setLobbyInterval(0);
        cm.setUi(&ui);
        mahjong::test::connectTableList(cm, tables);
        controller.setTableModel(&tables);
        // The waits on accountBalance() rely on this connection to carry the server's balance to
        // the controller.
        QObject::connect(&cm, &ConnectionManager::currentAccountBalance, &controller,
                         &TournamentsController::onCurrentAccountBalance);
    }

    // Goes through version check and login in turn, returning false at the first step that fails
    // or times out. The tests stop there through QVERIFY.
    bool logIn()
    {
        if (!server.start())
            return false;
        // A spy counts only signals emitted after it is made, so each spy here is created before
        // the call that causes its signal.
        QSignalSpy complete(&cm, &ConnectionManager::versionCheckComplete);
        cm.connect_to(QStringLiteral("127.0.0.1"), server.port());
        if (!mahjong::test::waitFor([&] { return complete.count() == 1; }, waitMs))
            return false;
        QSignalSpy loggedIn(&cm, &ConnectionManager::loginSuccess);
        cm.login(QStringLiteral("ann"), QStringLiteral("secret"));
        return mahjong::test::waitFor([&] { return loggedIn.count() == 1; }, waitMs);
    }

    TournamentsLobbyModel& list() const { return *controller.model(); }

    ServerClock serverClock;
    FakeGameServer server;
    LocalGameService service{server, serverClock.clock};
    RecordingConnectionUi ui;
    ConnectionManager cm{false};
    TableModel tables{&cm};
    LobbyWindow w;
    TournamentsController controller{&cm, nullptr, &w.window, serverClock.clock};
};

} // namespace

// Both tests build their own Session, so neither sees the registrations or balance the other left
// behind.
class TestLocalTournaments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void registrationRoundTrip();
    void playingTournamentShowsItsStandingsAndTables();
};

void TestLocalTournaments::initTestCase()
{
    registerGameValueMetaTypes();
}

void TestLocalTournaments::registrationRoundTrip()
{
    Session s;
    QVERIFY(s.logIn());
    // Balance and tournament list are asked for together. Each answer has its own wait, so the
    // test does not depend on which comes first.
    s.cm.query_account_balance();
    s.cm.tournaments_lobby_subscribe();
    QTRY_COMPARE_WITH_TIMEOUT(s.list().tournamentIds(), QList<int>({1, 2, 3}), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(s.controller.accountBalance(), LocalGameService::demoBalance, waitMs);
    // This reference is read only before the next event processing. Later checks fetch the
    // tournament again, because an update may have changed the list.
    const TournamentInfo& open = s.list().tournament(s.service.openTournamentId());
    QCOMPARE(open.status, TournamentInfo::Open);
    QCOMPARE(open.name, QStringLiteral("Local Open"));
    // It starts some minutes after the server started, by the server's clock.
    QCOMPARE(open.start, mahjong::test::clockStart().addSecs(10 * 60));
    QCOMPARE(open.roundStarts.size(), 3);

    s.controller.createJoinTournamentDialog(s.service.openTournamentId());
    auto* join = s.w.lobby->findChild<JoinDialog*>();
    QCOMPARE(join->joinType(), JoinDialog::AcceptJoin);
    QTest::mouseClick(join->findChild<UPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(s.list().tournament(1).is_registered, waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(s.list().tournament(1).registered, 8, waitMs);
    // No wait is needed on the service's own set: the client already shows the registration, so
    // the server has handled the request.
    QCOMPARE(s.service.registeredTournaments(), std::set<std::int32_t>({1}));
    // The server tells the new balance unasked: the buy-in and the fee are taken.
    QTRY_COMPARE_WITH_TIMEOUT(s.controller.accountBalance(), LocalGameService::demoBalance - 550, waitMs);
    // The user is among the tournament's players.
    s.controller.createTournamentDetailDialog(s.service.openTournamentId());
    // The object name carries the tournament id, here 1, which is also the id the literal checks
    // above use.
    auto* detail = s.w.lobby->findChild<TournamentDetailDialog*>(QStringLiteral("detailmtt1"));
    QVERIFY(detail);
    // Eight rows match the registered count of 8 that the lobby list reached after the user
    // joined.
    QTRY_COMPARE_WITH_TIMEOUT(detail->rankingModel()->rowCount(), 8, waitMs);
    QCOMPARE(detail->rankingModel()->ranking(LocalGameService::firstPlayerId).name, QStringLiteral("ann"));
    detail->close();

    // The expensive one is refused for want of funds, and the refusal leads to the deposit offer.
    s.controller.onCurrentAccountBalance(1000000);
    s.controller.createJoinTournamentDialog(s.service.expensiveTournamentId());
    // Looked up by name, with the id 2 at its end, so that a join dialog left from tournament 1
    // cannot be taken instead.
    QTest::mouseClick(s.w.lobby->findChild<JoinDialog*>(QStringLiteral("joinmtt2"))
                          ->findChild<UPushButton*>(QStringLiteral("acceptButton")),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(s.w.window.findChildren<MsgBox*>().size(), 1, waitMs);
    QVERIFY(s.w.window.findChild<MsgBox*>()->findChild<QLabel*>(QStringLiteral("messageText"))->text().startsWith(
        QStringLiteral("You don't have enough money")));
    QVERIFY(!s.list().tournament(2).is_registered);

    s.cm.unregister_tournament_request(1);
    QTRY_VERIFY_WITH_TIMEOUT(!s.list().tournament(1).is_registered, waitMs);
    // Buy-in and fee come back in full: demoBalance - 550 is demoBalance again. The service is
    // compared directly, while the client's copy below has to wait for the message.
    QCOMPARE(s.service.balance(), LocalGameService::demoBalance);
    QTRY_COMPARE_WITH_TIMEOUT(s.controller.accountBalance(), LocalGameService::demoBalance, waitMs);
}

void TestLocalTournaments::playingTournamentShowsItsStandingsAndTables()
{
    Session s;
    QVERIFY(s.logIn());
    s.cm.tournaments_lobby_subscribe();
    QTRY_VERIFY_WITH_TIMEOUT(s.list().hasTournament(s.service.playingTournamentId()), waitMs);
    s.controller.createTournamentDetailDialog(s.service.playingTournamentId());
    auto* detail = s.w.lobby->findChild<TournamentDetailDialog*>();
    // Checked without a wait: opening the dialog on a playing tournament subscribes to its tables
    // at once, and only the tables themselves come later.
    QVERIFY(detail->isTablesSubscribed());
    QTRY_COMPARE_WITH_TIMEOUT(detail->listedTables(), QList<qint32>({901, 902, 903, 904}), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(detail->rankingModel()->rowCount(), 16, waitMs);
    QCOMPARE(detail->rankingModel()->ranking(2000).name, QStringLiteral("Aiko"));
    // The tables have arrived by now, so the server must already hold the subscription. The last
    // part of the path is the tournament id, 3.
    QVERIFY(s.service.lobbySubscriptions().contains(QStringLiteral("101/mtt/3")));
    detail->close();
    // Closing the dialog gives the subscription up, but the request still has to cross the socket,
    // hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!s.service.lobbySubscriptions().contains(QStringLiteral("101/mtt/3")), waitMs);
}

MAHJONG_TEST_MAIN_WIDGETS(TestLocalTournaments)
#include "tst_local_tournaments.moc"
