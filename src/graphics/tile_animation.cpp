/*
 * Plays a tile's move from key frames: the constructor and setters put keys into one track per
 * value, mainly at steps 0, start_ and end_, and setStep, called by the time line or directly,
 * reads the tracks at one step. The tile keeps its source orientation and style until start_, when
 * afterStep switches both. Since setEndPos measures the tile in its target style, setTargetStyle
 * must come before it.
 */
#include "graphics/tile_animation.h"

#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tile_style.h"

#include <QGraphicsScene>
#include <QTimeLine>

#include <algorithm>

namespace {

// The picture rectangle's size of a style as the service's game set has it.
QSizeF tileSize(int orientation, int style)
{
    const TileImages* images = TileGraphics::get()->gamePainter()->images();
    if (!images || orientation < 0 || orientation >= ORIENTATION_COUNT || style < 0 || style >= TILE_STYLE_COUNT)
        return {};
    return images->rect(orientation, style).size();
}

// The turn a tile starts with when it moves between two seats.
double startAngle(int style, int from, int to)
{
    // Seats between the two, 0 to 3 even for a negative difference: from 3 to 0 gives 1, so 90
    // degrees. The tile has its destination orientation by then, and this angle turns it back to
    // its old look. A d of 3 becomes -90, the shorter way.
    const int d = ((to - from) % 4 + 4) % 4;
    if (style == DECLARED || style == HAND)
        return d == 3 ? -90.0 : 90.0 * d;
    // Backs look the same after half a turn.
    return d % 2 ? 90.0 : 0.0;
}

} // namespace

QTransform orientationTransform(int orientation)
{
    return QTransform().rotate(-90.0 * orientation);
}

void TileAnimation::prepareTimeLine(QTimeLine* timeLine)
{
    timeLine->setUpdateInterval(updateInterval);
}

void TileAnimation::Track::set(double step, double value)
{
    // Keys stay sorted and unique by step, so a second value for the same step replaces the first,
    // as when start_ is 0.
    auto at = std::lower_bound(keys.begin(), keys.end(), step, [](const Key& k, double s) { return k.step < s; });
    if (at != keys.end() && at->step == step)
        at->value = value;
    else
        keys.insert(at, Key{step, value});
}

double TileAnimation::Track::at(double step) const
{
    if (keys.empty())
        return fallback;
    step = std::clamp(step, 0.0, 1.0);
    if (step == 1.0)
        return keys.back().value;
    // Before a first key that is not at step 0 the value comes from the fallback.
    double stepBefore = 0.0;
    double valueBefore = keys.front().step == 0.0 ? keys.front().value : fallback;
    double stepAfter = 1.0;
    double valueAfter = keys.back().value;
    // The two loops find the nearest key on each side. Keys 10 at 0.25 and 30 at 0.75 give 20 at
    // step 0.5; past the last key both ends are 30, so the value holds.
    for (const Key& k : keys) {
        if (k.step > step)
            break;
        stepBefore = k.step;
        valueBefore = k.value;
    }
    for (auto k = keys.rbegin(); k != keys.rend() && step < k->step; ++k) {
        stepAfter = k->step;
        valueAfter = k->value;
    }
    if (stepAfter <= stepBefore)
        return valueBefore;
    return valueBefore + (valueAfter - valueBefore) * ((step - stepBefore) / (stepAfter - stepBefore));
}

TileAnimation::TileAnimation(QGraphicsScene* scene, QTimeLine* timeLine, int style, int fromOrientation,
                             int toOrientation, double start, double end, QObject* parent)
    : QObject(parent),
      tile_(new TileView(fromOrientation, style)),
      scene_(scene),
      fromOrientation_(fromOrientation),
      toOrientation_(toOrientation),
      start_(start),
      end_(end),
      targetStyle_(style)
{
    tile_->setZValue(100.0);
    if (scene) {
        scene->addItem(tile_);
        // Lets the destructor tell a scene that has gone from having had none.
        inScene_ = true;
    }
    if (timeLine)
        connect(timeLine, &QTimeLine::valueChanged, this, &TileAnimation::setStep);

    const double angle = startAngle(style, fromOrientation, toOrientation);
    // The turn must stay 0 until the orientation switches at start, so a key just before it makes
    // the angle jump instead of growing during the wait.
    if (start > 0) {
        rotation_.set(0.0, 0.0);
        rotation_.set(start - 0.00001, 0.0);
    }
    rotation_.set(start, angle);
    rotation_.set(end, 0.0);

    recentre(fromOrientation, style);
    applyRestingTransform();
}

TileAnimation::~TileAnimation()
{
    // A scene deletes its items when it goes; the tile is then gone with it.
    if (inScene_ && !scene_)
        return;
    if (scene_ && tile_->scene() == scene_)
        scene_->removeItem(tile_);
    delete tile_;
}

void TileAnimation::recentre(int orientation, int style)
{
    const QSizeF size = tileSize(orientation, style);
    translateX_.set(0.0, -size.width() / 2);
    translateY_.set(0.0, -size.height() / 2);
}

void TileAnimation::applyRestingTransform()
{
    // Leaves out rotation_: before the first step the tile still has its source orientation, which
    // needs no turn.
    QTransform t;
    t.scale(scaleX_.at(0.0), scaleY_.at(0.0));
    t.translate(translateX_.at(0.0), translateY_.at(0.0));
    tile_->setTransform(t);
}

void TileAnimation::setTile(const tile& t)
{
    tile_->setTile(t);
}

void TileAnimation::setStartState(const TileView::State& state)
{
    const QSizeF size = tileSize(fromOrientation_, tile_->style());
    // Positions are tile centres: a 40 × 60 picture at (100, 200) waits at (120, 230). The equal
    // keys at 0 and start_ hold it there.
    const QPointF p = state.pos + QPointF(size.width() / 2, size.height() / 2);
    tile_->setPos(p);
    x_.set(0.0, p.x());
    y_.set(0.0, p.y());
    x_.set(start_, p.x());
    y_.set(start_, p.y());
}

void TileAnimation::setRestingZValue(double z)
{
    tile_->setZValue(z);
}

void TileAnimation::setEndPos(const QPointF& pos)
{
    const QSizeF size = tileSize(toOrientation_, targetStyle_);
    x_.set(end_, pos.x() + size.width() / 2);
    y_.set(end_, pos.y() + size.height() / 2);
}

void TileAnimation::setStartScale(double s)
{
    scaleX_.set(start_, s);
    scaleY_.set(start_, s);
    if (start_ == 0.0)
        applyRestingTransform();
}

void TileAnimation::setEndScale(double s)
{
    scaleX_.set(end_, s);
    scaleY_.set(end_, s);
}

void TileAnimation::setTileOffset(double dx, double dy)
{
    // Lasts until the orientation or style switches, when recentre overwrites the same keys.
    translateX_.set(0.0, dx);
    translateY_.set(0.0, dy);
    applyRestingTransform();
}

void TileAnimation::hide()
{
    tile_->hide();
}

QPointF TileAnimation::posAt(double step) const
{
    return {x_.at(step), y_.at(step)};
}

double TileAnimation::rotationAt(double step) const
{
    return rotation_.at(step);
}

QTransform TileAnimation::transformAt(double step) const
{
    QTransform t;
    t.rotate(rotation_.at(step));
    t.scale(scaleX_.at(step), scaleY_.at(step));
    t.translate(translateX_.at(step), translateY_.at(step));
    return t;
}

void TileAnimation::setStep(double step)
{
    step_ = std::clamp(step, 0.0, 1.0);
    if (!x_.empty())
        tile_->setPos(posAt(step_));
    // Comes before the transform, because recentre may change the translation keys that
    // transformAt reads.
    afterStep(step_);
    tile_->setTransform(transformAt(step_));
}

void TileAnimation::afterStep(double step)
{
    // Tests the step reached, not a crossing, so jumpToEnd applies everything at once; a later
    // step back does not undo the switch.
    if (step >= start_) {
        if (tile_->orientation() != toOrientation_) {
            recentre(toOrientation_, tile_->style());
            tile_->setOrientation(toOrientation_);
        }
        if (tile_->style() != targetStyle_) {
            // Uses the orientation set just above, so that when both change the last centring fits
            // both.
            recentre(tile_->orientation(), targetStyle_);
            tile_->setStyle(targetStyle_);
        }
    }
    if (step >= end_) {
        if (tile_->zValue() != endZ_)
            tile_->setZValue(endZ_);
    } else if (step >= start_) {
        if (tile_->zValue() != movingZ_)
            tile_->setZValue(movingZ_);
    }
}
