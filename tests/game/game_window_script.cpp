#include "game_window_script.h"

#include "app/message_box.h"
#include "game_window/concealed_action_dialog.h"
#include "game_window/game_window.h"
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
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/meld_view.h"
#include "graphics/prevalent_wind_view.h"
#include "graphics/square_city_view.h"
#include "graphics/compact_city_view.h"
#include "graphics/wind_view.h"

#include "chat/chat_output_widget.h"
#include "chat/table_invite_dialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <exception>

namespace game_script {

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QList<ModelessMsgBox::MsgBox*> openBoxes(GameWindow& window)
{
    QList<ModelessMsgBox::MsgBox*> boxes;
    for (ModelessMsgBox::MsgBox* box : window.findChildren<ModelessMsgBox::MsgBox*>())
        if (box->isVisible())
            boxes.append(box);
    return boxes;
}

QString seatProbe(GameWindow& window, const QString& key, int seat)
{
    if (key == QLatin1String("discards")) {
        tile_vector tiles;
        for (const TileView* item : window.discardView(seat)->tileItems())
            tiles.push_back(item->getTile());
        return tilesText(tiles);
    }
    if (key == QLatin1String("riichiIndex"))
        return QString::number(window.discardView(seat)->riichiIndex());
    if (key == QLatin1String("hidden"))
        return QString::number(window.hiddenHandView(seat)->tileCount());
    if (key == QLatin1String("melds")) {
        QStringList melds;
        for (const MeldView* meld : window.declaredView(seat)->melds())
            melds.append(QStringLiteral("%1:%2").arg(meld->meldType()).arg(tilesText(meld->tiles())));
        return melds.join(QLatin1Char(';'));
    }
    if (key == QLatin1String("wind"))
        return window.windView(seat)->isVisible() ? QString::fromLatin1(wind_name(window.windView(seat)->wind()))
                                                  : QStringLiteral("-");
    if (key == QLatin1String("glow"))
        return flag(window.windView(seat)->glow());
    if (key == QLatin1String("claim")) {
        auto* view = static_cast<PlayerActionView*>(window.playerActionView(seat));
        return view->isVisible() ? QStringLiteral("%1/%2").arg(view->action()).arg(view->kind()) : QStringLiteral("-");
    }
    return QStringLiteral("<no probe %1>").arg(key);
}

QWidget* widgetNamed(GameWindow& window, const QString& key)
{
    if (key == QLatin1String("score"))
        return window.scoreBoard();
    if (key == QLatin1String("washout"))
        return window.washoutWindow();
    if (key == QLatin1String("round"))
        return window.roundScoreBoard();
    if (key == QLatin1String("watching"))
        return window.watchingWindow();
    if (key == QLatin1String("waiting"))
        return window.waitingWindow();
    if (key == QLatin1String("seated"))
        return window.seatedWindow();
    if (key == QLatin1String("inactive"))
        return window.inactiveWindow();
    if (key == QLatin1String("auction"))
        return window.currentMeldAuction();
    if (key == QLatin1String("concealed"))
        return window.concealedDialog();
    if (key == QLatin1String("leave"))
        return window.sideBar()->form().leaveButton;
    if (key == QLatin1String("actionTimer"))
        return window.actionTimer();
    if (key == QLatin1String("waitTimer"))
        return window.waitTimer();
    if (key == QLatin1String("invite"))
        return window.inviteDialog();
    return nullptr;
}

} // namespace

void connectWindow(GameModel& model, GameWindow& window)
{
    window.setGameModel(&model);
    GameModel* m = &model;
    GameWindow* w = &window;
    QObject::connect(m, &GameModel::modelReset, w, &GameWindow::reset);
    QObject::connect(m, &GameModel::gameStateChanged, w, &GameWindow::onGameStateChanged);
    QObject::connect(m, &GameModel::startHand, w, &GameWindow::onStartHand);
    QObject::connect(m, &GameModel::tileClaimed, w, &GameWindow::onTileClaimed);
    QObject::connect(m, &GameModel::tileDiscarded, w, &GameWindow::onTileDiscarded);
    QObject::connect(m, &GameModel::hiddenTilesFromWall, w, &GameWindow::onHiddenTilesFromWall);
    QObject::connect(m, &GameModel::meldDeclared, w, &GameWindow::onMeldDeclared);
    QObject::connect(m, &GameModel::tilesFromWall, w, &GameWindow::onTilesFromWall);
    QObject::connect(m, &GameModel::bonusDeclared, w, &GameWindow::onBonusDeclared);
    QObject::connect(m, &GameModel::playerShouldAct, w, &GameWindow::onPlayerShouldAct);
    QObject::connect(m, &GameModel::waitingFor, w, &GameWindow::onWaitingFor);
    QObject::connect(m, &GameModel::waitingOver, w, &GameWindow::onWaitingOver);
    QObject::connect(m, &GameModel::privatePlayerData, w, &GameWindow::onPrivatePlayerData);
    QObject::connect(m, &GameModel::kanDora, w, &GameWindow::onKanDora);
    QObject::connect(m, &GameModel::furitenChanged, w, &GameWindow::onFuritenChanged);
    QObject::connect(m, &GameModel::activeChanged, w, &GameWindow::onActiveChanged);
    QObject::connect(m, qOverload<TableInfo>(&GameModel::tableInfo), w, &GameWindow::onTableInfo);
    QObject::connect(m, qOverload<TournamentInfo>(&GameModel::tournamentInfo), w, &GameWindow::onTournamentInfo);
    QObject::connect(m, &GameModel::handEndNonScoring, w, &GameWindow::onHandEndNonScoring);
    QObject::connect(m, &GameModel::handEndScoring, w, &GameWindow::onHandEndScoring);
    QObject::connect(m, &GameModel::endOfTournamentRound, w, &GameWindow::onEndOfTournamentRound);
    QObject::connect(m, &GameModel::tournamentRankings, w, &GameWindow::onTournamentRankings);
    QObject::connect(m, &GameModel::tournamentRoundEnded, w, [w] { w->onTournamentRoundEnded(); });
    QObject::connect(m, &GameModel::areYouReady, w, &GameWindow::onAreYouReady);
    QObject::connect(m, &GameModel::playerIsReady, w, &GameWindow::onPlayerIsReady);
    QObject::connect(m, &GameModel::playerStateChanged, w, &GameWindow::onPlayerStateChanged);
    QObject::connect(m, &GameModel::wallStateChanged, w, &GameWindow::onWallStateChanged);
    QObject::connect(m, &GameModel::playerSeated, w, &GameWindow::onPlayerSeated);
    QObject::connect(m, &GameModel::playerUnseated, w, [w](qint32 id) { w->onPlayerUnseated(id); });
}

WindowRecorder::WindowRecorder(GameWindow& window)
{
    GameWindow* w = &window;
    const auto add = [this](const QString& line) { lines_.append(line); };
    const auto table = [&](auto signal, const char* name) {
        QObject::connect(w, signal, &context_, [add, name](qint32 id) { add(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(id)); });
    };
    const auto tileRequest = [&](auto signal, const char* name) {
        QObject::connect(w, signal, &context_, [add, name](qint32 id, qint32 player, tile t) {
            add(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(name)).arg(id).arg(player).arg(t.code()));
        });
    };
    table(&GameWindow::join, "join");
    table(&GameWindow::leave, "leave");
    table(&GameWindow::reactivate, "reactivate");
    table(&GameWindow::ready, "ready");
    table(&GameWindow::kickedConfirmed, "kickedConfirmed");
    table(&GameWindow::tableRemovedConfirmed, "tableRemovedConfirmed");
    QObject::connect(w, &GameWindow::depositFunds, &context_, [add] { add(QStringLiteral("depositFunds")); });
    QObject::connect(w, &GameWindow::tournamentScoreDialogClosed, &context_, [add](qint32 mtt, qint32 id, bool last) {
        add(QStringLiteral("tournamentScoreDialogClosed %1 %2 %3").arg(mtt).arg(id).arg(flag(last)));
    });
    QObject::connect(w, &GameWindow::invitePlayers, &context_, [add](qint32 id, const std::vector<qint32>& ids) {
        add(QStringLiteral("invitePlayers %1 %2").arg(id).arg(ids.size()));
    });
    tileRequest(&GameWindow::discardTile, "discardTile");
    tileRequest(&GameWindow::callChow, "callChow");
    tileRequest(&GameWindow::callPong, "callPong");
    tileRequest(&GameWindow::callKong, "callKong");
    tileRequest(&GameWindow::callPongToKong, "callPongToKong");
    tileRequest(&GameWindow::callBonus, "callBonus");
    tileRequest(&GameWindow::callRiichi, "callRiichi");
    QObject::connect(w, &GameWindow::callPass, &context_, [add](qint32 id, qint32 player, bool autoPass) {
        add(QStringLiteral("callPass %1 %2 %3").arg(id).arg(player).arg(flag(autoPass)));
    });
    QObject::connect(w, &GameWindow::callMahjong, &context_, [add](qint32 id, qint32 player) {
        add(QStringLiteral("callMahjong %1 %2").arg(id).arg(player));
    });
}

QStringList WindowRecorder::take()
{
    return std::exchange(lines_, {});
}

QString probeWindow(GameWindow& window, const QString& key)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        return seatProbe(window, key.left(colon), key.mid(colon + 1).toInt());
    if (key == QLatin1String("hand")) {
        tile_vector tiles = window.handView()->tiles();
        std::sort(tiles.begin(), tiles.end());
        return tilesText(tiles);
    }
    if (key == QLatin1String("clickable"))
        return flag(window.handView()->isClickable());
    if (key == QLatin1String("selectable")) {
        tile_vector tiles;
        tile_vector all = window.handView()->tiles();
        std::sort(all.begin(), all.end());
        for (const tile& t : all)
            if (window.handView()->isTileSelectable(t))
                tiles.push_back(t);
        // Every tile may be taken: no choice is restricted.
        return tiles == all ? QString() : tilesText(tiles);
    }
    if (key == QLatin1String("wall")) {
        if (auto* square = qobject_cast<SquareCityView*>(window.cityView()))
            return QString::number(square->liveTiles());
        return QStringLiteral("<no square city>");
    }
    if (key == QLatin1String("doras")) {
        if (auto* square = qobject_cast<SquareCityView*>(window.cityView()))
            return tilesText(square->doraTiles());
        return QStringLiteral("<no square city>");
    }
    if (key == QLatin1String("queue"))
        return QString::number(window.actionQueue().size());
    if (key == QLatin1String("pending"))
        return QString::number(window.pendingDeclaration());
    if (key == QLatin1String("boxes")) {
        QStringList texts;
        for (ModelessMsgBox::MsgBox* box : openBoxes(window))
            texts.append(box->windowTitle() + QStringLiteral(": ")
                         + box->findChild<QLabel*>(QStringLiteral("messageText"))->text());
        return texts.join(QLatin1Char('|'));
    }
    if (key == QLatin1String("chat")) {
        // The log takes its lines at the next pass of the event loop; the probe reads them now.
        auto* log = window.sideBar()->findChild<ChatOutputWidget*>();
        log->flushLines();
        const QString text = log->toPlainText();
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last();
    }
    if (key == QLatin1String("furiten"))
        return flag(window.furitenItem()->isVisible());
    if (key == QLatin1String("prevalent"))
        return flag(window.prevalentWindView()->isVisible());
    if (key == QLatin1String("countdown")) {
        // The score board's count-down to the next hand, shown or not while the board itself is.
        auto* label = window.scoreBoard()->findChild<QWidget*>(QStringLiteral("nextRoundLabel"));
        return flag(label->isVisibleTo(window.scoreBoard()));
    }
    if (QWidget* widget = widgetNamed(window, key))
        return flag(widget->isVisible());
    if (key == QLatin1String("auction") || key == QLatin1String("invite"))
        return flag(false);
    return QStringLiteral("<no probe %1>").arg(key);
}

bool answerBox(GameWindow& window, const QString& title, QDialogButtonBox::StandardButton button)
{
    for (ModelessMsgBox::MsgBox* box : openBoxes(window)) {
        if (box->windowTitle() != title)
            continue;
        QAbstractButton* pressed = box->findChild<QDialogButtonBox*>()->button(button);
        if (!pressed)
            return false;
        pressed->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }
    return false;
}

QString run(GameModel& model, GameWindow& window, WindowRecorder& recorder, const WindowScript& script)
{
    recorder.take();
    for (std::size_t i = 0; i < script.size(); ++i) {
        const WindowStep& step = script[i];
        const QString where = QStringLiteral("step %1 (%2): ").arg(i).arg(step.what);
        QString error;
        try {
            step.event(model, window);
        } catch (const std::exception& e) {
            error = QString::fromStdString(e.what());
        }
        if (error != step.error)
            return where + QStringLiteral("threw \"%1\", expected \"%2\"").arg(error, step.error);
        const QStringList sent = recorder.take();
        if (sent != step.requests) {
            return where + QStringLiteral("requests\n    got:      %1\n    expected: %2")
                               .arg(sent.join(QStringLiteral(" | ")), step.requests.join(QStringLiteral(" | ")));
        }
        for (const QString& expectation : step.stateOut) {
            const qsizetype eq = expectation.indexOf(QLatin1Char('='));
            const QString key = expectation.left(eq);
            const QString value = probeWindow(window, key);
            if (value != expectation.mid(eq + 1))
                return where + QStringLiteral("%1 is \"%2\", expected \"%3\"").arg(key, value, expectation.mid(eq + 1));
        }
    }
    return {};
}

WindowEvent onModel(Event event)
{
    return [event](GameModel& model, GameWindow&) { event(model); };
}

tile_vector tilesOf(std::initializer_list<int> codes)
{
    tile_vector tiles;
    for (int code : codes)
        tiles.push_back(tile(static_cast<std::uint8_t>(code)));
    return tiles;
}

} // namespace game_script

namespace game_script {

std::vector<PlayerData> tablePlayers(int count)
{
    static const char* const names[] = {"me", "Akiko", "Bartholomew", "Chen"};
    std::vector<PlayerData> players;
    for (int i = 0; i < count && i < 4; ++i) {
        PlayerData p(i + 1, QString::fromLatin1(names[i]));
        p.setReady(true);
        p.setRoundScore(1000 * (i + 1));
        players.push_back(p);
    }
    return players;
}

Event startHand(qint64 handId, const std::array<qint32, 4>& byWind, bool newRound, int prevalentWind)
{
    return [=](GameModel& m) {
        TableState state;
        state.prevalentWind = prevalentWind;
        WallState wall;
        wall.deadWallPosition = 5;
        m.onStartHand(handId, Seating{byWind}, {}, newRound, state, wall);
    };
}

} // namespace game_script
