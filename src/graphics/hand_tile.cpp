/*
 * Handles the mouse for one tile of the own hand. Hovering raises it, a press is emitted through
 * the owning hand view, and that view calls handStateChanged when its tiles or rules change. lift_
 * mirrors the offset held in the transform, so the two must change together.
 */
#include "graphics/hand_tile.h"

#include "graphics/hand_view.h"
#include "graphics/tile_style.h"

#include <QTransform>

namespace {

std::function<void()>& hoverSound()
{
    static std::function<void()> play;
    return play;
}

} // namespace

HandTile::HandTile(HandView* owner, const tile& t) : TileView(0, HAND, t), owner_(owner)
{
    setAcceptHoverEvents(true);
}

void HandTile::setHoverSound(std::function<void()> play)
{
    hoverSound() = std::move(play);
}

void HandTile::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    // A second enter event while raised would otherwise add another lift.
    if (lift_ != 0 || !owner_->isTileSelectable(getTile()))
        return;
    lift_ = hoverLift;
    // The lift lives in the transform, so pos() stays the hand's slot.
    setTransform(QTransform::fromTranslate(0, -lift_), true);
    if (hoverSound())
        hoverSound()();
}

void HandTile::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    lower();
}

void HandTile::lower()
{
    if (lift_ == 0)
        return;
    // Combines the opposite shift, which leaves the rest of the transform intact; it needs lift_
    // before the reset.
    setTransform(QTransform::fromTranslate(0, lift_), true);
    lift_ = 0;
}

void HandTile::mousePressEvent(QGraphicsSceneMouseEvent*)
{
    // Selectability is not tested here: handStateChanged disables the other tiles, and a disabled
    // item gets no press.
    if (owner_->isClickable())
        Q_EMIT owner_->tileClicked(getTile());
}

void HandTile::handStateChanged()
{
    lower();
    setEnabled(owner_->isTileSelectable(getTile()));
}
