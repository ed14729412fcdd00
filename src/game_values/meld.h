#pragma once
// The type of a meld, a claim or an action offered to the player: exactly one of these flags.

#include <QMetaType>

class QDebug;

enum meld : int {
    CHOW = 1,
    PONG = 2,
    PONG_TO_KONG = 4,
    KONG = 8,
    MAHJONG = 16,
    PAIR = 32,
    BONUS = 64,
    RIICHI = 128,
};

// The debug word of a type: "CHOW", "PONG", "PONG TO KONG", "KONG", "MAHJONG", "PAIR";
// "UNKNOWN" for BONUS, RIICHI and every other value.
const char* meld_name(int m);

// A meld goes to a debug line as its number.
QDebug operator<<(QDebug debug, meld m);

Q_DECLARE_METATYPE(meld)
