#pragma once
// One tile move of play (a draw, a discard, a claim, a meld, bonus tiles): the tiles leave their
// source at the start and join their target at the end, flying between the two on one time line.
// Hidden tiles are moved by count, known tiles by value.

#include "game_values/tile.h"
#include "game_window/game_window_animation.h"

#include <vector>

class QGraphicsScene;
class TileAnimation;
class TileAnimationSource;
class TileAnimationTarget;

class TileAnimationSet : public GameWindowAnimation
{
    Q_OBJECT

public:
    TileAnimationSet(QGraphicsScene* scene, TileAnimationSource* source, TileAnimationTarget* target, int duration,
                     const tile_vector& tiles);
    TileAnimationSet(QGraphicsScene* scene, TileAnimationSource* source, TileAnimationTarget* target, int duration,
                     int count);
    ~TileAnimationSet() override;

    void start(bool immediate) override;
    void finish(bool immediate) override;

    const std::vector<TileAnimation*>& tileAnimations() const { return animations; }

    // A tile's step along its row in the current game tile images: the width for the bottom and top
    // seats, the height for the sides; 1 while no images are installed.
    static double tileExtent(int style, int orientation);

private:
    QGraphicsScene* scene;
    std::vector<TileAnimation*> animations;
    TileAnimationSource* source;
    TileAnimationTarget* target;
    int count;
    tile_vector tiles;
};
