#pragma once
// Something that will happen to the player: server maintenance (type 0), a registered tournament
// starting (1), a later round starting (2) or a round ending (3).

#include <QDateTime>
#include <QMetaType>

#include <vector>

struct ComingEvent
{
    ComingEvent() = default;
    ComingEvent(int type, const QDateTime& time) : type(type), time(time) {}

    int type = 0;
    QDateTime time;

    bool operator==(const ComingEvent&) const = default;
    // By time; for equal times the smaller type first.
    bool operator<(const ComingEvent& other) const
    {
        return time != other.time ? time < other.time : type < other.type;
    }
};

using ComingEvents = std::vector<ComingEvent>;

Q_DECLARE_METATYPE(ComingEvents)
