#pragma once
// A tile of the player's own hand: it rises while the mouse is over it, if it may be chosen, plays
// the hover sound and reports clicks to its hand view.

#include "graphics/tile_view.h"

#include <functional>

class HandView;

class HandTile : public TileView
{
public:
    // How many scene units a tile rises under the mouse.
    static constexpr int hoverLift = 5;

    HandTile(HandView* owner, const tile& t);

    int lift() const { return lift_; }
    // Lowers a raised tile and enables the tile only if its hand lets it be chosen.
    void handStateChanged();

    // What plays the hover sound; the sound player lives above the table graphics, so the client
    // sets this once at start-up. Empty: silent.
    static void setHoverSound(std::function<void()> play);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void lower();

    HandView* owner_;
    int lift_ = 0;
};
