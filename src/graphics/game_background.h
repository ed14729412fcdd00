#pragma once

#include <QBrush>

// The felt of the game table: a large picture stretched over the whole scene with a small pattern
// tiled over it in multiply mode. The image is rendered once per size and handed out as a texture
// brush. Every GameBackground shares one process-wide store (the two pictures and the last
// rendered image), created on first use; a call with the size 0 x 0 only loads the pictures.
class GameBackground
{
public:
    GameBackground() = default;

    // A texture brush of the background of that size; the image is rendered again only when the
    // size is valid and differs from the last one (only the last size is cached).
    QBrush brush(int width, int height);
};
