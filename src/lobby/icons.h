#pragma once
// The seat icons of the lobby, loaded once for the whole process.

#include "base/singleton.h"

#include <QPixmap>

class Icons : public Singleton<Icons>
{
    friend class Singleton<Icons>;

public:
    enum Icon { EmptySeat, BotSeat, HumanSeat };

    // Every seat icon is drawn at this size, one pitch apart.
    static constexpr int seatSize = 14;
    static constexpr int seatPitch = 15;

    const QPixmap& pixmap(Icon icon) const { return pixmaps_[icon]; }

private:
    Icons();

    QPixmap pixmaps_[3];
};
