#pragma once
// The players of a hand by seat wind: East, South, West, North.

#include <QMetaType>

#include <array>

struct Seating
{
    std::array<qint32, 4> playerIds{};

    bool operator==(const Seating&) const = default;
};

Q_DECLARE_METATYPE(Seating)
