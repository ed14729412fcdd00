// The table window around the hands, driven through a real GameModel: seats taken and left, the
// kick and removed-table boxes and their answers, the leave question, the seat buttons, the overlays
// that follow the player's and the game's state, hand and round ends, and the rebuild by wind.

#include "../game/game_window_script.h"
#include "as_the_player.h"
#include "game_window_table.h"
#include "settable_clock.h"
#include "test_main.h"

#include "app/message_box.h"
#include "base/search_paths.h"
#include "base/singleton.h"
#include "connection/server_time.h"
#include "game_window/game_window.h"
#include "game_window/round_score_board.h"
#include "game_window/score_board.h"
#include "game_window/seated_window.h"
#include "game_window/side_bar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cstdlib>

using namespace game_script;
using mahjong::test::loadTileImages;

namespace {

// The requests that the recorder collects carry this id, which is why expectations throughout read
// "leave 77" or "ready 77".
constexpr qint32 tableId = 77;
// The own player's place in the id list given to startHand decides his wind: first is east, second
// south, third west and fourth north.
constexpr qint32 ownId = 1;

// The table name carries markup on purpose, so that a text which interprets it instead of showing
// it as typed fails the comparison in leaveQuestion. Only a tournament table gets a positive
// mttId; the others have -1, and roundBoards expects -1 ahead of the table id in its last request.
TableInfo tableOf(GameType::enum_t gameType)
{
    TableInfo info;
    info.id = tableId;
    info.name = QStringLiteral("Jade <b>Pavilion</b>");
    info.ruleset = Ruleset::Classic;
    info.gameType = gameType;
    info.capacity = TableCapacity(4, 4, 0);
    info.windRounds = 1;
    info.mttId = gameType == GameType::Tournament ? 501 : -1;
    return info;
}

// The own player joins and the table's game data arrives between hands.
Event joinedBetweenHands(int playerCount = 4)
{
    // The count is captured by value because the returned event runs after this function has
    // ended. Tests either wrap the event in onModel as a script step or call it directly on the
    // model. The model is marked as joined before the data arrives, so the own player is already a
    // participant when the seats are filled.
    return [playerCount](GameModel& m) {
        m.markJoined();
        m.onGameData(40, server_game_state::INITIAL_STATE, tablePlayers(playerCount), TableState(), WallState());
    };
}

// The table's game data with the others only, then the own player watches.
Event watching(server_game_state::enum_t state)
{
    // The first entry of tablePlayers is the own player, so erasing it leaves ids 2, 3 and 4. The
    // given state decides what a watcher is shown: INITIAL_STATE stands for the pause between
    // hands, TILE_DISCARDED_STATE for a hand in progress.
    return [state](GameModel& m) {
        std::vector<PlayerData> others = tablePlayers(4);
        others.erase(others.begin());
        m.onGameData(40, state, others, TableState(), WallState());
        m.onWatching(true);
    };
}

// Builds a hand result with one entry per id. Round scores are 100 times the id, so player 3 gets
// 300, and only the entry matching the winner is flagged. The ids need not sit at the table:
// scoring(9, true, {1, 2, 9}) makes a stranger the winner. A winner absent from the ids would
// leave nobody flagged.
EndHandScoring scoring(qint32 winner, bool endOfGame, const std::vector<qint32>& ids)
{
    EndHandScoring e;
    e.type = 3;
    e.endOfGame = endOfGame;
    for (qint32 id : ids) {
        player_score s;
        s.pid = id;
        s.name = QStringLiteral("player %1").arg(id);
        s.winner = id == winner ? 1 : 0;
        s.roundScore = 100 * id;
        e.scores[id] = s;
    }
    return e;
}

} // namespace

// Qt Test runs initTestCase once, and init and cleanup around every test function and every data
// row. A slot ending in _data fills the rows for the test of the same name. Tests open a table
// with OPEN_TABLE, drive the model or the window, and compare the recorded requests and the probed
// window state. The class is declared in a source file, so its moc output has to be included at
// the end.
class TestGameWindowEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void modelHookupAddsSeatsQuietly();
    void joinAndLeaveNoticesEscapeNames();
    void kickReasons_data();
    void kickReasons();
    void removedTableConfirmsOnlyFromTheAnswer();
    void leaveQuestion_data();
    void leaveQuestion();
    void leaveQuestionStaysInsideAShrunkWindow();
    void leaveQuestionAnswersTheKeyboard();
    void seatOfferedReadyAndJoin();
    void seatAfterTheOwnJoinTakesTheFocus();
    void watchingWindowAndJoinButton();
    void tournamentTableHidesSeatOverlays();
    void inviteWithoutFriendsShowsTheHintEveryTime();
    void handEndsExcludeEachOther();
    void scoreBoardCountdownEndsWithThePause();
    void scoresOfDepartedPlayersAreSkipped();
    void playerLeavingDuringTheHandFreesHisSeat();
    void autoPopdownAtTheNextHand_data();
    void autoPopdownAtTheNextHand();
    void roundBoards();
    void tournamentRoundEndedLeavesOnOk();
    void rebuildSeatsByWind_data();
    void rebuildSeatsByWind();

private:
    // Returns an empty string when all steps matched, otherwise a description of the mismatch.
    // Callers pass that text to QVERIFY2, so it becomes the failure message.
    QString play(const WindowScript& script);

    // Members are destroyed in reverse order, so the clock outlives the window that was given a
    // reference to it. The recorder, declared last, goes before the window it watches.
    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<GameModel> model;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowRecorder> recorder;
};

void TestGameWindowEvents::initTestCase()
{
    // The language is fixed to English because the tests compare chat lines and box texts with
    // literal English strings.
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
    loadTileImages();
}

void TestGameWindowEvents::init()
{
    // The clock starts at the present time. ServerTime receives only a raw pointer, so the fixture
    // keeps ownership and cleanup has to withdraw the pointer again.
    clock = std::make_unique<SettableClock>(QDateTime::currentDateTimeUtc());
    Singleton<ServerTime>::instance()->setClock(clock.get());
    // Stored before a test creates its window, and removed in cleanup so that the value does not
    // reach the next test through the persistent settings.
    QSettings().setValue(QStringLiteral("game/animations"), false);
}

void TestGameWindowEvents::cleanup()
{
    // Taken down from the observer to the observed: the recorder watches the window, and the
    // window shows the model.
    recorder.reset();
    window.reset();
    model.reset();
    // Objects given to deleteLater normally wait for the event loop. Delivering their deletion
    // here destroys them while the clock still exists and keeps them out of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The singleton lives on between tests, so it has to drop its pointer before the clock is
    // freed; otherwise it would point at a dead object.
    Singleton<ServerTime>::instance()->setClock(nullptr);
    clock.reset();
    QSettings().remove(QStringLiteral("game/animations"));
    // Only autoPopdownAtTheNextHand writes this key, but removing it after every test lets the
    // others start from the default.
    QSettings().remove(QStringLiteral("game/autoPopdownScoreDialog"));
}

// Dereferences all three pointers, so OPEN_TABLE must have run before in the same test.
QString TestGameWindowEvents::play(const WindowScript& script)
{
    return run(*model, *window, *recorder, script);
}

// Builds the table of the given type, shows the window and connects it as the controller does.
#define OPEN_TABLE(gameType)                                                                                       \
    model = std::make_unique<GameModel>(tableId, tableOf(gameType), ownId, QStringLiteral("me"));                \
    window = std::make_unique<GameWindow>(nullptr, nullptr, nullptr, ownId, *clock);                               \
    window->resize(1024, 768);                                                                                     \
    window->show();                                                                                                \
    recorder = std::make_unique<WindowRecorder>(*window);                                                          \
    connectWindow(*model, *window)

// Unlike the other tests, this one fills the model before a window exists. The seats are therefore
// taken over from the state the model already has, not from join events, which is why they must
// appear without notices.
void TestGameWindowEvents::modelHookupAddsSeatsQuietly()
{
    model = std::make_unique<GameModel>(tableId, tableOf(GameType::FullGame), ownId, QStringLiteral("me"));
    joinedBetweenHands()(*model);
    window = std::make_unique<GameWindow>(nullptr, nullptr, nullptr, ownId, *clock);
    window->show();
    // The spy has to exist before setGameModel, because the signals it counts are emitted during
    // that call.
    QSignalSpy added(window.get(), &GameWindow::playerAdded);
    window->setGameModel(model.get());
    // Seats known from the game data: a widget each, no chat line and no sound, one picture request each.
    QCOMPARE(added.count(), 4);
    // Index 2 is the third emission and index 1 its second argument: the third seat reported
    // belongs to player 3.
    QCOMPARE(added.at(2).at(1).toInt(), 3);
    QCOMPARE(window->sideBar()->playerWidgets().size(), 4);
    QCOMPARE(probeWindow(*window, QStringLiteral("chat")), QString());
    // Seated and waiting between hands of a regular table: the ready button, no leave button.
    QCOMPARE(probeWindow(*window, QStringLiteral("leave")), QStringLiteral("false"));
    // isVisibleTo asks whether the button would show if the score board did. The check therefore
    // holds for the button's own state, even while the board or one of its parents is hidden.
    QVERIFY(window->scoreBoard()->findChild<QPushButton*>(QStringLiteral("readyPushButton"))->isVisibleTo(
        window->scoreBoard()));
    // Passing null detaches the window while the model is still alive, and the seat widgets must
    // go with the connection.
    window->setGameModel(nullptr);
    QCOMPARE(window->sideBar()->playerWidgets().size(), 0);
}

void TestGameWindowEvents::joinAndLeaveNoticesEscapeNames()
{
    OPEN_TABLE(GameType::FullGame);
    // Each step gives a label, the event to run, the requests the window may send because of it,
    // and the probes to compare as key=value. An empty value after the equals sign expects empty
    // text: three players known from the game data leave no chat line.
    const QString mismatch = play({
        {"three at the table", onModel(joinedBetweenHands(3)), {}, {"chat="}},
        {"a fourth joins and is ready",
         onModel([](GameModel& m) {
             m.onPlayerJoined(PlayerData(4, QStringLiteral("<b>Eve</b>")));
             m.onPlayerIsReady(4);
         }),
         {},
         {"chat=<b>Eve</b> joined the table"}},
        {"and leaves again", onModel([](GameModel& m) { m.onPlayerLeft(4); }), {}, {"chat=<b>Eve</b> left the table"}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The fourth player's widget must disappear with him, leaving the three from the game data.
    QCOMPARE(window->sideBar()->playerWidgets().size(), 3);
}

// An empty box column means that no box may appear. The cleared column tells whether the discards
// vanish from the table with the kick. The answer is the button pressed in the box, and the
// requests are those expected after it.
void TestGameWindowEvents::kickReasons_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("gameType");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("requests");

    const QStringList confirmed{"kickedConfirmed 77"};
    const QString kicked = QStringLiteral("Kicked: You were kicked from the table.");
    QTest::newRow("0") << 0 << int(GameType::FullGame) << kicked << true << int(QDialogButtonBox::Ok) << confirmed;
    QTest::newRow("1") << 1 << int(GameType::FullGame) << kicked << true << int(QDialogButtonBox::Ok) << confirmed;
    const QString funds = QStringLiteral(
        "Kicked: You do not have enough funds to play another hand.\nDo you want to make a deposit now?");
    // Accepting the deposit sends two requests in this order: first the deposit, then the
    // confirmation. Declining sends the confirmation alone.
    QTest::newRow("2 yes") << 2 << int(GameType::FullGame) << funds << true << int(QDialogButtonBox::Yes)
                           << QStringList{"depositFunds", "kickedConfirmed 77"};
    QTest::newRow("2 no") << 2 << int(GameType::FullGame) << funds << true << int(QDialogButtonBox::No) << confirmed;
    // For reason 4 the text depends on the game type, and the discards stay on the table behind
    // the box. Both rows still end in the same confirmation.
    QTest::newRow("4 regular")
        << 4 << int(GameType::FullGame)
        << QStringLiteral("Server error: A server error occured and the game was aborted.\nYour bet and fee will be repaid.")
        << false << int(QDialogButtonBox::Ok) << confirmed;
    QTest::newRow("4 tournament")
        << 4 << int(GameType::Tournament)
        << QStringLiteral("Server error: A server error occured and the tournament will be aborted.\nCheck tournament "
                          "rules for details regarding the distribution of the prize pool.")
        << false << int(QDialogButtonBox::Ok) << confirmed;
    QTest::newRow("5") << 5 << int(GameType::FullGame)
                       << QStringLiteral("Kicked: You were kicked from the table as the server will be unavailable "
                                         "due to mainenance.")
                       << true << int(QDialogButtonBox::Ok) << confirmed;
    // With an empty box text the test returns before answering, so the answer of 0 and the empty
    // request list are never used. The discard must stay, since nothing is cleared.
    QTest::newRow("3 no box") << 3 << int(GameType::FullGame) << QString() << false << 0 << QStringList();
}

// Player 2 discards one tile first, so there is something to clear. The own player is east at
// window seat 0, which puts player 2 at seat 1: "discards:1=5" must turn into "discards:1=" when
// the row says cleared and remain as it is otherwise.
void TestGameWindowEvents::kickReasons()
{
    QFETCH(int, reason);
    QFETCH(int, gameType);
    QFETCH(QString, box);
    QFETCH(bool, cleared);
    QFETCH(int, answer);
    QFETCH(QStringList, requests);
    OPEN_TABLE(GameType::enum_t(gameType));
    QString mismatch = play({
        {"seated", onModel(joinedBetweenHands()), {}},
        {"hand starts", onModel(startHand(41, {ownId, 2, 3, 4}, true)), {}, {"wind:0=EAST", "discards:1="}},
        {"a discard", onModel([](GameModel& m) { m.onTileDiscarded(2, tile(5), false); }), {}, {"discards:1=5"}},
        // The kick is only shown: nothing is confirmed before the answer.
        {"kicked", onModel([=](GameModel& m) { m.onPlayerKicked(kick_reason::enum_t(reason)); }), {},
         {QStringLiteral("boxes=") + box, QStringLiteral("discards:1=") + (cleared ? QString() : QStringLiteral("5"))}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    if (box.isEmpty())
        return;
    // Expected texts have the form "title: message", so the part before the first colon names the
    // box to answer: "Kicked: You were kicked from the table." gives "Kicked".
    const QString title = box.left(box.indexOf(QLatin1Char(':')));
    QVERIFY(answerBox(*window, title, QDialogButtonBox::StandardButton(answer)));
    // The steps above allowed no request, so the confirmation can only come from the answer just
    // given.
    QCOMPARE(recorder->take(), requests);
    QCOMPARE(probeWindow(*window, QStringLiteral("boxes")), QString());
}

void TestGameWindowEvents::removedTableConfirmsOnlyFromTheAnswer()
{
    OPEN_TABLE(GameType::FullGame);
    // The middle step expects no request, which shows that the removal alone confirms nothing. A
    // QVERIFY inside a step's lambda returns only from that lambda; the test is marked as failed,
    // but the script carries on with its comparison.
    const QString mismatch = play({
        {"seated", onModel(joinedBetweenHands()), {}},
        {"table removed", onModel([](GameModel& m) { m.onTableRemoved(); }), {},
         {"boxes=Table does not exist: Table has been removed from server, press Ok to go back to lobby", "leave=false",
          "watching=false"}},
        {"answered", [](GameModel&, GameWindow& w) { QVERIFY(answerBox(w, QStringLiteral("Table does not exist"), QDialogButtonBox::Ok)); },
         {"tableRemovedConfirmed 77"}, {"boxes="}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// An answer of 0 means that no question is expected and the request must leave at the click
// itself. In a hand the click sends nothing, and only Yes leads to the request.
void TestGameWindowEvents::leaveQuestion_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("atClick");
    QTest::addColumn<QStringList>("atAnswer");

    const QStringList leave{"leave 77"};
    QTest::newRow("watcher") << "watching" << 0 << leave << QStringList();
    QTest::newRow("seated between hands") << "between" << 0 << leave << QStringList();
    QTest::newRow("seated in a hand, yes") << "hand" << int(QDialogButtonBox::Yes) << QStringList() << leave;
    QTest::newRow("seated in a hand, no") << "hand" << int(QDialogButtonBox::No) << QStringList() << QStringList();
}

void TestGameWindowEvents::leaveQuestion()
{
    QFETCH(QString, situation);
    QFETCH(int, answer);
    QFETCH(QStringList, atClick);
    QFETCH(QStringList, atAnswer);
    OPEN_TABLE(GameType::FullGame);
    if (situation == QLatin1String("watching")) {
        // Watching during a running hand is the harder case: even then a watcher leaves without
        // being asked.
        watching(server_game_state::TILE_DISCARDED_STATE)(*model);
    } else {
        joinedBetweenHands()(*model);
        if (situation == QLatin1String("hand"))
            startHand(41, {2, ownId, 3, 4}, true)(*model);
    }
    // Discards whatever the set-up recorded, so that the next comparison sees only the effect of
    // the click.
    recorder->take();
    window->onLeaveButtonClick();
    QCOMPARE(recorder->take(), atClick);
    if (answer == 0) {
        QCOMPARE(probeWindow(*window, QStringLiteral("boxes")), QString());
        return;
    }
    // During a hand the question names the table as plain text; a second click opens no second box.
    QCOMPARE(probeWindow(*window, QStringLiteral("boxes")),
             QStringLiteral("Leave Table: Are you sure you want to leave table Jade <b>Pavilion</b>?"));
    // The test calls the click handler directly, which a disabled button does not prevent. The
    // second call below therefore checks that the handler itself refuses to open another box.
    QVERIFY(!window->sideBar()->form().leaveButton->isEnabled());
    window->onLeaveButtonClick();
    QCOMPARE(window->findChildren<ModelessMsgBox::MsgBox*>().size(), 1);
    QVERIFY(answerBox(*window, QStringLiteral("Leave Table"), QDialogButtonBox::StandardButton(answer)));
    QCOMPARE(recorder->take(), atAnswer);
    // The button must work again after either answer, since No leaves the player in his seat and
    // he may want to ask again later.
    QVERIFY(window->sideBar()->form().leaveButton->isEnabled());
    QVERIFY(!window->leaveQuestion());
}

// The box is opened in a large window, which then shrinks to half in both directions. A box that
// kept its old position would lie too far to the right and too low.
void TestGameWindowEvents::leaveQuestionStaysInsideAShrunkWindow()
{
    OPEN_TABLE(GameType::FullGame);
    joinedBetweenHands()(*model);
    startHand(41, {2, ownId, 3, 4}, true)(*model);
    window->resize(1400, 1000);
    window->onLeaveButtonClick();
    QWidget* box = window->leaveQuestion();
    QVERIFY(box);
    window->resize(700, 500);
    // Makes sure the window really took the smaller size, because the figures below are computed
    // from 700 by 500.
    QCOMPARE(window->size(), QSize(700, 500));
    // It keeps its place in proportion, as the overlays do: centred before, centred after.
    QVERIFY2(window->rect().contains(box->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(box->x())
                                                                     .arg(box->y())
                                                                     .arg(box->width())
                                                                     .arg(box->height())));
    // A box 300 wide belongs at x = (700 - 300) / 2 = 200. One pixel either way is allowed for
    // rounding when the position is scaled.
    QVERIFY(std::abs(box->x() - (700 - box->width()) / 2) <= 1);
    QVERIFY(std::abs(box->y() - (500 - box->height()) / 2) <= 1);
}

// Brought up by the player's own click, the question has the focus on Yes: Escape keeps the seat,
// Return leaves.
void TestGameWindowEvents::leaveQuestionAnswersTheKeyboard()
{
    OPEN_TABLE(GameType::FullGame);
    joinedBetweenHands()(*model);
    startHand(41, {2, ownId, 3, 4}, true)(*model);
    recorder->take();
    // asThePlayer makes the call count as the player's own action; the keyboard checks below
    // depend on the box taking the focus for that reason.
    asThePlayer([&] { window->onLeaveButtonClick(); });
    QVERIFY(window->leaveQuestion());
    // focusWidget returns the child that would have the focus within this window, so the check
    // does not depend on the window being active on the desktop.
    QVERIFY(window->leaveQuestion()->isAncestorOf(window->focusWidget()));
    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->leaveQuestion());
    QCOMPARE(recorder->take(), QStringList());
    QVERIFY(window->sideBar()->form().leaveButton->isEnabled());

    // Asks a second time, because Escape closed the first question. This also shows that a
    // dismissed question can be opened again.
    asThePlayer([&] { window->onLeaveButtonClick(); });
    QVERIFY(window->leaveQuestion()->isAncestorOf(window->focusWidget()));
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    QCOMPARE(recorder->take(), QStringList{"leave 77"});
    QVERIFY(!window->leaveQuestion());
}

// Follows the own player from the offer to the game. The offer shows the seat overlay, Play sends
// the request and hides it, and the score board stays closed. Pressing join while already joined
// must send nothing and leave the offer in place.
void TestGameWindowEvents::seatOfferedReadyAndJoin()
{
    OPEN_TABLE(GameType::FullGame);
    // Taken from the test clock, so that the span passed later begins exactly at the window's
    // current time and lasts 30 seconds.
    const QDateTime end = clock->currentDateTimeUtc().addSecs(30);
    const QString mismatch = play({
        {"offered a seat", onModel([](GameModel& m) {
             // The own player is first in the list and is marked as not ready, so the offer finds
             // him still undecided.
             m.markJoined();
             std::vector<PlayerData> players = tablePlayers(4);
             players.front().setReady(false);
             m.onGameData(40, server_game_state::INITIAL_STATE, players, TableState(), WallState());
         }),
         {}},
        {"are you ready", onModel([=](GameModel& m) { m.onAreYouReady(TimeSpan(end.addSecs(-30), end)); }), {},
         {"seated=true"}},
        {"join while joined", [](GameModel&, GameWindow& w) { w.onJoinButtonClick(); }, {}, {"seated=true"}},
        {"play", [](GameModel&, GameWindow& w) { w.onReadyButtonClick(); }, {"ready 77"}, {"seated=false", "score=false"}},
        {"reactivate", [](GameModel&, GameWindow& w) { w.onReactivateButtonClicked(); }, {"reactivate 77"}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The seat offered after the user's own join has the focus on Play: Return answers it. Offered
// again while the user types elsewhere, it leaves the typing alone.
void TestGameWindowEvents::seatAfterTheOwnJoinTakesTheFocus()
{
    OPEN_TABLE(GameType::FullGame);
    // Stands in for any field the user may be typing in. The window is its parent and deletes it.
    auto* elsewhere = new QLineEdit(window.get());
    elsewhere->show();
    elsewhere->setFocus();
    model->markJoined();
    std::vector<PlayerData> players = tablePlayers(4);
    players.front().setReady(false);
    model->onGameData(40, server_game_state::INITIAL_STATE, players, TableState(), WallState());
    // Empties the record, so that the final comparison finds only the request sent by Return.
    recorder->take();
    const QDateTime end = clock->currentDateTimeUtc().addSecs(30);
    // The seat answers the player's join.
    asThePlayer([&] { model->onAreYouReady(TimeSpan(end.addSecs(-30), end)); });
    QWidget* seated = window->seatedWindow();
    QVERIFY(seated->isVisible());
    QCOMPARE(window->focusWidget(), seated->findChild<QPushButton*>(QStringLiteral("playButton")));

    // This second offer comes without asThePlayer, so the overlay may show but must not pull the
    // focus away from the line edit.
    elsewhere->setFocus();
    model->onAreYouReady(TimeSpan(end.addSecs(-30), end));
    QVERIFY(seated->isVisible());
    QCOMPARE(window->focusWidget(), elsewhere);

    // The focus was deliberately left elsewhere, so it is put on Play by hand before Return is
    // pressed.
    seated->findChild<QPushButton*>(QStringLiteral("playButton"))->setFocus();
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    QCOMPARE(recorder->take(), QStringList{"ready 77"});
    QVERIFY(!seated->isVisible());
}

// Joining hides the watching window at once, before any reply, so a failed join has to bring it
// back. The last step checks that a watcher's ready click sends no request.
void TestGameWindowEvents::watchingWindowAndJoinButton()
{
    OPEN_TABLE(GameType::FullGame);
    const QString mismatch = play({
        {"watching between hands", onModel(watching(server_game_state::INITIAL_STATE)), {},
         {"watching=true", "leave=false", "waiting=false"}},
        {"join", [](GameModel&, GameWindow& w) { w.onJoinButtonClick(); }, {"join 77"}, {"watching=false"}},
        {"join failed", [](GameModel&, GameWindow& w) { w.onJoinFailed(); }, {}, {"watching=true"}},
        {"ready as a watcher sends nothing", [](GameModel&, GameWindow& w) { w.onReadyButtonClick(); }, {}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // Watching a game in progress: no watching window, the side bar's leave button instead.
    OPEN_TABLE(GameType::FullGame);
    // Only the game state differs from the first script: with a hand running, the watching window
    // gives way to the leave button.
    const QString inPlay = play({{"watching a hand", onModel(watching(server_game_state::TILE_DISCARDED_STATE)), {},
                                  {"watching=false", "leave=true"}}});
    QVERIFY2(inPlay.isEmpty(), qPrintable(inPlay));
}

// Compares the two table types under equal conditions. Three players at a regular table bring up
// the waiting overlay; at a tournament table the same three do not, and the ready button is hidden
// too. A tournament watcher between hands gets the leave button where a regular one gets the
// watching window.
void TestGameWindowEvents::tournamentTableHidesSeatOverlays()
{
    OPEN_TABLE(GameType::Tournament);
    const QString mismatch = play({
        {"seated, three players", onModel(joinedBetweenHands(3)), {}, {"waiting=false"}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(!window->scoreBoard()->findChild<QPushButton*>(QStringLiteral("readyPushButton"))->isVisibleTo(
        window->scoreBoard()));

    // Opening a table again replaces the model, the window and the recorder, so nothing from the
    // tournament table carries over into this comparison.
    OPEN_TABLE(GameType::FullGame);
    const QString regular = play({{"seated, three players", onModel(joinedBetweenHands(3)), {}, {"waiting=true"}}});
    QVERIFY2(regular.isEmpty(), qPrintable(regular));

    OPEN_TABLE(GameType::Tournament);
    const QString watcher = play({{"watching a tournament table", onModel(watching(server_game_state::INITIAL_STATE)),
                                   {}, {"watching=false", "leave=true"}}});
    QVERIFY2(watcher.isEmpty(), qPrintable(watcher));
}

// The second pass matters: answering the hint must not suppress it, and the invite dialog must not
// open in either pass.
void TestGameWindowEvents::inviteWithoutFriendsShowsTheHintEveryTime()
{
    OPEN_TABLE(GameType::FullGame);
    joinedBetweenHands(3)(*model);
    const QString hint = QStringLiteral("Friends: You haven't added any friends yet. Click on player names where you "
                                        "see them or go to friends section in the lobby.");
    for (int i = 0; i < 2; ++i) {
        window->onInviteButtonClick();
        QCOMPARE(probeWindow(*window, QStringLiteral("boxes")), hint);
        QVERIFY(answerBox(*window, QStringLiteral("Friends"), QDialogButtonBox::Ok));
        QVERIFY(!window->inviteDialog());
    }
}

// The washout notice survives the start of the next hand and is replaced only by the mahjong
// result. In hand 42 the order {4, 2, 1, 3} makes the own player west and player 3 north. Window
// seats count on from the own player, so west is seat 0 and north seat 1, which is why the
// winner's claim is expected at "claim:1".
void TestGameWindowEvents::handEndsExcludeEachOther()
{
    OPEN_TABLE(GameType::FullGame);
    const QString mismatch = play({
        {"seated", onModel(joinedBetweenHands()), {}},
        {"hand starts, own seat south", onModel(startHand(41, {2, ownId, 3, 4}, true)), {}},
        {"washout", onModel([](GameModel& m) { m.onHandEndNonScoring(2, false); }), {},
         {"washout=true", "score=false", "chat=Hand ended in washout!"}},
        {"next hand", onModel(startHand(42, {4, 2, ownId, 3}, false)), {}, {"washout=true", "chat=Hand started"}},
        {"self-drawn mahjong of Bartholomew",
         onModel([](GameModel& m) { m.onHandEndScoring(scoring(3, false, {1, 2, 3, 4})); }), {},
         {"washout=false", "score=true", "chat=Hand ended in Mahjong!", "claim:0=-", "claim:1=16/3"}},
        {"ready", [](GameModel&, GameWindow& w) { w.onReadyButtonClick(); }, {"ready 77"}, {"score=false"}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The count-down to the next hand belongs to the pause between hands: a board left open into the
// next hand does not keep announcing it.
void TestGameWindowEvents::scoreBoardCountdownEndsWithThePause()
{
    OPEN_TABLE(GameType::FullGame);
    // The span given to the model starts at the clock's present time. The board stays open through
    // all the later steps, so the countdown can be seen to appear with the ready question and to
    // vanish with hand 42, independently of the board.
    const QDateTime end = clock->currentDateTimeUtc().addSecs(30);
    const QString mismatch = play({
        {"seated", onModel(joinedBetweenHands()), {}},
        {"hand starts", onModel(startHand(41, {2, ownId, 3, 4}, true)), {}},
        {"mahjong", onModel([](GameModel& m) { m.onHandEndScoring(scoring(3, false, {1, 2, 3, 4})); }), {},
         {"score=true", "countdown=false"}},
        {"are you ready", onModel([=](GameModel& m) { m.onAreYouReady(TimeSpan(end.addSecs(-30), end)); }), {},
         {"score=true", "countdown=true"}},
        {"next hand", onModel(startHand(42, {4, 2, ownId, 3}, false)), {}, {"score=true", "countdown=false"}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Player 9 is the winner but has no seat, so no claim may show at the two seats probed. The result
// also lacks players 3 and 4, yet the score board must still open.
void TestGameWindowEvents::scoresOfDepartedPlayersAreSkipped()
{
    OPEN_TABLE(GameType::FullGame);
    const QString mismatch = play({
        {"seated", onModel(joinedBetweenHands()), {}},
        {"hand starts", onModel(startHand(41, {ownId, 2, 3, 4}, true)), {}},
        {"scores naming a stranger", onModel([](GameModel& m) { m.onHandEndScoring(scoring(9, true, {1, 2, 9})); }),
         {}, {"score=true", "claim:0=-", "claim:1=-"}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// With the own player east, ids 1 to 4 occupy window seats 0 to 3. The result still lists player
// 3, who has left, so seat 2 must show no claim while the winner, player 4, shows his at seat 3.
// The last step checks that the highlight also lands on seat 3, so the freed seat has not shifted
// the others.
void TestGameWindowEvents::playerLeavingDuringTheHandFreesHisSeat()
{
    OPEN_TABLE(GameType::FullGame);
    // West leaves during the hand; the model lets him go at the hand's end, just before the scores.
    const QString mismatch = play({
        {"seated", onModel(joinedBetweenHands()), {}},
        {"hand starts", onModel(startHand(41, {ownId, 2, 3, 4}, true)), {}, {"wind:2=WEST"}},
        {"west leaves", onModel([](GameModel& m) { m.onPlayerLeft(3); }), {}},
        {"mahjong of north", onModel([](GameModel& m) { m.onHandEndScoring(scoring(4, false, {1, 2, 3, 4})); }), {},
         {"claim:3=16/3", "claim:2=-", "chat=Hand ended in Mahjong!"}},
        {"north acts", [](GameModel&, GameWindow& w) { w.onPlayerShouldAct(4, TimeSpan()); }, {},
         {"glow:3=true", "glow:2=false"}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The rows cover every combination of the setting and the end of the game. The board stays open
// only when the setting is off and the game goes on.
void TestGameWindowEvents::autoPopdownAtTheNextHand_data()
{
    QTest::addColumn<bool>("autoPopdown");
    QTest::addColumn<bool>("gameOver");
    QTest::addColumn<bool>("scoreStays");
    QTest::newRow("kept open") << false << false << true;
    QTest::newRow("closed") << true << false << false;
    // The next game's first hand: the last game's scores go whatever the setting.
    QTest::newRow("game over, kept open by the setting") << false << true << false;
    QTest::newRow("game over, closed") << true << true << false;
}

void TestGameWindowEvents::autoPopdownAtTheNextHand()
{
    QFETCH(bool, autoPopdown);
    QFETCH(bool, gameOver);
    QFETCH(bool, scoreStays);
    // Must be stored before the table is opened, so that the window sees the row's setting from
    // the start.
    QSettings().setValue(QStringLiteral("game/autoPopdownScoreDialog"), autoPopdown);
    OPEN_TABLE(GameType::FullGame);
    // The gameOver flag is used twice: it marks the result as the last of its game, and it marks
    // hand 42 as the first of a new one. The two have to agree for the sequence to make sense.
    const QString mismatch = play({
        {"seated", onModel(joinedBetweenHands()), {}},
        {"hand", onModel(startHand(41, {ownId, 2, 3, 4}, true)), {}},
        {"mahjong", onModel([gameOver](GameModel& m) { m.onHandEndScoring(scoring(2, gameOver, {1, 2, 3, 4})); }), {},
         {"score=true"}},
        {"next hand", onModel(startHand(42, {4, ownId, 2, 3}, gameOver)), {},
         {QStringLiteral("score=%1").arg(scoreStays ? "true" : "false"), "chat=Hand started"}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// A round in which every score is zero gets only its chat line, while one with other scores also
// opens the board. Closing the board of an ordinary round sends nothing; closing that of a
// tournament round is reported with a request.
void TestGameWindowEvents::roundBoards()
{
    OPEN_TABLE(GameType::FullGame);
    joinedBetweenHands()(*model);
    recorder->take();
    window->showEndOfRound({{1, 0, 0}, {2, 0, 0}});
    QCOMPARE(probeWindow(*window, QStringLiteral("round")), QStringLiteral("false"));
    QCOMPARE(probeWindow(*window, QStringLiteral("chat")), QStringLiteral("Table round ended"));
    window->showEndOfRound({{1, 20, 1500}, {2, -20, -1500}});
    QCOMPARE(probeWindow(*window, QStringLiteral("round")), QStringLiteral("true"));
    const QWidget* board = window->roundScoreBoard();
    // The board is expected in the centre, with the same integer division on both axes: a board
    // 424 wide in the 1024 wide window would sit at x = 300.
    QCOMPARE(board->pos(), QPoint((window->width() - board->width()) / 2, (window->height() - board->height()) / 2));
    window->onRoundScoreCloseClick();
    QCOMPARE(probeWindow(*window, QStringLiteral("round")), QStringLiteral("false"));
    QCOMPARE(recorder->take(), QStringList());

    // The flag passed as true appears again at the end of the request expected after closing.
    window->onEndOfTournamentRound(true, {{1, 12, 4}, {2, 3, 1}});
    QCOMPARE(probeWindow(*window, QStringLiteral("chat")), QStringLiteral("Tournament round ended"));
    QCOMPARE(probeWindow(*window, QStringLiteral("round")), QStringLiteral("true"));
    window->onRoundScoreCloseClick();
    QCOMPARE(recorder->take(), QStringList{"tournamentScoreDialogClosed -1 77 true"});
}

// The end of the round only brings up a box. The player keeps his seat until he presses Ok, and
// only then does the leave request go out.
void TestGameWindowEvents::tournamentRoundEndedLeavesOnOk()
{
    OPEN_TABLE(GameType::Tournament);
    const QString mismatch = play({
        {"seated", onModel(joinedBetweenHands()), {}},
        {"round ended", [](GameModel&, GameWindow& w) { w.onTournamentRoundEnded(); }, {},
         {"boxes=Tournament round ended: The tournament round has ended, press Ok to go back to lobby"}},
        {"ok", [](GameModel&, GameWindow& w) { QVERIFY(answerBox(w, QStringLiteral("Tournament round ended"), QDialogButtonBox::Ok)); },
         {"leave 77"}, {"boxes="}},
    });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Each expected entry is a probe and its value. Seat 0 belongs to the own player and the others
// follow in wind order: seated as south, he has west at seat 1, north at seat 2 and east at seat
// 3.
void TestGameWindowEvents::rebuildSeatsByWind_data()
{
    QTest::addColumn<bool>("seated");
    QTest::addColumn<int>("gameType");
    QTest::addColumn<QStringList>("expected");

    // Winds by seat id: 2 EAST, 1 SOUTH, 3 WEST, 4 NORTH.
    QTest::newRow("seated as south") << true << int(GameType::FullGame)
                                     << QStringList{"wind:0=SOUTH", "wind:1=WEST", "wind:2=NORTH", "wind:3=EAST",
                                                    "prevalent=true", "hidden:1=0"};
    // Differs from the row above only in the game type, so the prevalent wind must be hidden
    // because a single hand is played.
    QTest::newRow("single hand") << true << int(GameType::SingleHand) << QStringList{"prevalent=false"};
    // A watcher has no seat of his own, so seat 0 is east. With nobody there it must show no wind,
    // no hidden tiles and no discards, while the remaining players keep their places from seat 1
    // on.
    QTest::newRow("watching without east")
        << false << int(GameType::FullGame)
        << QStringList{"wind:0=-", "hidden:0=0", "discards:0=", "wind:1=SOUTH", "wind:2=WEST", "wind:3=NORTH"};
}

void TestGameWindowEvents::rebuildSeatsByWind()
{
    QFETCH(bool, seated);
    QFETCH(int, gameType);
    QFETCH(QStringList, expected);
    OPEN_TABLE(GameType::enum_t(gameType));
    if (seated) {
        joinedBetweenHands()(*model);
        startHand(41, {2, ownId, 3, 4}, true)(*model);
    } else {
        // Nobody sits at EAST: the table of the others has no player 2 there.
        std::vector<PlayerData> others = tablePlayers(4);
        // Removes the own player, leaving ids 2, 3 and 4 for the watcher to see.
        others.erase(others.begin());
        model->onGameData(40, server_game_state::INITIAL_STATE, others, TableState(), WallState());
        model->onWatching(true);
        // Id 9 is named as east but belongs to nobody at the table. Players 2, 3 and 4 therefore
        // become south, west and north.
        startHand(41, {9, 2, 3, 4}, true)(*model);
    }
    for (const QString& expectation : expected) {
        // Splits at the first equals sign: "wind:0=-" becomes the probe "wind:0" and the value
        // "-". An entry ending in the sign, such as "discards:0=", expects an empty value.
        const qsizetype eq = expectation.indexOf(QLatin1Char('='));
        QCOMPARE(probeWindow(*window, expectation.left(eq)), expectation.mid(eq + 1));
    }
}

MAHJONG_TEST_MAIN_WIDGETS(TestGameWindowEvents)
#include "tst_game_window_events.moc"
