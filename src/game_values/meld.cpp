#include "game_values/meld.h"

#include <QDebug>

const char* meld_name(int m)
{
    switch (m) {
    case CHOW: return "CHOW";
    case PONG: return "PONG";
    case PONG_TO_KONG: return "PONG TO KONG";
    case KONG: return "KONG";
    case MAHJONG: return "MAHJONG";
    case PAIR: return "PAIR";
    default: return "UNKNOWN";
    }
}

QDebug operator<<(QDebug debug, meld m)
{
    return debug << static_cast<int>(m);
}
