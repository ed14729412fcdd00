/*
 * Flies tiles from a source to a target. start() asks both ends for the tiles' states, builds one
 * animation per pair of states on the shared time line and takes the tiles from the source;
 * finish() hides the animations and hands the tiles to the target. Between the two calls the tiles
 * belong to neither end, so a start() needs its finish().
 */
#include "game_window/tile_animation_set.h"

#include "graphics/tile_animation.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_animation_target.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"

// A count of 0 marks a move by value; start() and finish() choose their branch by it.
TileAnimationSet::TileAnimationSet(QGraphicsScene* scene, TileAnimationSource* source, TileAnimationTarget* target,
                                   int duration, const tile_vector& tiles)
    : GameWindowAnimation(duration), scene(scene), source(source), target(target), count(0), tiles(tiles)
{
}

TileAnimationSet::TileAnimationSet(QGraphicsScene* scene, TileAnimationSource* source, TileAnimationTarget* target,
                                   int duration, int count)
    : GameWindowAnimation(duration), scene(scene), source(source), target(target), count(count)
{
}

TileAnimationSet::~TileAnimationSet()
{
    for (TileAnimation* animation : animations)
        delete animation;
}

// The result is always positive, falling back to 1, because start() divides by it.
double TileAnimationSet::tileExtent(int style, int orientation)
{
    const TileImages* images = TileGraphics::get()->gamePainter()->images();
    if (!images || orientation < 0 || orientation >= ORIENTATION_COUNT || style < 0 || style >= TILE_STYLE_COUNT)
        return 1.0;
    const TileSize& size = images->size(orientation, style);
    const int extent = orientation == 0 || orientation == 2 ? size.width : size.height;
    return extent > 0 ? extent : 1.0;
}

void TileAnimationSet::start(bool immediate)
{
    if (!immediate) {
        if (count > 0) {
            // Both ends are asked before removeTiles() below, while the source still holds the
            // tiles.
            const std::vector<TileView::State> src = source->sourceStates(count);
            const std::vector<TileView::State> dst = target->targetStates(count);
            // The shorter list sets the number of flights; the whole count is still removed and
            // later added.
            for (std::size_t i = 0; i < src.size() && i < dst.size(); ++i) {
                auto* animation = new TileAnimation(scene, &timeLine(), FACE_DOWN, src[i].orientation,
                                                    dst[i].orientation, 0.0, 1.0);
                // The flying tile is drawn in one style at the target's orientation, and the
                // scales fit that image to the size at each end. With a base of 60, a source
                // extent of 30 and a target extent of 45, it grows from 0.5 to 0.75.
                const double base = tileExtent(FACE_DOWN, dst[i].orientation);
                animation->setStartState(src[i]);
                animation->setStartScale(tileExtent(src[i].style, src[i].orientation) / base);
                animation->setEndPos(dst[i].pos);
                animation->setEndScale(tileExtent(dst[i].style, dst[i].orientation) / base);
                animations.push_back(animation);
            }
        } else {
            const std::vector<TileView::State> src = source->sourceStates(tiles);
            const std::vector<TileView::State> dst = target->targetStates(tiles);
            for (std::size_t j = 0; j < tiles.size() && j < src.size() && j < dst.size(); ++j) {
                auto* animation = new TileAnimation(scene, &timeLine(), DECLARED, src[j].orientation,
                                                    dst[j].orientation, 0.0, 1.0);
                const double base = tileExtent(DECLARED, dst[j].orientation);
                animation->setTile(tiles[j]);
                animation->setStartState(src[j]);
                // Tiles further down the scene cover those above them: y = 250 gives 350, y = 200
                // gives 300. The end value is the same, so the stacking holds on landing.
                animation->setMovingZValue(src[j].pos.y() + 100.0);
                animation->setStartScale(tileExtent(src[j].style, src[j].orientation) / base);
                animation->setEndPos(dst[j].pos);
                animation->setEndZValue(100.0 + src[j].pos.y());
                animation->setEndScale(tileExtent(dst[j].style, dst[j].orientation) / base);
                animations.push_back(animation);
            }
        }
        timeLine().start();
    }
    // Also done for an immediate start, which builds no animations and leaves the time line alone.
    if (count > 0)
        source->removeTiles(count);
    else
        source->removeTiles(tiles);
}

void TileAnimationSet::finish(bool)
{
    // Hidden before the target gets the tiles, so that no tile shows twice.
    for (TileAnimation* animation : animations)
        animation->hide();
    if (count > 0)
        target->addTiles(count);
    else
        target->addTiles(tiles);
}
