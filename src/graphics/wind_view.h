#pragma once
// The seat-wind marker of one screen seat; it glows while that player is to act.

#include "graphics/wind_marker.h"

class WindView : public WindMarker
{
public:
    // `orientation`: the screen seat, 0 bottom, 1 right, 2 top, 3 left; the marker turns with it.
    explicit WindView(int orientation);

    bool glow() const { return glow_; }
    void setGlow(bool glow);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QString windText(int wind) const override;

private:
    int orientation_;
    bool glow_ = false;
};
