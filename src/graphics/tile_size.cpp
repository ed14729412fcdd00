/*
 * Resizes tile measures in whole pixels while carrying the -1 of an undefined member through
 * unchanged.
 */
#include "graphics/tile_size.h"

namespace {

int scaledMember(int value, double factor)
{
    // Without the test, -1 times 2 would give -2 and lose its meaning. A value of 29 at 1.5 gives
    // 43.
    return value == -1 ? -1 : static_cast<int>(value * factor);
}

// value × numerator / denominator in integers, keeping -1.
int ratioMember(int value, int numerator, int denominator)
{
    if (value == -1 || denominator == 0)
        return value;
    // Multiplying first keeps the precision: 16 × 60 / 40 is 24, whereas dividing first would give
    // 16.
    return value * numerator / denominator;
}

} // namespace

TileSize TileSize::scaled(double factor) const
{
    return {scaledMember(width, factor), scaledMember(height, factor), scaledMember(depth, factor)};
}

TileSize TileSize::fitted(int newWidth, int newHeight) const
{
    return {newWidth, newHeight, ratioMember(depth, newHeight, height)};
}

TileSize TileSize::toWidth(int newWidth) const
{
    // Going from width 30 to 90 gives 3, so a height of 40 becomes 120. An old width that is zero
    // or undefined leaves the other members as they are.
    const int ratio = width > 0 ? newWidth / width : 1;
    return {newWidth, scaledMember(height, ratio), scaledMember(depth, ratio)};
}

TileSize TileSize::toHeight(int newHeight) const
{
    const int ratio = height > 0 ? newHeight / height : 1;
    return {scaledMember(width, ratio), newHeight, scaledMember(depth, ratio)};
}
