/*
 * Holds the index, mode and clamping helpers that wall views share.
 */
#include "graphics/city_view.h"

#include <algorithm>

CityView::~CityView() = default;

int CityView::wrapIndex(qint64 value, int n)
{
    if (n <= 0)
        return 0;
    // The C++ remainder takes the sign of the value, hence the second step: -1 with n = 4 gives
    // -1, then 3.
    return static_cast<int>(((value % n) + n) % n);
}

int CityView::wallModeOf(Ruleset::enum_t ruleset)
{
    switch (ruleset) {
    case Ruleset::Riichi: return 0;
    case Ruleset::Classic: return 1;
    default: return 2;
    }
}

int CityView::clampCount(int count)
{
    return std::clamp(count, 0, maxWallTiles);
}
