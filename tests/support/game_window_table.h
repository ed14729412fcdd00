#pragma once
// A Riichi table in the middle of a hand for the game window's tests and its picture: the model
// is driven by the game model's event script (tests/game/game_model_script.h), then the window's
// views are filled from the model the way the hand's events fill them.

#include "game/game_model.h"

#include <QString>

class GameWindow;

namespace mahjong::test {

inline constexpr qint32 scriptedTableId = 77;
inline constexpr qint32 scriptedOwnId = 1;

// The first tile design, whose scale-1 pictures every table layout measures and the window's
// scale changes render again.
void loadTileImages();

TableInfo scriptedTableInfo();

// Runs the script of a hand up to the own player's turn; returns the first mismatch, or an empty text.
QString playScriptedHand(GameModel& model);

// The seat of a player as the window shows it: the own player at the bottom.
int scriptedSeatOf(const GameModel& model, qint32 playerId);

// Fills the window's views, side bar and count-down from the model.
void showScriptedHand(GameWindow& window, const GameModel& model);

} // namespace mahjong::test
