/*
 * Shows a number of sticks as SVG items, stacked and turned for one seat. Items are created on
 * demand around one shared renderer and kept; a lower count hides the surplus. Changes of count
 * and of scale both end in layoutSticks(), which places the hidden sticks too.
 */
#include "graphics/riichi_stick_view.h"

#include "base/singleton.h"

#include <QGraphicsSvgItem>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace {

// The one renderer of the stick picture that every stick of every table shares.
class StickCashe : public Singleton<StickCashe>
{
    friend class Singleton<StickCashe>;

public:
    // Loads the picture on first use. Ownership stays here, as setSharedRenderer() does not take
    // it, so the renderer has to outlive the sticks.
    QSvgRenderer* renderer()
    {
        if (!renderer_)
            renderer_ = std::make_unique<QSvgRenderer>(QStringLiteral("resources:/riichi-stick.svg"));
        return renderer_.get();
    }

private:
    StickCashe() = default;
    std::unique_ptr<QSvgRenderer> renderer_;
};

const QString stickElement = QStringLiteral("stick");

} // namespace

RiichiStickView::RiichiStickView(int seat)
{
    rotation_.rotate(-90.0 * seat);
}

void RiichiStickView::setCount(int count)
{
    QSvgRenderer* renderer = Singleton<StickCashe>::instance()->renderer();
    while (sticks_.size() < count) {
        auto* stick = new QGraphicsSvgItem;
        stick->setSharedRenderer(renderer);
        stick->setCachingEnabled(true);
        stick->setElementId(stickElement);
        addChild(stick);
        sticks_.append(stick);
    }
    count_ = count;
    for (qsizetype i = 0; i < sticks_.size(); ++i)
        sticks_[i]->setVisible(i < count);
    layoutSticks();
}

void RiichiStickView::setGameScale(double scale)
{
    // A NaN on either side counts as a change.
    if (scale == scale_)
        return;
    scale_ = scale;
    layoutSticks();
}

void RiichiStickView::layoutSticks()
{
    // No table uses such a scale; the integer sizes below would overflow (NaN included).
    if (sticks_.isEmpty() || !(std::abs(scale_) < 1000))
        return;
    const QRectF bounds = Singleton<StickCashe>::instance()->renderer()->boundsOnElement(stickElement);
    if (bounds.height() <= 0)
        return;
    // At scale 2 with bounds of 200 by 10 the thickness is 30, the length 600 and the factor 3.
    // The factor uses the truncated thickness, so it agrees with the step between sticks.
    const int thickness = static_cast<int>(scale_ * 15.0);
    const int length = static_cast<int>(bounds.width() * thickness / bounds.height());
    const double factor = thickness / bounds.height();
    for (qsizetype i = 0; i < sticks_.size(); ++i) {
        QTransform transform = rotation_;
        transform.scale(factor, factor);
        sticks_[i]->setTransform(transform);
        // The position is in the parent's coordinates, which the item's transform does not affect,
        // so it is rotated here: for seat 1, (-100, 10) becomes (10, 100).
        sticks_[i]->setPos(rotation_.map(QPointF(-length, double(i * thickness))));
    }
}
