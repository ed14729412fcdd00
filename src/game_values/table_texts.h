#pragma once
// Names of rulesets, game types and speeds, translated in the context "TableInfo";
// "<undefined>" for any value out of range.

#include "game_values/game_type.h"
#include "game_values/ruleset.h"

#include <QString>

// "Classic", "MCR", "EMA Riichi".
QString rulesetName(Ruleset::enum_t ruleset);
// "Single hand", "Tournament", "Full game", "East only".
QString gameTypeName(GameType::enum_t type);
QString lobbyGameTypeName(LobbyGameType::enum_t type);
// The same, a full game named by its number of wind rounds where a language tells two from four
// (-1 or any other number: the plain name).
QString lobbyGameTypeName(LobbyGameType::enum_t type, int windRounds);
// "%Ln second(s)" of the whole seconds in the milliseconds.
QString speedText(int milliseconds);
