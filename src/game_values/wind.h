#pragma once
// The seat wind of a player, or the prevalent wind of a round.

#include <QMetaType>
#include <QString>

enum wind : int { EAST = 0, SOUTH = 1, WEST = 2, NORTH = 3 };

// "EAST" to "NORTH" for the log; "<undefined>" for any other value.
const char* wind_name(int w);
// "East" to "North", translated in the context "Mahjong". The wind must be valid.
QString wind_text(wind w);
// "Prevalent wind: East" and so on, translated in the context "Mahjong". The wind must be valid.
QString prevalent_wind_text(wind w);

Q_DECLARE_METATYPE(wind)
