/*
 * Composes a single tile from the pictures of the current set by drawing blank, face and highlight
 * or mask in layers, each later one covering the earlier. The drawing methods read images_ without
 * a null check, so a set must have been given to setTileImages before they are called; a new
 * painter has none. Listeners are held as plain pointers and are told in two rounds, one while the
 * old set is still in place and one when the new set is.
 */
#include "graphics/tile_painter.h"

#include "game_values/orientation.h"
#include "graphics/tile_images.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <vector>

TilePainter::Listner::~Listner() = default;

// The empty bodies let a listener override only the round it needs.
void TilePainter::Listner::imagesAboutToChange(TilePainter*) {}

void TilePainter::Listner::imagesChanged(TilePainter*) {}

TilePainter::TilePainter() = default;

TilePainter::~TilePainter()
{
    // This drops the pointers only; the listeners belong to others and are not told.
    listeners_.clear();
}

void TilePainter::setTileImages(TileImages* images)
{
    // A listener may remove itself while told, so each round walks a copy.
    const std::vector<Listner*> before(listeners_.begin(), listeners_.end());
    for (Listner* listener : before)
        listener->imagesAboutToChange(this);
    // The old set is deleted here, so pointers into it that a listener took earlier are dead in
    // the second round. The list is copied again afterwards, so listeners added or removed during
    // the first round are respected.
    images_.reset(images);
    const std::vector<Listner*> after(listeners_.begin(), listeners_.end());
    for (Listner* listener : after)
        listener->imagesChanged(this);
}

void TilePainter::addListener(Listner* listener)
{
    // The container is a set, so adding a listener twice still gives it one call per round, and
    // one removal is enough.
    listeners_.insert(listener);
}

void TilePainter::removeListener(Listner* listener)
{
    listeners_.erase(listener);
}

QPoint TilePainter::offset(int orientation, int style) const
{
    // The fraction is cut toward zero, so a rectangle at (-2.5, 3.7) shifts a tile by (-2, 3) and
    // it lands on whole pixels.
    const QPointF topLeft = images_->rect(orientation, style).topLeft();
    return {static_cast<int>(topLeft.x()), static_cast<int>(topLeft.y())};
}

void TilePainter::paintDeclared(QPainter* painter, const QPoint& pos, int tile, int orientation, bool highlighted) const
{
    if (tile == 255) {
        paintFaceDown(painter, pos, orientation);
        // A face-down tile keeps its highlight at the unshifted position.
        if (highlighted)
            painter->drawImage(QPointF(pos), images_->highlight(orientation));
        return;
    }
    const QPointF at = pos + offset(orientation, DECLARED);
    painter->drawImage(at, images_->image(orientation, DECLARED));
    painter->drawImage(at, images_->face(orientation, tile));
    if (highlighted)
        painter->drawImage(at, images_->highlight(orientation));
}

void TilePainter::paintFaceDown(QPainter* painter, const QPoint& pos, int orientation) const
{
    painter->drawImage(QPointF(pos + offset(orientation, FACE_DOWN)), images_->image(orientation, FACE_DOWN));
}

void TilePainter::paintSideways(QPainter* painter, const QPoint& pos, int tile, int orientation) const
{
    // The blank uses the tile's own orientation but the face that of the next one, wrapping after
    // the last: orientation 3 shows the faces of orientation 0.
    const QPointF at = pos + offset(orientation, SIDEWAYS);
    painter->drawImage(at, images_->image(orientation, SIDEWAYS));
    painter->drawImage(at, images_->face(nextOrientation(orientation), tile));
}

void TilePainter::paintHand(QPainter* painter, const QPoint& pos, int tile, bool highlighted, bool enabled) const
{
    painter->drawImage(QPointF(pos), images_->handImage(highlighted));
    // The face is moved down by the hand picture's depth, while the blank and the mask stay at
    // pos. The mask goes last so that it covers the face too.
    painter->drawImage(QPointF(pos.x(), pos.y() + images_->size(BOTTOM, HAND).depth), images_->handFace(tile));
    if (!enabled)
        painter->drawImage(QPointF(pos), images_->handMask());
}

void TilePainter::paintHidden(QPainter* painter, const QPoint& pos, int orientation) const
{
    painter->drawImage(QPointF(pos), images_->image(orientation, HIDDEN));
}

void TilePainter::paintWall(QPainter* painter, const QPoint& pos, int orientation, int level) const
{
    // Level 0 to 2 selects style 5 to 7; a higher level would run into styles that are not wall
    // stacks.
    painter->drawImage(QPointF(pos), images_->image(orientation, WALL_SINGLE + level));
}

void TilePainter::paintWallDora(QPainter* painter, const QPoint& pos, int tile, int orientation) const
{
    if (tile == 255)
        return;
    painter->drawImage(QPointF(pos), images_->image(orientation, WALL_DORA));
    painter->drawImage(QPointF(pos), images_->face(orientation, tile));
}

bool TilePainter::exportTileFaces(const QString& folder) const
{
    static const char* const groups[] = {"BAMBOO", "CHARACTER", "CIRCLE", "WIND", "DRAGON", "FLOWER", "SEASON"};
    // Each group runs from its entry up to the next one, so the eighth entry only closes the last
    // group. Code 33 is in group 4, which starts at 31, and becomes "tile_DRAGON3.png".
    static const int firsts[] = {0, 9, 18, 27, 31, 34, 38, 42};
    const QDir dir(folder);
    bool ok = true;
    for (int group = 0; group < 7; ++group) {
        for (int t = firsts[group]; t < firsts[group + 1]; ++t) {
            QImage image(29, 45, QImage::Format_ARGB32);
            // A new QImage has undefined pixels, so it is cleared before the tile is drawn over
            // it.
            image.fill(Qt::transparent);
            {
                // The inner block ends the painter before the image is saved.
                QPainter painter(&image);
                paintDeclared(&painter, QPoint(0, 0), t, BOTTOM, false);
            }
            const QString name = QStringLiteral("tile_%1%2.png").arg(QLatin1String(groups[group])).arg(t - firsts[group] + 1);
            // A failed save is remembered but does not stop the remaining tiles.
            ok &= image.save(dir.filePath(name));
        }
    }
    return ok;
}
