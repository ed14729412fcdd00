/*
 * Builds the table window and keeps it in step with a game model. A graphics scene holds the wall,
 * hands, discards and markers; the side bar and the dialogs are widgets around or over it. Seats 0
 * to 3, counted from the bottom, index the view arrays, and seatPlayers links them to records that
 * the model owns. Changes that must wait for animations go through the action queue, which is
 * flushed before the table is laid out anew. A replaceable layout object places the items, after
 * setSceneSize() has set the scale.
 */
#include "game_window/game_window.h"

#include "app/message_box.h"
#include "game_values/meld.h"
#include "game_window/concealed_action_dialog.h"
#include "game_window/game_window_action.h"
#include "game_window/meld_auction.h"
#include "game_window/player_action_view.h"
#include "game_window/player_inactive_window.h"
#include "game_window/round_score_board.h"
#include "game_window/score_board.h"
#include "game_window/seated_window.h"
#include "game_window/side_bar.h"
#include "game_window/timer_view.h"
#include "game_window/waiting_for_players_window.h"
#include "game_window/washout_window.h"
#include "game_window/watching_window.h"
#include "graphics/affine.h"
#include "graphics/city_view.h"
#include "graphics/compact_city_view.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/game_table_compact_layout.h"
#include "graphics/game_table_regular_layout.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/object3d_view.h"
#include "graphics/prevalent_wind_view.h"
#include "graphics/riichi_stick_view.h"
#include "graphics/tile_animation.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_view.h"
#include "graphics/wind_view.h"

#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QResizeEvent>
#include <QTime>

#include <algorithm>
#include <utility>

namespace {

// How long showTimeout() leaves its notice up before the timer calls hideTimeoutItem().
constexpr int timeoutShownMs = 2000;
constexpr int cubeInterval = 20;
// Far above the z values the window gives its other items, and above the 1000 and more of tiles in
// flight during a deal.
constexpr double cubeZ = 100000.0;
// Degrees to radians as the cube has always turned: 3.1415926 / 180, not the exact value.
constexpr double cubeDegree = 0.017453292222222222;

QPixmap textImage(const char* name)
{
    return QPixmap(QStringLiteral("textimages:/%1").arg(QLatin1String(name)));
}

// The item starts hidden and belongs to no scene yet; the caller adds it.
QGraphicsPixmapItem* noticeItem(const char* name)
{
    auto* item = new QGraphicsPixmapItem(textImage(name));
    item->setTransformationMode(Qt::SmoothTransformation);
    item->hide();
    return item;
}

// A brush that maps the picture onto the unit square of the texture plane.
QBrush unitSquareBrush(const QPixmap& picture)
{
    // A picture of 200 by 100 is scaled by 0.005 and 0.01, so it covers 1 by 1. An empty picture
    // keeps the plain brush, as the division would fail.
    QBrush brush(picture);
    if (picture.width() > 0 && picture.height() > 0)
        brush.setTransform(QTransform(1.0 / picture.width(), 0, 0, 1.0 / picture.height(), 0, 0));
    return brush;
}

// Draws a shadow that fades from a translucent black at `from` to nothing at `to`; both points are
// in the same coordinates as `rect`.
void setShade(QGraphicsRectItem* shade, const QPointF& from, const QPointF& to, const QRectF& rect)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, QColor(0, 0, 0, 100));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    shade->setBrush(gradient);
    shade->setPen(Qt::NoPen);
    shade->setRect(rect);
}

} // namespace

// The order matters: the views, side bar and timers must exist before setCompactLayout() below,
// which reads the side bar's width and resizes the timers, and clearTable() at the end touches
// nearly all of them.
GameWindow::GameWindow(PlayerDb* players, LocalizationDb* names, ChatController* chat, qint32 ownPlayerId,
                       Clock& clock)
    : QWidget(nullptr), ownPlayer(ownPlayerId), localizationDb(names), cubeAction(this)
{
    // The form: the game view over the whole window; the side bar takes its right edge at resize.
    ui.setupUi(this);
    QGraphicsView* view = ui.GameView;
    view->setScene(&scene);
    view->setCacheMode(QGraphicsView::CacheNone);
    view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    topShade = new QGraphicsRectItem;
    rightShade = new QGraphicsRectItem;
    scene.addItem(topShade);
    scene.addItem(rightShade);

    hand = new HandView;
    hand->setZValue(100);
    scene.addItem(hand);

    timeoutNotice = noticeItem("timeout.png");
    furitenNotice = noticeItem("furiten.png");
    scene.addItem(timeoutNotice);
    scene.addItem(furitenNotice);

    prevalentWind = new PrevalentWindView;
    prevalentWind->hide();
    scene.addItem(prevalentWind);

    for (int seat = 0; seat < 4; ++seat) {
        const std::size_t i = at(seat);
        discardViews[i] = new DiscardView(seat);
        scene.addItem(discardViews[i]);
        windViews[i] = new WindView(seat);
        windViews[i]->hide();
        windViews[i]->setWind(seat);
        windViews[i]->setZValue(100);
        scene.addItem(windViews[i]);
        declaredViews[i] = new DeclaredView(seat, 420.0);
        scene.addItem(declaredViews[i]);
        actionViews[i] = new PlayerActionView(seat);
        actionViews[i]->setZValue(100);
        actionViews[i]->hide();
        scene.addItem(actionViews[i]);
        hiddenHandViews[i] = new HiddenHandView(seat);
        scene.addItem(hiddenHandViews[i]);
        riichiStickViews[i] = new RiichiStickView(seat);
        riichiStickViews[i]->setZValue(-1);
        scene.addItem(riichiStickViews[i]);
    }
    // Puts the far player's declared tiles beneath the other items of the scene.
    declaredViews[2]->setZValue(-100);

    // The regular layout set below replaces it.
    city = std::make_unique<CompactCityView>(&scene);

    // A child of the view, not of the window, so its geometry is in view coordinates; the same
    // holds for the two timers below.
    concealedWidget = new ConcealedActionDialog(view);
    concealedWidget->hide();
    connect(concealedWidget, &ConcealedActionDialog::cancelSelected, this, &GameWindow::onConcealedActionCancel);

    scoreBoardWidget = new ScoreBoard(this);
    scoreBoardWidget->hide();
    waitingWidget = new WaitingForPlayersWindow(this);
    waitingWidget->hide();
    seatedWidget = new SeatedWindow(localizationDb, this);
    seatedWidget->hide();
    watchingWidget = new WatchingWindow(this);
    inactiveWidget = new PlayerInactiveWindow(this);

    sideBarWidget = new SideBar(chat, localizationDb, this);
    connect(sideBarWidget, &SideBar::userMenuRequested, this, &GameWindow::userMenuRequested);
    connect(sideBarWidget, &SideBar::linkActivated, this, &GameWindow::linkActivated);

    washoutWidget = new WashoutWindow(this);
    washoutWidget->hide();
    roundScoreBoardWidget = new RoundScoreBoard(players, localizationDb, this);
    roundScoreBoardWidget->hide();

    actionTimerView = new TimerView(view);
    actionTimerView->setGeometry(0, 0, 20, 20);
    actionTimerView->hide();
    waitTimerView = new TimerView(view);
    waitTimerView->setShadowOffset(4);
    waitTimerView->setGeometry(0, 0, 20, 20);
    waitTimerView->hide();

    timeoutTimer = clock.createTimer([this] { hideTimeoutItem(); });

    givenUpNote = new QLabel(this);
    givenUpNote->setObjectName(QStringLiteral("givenUpNote"));
    givenUpNote->setWordWrap(true);
    givenUpNote->setAlignment(Qt::AlignCenter);
    givenUpNote->setStyleSheet(QStringLiteral("QLabel#givenUpNote { background: rgba(0, 0, 0, 170); color: white; "
                                              "padding: 6px; border-radius: 4px; }"));
    givenUpNote->hide();

    // Creates the first layout. Until this call `layout` is empty, and setSceneSize() needs one to
    // ask for its minimum size.
    setCompactLayout(false);
    layout->layout();
    placeTimeoutItem();
    placeFuritenItem();

    TileGraphics* graphics = TileGraphics::get();
    connect(graphics, &TileGraphics::tileGraphicsChanged, this, &GameWindow::onTileGraphicsChanged);
    // Queued, so the handler runs from the event loop and not inside the call that changed the
    // scale, which may still be in the middle of setSceneSize().
    connect(graphics, &TileGraphics::gameScaleChanged, this, &GameWindow::onGameScaleChanged, Qt::QueuedConnection);

    cubeItem = createCube();
    cubeItem->setBrush(defaultCubeBrush());
    cubeItem->setZValue(cubeZ);
    cubeItem->hide();
    scene.addItem(cubeItem);
    connect(&cubeTimer, &QTimer::timeout, this, &GameWindow::onCubeUpdate);
    cubeTimer.start(cubeInterval);
    cubeAction.setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    connect(&cubeAction, &QAction::triggered, this, &GameWindow::onShowCube);
    QWidget::addAction(&cubeAction);

    playerDb = players;
    connect(hand, &HandView::tileClicked, this, &GameWindow::onTileClick);
    connectDialogButtons();

    clearTable();
    sideBarWidget->reset();
}

GameWindow::~GameWindow()
{
    // The queue goes first, because queued callbacks hold plain pointers to the views deleted
    // below.
    actions.clear();
    // A graphics item takes itself out of its scene when deleted, so the scene does not delete it
    // a second time.
    delete timeoutNotice;
    delete furitenNotice;
    delete prevalentWind;
    for (std::size_t i = 0; i < 4; ++i) {
        delete discardViews[i];
        delete windViews[i];
        delete declaredViews[i];
        delete hiddenHandViews[i];
        delete actionViews[i];
        delete riichiStickViews[i];
    }
    city.reset();
    for (TileAnimation*& item : dealItems) {
        delete item;
        item = nullptr;
    }
    delete hand;
    delete sideBarWidget;
    delete washoutWidget;
    delete scoreBoardWidget;
    delete roundScoreBoardWidget;
    delete waitingWidget;
    delete seatedWidget;
    delete inactiveWidget;
    delete actionTimerView;
    delete waitTimerView;
    timeoutTimer.reset();
    layout.reset();
}

// Swaps the model the window shows; null detaches it. The window does not delete the model.
// Connections to the old one are cut for each receiver separately, since the waiting and watching
// windows are connected to it directly.
void GameWindow::setGameModel(GameModel* gameModel)
{
    if (model) {
        disconnect(model, nullptr, this, nullptr);
        disconnect(model, nullptr, waitingWidget, nullptr);
        disconnect(model, nullptr, watchingWidget, nullptr);
    }
    model = gameModel;
    if (!model) {
        clearTable();
        // The bar keeps a pointer of its own, and the model may go as soon as it is handed back.
        sideBarWidget->setGameModel(nullptr);
        sideBarWidget->reset();
        return;
    }
    sideBarWidget->setGameModel(model);
    connect(model, &GameModel::seatsRemainingChanged, waitingWidget, &WaitingForPlayersWindow::onSeatsRemaining);
    connect(model, &GameModel::joinableChanged, watchingWidget, &WatchingWindow::onJoinableChanged);
    // Signals tell only of later changes, so what the model already holds is passed through the
    // same handlers here: seated players, table, tournament, game state and the player to act.
    for (qint32 id : model->seatedPlayerIds())
        onPlayerSeated(id, model->tableId(), true);
    onTableInfo(model->tableInfo());
    sideBarWidget->setTournamentInfo(model->tournamentInfo());
    onGameStateChanged();
    // An id of -1 means that nobody is due to act.
    const auto [acting, ts] = model->actingPlayer();
    if (acting != -1)
        onPlayerShouldAct(acting, ts);
    // A page opened for a table where the player already sits.
    updateTableChat();
}

// The info is moved into `table`, so everything after that line reads `table`; `info` no longer
// holds the data.
void GameWindow::onTableInfo(TableInfo info)
{
    flushActions();
    table = std::move(info);
    sideBarWidget->setTableInfo(table);
    city->setTableInfo(table);
    layout->layout();
    placeTimeoutItem();
    placeFuritenItem();
    applyReadyButtonRule();
    for (PlayerActionView* view : actionViews)
        view->setRuleset(table.ruleset);
    seatedWidget->onTableInfo(table);
    washoutWidget->setTableInfo(table);
}

// The ready button needs all three: the own player sits here, no hand is in play, and the table is
// not part of a tournament. Without a model the button stays as it is.
void GameWindow::applyReadyButtonRule()
{
    if (!model)
        return;
    scoreBoardWidget->setReadyButtonVisible(model->isOwnPlayerSeated() && !model->isHandInPlay()
                                          && table.gameType != GameType::Tournament);
}

void GameWindow::onTournamentInfo(TournamentInfo info)
{
    sideBarWidget->setTournamentInfo(info);
}

void GameWindow::onTournamentRankings(TournamentRankings rankings)
{
    roundScoreBoardWidget->updateTournamentPoints(rankings);
}

void GameWindow::onPlayerIsReady(qint32 playerId)
{
    sideBarWidget->setPlayerReady(playerId);
}

int GameWindow::sideBarWidth() const
{
    return sideBarWidget->width();
}

bool GameWindow::isCompactLayout() const
{
    // The kind of the current layout object is the only record of the choice; without a layout the
    // cast gives null and the answer is false.
    return dynamic_cast<GameTableCompactLayout*>(layout.get()) != nullptr;
}

// Queued actions are flushed first, so they finish against the old places. After the swap `next`
// holds the old layout, and setSceneSize() already asks the new one for its minimum size.
void GameWindow::setCompactLayout(bool compact)
{
    flushActions();
    std::unique_ptr<GameTableLayout> next;
    if (compact)
        next = std::make_unique<GameTableCompactLayout>(*this);
    else
        next = std::make_unique<GameTableRegularLayout>(*this);
    // The old layout goes only once the new one is in place.
    std::swap(layout, next);
    next.reset();
    setSceneSize(width() - sideBarWidth(), height());
    layout->layout();
    placeTimeoutItem();
    placeFuritenItem();
}

// Fits the scene to the view and derives the tile scale from the layout's minimum size. The caller
// must run the layout afterwards, because items are not moved here.
void GameWindow::setSceneSize(int width, int height)
{
    const QSize minimum = layout->minimumSize();
    QGraphicsView* view = ui.GameView;
    view->setSceneRect(0, 0, width, height);
    view->resetTransform();
    const QRectF r = view->sceneRect();
    // The smaller ratio wins, so the whole table fits: a scene of 1200 by 800 with a minimum of
    // 1000 by 800 gives 1.2 and 1.0, hence scale 1.0. A minimum without area leaves the scale
    // alone and avoids a division by zero.
    if (minimum.width() > 0 && minimum.height() > 0) {
        const double a = r.height() / minimum.height();
        const double b = r.width() / minimum.width();
        const double scale = b > a ? a : b;
        TileGraphics::get()->setScale(scale);
        for (WindView* marker : windViews)
            marker->setGameScale(scale);
        prevalentWind->setGameScale(scale * 1.5);
    }
    // Read after the scale is set. A hand tile 60 high gives an action timer of 40 and a wait
    // timer of 30, as the casts cut off the fraction.
    const int actionSide = static_cast<int>(HandView::handTileHeight() * 0.67);
    const int waitSide = static_cast<int>(HandView::handTileHeight() * 0.5);
    actionTimerView->resize(actionSide, actionSide);
    waitTimerView->resize(waitSide, waitSide);
    scene.setBackgroundBrush(background.brush(static_cast<int>(r.width()), static_cast<int>(r.height())));
    setShade(topShade, QPointF(0, 0), QPointF(0, 8), QRectF(0, 0, r.width(), 8));
    // Runs from the right edge inwards, so the shade is darkest next to the side bar.
    setShade(rightShade, QPointF(r.width(), 0), QPointF(r.width() - 8, 0), QRectF(r.width() - 8, 0, 8, r.height()));
}

void GameWindow::addAction(GameWindowAction* action)
{
    actions.addAction(action);
}

void GameWindow::addAnimation(GameWindowAnimation* animation)
{
    actions.addAnimation(animation);
}

void GameWindow::flushActions()
{
    actions.flushActions();
}

void GameWindow::nextAction()
{
    actions.nextAction();
}

// Returns a reference into the stored places, so a caller can also write through it. The seat must
// be 0 to 3.
QPointF& GameWindow::windPosition(int seat)
{
    return windPositions[at(seat)];
}

// At game scale 1 an image of 200 by 100 is enlarged by 1.2 and covers x from -120 to 120 and y
// from -120 to 0 around the position. That position comes from the hand, so the layout must have
// run before.
void GameWindow::placeNotice(QGraphicsPixmapItem* item)
{
    const double s = 1.2 * TileGraphics::get()->gameScale();
    const QRectF br = item->boundingRect();
    // Qt composes left to right: the image is moved first, so its bottom centre lands on the position.
    item->setTransform(QTransform::fromTranslate(-0.5 * br.width(), -br.height()) * QTransform::fromScale(s, s));
    item->setPos(hand->leftTilePos());
}

void GameWindow::placeTimeoutItem()
{
    placeNotice(timeoutNotice);
}

void GameWindow::placeFuritenItem()
{
    placeNotice(furitenNotice);
}

// Both notices stand at the same place, so the furiten notice shows only while the timeout notice
// is hidden. Whoever shows or hides the timeout notice has to call this afterwards.
void GameWindow::updateFuritenItem()
{
    if (!model)
        return;
    const PlayerData* own = model->ownPlayer();
    if (!own) {
        furitenNotice->hide();
        return;
    }
    placeFuritenItem();
    furitenNotice->setVisible(own->isFuriten() && !timeoutNotice->isVisible());
}

// Takes away the means to act along with showing the notice: the auction, the action buttons and
// the clicks on the hand.
void GameWindow::showTimeout()
{
    clearActingHighlight();
    placeTimeoutItem();
    timeoutNotice->show();
    timeoutTimer->start(timeoutShownMs);
    if (meldAuction) {
        // deleteLater() keeps the widget alive until control is back in the event loop, so a call
        // still running inside it can end. The pointer is cleared at once, so nothing here uses it
        // meanwhile.
        meldAuction->deleteLater();
        meldAuction = nullptr;
    }
    concealedWidget->hide();
    hand->setClickable(false);
    updateFuritenItem();
}

void GameWindow::hideTimeoutItem()
{
    // Hidden before the update, which would otherwise keep the furiten notice away.
    timeoutNotice->hide();
    updateFuritenItem();
}

void GameWindow::clearActingHighlight()
{
    sideBarWidget->clearHighlight();
    for (std::size_t i = 0; i < 4; ++i)
        if (seatPlayers[i])
            windViews[i]->setGlow(false);
}

// Each occupied seat is set on or off in one pass, so the former player's glow goes without a
// separate clearing. An id that sits nowhere turns all of them off.
void GameWindow::setActingPlayer(qint32 playerId)
{
    sideBarWidget->highlightPlayer(playerId);
    for (std::size_t i = 0; i < 4; ++i)
        if (seatPlayers[i])
            windViews[i]->setGlow(seatPlayers[i]->id() == playerId);
}

void GameWindow::clearClaims()
{
    sideBarWidget->hideClaims();
    for (PlayerActionView* view : actionViews)
        view->hide();
}

// The tiles are only hidden. They stay in their slots until the next deal replaces them or the
// destructor deletes them.
void GameWindow::hideDealTiles()
{
    for (TileAnimation* item : dealItems)
        if (item)
            item->hide();
}

// The signal carries the model's table id, so without a model nothing is sent.
void GameWindow::emitTableActivity(bool activity, const TimeSpan& ts)
{
    if (model)
        Q_EMIT tableActivity(model->tableId(), activity, ts);
}

// Puts the buttons above the hand's top edge, centred in the gap between the hand's right end and
// the edge of the view.
void GameWindow::placeConcealedDialog()
{
    const QSize hint = concealedWidget->sizeHint();
    // A widget without a valid size hint reports -1 by -1; the dialog then stays where it is.
    if (hint.width() < 0 || hint.height() < 0)
        return;
    const int vw = ui.GameView->width();
    // Scene coordinates serve as view coordinates here, because setSceneSize() starts the scene
    // rectangle at 0, 0 and resets the view's transform.
    const QPointF p = hand->mapToScene(hand->boundingRect().topRight());
    const int px = qRound(p.x());
    const int py = qRound(p.y());
    // With a view 1000 wide, the hand ending at 800 and a dialog 100 wide, the right edge is 950,
    // leaving 50 on both sides. A dialog 300 wide would reach 1050, so it is held at 1000 and
    // overlaps the hand's end.
    const int right = std::min((vw + px + hint.width()) / 2, vw);
    concealedWidget->setGeometry(right - hint.width(), py - hint.height(), hint.width(), hint.height());
}

// Keeps the share of free space on each side of a widget when the window changes size. A null
// widget is skipped, so callers may pass one that does not exist at the moment.
void GameWindow::repositionOverlay(QWidget* widget, const QSize& newSize, const QSize& oldSize)
{
    if (!widget)
        return;
    const int fw = newSize.width() - widget->width();
    const int fh = newSize.height() - widget->height();
    // A widget that does not fit into the new size is not moved at all.
    if (fw <= 0 || fh <= 0)
        return;
    const int ow = oldSize.width() - widget->width();
    const int oh = oldSize.height() - widget->height();
    // A widget 200 wide at x 100 in a window of 600 has 400 free; at width 1000 there are 800, so
    // it moves to 800 * 100 / 400 = 200. Multiplying first keeps the integer division from losing
    // the ratio. If there was no free space before, there is no ratio and the widget is centred.
    if (ow > 0 && oh > 0)
        widget->move(fw * widget->x() / ow, fh * widget->y() / oh);
    else
        widget->move(fw / 2, fh / 2);
}

// Works from the outside in: side bar and view first, then the scene's scale, then the layout, and
// last whatever is placed by the hand's position or the window's size.
void GameWindow::resizeEvent(QResizeEvent* event)
{
    flushActions();
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    const QSize old = event->oldSize();
    const int sb = sideBarWidth();
    ui.GameView->resize(size.width() - sb, size.height());
    sideBarWidget->setGeometry(size.width() - sb, 0, sb, size.height());
    setSceneSize(size.width() - sb, size.height());
    layout->layout();
    placeTimeoutItem();
    placeFuritenItem();
    placeConcealedDialog();
    for (QWidget* overlay : std::initializer_list<QWidget*>{watchingWidget, waitingWidget, seatedWidget, inactiveWidget})
        repositionOverlay(overlay, size, old);
    placeGivenUpNote();
    // The height changes before the move, since repositionOverlay() computes the free space from
    // the widget's current size.
    scoreBoardWidget->resize(scoreBoardWidget->width(), static_cast<int>(0.8 * size.height()));
    repositionOverlay(scoreBoardWidget, size, old);
    for (QWidget* overlay : std::initializer_list<QWidget*>{washoutWidget, roundScoreBoardWidget, meldAuction.data(),
                                                            waitTimerView})
        repositionOverlay(overlay, size, old);
    // The window's boxes (the leave question, a kick notice) keep their place the same way.
    for (ModelessMsgBox::MsgBox* box : findChildren<ModelessMsgBox::MsgBox*>(QString(), Qt::FindDirectChildrenOnly))
        repositionOverlay(box, size, old);
}

void GameWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Renews the texts and text pictures that the views hold. The notices are placed again after each
// change, as their position depends on the picture's size.
void GameWindow::retranslate()
{
    hand->retranslate();
    for (std::size_t i = 0; i < 4; ++i) {
        discardViews[i]->retranslate();
        declaredViews[i]->retranslate();
        windViews[i]->retranslate();
        actionViews[i]->refresh();
    }
    prevalentWind->retranslate();
    // The cast gives null for another kind of city view, which is then left alone.
    if (auto* compact = qobject_cast<CompactCityView*>(city.get()))
        compact->retranslate();
    timeoutNotice->setPixmap(textImage("timeout.png"));
    placeTimeoutItem();
    furitenNotice->setPixmap(textImage("furiten.png"));
    placeFuritenItem();
    givenUpNote->setText(tr("You gave up this seat: it is left when the game here ends."));
    placeGivenUpNote();
}

void GameWindow::setSeatGivenUp(bool givenUp)
{
    // Compares with isHidden() and not isVisible(): the latter is also false while the window
    // itself is not shown, and the note's state would be misread.
    if (givenUp == !givenUpNote->isHidden())
        return;
    if (givenUp) {
        givenUpNote->setText(tr("You gave up this seat: it is left when the game here ends."));
        placeGivenUpNote();
        givenUpNote->raise();
    }
    givenUpNote->setVisible(givenUp);
}

bool GameWindow::isSeatGivenUpShown() const
{
    return !givenUpNote->isHidden();
}

void GameWindow::placeGivenUpNote()
{
    // Across the top of the table, above the far player's seat.
    const int width = std::max(0, ui.GameView->width() - 40);
    // Leaves 20 pixels on each side: a view 1000 wide gives a note of 960. The width is fixed
    // before adjustSize(), so the wrapped text decides the height.
    givenUpNote->setFixedWidth(width);
    givenUpNote->adjustSize();
    givenUpNote->move(20, 8);
}

// The side bar's timers and the action timer stop at once, but the wait timer is hidden through
// the queue, after the actions already waiting there.
void GameWindow::endTurnDisplay()
{
    sideBarWidget->clearTimers();
    actionTimerView->setTimeSpan(TimeSpan());
    addAction(make_callback([this] { hideClaimTimer(); }));
    if (model)
        Q_EMIT clearTimeout(model->tableId());
}

void GameWindow::hideClaimTimer()
{
    waitTimerView->setTimeSpan(TimeSpan());
    waitTimerView->hide();
}

// Empties the table without touching the model. The queue is cleared first, so that no waiting
// action fills the table again; endTurnDisplay() then puts one new callback into it.
void GameWindow::clearTable()
{
    actions.clear();
    // The records belong to the model, which may be about to replace them all.
    seatPlayers.fill(nullptr);
    shownDiscardPending = false;
    pendingAction = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        discardViews[i]->clear();
        declaredViews[i]->clear();
        hiddenHandViews[i]->setTileCount(0);
        windViews[i]->hide();
        riichiStickViews[i]->setCount(0);
    }
    endTurnDisplay();
    clearActingHighlight();
    clearClaims();
    hand->clear();
    city->setWallState(0, 0, 0, 0, 0, tile_vector());
    scoreBoardWidget->hide();
    washoutWidget->hide();
    roundScoreBoardWidget->hide();
    if (meldAuction) {
        meldAuction->deleteLater();
        meldAuction = nullptr;
    }
    concealedWidget->hide();
    seatedWidget->hide();
    waitingWidget->hide();
    sideBarWidget->updateSticks();
    updateFuritenItem();
    const PlayerData* own = model ? model->ownPlayer() : nullptr;
    // Set on every clearing: the window shows exactly when the own player sits at the table but is
    // inactive.
    inactiveWidget->setVisible(own && own->isSeated() && !own->isActive());
}

void GameWindow::reset()
{
    clearTable();
    sideBarWidget->reset();
}

// Goes back from picking a tile to choosing an action: the buttons come from the stored offers,
// and the dialog is placed again because its size depends on how many show.
void GameWindow::onConcealedActionCancel()
{
    pendingAction = 0;
    concealedWidget->setOffers(storedOffers);
    placeConcealedDialog();
    hand->clearSelectableTiles();
}

// The scale is worked out anew before the layout runs, since the layout's minimum size is read
// again in setSceneSize().
void GameWindow::onTileGraphicsChanged()
{
    flushActions();
    setSceneSize(width() - sideBarWidth(), height());
    layout->layout();
    placeTimeoutItem();
    placeFuritenItem();
}

// Only places the items again; calling setSceneSize() here would set the scale once more from
// within the handler of its change.
void GameWindow::onGameScaleChanged()
{
    layout->layout();
    placeTimeoutItem();
    placeFuritenItem();
}

// Searches the seats for the player and skips empty ones; -1 means the player has no seat in this
// view, and callers must check for it before indexing.
int GameWindow::seatOf(qint32 playerId) const
{
    for (int seat = 0; seat < 4; ++seat)
        if (seatPlayers[at(seat)] && seatPlayers[at(seat)]->id() == playerId)
            return seat;
    return -1;
}

// The side bar is told of the claim in any case; the image on the table needs a seat and is left
// out for a player without one.
void GameWindow::showClaim(qint32 playerId, int meld, bool clearOthers, int variant)
{
    if (clearOthers)
        clearClaims();
    sideBarWidget->showPlayerClaim(playerId, meld, variant);
    const int seat = seatOf(playerId);
    if (seat < 0)
        return;
    actionViews[at(seat)]->setAction(meld, variant);
    actionViews[at(seat)]->show();
}

void GameWindow::showMahjongDeclared(qint32 playerId, int winImage)
{
    // The win image travels as the claim's variant, and all other claims are cleared, so the win
    // stands alone.
    showClaim(playerId, MAHJONG, true, winImage);
}

void GameWindow::showMeldDeclared(qint32 playerId, int meld)
{
    // Other meld types show nothing. Claims of other players stay, as several can be declared on
    // one discard.
    if (meld == CHOW || meld == PONG || meld == KONG)
        showClaim(playerId, meld, false, 0);
}

// The count is read now but applied when the queue reaches it, so the view follows the animations
// in order even if the model has moved on by then.
void GameWindow::updateHiddenHand(qint32 playerId)
{
    const int seat = seatOf(playerId);
    if (!model || seat < 0)
        return;
    const PlayerData* player = model->findPlayer(playerId);
    if (!player)
        return;
    HiddenHandView* view = hiddenHandViews[at(seat)];
    const int count = player->hiddenTileCount();
    addAction(make_callback([view, count] { view->setTileCount(count); }));
}

// Both pointers must be set. The drawn tiles are highlighted only while the hand can be clicked,
// and after setTiles(), so that the highlight meets the new tiles.
void GameWindow::setOwnHand(std::shared_ptr<tile_vector> tiles, std::shared_ptr<tile_vector> lastDrawn)
{
    hand->setTiles(*tiles);
    hand->clearHighlights();
    if (hand->isClickable())
        for (const tile& t : *lastDrawn)
            hand->highlightTile(t);
}

void GameWindow::addBonusTiles(int seat, std::shared_ptr<tile_vector> tiles)
{
    for (const tile& t : *tiles)
        declaredViews[at(seat)]->addBonusTile(t);
}

void GameWindow::addKanDora(tile t)
{
    city->addDoraTile(t);
}

// Shows the wait timer to the right of the player's newest discard, and does nothing for a player
// without a seat.
void GameWindow::showWaitTimer(qint32 playerId, const TimeSpan& ts)
{
    const int seat = seatOf(playerId);
    if (seat < 0)
        return;
    const std::vector<TileView*>& discards = discardViews[at(seat)]->tileItems();
    // Without a discard there is nothing to stand beside: the timer stays where it is.
    if (!discards.empty()) {
        const QRectF r = discards.back()->sceneBoundingRect();
        const int h = waitTimerView->height();
        // A discard at 300, 200 of size 40 by 60 and a timer 30 high give x = 342 and y = 230 - 15
        // = 215, level with the tile's middle.
        waitTimerView->move(qRound(r.x() + r.width()) + 2, qRound(r.y() + r.height() / 2) - h / 2);
    }
    waitTimerView->setTimeSpan(ts);
    waitTimerView->show();
}

// Collects the tiles of one kind of meld in the order of the offers; a tile offered twice appears
// twice, and no match gives an empty vector.
tile_vector GameWindow::tilesOfOffers(const meld_offer_vector& offers, int meld)
{
    tile_vector tiles;
    for (const meld_offer& offer : offers)
        if (offer.type == meld)
            tiles.push_back(offer.tile);
    return tiles;
}

// The waiting window shows only while the own state is WAITING, seats are free, the table is not a
// tournament's, and neither a hand nor a game is running. If one of these fails it is hidden.
void GameWindow::updateWaitingWindow()
{
    if (!model)
        return;
    if (model->playerState() == GameModel::WAITING && model->seatsRemaining() > 0
        && table.gameType != GameType::Tournament && !model->isHandInPlay() && !model->isGameInProgress()) {
        // The count is set before the window appears, so it does not open with an old number.
        waitingWidget->onSeatsRemaining(model->seatsRemaining());
        waitingWidget->showDialog(true);
    } else {
        waitingWidget->hide();
    }
}

// Builds the cube from 12 triangles, two for each face, by looking up 36 indices in 8 corners. The
// item has no brush and no scene yet.
Object3DView* GameWindow::createCube()
{
    static const QVector<Matrix<1, 4>> corners{{1, 1, 1, 1},  {-1, 1, 1, 1},  {-1, 1, -1, 1},  {1, 1, -1, 1},
                                               {1, -1, 1, 1}, {-1, -1, 1, 1}, {-1, -1, -1, 1}, {1, -1, -1, 1}};
    static const int faces[36] = {0, 1, 2, 2, 3, 0, 5, 4, 7, 7, 6, 5, 4, 5, 1, 1, 0, 4,
                                  6, 7, 3, 3, 2, 6, 5, 6, 2, 2, 1, 5, 7, 4, 0, 0, 3, 7};
    QVector<Matrix<1, 4>> vertices;
    for (int index : faces)
        vertices.append(corners.at(index));
    QVector<QPointF> texture;
    for (int face = 0; face < 6; ++face) {
        // Each face has its own unit square of texture; face 2 covers x from 2 to 3. A texture
        // brush repeats, so a picture scaled to the unit square appears on all six faces.
        const double x = face;
        texture << QPointF(x, 0) << QPointF(x + 1, 0) << QPointF(x + 1, 1) << QPointF(x + 1, 1) << QPointF(x, 1)
                << QPointF(x, 0);
    }
    auto* cube = new Object3DView(Object3DView::Triangles);
    cube->setVertices(vertices);
    cube->setTextureCoordinates(texture);
    return cube;
}

QBrush GameWindow::defaultCubeBrush()
{
    // Loaded once and kept as a QImage, which may outlive the application object; a static QPixmap
    // may not, hence the conversion at each call.
    static const QImage picture(QStringLiteral("resources:/cube-pig.png"));
    return unitSquareBrush(QPixmap::fromImage(picture));
}

// Gives the cube's placement at `t` milliseconds. Points are row vectors, so the factors apply
// from left to right and translations stand in the last row.
Matrix<4, 4> GameWindow::cubeMatrix(double t)
{
    // 90 degrees in 2000 ms make a full turn every 8 seconds; the other axis needs about 9.86
    // seconds, so the two drift apart.
    const double ax = t * 90.0 / 2000.0 * cubeDegree;
    const double ay = t * 73.0 / 2000.0 * cubeDegree;
    Matrix<4, 4> away = Matrix<4, 4>::identity();
    // Moves the cube 5 units away, so no corner has a depth of 0 or less. The perspective then
    // makes w half the depth: a corner with x = 1 at depth 5 has w = 2.5 and lands at 100 / 2.5 +
    // 100 = 140 after the division by w.
    away(3, 2) = 5.0;
    Matrix<4, 4> perspective = Matrix<4, 4>::identity();
    perspective(2, 3) = 0.5;
    perspective(3, 3) = 0.0;
    Matrix<4, 4> screen = Matrix<4, 4>::identity();
    screen(0, 0) = screen(1, 1) = 100.0;
    screen(3, 0) = screen(3, 1) = 100.0;
    return affine::rotate<0>(ax) * affine::rotate<1>(ay) * away * perspective * screen;
}

void GameWindow::onCubeUpdate()
{
    // The angle comes from the time of day and not from counted ticks, so late ticks do not slow
    // the turning. A full day makes 10800 turns about one axis and 8760 about the other, so
    // midnight brings no visible jump.
    cubeItem->setMatrix(cubeMatrix(QTime::currentTime().msecsSinceStartOfDay()));
}

// Shows the cube and switches to the other table layout on each call, with the same flush and swap
// as setCompactLayout().
void GameWindow::onShowCube()
{
    cubeItem->show();
    flushActions();
    std::unique_ptr<GameTableLayout> next;
    if (isCompactLayout())
        next = std::make_unique<GameTableRegularLayout>(*this);
    else
        next = std::make_unique<GameTableCompactLayout>(*this);
    std::swap(layout, next);
    next.reset();
    setSceneSize(width() - sideBarWidth(), height());
    relayout();
}

// The layout comes first, because both notices take their position from the hand.
void GameWindow::relayout()
{
    layout->layout();
    placeTimeoutItem();
    placeFuritenItem();
}

// A picture for somebody not seated at this table is ignored. The own player's picture also
// replaces the one on the cube.
void GameWindow::setPlayerPicture(qint32 playerId, const QPixmap& picture)
{
    if (!model || !model->isPlayerSeated(playerId))
        return;
    sideBarWidget->setPlayerPicture(playerId, picture);
    if (playerId == ownPlayer)
        cubeItem->setBrush(unitSquareBrush(picture));
}

QGraphicsScene* GameWindow::gameScene()
{
    return &scene;
}

QRectF GameWindow::sceneRect() const
{
    return ui.GameView->sceneRect();
}

// The window keeps ownership; the pointer is good only until setCityView() puts another view in
// place.
CityView* GameWindow::cityView()
{
    return city.get();
}

// Takes ownership of the new view and destroys the old one.
void GameWindow::setCityView(std::unique_ptr<CityView> view)
{
    city = std::move(view);
}

bool GameWindow::hasGameModel() const
{
    return model != nullptr;
}

TableInfo GameWindow::tableInfo() const
{
    return table;
}

// A count of -1 takes the live tiles from the model; another value is shown in its place, while
// the remaining numbers still come from the model.
void GameWindow::updateWallView(int liveTiles)
{
    if (!model || !city)
        return;
    // With nobody at the bottom seat the wall is drawn as if East (0) sat there.
    const int bottomWind = seatPlayers[0] ? seatPlayers[0]->wind() : 0;
    city->setWallState(bottomWind, liveTiles == -1 ? model->liveTiles() : liveTiles, model->deadWallTiles(),
                       model->deadWallPosition(), model->deadWallTilesDealt(), model->doraTiles());
}

HandView* GameWindow::handView()
{
    return hand;
}

HiddenHandView* GameWindow::hiddenHandView(int seat)
{
    return hiddenHandViews[at(seat)];
}

DiscardView* GameWindow::discardView(int seat)
{
    return discardViews[at(seat)];
}

DeclaredView* GameWindow::declaredView(int seat)
{
    return declaredViews[at(seat)];
}

WindView* GameWindow::windView(int seat)
{
    return windViews[at(seat)];
}

RiichiStickView* GameWindow::riichiStickView(int seat)
{
    return riichiStickViews[at(seat)];
}

ClaimImageItem* GameWindow::playerActionView(int seat)
{
    return actionViews[at(seat)];
}

PrevalentWindView* GameWindow::prevalentWindView()
{
    return prevalentWind;
}

// Gives a copy, unlike windPosition(), so a caller cannot change the stored place through it.
QPointF GameWindow::windMarkerPos(int seat) const
{
    return windPositions[at(seat)];
}

void GameWindow::storeWindMarkerPos(int seat, const QPointF& pos)
{
    windPositions[at(seat)] = pos;
}

void GameWindow::moveTimerView(const QPointF& scenePos)
{
    // The timer is a child of the view, so the scene position is converted to the view's
    // coordinates.
    actionTimerView->move(ui.GameView->mapFromScene(scenePos));
}

QSize GameWindow::timerViewSize() const
{
    return actionTimerView->size();
}
