#pragma once
// Where every item of a table goes: the wall, the hands, the discards, the melds, the wind
// markers, the riichi sticks, the claim images and the count-down. The window creates one layout,
// replaces it when the compact view is switched, asks it for its minimum size to pick the tile
// scale, and calls layout whenever the scene, the scale or the table changes.

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>

class GameTableHost;

class GameTableLayout
{
public:
    explicit GameTableLayout(GameTableHost& host);
    virtual ~GameTableLayout();

    GameTableLayout(const GameTableLayout&) = delete;
    GameTableLayout& operator=(const GameTableLayout&) = delete;

    // The smallest scene size at tile scale 1.
    virtual QSize minimumSize() const = 0;
    // Places everything for the current scene rectangle and tile scale.
    virtual void layout() = 0;

    // Replaces the host's city view by a new compact or square one: with the table's wall when
    // the host follows a table, else the blank wall.
    void createCityView(bool compact);

    QPointF windMarkerPos(int seat) const;
    // Stores the point in the host and moves that seat's marker there.
    void setWindMarkerPos(int seat, const QPointF& pos);
    QSize windMarkerSize(int seat) const;

    // Nearest integer, halves upward (-2.5 gives -2), unlike qRound, which rounds negative halves down.
    static int roundHalfUp(double value);

protected:
    GameTableHost& host() const { return host_; }

    static double tileScale();
    // The gap between the table's blocks: a third of the bottom wall's stack step, at the game
    // scale or at scale 1.
    static int gap();
    static int baseGap();
    // Room the own hand needs beyond the bottom melds' band, at scale 1.
    static int baseHandOffset();

    // Every view again for the current scale: the wall, then per seat the hidden hand, the meld
    // row length and the discards, then the own hand.
    void relayoutViews();
    // Everything but the wall around a middle block whose inside (the discard area) is `inner`
    // and whose outside (wall and discards together) is `outer`: wind markers, claim images centred
    // on the sides of `outer` through claimCentre, riichi sticks, discards inside the corners of
    // `inner`, melds outside `outer`, the own hand below with the count-down, the prevalent marker
    // centred on prevalentCentre, the concealed hands, and the light.
    void placeSeats(const QRectF& inner, const QRectF& outer, const QPoint& claimCentre, const QPoint& prevalentCentre,
                    const QPointF& light);
    // Room of the bottom and top melds plus the gap, and of the right and left ones.
    static int verticalExtent();
    static int sideExtent();

private:
    void placeClaimImages(const QPointF (&points)[4]);
    // The sticks beside each seat's wind marker.
    void placeRiichiSticks();
    // The own hand with its right end at x, in the middle of the room below the bottom melds,
    // which end at meldsEnd, but never above that end; the count-down beside it and the seat-0
    // hidden hand on it.
    void placeOwnHand(double x, double meldsEnd);
    void setLightPosition(const QPointF& light);

    GameTableHost& host_;
};
