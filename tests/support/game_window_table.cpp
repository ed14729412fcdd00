/*
 * Plays a fixed Riichi hand into a GameModel and then copies the state it reached into a
 * GameWindow. playScriptedHand() builds a list of events, each with the signals and state it
 * should lead to, and game_script::run() applies them to the model. showScriptedHand() reads the
 * same model, so it belongs after a played hand; it places each player's views by
 * scriptedSeatOf(), which turns winds into seats counted from the own player. The player ids and
 * the table id also appear in the expected signal texts, so a change to one needs a change to the
 * other.
 */
#include "game_window_table.h"

#include "../game/game_model_script.h"

#include "game_values/meld.h"
#include "game_window/game_window.h"
#include "game_window/player_action_view.h"
#include "game_window/side_bar.h"
#include "game_window/timer_view.h"
#include "graphics/city_view.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/prevalent_wind_view.h"
#include "graphics/riichi_stick_view.h"
#include "graphics/tile_graphics.h"
#include "graphics/wind_view.h"

#include <QDateTime>

namespace mahjong::test {

namespace {

using game_script::Event;

tile_vector tiles(std::initializer_list<int> codes)
{
    tile_vector result;
    for (int code : codes)
        result.push_back(tile(static_cast<std::uint8_t>(code)));
    return result;
}

PlayerData record(qint32 id, const char* name, int score)
{
    PlayerData p(id, QString::fromUtf8(name));
    p.setReady(true);
    p.setRoundScore(score);
    return p;
}

Event draw(const tile_vector& drawn)
{
    // The lambda copies its arguments, since the script runs it after this call has returned.
    return [=](GameModel& m) { m.onTilesFromWall(drawn, false); };
}

Event hiddenDraw(qint32 id, int count = 1)
{
    return [=](GameModel& m) { m.onHiddenTilesFromWall(id, count, false); };
}

Event discard(qint32 id, int code, bool riichi = false)
{
    return [=](GameModel& m) { m.onTileDiscarded(id, tile(static_cast<std::uint8_t>(code)), riichi); };
}

} // namespace

void loadTileImages()
{
    TileGraphics::get()->setTileSet(0, 0);
}

TableInfo scriptedTableInfo()
{
    TableInfo info;
    // The script expects the signals "tableInfo 77" and "playerSeated 1 77 true", which carry this
    // id.
    info.id = scriptedTableId;
    info.name = QStringLiteral("Jade Pavilion");
    info.ruleset = Ruleset::Riichi;
    info.gameType = GameType::FullGame;
    info.capacity = TableCapacity(4, 4, 0);
    info.windRounds = 2;
    return info;
}

QString playScriptedHand(GameModel& model)
{
    game_script::SignalRecorder recorder(model);
    TableState state;
    state.riichiSticks = 1;
    state.counterSticks = 2;
    WallState wall;
    wall.deadWallPosition = 5;
    wall.liveTiles = 70;
    wall.deadWallTiles = 14;
    const std::vector<PlayerData> players{record(1, "me", 1200), record(2, "Akiko", -300),
                                          record(3, "Bartholomew the Bold", 2500), record(4, "Chen", -3400)};
    // Every player discards a few tiles; West declares riichi with his second discard.
    game_script::Script script{
        {"join accepted", [](GameModel& m) { m.markJoined(); }, {}, {}},
        {"game data", [=](GameModel& m) { m.onGameData(41, server_game_state::INITIAL_STATE, players, state, wall); },
         {"modelReset", "tableInfo 77", "tournamentInfo -1", "playerSeated 1 77 true", "playerSeated 2 77 true",
          "playerSeated 3 77 true", "playerSeated 4 77 true", "gameStateChanged", "playerStateChanged WAITING",
          "wallStateChanged"},
         {"player=WAITING"}},
        {"hand starts, own seat south",
         [=](GameModel& m) { m.onStartHand(42, Seating{{2, 1, 3, 4}}, {}, false, state, wall); },
         {"wallStateChanged", "gameStateChanged", "playerStateChanged PLAYING", "startHand false"},
         {"game=HAND_IN_PLAY"}},
        {"own hand",
         [](GameModel& m) { m.onPrivatePlayerData({tiles({0, 1, 2, 9, 10, 11, 14, 15, 21, 22, 23, 31, 31}), true, false}); },
         {"privatePlayerData 0,1,2,9,10,11,14,15,21,22,23,31,31"}, {}},
    };
    // Thirteen hidden tiles each, as many as the own hand above holds; for these players the event
    // gives a count and no tile codes.
    for (qint32 id : {2, 3, 4})
        script.push_back({QStringLiteral("deal to %1").arg(id), hiddenDraw(id, 13),
                          {QStringLiteral("hiddenTilesFromWall %1 13 false").arg(id)}, {}});
    // The order follows the seating 2, 1, 3, 4: two full rounds and then player 2 once more, which
    // leaves the own player next to draw. The riichi flag is set for player 3's discard of tile 5.
    const struct
    {
        qint32 id;
        int code;
        bool riichi;
    } turns[] = {{2, 27, false}, {1, 33, false}, {3, 29, false}, {4, 8, false}, {2, 18, false},
                 {1, 32, false}, {3, 5, true},   {4, 25, false}, {2, 6, false}};
    // One entry for each own turn in the table above, in the same order. Each is the tile
    // discarded in that turn (33, then 32), so the own hand is back to the thirteen dealt tiles
    // before the last draw.
    int ownDraws[] = {33, 32};
    int ownTurn = 0;
    for (const auto& turn : turns) {
        const QString who = QString::number(turn.id);
        if (turn.id == scriptedOwnId) {
            const int drawn = ownDraws[ownTurn++];
            script.push_back({QStringLiteral("own draw"), draw(tiles({drawn})),
                              {QStringLiteral("tilesFromWall 1 %1 false").arg(drawn)}, {}});
        } else {
            script.push_back({QStringLiteral("draw of %1").arg(who), hiddenDraw(turn.id),
                              {QStringLiteral("hiddenTilesFromWall %1 1 false").arg(who)}, {}});
        }
        script.push_back({QStringLiteral("discard of %1").arg(who), discard(turn.id, turn.code, turn.riichi),
                          {QStringLiteral("tileDiscarded %1 %2 %3")
                               .arg(who)
                               .arg(turn.code)
                               .arg(turn.riichi ? QStringLiteral("true") : QStringLiteral("false"))},
                          {}});
    }
    // Tile 12 is drawn and not discarded, which leaves fourteen tiles in the hand, with 12 sorted
    // in between 11 and 14.
    script.push_back({QStringLiteral("own draw"), draw(tiles({12})), {QStringLiteral("tilesFromWall 1 12 false")},
                      {QStringLiteral("hand=0,1,2,9,10,11,12,14,15,21,22,23,31,31")}});
    return game_script::run(model, recorder, script);
}

// Adding 4 keeps the remainder from going negative. With the own player South and player 2 East
// the winds differ by -1, and (-1 + 4) % 4 gives seat 3; player 3 in West gives seat 1. If the
// model lacks either player the result is -1.
int scriptedSeatOf(const GameModel& model, qint32 playerId)
{
    const PlayerData* own = model.ownPlayer();
    const PlayerData* player = model.findPlayer(playerId);
    if (!own || !player)
        return -1;
    return (player->wind() - own->wind() + 4) % 4;
}

// The model must already hold the own player, as the hand is read through that pointer.
void showScriptedHand(GameWindow& window, const GameModel& model)
{
    window.updateWallView(-1);
    const PlayerData* own = model.ownPlayer();
    window.handView()->setClickable(true);
    window.setOwnHand(std::make_shared<tile_vector>(own->hand()), std::make_shared<tile_vector>(own->lastDrawnTiles()));
    SideBar* bar = window.sideBar();
    for (const auto& [id, player] : model.players()) {
        const int seat = scriptedSeatOf(model, id);
        // Seat 0 is the own player, whose tiles went to the hand view above.
        if (seat != 0)
            window.hiddenHandView(seat)->setTileCount(player.hiddenTileCount());
        window.discardView(seat)->setTiles(player.discards(), player.riichiDiscardIndex());
        // A negative index stands for no riichi discard and gives no stick.
        window.riichiStickView(seat)->setCount(player.riichiDiscardIndex() >= 0 ? 1 : 0);
        window.windView(seat)->setWind(player.wind());
        window.windView(seat)->show();
        bar->addOrUpdatePlayer(player);
    }
    window.prevalentWindView()->setWind(model.prevalentWind());
    window.prevalentWindView()->show();
    bar->setHandId(model.handId());
    bar->setWindRound(model.prevalentWind() + 1);
    bar->showWinds(true);
    bar->showScores(true);
    window.setActingPlayer(scriptedOwnId);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Three seconds gone and nine left, a twelve second span with a quarter used up. It is taken
    // from the real clock, so the time left shrinks while the window stays open.
    window.actionTimer()->setTimeSpan(TimeSpan(now.addSecs(-3), now.addSecs(9)));
    window.actionTimer()->show();
    // The claim appears twice, at player 3's seat and in the side bar, to match his riichi discard
    // in the script.
    auto* claim = static_cast<PlayerActionView*>(window.playerActionView(scriptedSeatOf(model, 3)));
    claim->setAction(RIICHI, 0);
    claim->show();
    window.sideBar()->showPlayerClaim(3, RIICHI, 0);
}

} // namespace mahjong::test
