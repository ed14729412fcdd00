// The count-down below the main window's top bar against the local service, whose clock the test moves:
// the server's maintenance, the start of a tournament the player registers for, nothing while a round
// runs (the table's side bar counts that down), then the next round's start.
#include "test_main.h"

#include "event_wait.h"
#include "main_window_fixture.h"
#include "web_engine_environment.h"

#include "app/mahjong_application.h"
#include "app/push_button.h"
#include "base/search_paths.h"
#include "base/utils.h"
#include "connection/server_time.h"
#include "game_window/game_window.h"
#include "game_window/table_selector.h"
#include "main_window/local_www_scheme_handler.h"
#include "tournaments/coming_event_popup.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QDir>
#include <QtTest>

using namespace mahjong::test;

namespace {

// Whether the widget shows in its window's picture: the picture differs where it lies when it is hidden.
bool drawnOnTop(QWidget* widget)
{
    QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QImage shown = window->grab(area).toImage();
    widget->hide();
    const QImage hidden = window->grab(area).toImage();
    widget->show();
    return shown != hidden;
}

} // namespace

class TestMainWindowComingEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setupSearchPaths({});
        // As at run time, for the picture.
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    }
    void countDownFollowsTheTournament();
};

void TestMainWindowComingEvents::countDownFollowsTheTournament()
{
    SettableClock clock(QDateTime::currentDateTimeUtc());
    const QDateTime started = clock.currentDateTimeUtc();
    const ServerTimeOn serverTime(clock);
    Client client(QStringLiteral("www.example"), clock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(logInToLobby(client));
    const QDateTime maintenance = client.service.maintenanceTime();
    QCOMPARE(started.secsTo(maintenance), 20 * 60);
    // The count-down shown is of that event, its text filled in. It reads the server's time, which follows
    // the test's clock, at each tick of its own second.
    const auto showsFor = [&](const QString& text, const QDateTime& time) {
        return mahjong::test::waitFor(
            [&] {
                const ComingEventPopup* popup = shownCountDown(client);
                return popup && popup->comingEvent().time == time && popup->text().startsWith(text.arg(QString()))
                       && popup->text().size() > text.size();
            },
            settleMs);
    };
    QVERIFY(showsFor(QStringLiteral("Server will go down for maintenance in %1"), maintenance));
    // Just below the top bar, at its left end.
    const QRect bar = client.child<QWidget>("topBar")->geometry();
    QCOMPARE(shownCountDown(client)->geometry().topLeft(), QPoint(bar.left(), bar.bottom()));

    auto* tournaments = client.window->findChild<TournamentsController*>();
    const qint32 open = client.service.openTournamentId();
    QVERIFY(mahjong::test::waitFor([&] { return tournaments->model()->hasTournament(open); }, settleMs));
    const TournamentInfo plan = tournaments->model()->tournament(open);
    QCOMPARE(plan.roundStarts.size(), 3);
    const QDateTime firstEnd = plan.roundStarts.at(0).addSecs(plan.roundLengths.at(0));
    QVERIFY(registerForTheOpenTournament(client));
    QVERIFY(showsFor(QStringLiteral("You are registered for tournament starting in %1"), plan.start));

    // The start: the player is seated at the tournament's table; its button in the strip brings its page in front.
    auto* games = client.window->findChild<GameController*>();
    const qint32 table = LocalGameService::tournamentRobotTableId;
    clock.advance(started.msecsTo(plan.start) + 1000);
    QVERIFY(mahjong::test::waitFor([&] { return games->window(table); }, settleMs));
    emit client.child<TableSelector>("tableSelector")->tableClicked(table);
    QVERIFY(games->window(table)->isVisible());
    QVERIFY(syncWithServer(client));
    QVERIFY(showsFor(QStringLiteral("Server will go down for maintenance in %1"), maintenance));
    QVERIFY(drawnOnTop(shownCountDown(client)));
    const QString dir = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    client.window->grab().save(dir + QStringLiteral("/count_down_over_a_table.png"));

    // After the maintenance's time, the first round is still played: nothing counts down here.
    clock.advance(clock.currentDateTimeUtc().msecsTo(maintenance) + 1000);
    QVERIFY(mahjong::test::waitFor([&] { return !shownCountDown(client); }, settleMs));
    clock.advance(clock.currentDateTimeUtc().msecsTo(firstEnd) - 2000);
    QVERIFY(!shownCountDown(client));

    // The round over, the next one's start.
    clock.advance(3000);
    QVERIFY(showsFor(QStringLiteral("Next tournament round starts in %1"), plan.roundStarts.at(1)));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

int main(int argc, char** argv)
{
    // The main window's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<MahjongApplication, TestMainWindowComingEvents>(argc, argv);
}

#include "tst_main_window_coming_events.moc"
