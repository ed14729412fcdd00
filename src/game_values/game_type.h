#pragma once
// The game type of a table as the server sends it, and as the lobby shows and filters it.

#include <QMetaType>

struct GameType
{
    enum enum_t : int { SingleHand = 0, Tournament = 1, FullGame = 2 };
};

// A full game of exactly one wind round is shown as its own kind, east only.
struct LobbyGameType
{
    enum enum_t : int { SingleHand = 0, Tournament = 1, FullGame = 2, EastOnly = 3 };
};

Q_DECLARE_METATYPE(GameType::enum_t)
Q_DECLARE_METATYPE(LobbyGameType::enum_t)
