// The developer's sample windows behind Ctrl+Alt+D: one set of the game's and the tournament's
// windows per press, with a tile set chosen first when none is loaded.
#include "test_main.h"

#include "main_window_fixture.h"
#include "web_engine_environment.h"

#include "base/search_paths.h"
#include "connection/server_time.h"
#include "game_window/meld_auction.h"
#include "game_window/round_score_board.h"
#include "game_window/score_board.h"
#include "graphics/tile_graphics.h"
#include "main_window/local_www_scheme_handler.h"
#include "tournaments/coming_event_popup.h"

#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QtTest>

using namespace mahjong::test;

namespace {

QAction* miscDialogsAction(MainWindow* window)
{
    const QKeySequence ctrlAltD(Qt::CTRL | Qt::ALT | Qt::Key_D);
    for (QAction* action : window->actions())
        if (action->shortcut() == ctrlAltD)
            return action;
    return nullptr;
}

} // namespace

class TestMainWindowTestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setupSearchPaths({}); }
    void firstPressChoosesTheTileSet();
    void eachPressOpensOneSetOfSampleWindows();
};

void TestMainWindowTestDialogs::firstPressChoosesTheTileSet()
{
    Client client;
    // The round board asks the server for its players' names.
    QVERIFY(client.reachLoginStep());
    TileGraphics* tiles = TileGraphics::get();
    QVERIFY(!tiles->basePainter()->images());
    QAction* action = miscDialogsAction(client.window.get());
    QVERIFY(action);

    action->trigger();
    const TileImages* base = tiles->basePainter()->images();
    QVERIFY(base && tiles->gamePainter()->images());
    // With both sets present the next press leaves them as they are.
    action->trigger();
    QCOMPARE(tiles->basePainter()->images(), base);
}

void TestMainWindowTestDialogs::eachPressOpensOneSetOfSampleWindows()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    QAction* action = miscDialogsAction(client.window.get());
    QVERIFY(action);
    MainWindow* window = client.window.get();

    for (int presses = 1; presses <= 2; ++presses) {
        action->trigger();
        QCOMPARE(window->findChildren<ScoreBoard*>().size(), presses);
        QCOMPARE(window->findChildren<MeldAuction*>().size(), 2 * presses);
        QCOMPARE(window->findChildren<RoundScoreBoard*>().size(), presses);
        QCOMPARE(window->findChildren<ComingEventPopup*>().size(), presses);
    }
    for (ScoreBoard* board : window->findChildren<ScoreBoard*>())
        QVERIFY(board->isVisibleTo(window));
    for (RoundScoreBoard* board : window->findChildren<RoundScoreBoard*>())
        QVERIFY(board->isVisibleTo(window));

    // The first claim dialog of a set has no close button, the second has one.
    const QList<MeldAuction*> auctions = window->findChildren<MeldAuction*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(auctions.size(), 4);
    int closable = 0;
    for (MeldAuction* auction : auctions) {
        QVERIFY(auction->isVisibleTo(window));
        auto* close = auction->findChild<QPushButton*>(QStringLiteral("closeButton"));
        QVERIFY(close);
        closable += close->isVisibleTo(auction) ? 1 : 0;
    }
    QCOMPARE(closable, 2);

    // The maintenance count-down starts about three minutes ahead, below the top bar.
    const QRect bar = client.child<QWidget>("topBar")->geometry();
    for (ComingEventPopup* popup : window->findChildren<ComingEventPopup*>()) {
        QVERIFY(popup->isVisibleTo(window));
        QCOMPARE(popup->comingEvent().type, 0);
        const qint64 ahead = Singleton<ServerTime>::instance()->currentTime().secsTo(popup->comingEvent().time);
        QVERIFY2(ahead > 170 && ahead <= 180, qPrintable(QString::number(ahead)));
        QCOMPARE(popup->pos(), QPoint(bar.left(), bar.bottom()));
        QCOMPARE(popup->size(), popup->sizeHint());
    }
}

int main(int argc, char** argv)
{
    // The main window's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowTestDialogs>(argc, argv);
}
#include "tst_main_window_test_dialogs.moc"
