/*
 * Draws the wind marker at its own origin through the shared detail painter, at the game's scale.
 */
#include "graphics/prevalent_wind_view.h"

#include "game_values/wind.h"
#include "graphics/detail_painter.h"

PrevalentWindView::PrevalentWindView()
{
    // During a base constructor, virtual calls would not yet reach this class's windText().
    retranslate();
}

QString PrevalentWindView::windText(int wind) const
{
    return prevalent_wind_text(static_cast<enum wind>(wind));
}

void PrevalentWindView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    Singleton<DetailPainter>::instance()->paintPrevalent(painter, QPointF(0, 0), wind(), gameScale());
}
