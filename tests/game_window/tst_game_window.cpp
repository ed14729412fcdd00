// The table window's frame: construction, a scripted mid-hand table built and torn down with
// animations still queued, a resize during an animation, the layout switch and the cube's key
// combination, the overlays' places, the timeout and furiten notices, the language change, reset,
// player pictures and the cube's matrix.

#include "game_window_table.h"
#include "marking_translator.h"
#include "settable_clock.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "base/singleton.h"
#include "connection/server_time.h"
#include "game_window/concealed_action_dialog.h"
#include "game_window/game_window.h"
#include "game_window/game_window_action.h"
#include "game_window/game_window_animation.h"
#include "game_window/player_action_view.h"
#include "game_window/player_widget.h"
#include "game_window/score_board.h"
#include "game_window/side_bar.h"
#include "game_window/timer_view.h"
#include "game_window/washout_window.h"
#include "game_window/watching_window.h"
#include "graphics/affine.h"
#include "graphics/compact_city_view.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/game_table_compact_layout.h"
#include "graphics/game_table_regular_layout.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/object3d_view.h"
#include "graphics/riichi_stick_view.h"
#include "graphics/square_city_view.h"
#include "graphics/tile_graphics.h"
#include "graphics/wind_view.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <cmath>

using namespace mahjong::test;

namespace {

// Slides a marker item across the scene while its time line runs.
class SlideAnimation : public GameWindowAnimation
{
public:
    // The log is kept by reference and written to even in the destructor, so it has to outlive the
    // animation. The tests pass the fixture's member, which outlives their local windows.
    SlideAnimation(QGraphicsItem* item, QStringList& log) : GameWindowAnimation(300), item(item), log(log) {}
    // The entry lets a test tell an animation that was dropped ("start", "deleted") from one that
    // was brought to its end ("finish").
    ~SlideAnimation() override { log << QStringLiteral("deleted"); }
    void start(bool immediate) override
    {
        log << QStringLiteral("start");
        if (!immediate) {
            // The time line's value runs from 0 to 1, so the item moves from 0 to 100. Passing
            // this as the context ends the connection with the animation.
            connect(&timeLine(), &QTimeLine::valueChanged, this, [this](qreal v) { item->setX(100 * v); });
            timeLine().start();
        }
    }
    void finish(bool) override
    {
        // Sets the end position outright, so an animation cut short halfway leaves its item where
        // a complete one would.
        item->setX(100);
        log << QStringLiteral("finish");
    }

private:
    QGraphicsItem* item;
    QStringList& log;
};

// Images in different pixel formats compare as unequal even when they look the same, so both sides
// of a comparison go through one format.
QImage imageOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestGameWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void construction();
    void scriptedTableBuildsAndTearsDown_data();
    void scriptedTableBuildsAndTearsDown();
    void resizeDuringAnimationFlushesAndRelays();
    void layoutSwitchReplacesOnlyTheWall();
    void cubeKeyTwiceReturnsToTheFirstLayout();
    void repositionOverlay_data();
    void repositionOverlay();
    void resizePlacesTheOverlays();
    void timeoutAndFuritenNotices();
    void languageChangeRedrawsTheNotices();
    void compactWallCountFollowsTheLanguage();
    void resetEmptiesTheTable();
    void windowGivenNoModelForgetsIt();
    void playerPictures();
    void cubeMatrix_data();
    void cubeMatrix();

private:
    // The window gets the fixture's clock, so init must have created it. Tests hold the window in
    // a local variable, which is gone before cleanup frees the model and the clock.
    std::unique_ptr<GameWindow> makeWindow();
    // Queues an animation that slides a new marker item, then a step that logs `step`.
    QGraphicsItem* queueSlideAndStep(GameWindow& window, const QString& step, QPointer<SlideAnimation>* slide = nullptr);
    // A model that went through the scripted hand, and a window showing it.
    void playHand(GameWindow& window);

    // ServerTime is handed a plain pointer to this clock, so cleanup detaches it before freeing
    // it.
    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<GameModel> model;
    QStringList log;
};

void TestGameWindow::initTestCase()
{
    setupSearchPaths({});
    // English is the state each test expects at its start; languageChangeRedrawsTheNotices sets it
    // back when it is done.
    setupLanguageSearchPaths(QStringLiteral("en"));
    loadTileImages();
}

void TestGameWindow::init()
{
    // A new clock per test keeps the time advanced in one test out of the next.
    clock = std::make_unique<SettableClock>(QDateTime::currentDateTimeUtc());
    Singleton<ServerTime>::instance()->setClock(clock.get());
    // Written before each test and removed in cleanup, so a stored preference doesn't decide how
    // the queue tests run.
    QSettings().setValue(QStringLiteral("game/animations"), true);
    log.clear();
}

void TestGameWindow::cleanup()
{
    model.reset();
    // Objects given to deleteLater are destroyed here, while the clock still exists, and not
    // during a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Detached first, so ServerTime never holds a pointer to a freed clock.
    Singleton<ServerTime>::instance()->setClock(nullptr);
    clock.reset();
    QSettings().remove(QStringLiteral("game/animations"));
}

std::unique_ptr<GameWindow> TestGameWindow::makeWindow()
{
    auto window = std::make_unique<GameWindow>(nullptr, nullptr, nullptr, scriptedOwnId, *clock);
    // The tests count on this size: their expected rectangles start from 1024 x 768.
    window->resize(1024, 768);
    // Children of a hidden window report isVisible() as false, so the visibility checks need the
    // window shown.
    window->show();
    return window;
}

QGraphicsItem* TestGameWindow::queueSlideAndStep(GameWindow& window, const QString& step,
                                                QPointer<SlideAnimation>* slide)
{
    auto* marker = new QGraphicsRectItem(0, 0, 10, 10);
    // The scene owns the marker from here on, so tests must not use it once the window is gone.
    window.gameScene()->addItem(marker);
    auto* animation = new SlideAnimation(marker, log);
    if (slide)
        *slide = animation;
    // With an empty queue the animation starts within this call, and the step added next waits
    // behind it. The window takes over the animation; the optional QPointer turns null when it is
    // deleted.
    window.addAnimation(animation);
    window.addAction(make_callback([this, step] { log << step; }));
    return marker;
}

void TestGameWindow::playHand(GameWindow& window)
{
    model = std::make_unique<GameModel>(scriptedTableId, scriptedTableInfo(), scriptedOwnId, QStringLiteral("me"));
    // The window gets the model before the hand is played, so it is attached while the model
    // changes.
    window.setGameModel(model.get());
    const QString mismatch = playScriptedHand(*model);
    // A failing check returns from this helper but not from its caller. That is why the tests ask
    // QTest::currentTestFailed() after calling it.
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    showScriptedHand(window, *model);
}

void TestGameWindow::construction()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    QCOMPARE(window->objectName(), QStringLiteral("GameForm"));
    QCOMPARE(window->gameView()->objectName(), QStringLiteral("GameView"));
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->gameView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(window->gameView()->cacheMode(), QGraphicsView::CacheNone);
    // The side bar along the right edge, the view and the scene on the rest.
    const int sb = window->sideBar()->width();
    QCOMPARE(sb, 229);
    QCOMPARE(window->sideBar()->geometry(), QRect(1024 - sb, 0, sb, 768));
    // With the side bar at 229 pixels, 1024 - 229 = 795 remain for the view.
    QCOMPARE(window->gameView()->size(), QSize(1024 - sb, 768));
    QCOMPARE(window->sceneRect(), QRectF(0, 0, 1024 - sb, 768));
    QVERIFY(dynamic_cast<GameTableRegularLayout*>(&window->tableLayout()));
    QVERIFY(qobject_cast<SquareCityView*>(window->cityView()));
    // The z-values of the window's items.
    QCOMPARE(window->handView()->zValue(), 100.0);
    for (int seat = 0; seat < 4; ++seat) {
        QCOMPARE(window->windView(seat)->zValue(), 100.0);
        QCOMPARE(window->playerActionView(seat)->zValue(), 100.0);
        QCOMPARE(window->riichiStickView(seat)->zValue(), -1.0);
        QVERIFY(!window->playerActionView(seat)->isVisible());
    }
    QCOMPARE(window->declaredView(2)->zValue(), -100.0);
    QCOMPARE(window->declaredView(0)->zValue(), 0.0);
    // Far above the other values checked here, so the cube is drawn in front of the hand and the
    // seats' items.
    QCOMPARE(window->cube()->zValue(), 100000.0);
    QVERIFY(!window->cube()->isVisible());
    // The default face: our picture mapped onto the unit square.
    const QBrush face = GameWindow::defaultCubeBrush();
    QVERIFY(!face.texture().isNull());
    // The picture's far corner lands on (1, 1), which means a scaling by one over its width and
    // one over its height.
    QCOMPARE(face.transform().map(QPointF(face.texture().width(), face.texture().height())), QPointF(1, 1));
    QCOMPARE(window->showCubeAction().shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    // A shortcut works through a widget that holds its action, so the key combination depends on
    // this.
    QVERIFY(window->QWidget::actions().contains(&window->showCubeAction()));
    // Hidden until the table asks for them; the count-downs are children of the view.
    for (QWidget* hidden : std::initializer_list<QWidget*>{window->scoreBoard(), window->washoutWindow(),
                                                           window->concealedDialog(), window->actionTimer(),
                                                           window->waitTimer()})
        QVERIFY2(!hidden->isVisible(), hidden->metaObject()->className());
    QCOMPARE(window->actionTimer()->parentWidget(), window->gameView());
    QCOMPARE(window->waitTimer()->shadowOffset(), 4);
    QVERIFY(!window->timeoutItem()->isVisible());
    QVERIFY(!window->furitenItem()->isVisible());
}

void TestGameWindow::scriptedTableBuildsAndTearsDown_data()
{
    QTest::addColumn<bool>("queued");
    QTest::newRow("queue empty") << false;
    QTest::newRow("animations still queued") << true;
}

void TestGameWindow::scriptedTableBuildsAndTearsDown()
{
    QFETCH(bool, queued);
    std::unique_ptr<GameWindow> window = makeWindow();
    playHand(*window);
    // The checks in playHand can't end this function themselves.
    if (QTest::currentTestFailed())
        return;
    // The model's state reached the views.
    QCOMPARE(window->handView()->tileItems().size(), std::size_t(14));
    // Views are addressed by seat and the model by player id, so the seat has to be looked up:
    // player 3 sits at seat 1.
    const int west = scriptedSeatOf(*model, 3);
    QCOMPARE(west, 1);
    QCOMPARE(window->discardView(west)->tileItems().size(), std::size_t(2));
    QCOMPARE(window->hiddenHandView(west)->tileCount(), model->player(3).hiddenTileCount());
    // The literal count is checked as well, since the view and the model could agree on a wrong
    // number.
    QCOMPARE(window->hiddenHandView(west)->tileCount(), 13);
    QCOMPARE(window->sideBar()->playerWidgets().size(), 4);
    QCOMPARE(window->sideBar()->playerWidgets().first()->fullName(), QStringLiteral("me"));
    // The seats keep their full height beside the chat.
    QTRY_COMPARE(window->sideBar()->form().playersFrame->height(), 4 * 98);
    QCOMPARE(window->sideBar()->form().riichiStickText->text(), QStringLiteral("x2"));
    QCOMPARE(window->tableInfo(), scriptedTableInfo());

    QPointer<SlideAnimation> first;
    QPointer<SlideAnimation> second;
    if (queued) {
        auto* marker = new QGraphicsRectItem(0, 0, 10, 10);
        window->gameScene()->addItem(marker);
        first = new SlideAnimation(marker, log);
        second = new SlideAnimation(marker, log);
        window->addAnimation(first);
        window->addAction(make_callback([this] { log << QStringLiteral("never"); }));
        window->addAnimation(second);
        QVERIFY(window->actionQueue().isWaitingForAnimation());
        // The size counts entries and not calls: the three calls above leave four entries.
        QCOMPARE(window->actionQueue().size(), std::size_t(4));
    }
    // The window goes while the model is still alive, the same order as in cleanup.
    window.reset();
    QVERIFY(!first);
    QVERIFY(!second);
    // Both animations are deleted without finish(). The first had started, the second had not, and
    // the action between them never ran.
    QCOMPARE(log, queued ? (QStringList{"start", "deleted", "deleted"}) : QStringList());
}

void TestGameWindow::resizeDuringAnimationFlushesAndRelays()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    playHand(*window);
    if (QTest::currentTestFailed())
        return;
    // The animation is now running and the step waits behind it.
    QGraphicsItem* marker = queueSlideAndStep(*window, QStringLiteral("behind"));
    QCOMPARE(log, QStringList{"start"});
    // Kept so that the new layout can be recognised by the hand's move.
    const QPointF handBefore = window->handView()->pos();

    // The new size makes the window bring the queue to its end before it lays out, so no animation
    // goes on towards positions of the old size.
    window->resize(1400, 1000);
    // The animation ended and everything behind it ran before the new layout.
    QCOMPARE(log, (QStringList{"start", "finish", "behind"}));
    // 100 is the end position, set by finish() and not by the time line.
    QCOMPARE(marker->x(), 100.0);
    QVERIFY(!window->actionQueue().isWaitingForAnimation());
    QCOMPARE(window->actionQueue().size(), std::size_t(0));
    const int sb = window->sideBar()->width();
    QCOMPARE(window->sceneRect(), QRectF(0, 0, 1400 - sb, 1000));
    QCOMPARE(window->sideBar()->geometry(), QRect(1400 - sb, 0, sb, 1000));
    // The tile scale follows the smaller ratio to the layout's minimum size, in steps of 1/32.
    const QSize minimum = window->tableLayout().minimumSize();
    // The smaller ratio wins so that the table fits both ways. Rounding goes down: a ratio of 1.3
    // gives floor(41.6) / 32 = 1.28125.
    const double scale = std::min(1000.0 / minimum.height(), double(1400 - sb) / minimum.width());
    // Polled through the event loop, because the scale need not have changed by the time resize()
    // returns.
    QTRY_COMPARE(TileGraphics::get()->gameScale(), std::floor(scale * 32) / 32);
    QTRY_VERIFY(window->handView()->pos() != handBefore);
    // The notices stand on the own hand's left end.
    QCOMPARE(window->timeoutItem()->pos(), window->handView()->leftTilePos());
    // The count-downs scale with the hand's tiles, and int() cuts off the fraction, so rounding
    // instead could differ by a pixel.
    QCOMPARE(window->actionTimer()->width(), int(HandView::handTileHeight() * 0.67));
    QCOMPARE(window->waitTimer()->width(), int(HandView::handTileHeight() * 0.5));
}

void TestGameWindow::layoutSwitchReplacesOnlyTheWall()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    playHand(*window);
    if (QTest::currentTestFailed())
        return;
    // The addresses are compared after the switch: the same objects must remain, and with them the
    // tiles they hold.
    HandView* hand = window->handView();
    DiscardView* discards = window->discardView(1);
    window->setCompactLayout(true);
    QVERIFY(window->isCompactLayout());
    QVERIFY(qobject_cast<CompactCityView*>(window->cityView()));
    QCOMPARE(window->handView(), hand);
    QCOMPARE(window->discardView(1), discards);
    QCOMPARE(window->handView()->tileItems().size(), std::size_t(14));
    QCOMPARE(window->sceneRect(), QRectF(0, 0, 1024 - window->sideBar()->width(), 768));
    window->setCompactLayout(false);
    QVERIFY(qobject_cast<SquareCityView*>(window->cityView()));
}

void TestGameWindow::cubeKeyTwiceReturnsToTheFirstLayout()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    window->activateWindow();
    // Key shortcuts act in the active window, so the test has to wait for the activation.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(!window->isCompactLayout());
    // One press does two things: it shows the cube and changes the layout. The second press
    // changes the layout back but leaves the cube visible.
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(window->cube()->isVisible());
    QVERIFY(window->isCompactLayout());
    QVERIFY(qobject_cast<CompactCityView*>(window->cityView()));
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!window->isCompactLayout());
    QVERIFY(qobject_cast<SquareCityView*>(window->cityView()));
    QVERIFY(window->cube()->isVisible());
    QCOMPARE(window->sceneRect(), QRectF(0, 0, 1024 - window->sideBar()->width(), 768));
}

void TestGameWindow::repositionOverlay_data()
{
    QTest::addColumn<QRect>("overlay");
    QTest::addColumn<QSize>("oldSize");
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<QPoint>("expected");
    // Free room 200 x 100 before, 600 x 300 after: the same relative place.
    QTest::newRow("grows, keeps its relative place") << QRect(50, 25, 200, 100) << QSize(400, 200) << QSize(800, 400)
                                                     << QPoint(150, 75);
    // Integer division drops the fraction: 133 * 199 / 200 = 132.3 gives 132, and 111 * 99 / 100 =
    // 109.9 gives 109.
    QTest::newRow("shrinks, truncating") << QRect(199, 99, 200, 100) << QSize(400, 200) << QSize(333, 211)
                                         << QPoint(132, 109);
    // No free width before means there is nothing to scale by. Both axes are centred then, (501 -
    // 400) / 2 = 50 and (301 - 100) / 2 = 100, although scaling the height alone would have given
    // 20.
    QTest::newRow("filled the old width: centred") << QRect(0, 10, 400, 100) << QSize(400, 200) << QSize(501, 301)
                                                   << QPoint(50, 100);
    // As wide as the new window, the overlay has no free room left there. Scaling would give x = 0
    // * 30 / 400 = 0, but the overlay keeps its place.
    QTest::newRow("larger than the new window: stays") << QRect(30, 40, 400, 100) << QSize(800, 600)
                                                       << QSize(400, 600) << QPoint(30, 40);
}

void TestGameWindow::repositionOverlay()
{
    QFETCH(QRect, overlay);
    QFETCH(QSize, oldSize);
    QFETCH(QSize, newSize);
    QFETCH(QPoint, expected);
    QWidget widget;
    widget.setGeometry(overlay);
    GameWindow::repositionOverlay(&widget, newSize, oldSize);
    QCOMPARE(widget.pos(), expected);
    QCOMPARE(widget.size(), overlay.size());
    // A null overlay has to be accepted and do nothing.
    GameWindow::repositionOverlay(nullptr, newSize, oldSize);
}

void TestGameWindow::resizePlacesTheOverlays()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    playHand(*window);
    if (QTest::currentTestFailed())
        return;
    ScoreBoard* board = window->scoreBoard();
    board->setGeometry(100, 50, 500, 400);
    WatchingWindow* watching = window->watchingWindow();
    // Placed in the middle of the old window: (1024 - 600) / 2 = 212 and (768 - 400) / 2 = 184.
    watching->setGeometry(212, 184, 600, 400);
    window->resize(1224, 868);
    // 80 % of the height, truncated; the width as it was; the old relative place in the free room.
    QCOMPARE(board->size(), QSize(500, 694));
    // The old free height is taken with the board's new height, 768 - 694 = 74, so the board is
    // resized before it is moved. That gives x = 724 * 100 / 524 = 138 and y = 174 * 50 / 74 =
    // 117.
    QCOMPARE(board->pos(), QPoint((1224 - 500) * 100 / (1024 - 500), (868 - 694) * 50 / (768 - 694)));
    // Keeping the relative place keeps a centred window centred: 624 * 212 / 424 = 312 and 468 *
    // 184 / 368 = 234.
    QCOMPARE(watching->pos(), QPoint((1224 - 600) * 212 / (1024 - 600), (868 - 400) * 184 / (768 - 400)));

    // The concealed-action dialog stands on the hand, centred between its right end and the view's edge.
    ConcealedActionDialog* dialog = window->concealedDialog();
    // The offers come before the placing because the size hint depends on the buttons that show.
    dialog->setOffers({meld_offer{KONG, tile(9)}, meld_offer{RIICHI, tile(0)}});
    window->placeConcealedDialog();
    const QSize hint = dialog->sizeHint();
    // The scene starts at (0, 0) and is as large as the view, so scene coordinates serve as
    // positions in the view.
    const QPointF corner = window->handView()->mapToScene(window->handView()->boundingRect().topRight());
    const int vw = window->gameView()->width();
    // The middle of the gap plus half the dialog's width gives its right edge, capped at the
    // view's edge. With a view 995 wide, a corner at 800 and a width of 100 it is 1895 / 2 = 947;
    // a width of 300 would give 1047 and is held at 995.
    const int right = std::min((vw + qRound(corner.x()) + hint.width()) / 2, vw);
    QCOMPARE(dialog->geometry(), QRect(right - hint.width(), qRound(corner.y()) - hint.height(), hint.width(),
                                       hint.height()));
    QCOMPARE(dialog->parentWidget(), window->gameView());
}

void TestGameWindow::timeoutAndFuritenNotices()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    playHand(*window);
    if (QTest::currentTestFailed())
        return;
    model->onFuritenChanged(true);
    // The test asks for the redraw itself, after the model has taken the new state.
    window->updateFuritenItem();
    QVERIFY(window->furitenItem()->isVisible());
    QCOMPARE(window->furitenItem()->pos(), window->handView()->leftTilePos());
    const double s = 1.2 * TileGraphics::get()->gameScale();
    QCOMPARE(window->furitenItem()->transform().m11(), s);
    // The image's bottom centre stands on the position.
    const QRectF br = window->furitenItem()->boundingRect();
    QCOMPARE(window->furitenItem()->transform().map(QPointF(br.width() / 2, br.height())), QPointF(0, 0));

    window->setActingPlayer(scriptedOwnId);
    QVERIFY(window->handView()->isClickable());
    // The timeout notice takes the place of the furiten notice, ends the player's clicks on the
    // hand and clears the highlight, for which -1 means nobody.
    window->showTimeout();
    QVERIFY(window->timeoutItem()->isVisible());
    QVERIFY(!window->furitenItem()->isVisible());
    QVERIFY(!window->handView()->isClickable());
    QCOMPARE(window->sideBar()->highlightedPlayer(), -1);
    // The notice lasts 2000 milliseconds. The test stops one short of that, then adds the last
    // one, and moves the clock instead of waiting.
    clock->advance(1999);
    QVERIFY(window->timeoutItem()->isVisible());
    clock->advance(1);
    QVERIFY(!window->timeoutItem()->isVisible());
    // The furiten notice comes back because the model still reports furiten. The second round
    // clears that first, and the notice stays hidden.
    QVERIFY(window->furitenItem()->isVisible());

    model->onFuritenChanged(false);
    window->showTimeout();
    clock->advance(2000);
    QVERIFY(!window->timeoutItem()->isVisible());
    QVERIFY(!window->furitenItem()->isVisible());
}

void TestGameWindow::languageChangeRedrawsTheNotices()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    playHand(*window);
    if (QTest::currentTestFailed())
        return;
    const QPointF handPos = window->handView()->pos();
    const QImage english = imageOf(window->timeoutItem()->pixmap());
    // The search paths change before the event is sent, since the window loads its images again
    // while handling it.
    setupLanguageSearchPaths(QStringLiteral("ja"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window.get(), &change);
    const QImage japanese = imageOf(QPixmap(QStringLiteral(":/default/text-images/ja/timeout.png")));
    QCOMPARE(imageOf(window->timeoutItem()->pixmap()), japanese);
    QCOMPARE(imageOf(window->furitenItem()->pixmap()),
             imageOf(QPixmap(QStringLiteral(":/default/text-images/ja/furiten.png"))));
    // Guards the comparisons above: were both languages to load the same image, they would pass
    // without a redraw.
    QVERIFY(japanese != english);
    // The claim image is drawn again in the new language; nothing moves.
    auto* claim = static_cast<PlayerActionView*>(window->playerActionView(1));
    QCOMPARE(imageOf(claim->pixmap()), imageOf(QPixmap(QStringLiteral(":/default/text-images/ja/claim-riichi.png"))));
    // A changed position here would mean that the language change had laid out the table again.
    QCOMPARE(window->handView()->pos(), handPos);
    QCOMPARE(window->timeoutItem()->pos(), window->handView()->leftTilePos());
    // Returns to the language set in initTestCase for the tests that follow.
    setupLanguageSearchPaths(QStringLiteral("en"));
}

void TestGameWindow::compactWallCountFollowsTheLanguage()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    // The remaining count is looked up on the compact wall, so the layout has to be switched
    // first; otherwise the cast below gives null.
    window->setCompactLayout(true);
    auto* city = qobject_cast<CompactCityView*>(window->cityView());
    QVERIFY(city);
    QCOMPARE(city->countText()->toolTip(), QStringLiteral("Remaining tiles"));
    mahjong::test::MarkingTranslator marking({QStringLiteral("CompactCityView")});
    marking.install();
    // The view was built before the translator came, so the marks prove that the existing tool tip
    // was translated again. Removing the translator has to do the same in reverse.
    QCOMPARE(city->countText()->toolTip(), QStringLiteral("<Remaining tiles>"));
    marking.remove();
    QCOMPARE(city->countText()->toolTip(), QStringLiteral("Remaining tiles"));
}

void TestGameWindow::resetEmptiesTheTable()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    playHand(*window);
    if (QTest::currentTestFailed())
        return;
    QPointer<SlideAnimation> slide;
    // Leaves one running animation and one waiting step, so that reset() has something to discard.
    queueSlideAndStep(*window, QStringLiteral("never"), &slide);
    QSignalSpy cleared(window.get(), &GameWindow::clearTimeout);
    window->reset();
    QVERIFY(!slide);
    // Unlike a resize, a reset drops the queue: the animation is deleted without finish(), its
    // item isn't moved to the end, and the step never runs.
    QCOMPARE(log, (QStringList{"start", "deleted"}));
    QCOMPARE(window->actionQueue().size(), std::size_t(0));
    QVERIFY(!window->actionQueue().isWaitingForAnimation());
    QCOMPARE(cleared.size(), 1);
    // The signal's argument is the id of the table whose timeout is cleared.
    QCOMPARE(cleared.at(0).at(0).toInt(), scriptedTableId);
    QVERIFY(window->handView()->tileItems().empty());
    for (int seat = 0; seat < 4; ++seat) {
        QVERIFY(window->discardView(seat)->tileItems().empty());
        QVERIFY(!window->windView(seat)->isVisible());
        QVERIFY(!window->playerActionView(seat)->isVisible());
    }
    QVERIFY(window->sideBar()->playerWidgets().isEmpty());
    // A reset empties the views but keeps the window attached to its model.
    QCOMPARE(window->gameModel(), model.get());
    QVERIFY(window->hasGameModel());
    // The next action runs at once again.
    window->addAction(make_callback([this] { log << QStringLiteral("after reset"); }));
    // Runs within addAction, which shows that no wait for the deleted animation was left behind.
    QCOMPARE(log.last(), QStringLiteral("after reset"));
}

// The table's controller hands the model back and frees it while the window may live on (at quit,
// its page goes only later): nothing of the window still reads or hears the model.
void TestGameWindow::windowGivenNoModelForgetsIt()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    playHand(*window);
    if (QTest::currentTestFailed())
        return;
    // The count starts at two, so the x0 expected after the detach is a real change.
    QCOMPARE(window->sideBar()->form().riichiStickText->text(), QStringLiteral("x2"));
    // The button serves as a probe: its enabled state would follow joinableChanged if the window
    // were still connected.
    auto* joinButton = window->watchingWindow()->findChild<QPushButton*>(QStringLiteral("joinButton"));
    QVERIFY(joinButton);
    const bool joinable = joinButton->isEnabled();

    window->setGameModel(nullptr);
    QVERIFY(!window->hasGameModel());
    // The opposite of the current state is sent, since repeating it would change nothing even with
    // a live connection.
    emit model->joinableChanged(!joinable);
    QCOMPARE(joinButton->isEnabled(), joinable);
    // From here on, a pointer to the model kept anywhere in the window would lead to freed memory;
    // the side bar calls below would run into it.
    model.reset();

    SideBar* bar = window->sideBar();
    bar->updateSticks();
    QCOMPARE(bar->form().riichiStickText->text(), QStringLiteral("x0"));
    QCOMPARE(bar->form().counterStickText->text(), QStringLiteral("x0"));
    // A player arriving now is placed without the model's own player.
    bar->addOrUpdatePlayer(PlayerData(scriptedOwnId, QStringLiteral("me")));
    // The player gets a widget even though no model can say who the own player is.
    QCOMPARE(bar->playerWidgets().size(), 1);
    bar->refresh();
}

void TestGameWindow::playerPictures()
{
    std::unique_ptr<GameWindow> window = makeWindow();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Without a model nothing changes (and nothing fails).
    window->setPlayerPicture(2, red);
    playHand(*window);
    if (QTest::currentTestFailed())
        return;
    window->setPlayerPicture(2, red);
    // The label shows the picture pixel for pixel, without scaling.
    QCOMPARE(imageOf(window->sideBar()->playerWidget(2)->form().avatarLabel->pixmap()), imageOf(red));
    // A player who is not seated: nothing.
    window->setPlayerPicture(9, red);
    // The own picture goes to the side bar and onto the cube, whose faces then show it.
    QPixmap blue(32, 32);
    blue.fill(Qt::blue);
    window->setPlayerPicture(scriptedOwnId, blue);
    QCOMPARE(imageOf(window->sideBar()->playerWidget(scriptedOwnId)->form().avatarLabel->pixmap()), imageOf(blue));
    // At time 0 the cube isn't turned, so one face looks straight at the viewer, centred on (100,
    // 100) in the cube's coordinates.
    window->cube()->setMatrix(GameWindow::cubeMatrix(0));
    // The scene doesn't render hidden items, and the cube is hidden at first.
    window->cube()->show();
    QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
    // On a transparent ground, a cube that draws nothing can't pass for a blue face.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Takes the 20 x 20 square around the face's centre and draws it at that size, so pixel (10,
    // 10) lies well away from the edges.
    window->gameScene()->render(&painter, QRectF(0, 0, 20, 20), window->cube()->mapRectToScene(QRectF(90, 90, 20, 20)));
    // Painting has to end before the image is read.
    painter.end();
    QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::blue));
}

void TestGameWindow::cubeMatrix_data()
{
    QTest::addColumn<double>("t");
    QTest::newRow("midnight") << 0.0;
    QTest::newRow("one second") << 1000.0;
    // Taken as milliseconds since midnight, this is 22:13:20. Large values matter because the
    // angles grow with t.
    QTest::newRow("late evening") << 80000000.0;
}

void TestGameWindow::cubeMatrix()
{
    QFETCH(double, t);
    // Keep each digit. At t = 80000000 the first angle is 3600000 * k, so a change of 1e-9 in k
    // turns the cube by 0.0036 and breaks the tolerance of 1e-9 below.
    const double k = 0.017453292222222222;
    // Corners are row vectors multiplied from the left, so the rotation written first is applied
    // first; swapping the factors gives another picture. The differing rates, 90 and 73 per 2000
    // units of t, keep the two turns out of step.
    const Matrix<4, 4> rotation = affine::rotate<0>(t * 90.0 / 2000.0 * k) * affine::rotate<1>(t * 73.0 / 2000.0 * k);
    const Matrix<4, 4> m = GameWindow::cubeMatrix(t);
    for (const Matrix<1, 4>& corner : {Matrix<1, 4>{1, 1, 1, 1}, Matrix<1, 4>{-1, 1, -1, 1}, Matrix<1, 4>{1, -1, -1, 1}}) {
        const Matrix<1, 4> turned = corner * rotation;
        const Matrix<1, 4> h = corner * m;
        // (200 x / (z + 5) + 100, 200 y / (z + 5) + 100) after the divide by w.
        const double z = turned(0, 2);
        // The fourth component of h carries the perspective divisor, so x and y mean something
        // only after dividing by it.
        QVERIFY(std::abs(h(0, 0) / h(0, 3) - (200 * turned(0, 0) / (z + 5) + 100)) < 1e-9);
        QVERIFY(std::abs(h(0, 1) / h(0, 3) - (200 * turned(0, 1) / (z + 5) + 100)) < 1e-9);
    }
    // Without a turn the result can be worked out by hand: the corner (1, 1, 1) lands at 100 + 200
    // / 6 = 133.33. This check doesn't lean on the rotation functions used to build the expected
    // values above.
    if (t == 0.0) {
        const Matrix<1, 4> h = Matrix<1, 4>{1, 1, 1, 1} * m;
        QVERIFY(std::abs(h(0, 0) / h(0, 3) - (100 + 200.0 / 6)) < 1e-9);
    }
}

MAHJONG_TEST_MAIN_WIDGETS(TestGameWindow)

#include "tst_game_window.moc"
