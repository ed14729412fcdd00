/*
 * Draws the marker through the shared DetailPainter, passing on the wind and scale held by the
 * base class.
 */
#include "graphics/wind_view.h"

#include "game_values/wind.h"
#include "graphics/detail_painter.h"

WindView::WindView(int orientation) : orientation_(orientation)
{
    // Setting the initial wind 0 again returns early, so the first tooltip has to be made here.
    retranslate();
}

void WindView::setGlow(bool glow)
{
    if (glow == glow_)
        return;
    glow_ = glow;
    update();
}

QString WindView::windText(int wind) const
{
    return wind_text(static_cast<enum wind>(wind));
}

void WindView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    Singleton<DetailPainter>::instance()->paintWind(painter, QPointF(0, 0), orientation_, wind(), glow_, gameScale());
}
