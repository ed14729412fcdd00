#pragma once
// The size of a tile picture's parts in pixels: width and height of the top face (the layout step
// of the table views) and the visible thickness under it. -1 marks a member not defined for an entry.

struct TileSize
{
    int width = -1;
    int height = -1;
    int depth = -1;

    // Every defined member multiplied by factor, truncated toward zero.
    TileSize scaled(double factor) const;
    // The given width and height; the depth follows the height (integer division).
    TileSize fitted(int newWidth, int newHeight) const;
    // The other two members multiplied by the whole ratio of the new width (or height) to the old one.
    TileSize toWidth(int newWidth) const;
    TileSize toHeight(int newHeight) const;

    friend bool operator==(const TileSize&, const TileSize&) = default;
};
