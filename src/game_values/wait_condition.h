#pragma once
// What the server waits for: claims of the newest discard (0) or the first listed player (1).

#include <QMetaType>

struct WaitCondition
{
    enum enum_t : int { WaitingForClaims = 0, WaitingForPlayer = 1 };
};

Q_DECLARE_METATYPE(WaitCondition::enum_t)
