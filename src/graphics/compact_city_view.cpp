/*
 * Draws a stub of the wall with a large count of live tiles and its shadow beside it. The setters
 * store clamped counters and dora tiles and end in showWall, which turns them into stack styles
 * and texts for the wall item. Animations take tiles through the two source objects, which call
 * takeTile; that updates the counters and goes back through setWallState. The wall and the texts
 * are scene items placed by origin_, so a change of origin or scale has to move all three.
 */
#include "graphics/compact_city_view.h"

#include "game/wall_counts.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_style.h"
#include "graphics/wall_view.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <algorithm>

namespace {

// One end of the wall as a starting point for moving tiles. It holds only a reference to the view,
// which owns its two sources, and so works on the view's current counters.
class CompactWallSource : public TileAnimationSource
{
public:
    CompactWallSource(CompactCityView& city, bool fromDeadWall) : city_(city), fromDeadWall_(fromDeadWall) {}

    using TileAnimationSource::removeTiles;
    using TileAnimationSource::sourceStates;

    std::vector<TileView::State> sourceStates(int count) override
    {
        const WallView* wall = city_.wall();
        // Tiles leave the dead wall at stack 0 and the live wall at the last stack, 8. The origin
        // is added because the wall item is placed there.
        const QPointF pos = QPointF(city_.origin()) + wall->stackPos(fromDeadWall_ ? 0 : CompactCityView::stackCount - 1);
        // All the states are the same: the stub lets every tile of a move start from one spot.
        return std::vector<TileView::State>(static_cast<std::size_t>(boundedCount(count)), {pos, WALL_SINGLE, 0});
    }

    void removeTiles(int count) override
    {
        // Tiles go one at a time, so that each step starts from the counters the step before it
        // left.
        for (int i = boundedCount(count); i > 0; --i)
            city_.takeTile(fromDeadWall_);
    }

private:
    static int boundedCount(int count) { return std::clamp(count, 0, HiddenHandView::maxTiles); }

    CompactCityView& city_;
    bool fromDeadWall_;
};

QGraphicsSimpleTextItem* countItem(QGraphicsScene* scene, qreal z, const QColor& colour)
{
    auto* item = new QGraphicsSimpleTextItem;
    item->setZValue(z);
    item->setBrush(colour);
    QFont font;
    font.setPixelSize(18);
    // The old toolkit's weight 63 on today's scale.
    font.setWeight(QFont::DemiBold);
    item->setFont(font);
    if (scene)
        scene->addItem(item);
    return item;
}

} // namespace

// Both sources receive the view before it is complete, which works because their constructor only
// keeps the reference. In the body, the items must exist before retranslate and placeTexts use
// them.
CompactCityView::CompactCityView(QGraphicsScene* scene)
    : scene_(scene), liveSource_(std::make_unique<CompactWallSource>(*this, false)),
      deadSource_(std::make_unique<CompactWallSource>(*this, true))
{
    wall_ = new WallView(0, stackCount);
    if (scene)
        scene->addItem(wall_);
    countText_ = countItem(scene, 2, QColor(255, 255, 255, 80));
    retranslate();
    countShadow_ = countItem(scene, 1, QColor(0, 0, 0, 64));
    wall_->setPos(0, 0);
    placeTexts();
}

void CompactCityView::retranslate()
{
    countText_->setToolTip(tr("Remaining tiles"));
}

CompactCityView::~CompactCityView()
{
    // A scene deletes its items when it is destroyed, and the QPointer is null from then on; the
    // items are deleted here only while the scene still lives.
    if (scene_) {
        delete wall_;
        delete countText_;
        delete countShadow_;
    }
}

void CompactCityView::setTableInfo(const TableInfo& info)
{
    // Stored before the early return, since takeTile hands the ruleset to updateWallCounts and
    // different rulesets can share wall mode 2.
    ruleset_ = info.ruleset;
    const int mode = wallModeOf(ruleset_);
    if (mode == wallMode_)
        return;
    wallMode_ = mode;
    showWall();
    wall_->setPos(origin_);
    placeTexts();
}

void CompactCityView::setWallState(int, int liveTiles, int deadWallTiles, int, int deadWallTilesDealt,
                                   const tile_vector& doraTiles)
{
    blank_ = false;
    liveTiles_ = clampCount(liveTiles);
    deadWallTiles_ = clampCount(deadWallTiles);
    deadWallTilesDealt_ = clampCount(deadWallTilesDealt);
    // takeTile passes doraTiles_ itself, so this may assign the list to itself.
    doraTiles_ = doraTiles;
    showWall();
}

void CompactCityView::setBlankWall()
{
    blank_ = true;
    liveTiles_ = deadWallTiles_ = deadWallTilesDealt_ = 0;
    doraTiles_.clear();
    showWall();
}

void CompactCityView::addDoraTile(const tile& t)
{
    // On a blank wall the tile is stored but not drawn, and the next setWallState replaces the
    // list.
    doraTiles_.push_back(t);
    showWall();
}

TileAnimationSource* CompactCityView::wallSource(bool deadWall)
{
    return deadWall ? deadSource_.get() : liveSource_.get();
}

// Builds the picture from the stored state: a style for each of the nine stacks and a map from
// stack to dora tile. Tile positions run two to a stack, so position p belongs to stack p / 2, and
// the end of a range is not included.
void CompactCityView::showWall()
{
    const int L = liveTiles_;
    const int D = deadWallTiles_;
    const int T = deadWallTilesDealt_;
    std::vector<int> styles(stackCount, NO_STYLE);
    std::map<int, tile> doras;
    if (blank_) {
        std::fill(styles.begin(), styles.end(), WALL_DOUBLE);
        countText_->setText(QString());
    } else {
        // The text shows the whole live count, but at most four of those tiles are drawn. With L =
        // 3, liveEnd is 17, which fills positions 14 to 16: stack 7 and one tile of stack 8.
        countText_->setText(QString::number(L));
        // Tile positions 14 to 17 are the live wall's last two stacks.
        const int liveEnd = 14 + std::min(L, 4);
        switch (wallMode_) {
        case 0:
            // Dealt tiles are missing from the front: with T = 2 positions 2 to 13 are filled and
            // stack 0 stays empty.
            WallView::addTilesToStacks(styles, T, 14);
            for (std::size_t j = 0; j < doraTiles_.size() && j < stackCount; ++j)
                doras[2 + static_cast<int>(j)] = doraTiles_[j];
            WallView::addTilesToStacks(styles, 14, liveEnd);
            break;
        case 1:
            // Above 12, positions 0 to 11 are filled first; one tile is then added at 4, and for
            // exactly 14 another at 1.
            if (D > 12) {
                WallView::addTilesToStacks(styles, 0, 12);
                if (D == 14)
                    WallView::addTileToStack(styles, 1);
                WallView::addTileToStack(styles, 4);
            } else {
                WallView::addTilesToStacks(styles, 0, D);
            }
            WallView::addTilesToStacks(styles, 14, liveEnd);
            break;
        default:
            // This mode draws no dead wall. The live tiles fill the stub from the front, so it
            // stays full until fewer than 18 are left.
            WallView::addTilesToStacks(styles, 0, std::min(L, 2 * stackCount));
            break;
        }
    }
    // The shadow repeats whichever text was chosen above, and placeTexts measures the text, so
    // both are set before it runs.
    countShadow_->setText(countText_->text());
    placeTexts();
    wall_->setStacks(0, styles, doras);
}

int CompactCityView::width() const
{
    return wall_->wallWidth();
}

QRectF CompactCityView::boundingRect() const
{
    return QRectF(0, 0, wall_->wallWidth(), wall_->wallHeight() + WallView::stackDepth());
}

QSize CompactCityView::baseSize() const
{
    return {wall_->baseWallWidth(), wall_->baseWallHeight() + WallView::baseStackDepth()};
}

void CompactCityView::setOrigin(const QPoint& origin)
{
    origin_ = origin;
    wall_->setPos(origin);
    placeTexts();
}

void CompactCityView::placeTexts()
{
    const QRectF r = countText_->boundingRect();
    const int wallHeight = wall_->wallHeight();
    const int depth = WallView::stackDepth();
    // The count starts half a stack depth to the right of the wall.
    const QPointF pos(wall_->wallWidth() + depth / 2 + origin_.x(),
                      static_cast<int>((wallHeight + depth - r.height()) * 0.5) + origin_.y());
    countText_->setPos(pos);
    // The shadow is shifted by an eighth of the wall's height: 3 right and 3 down for a height of
    // 24.
    const int k = static_cast<int>(wallHeight * 0.125);
    countShadow_->setPos(pos + QPointF(k, k));
}

void CompactCityView::setLightPosition(const QPointF& scenePos)
{
    wall_->setLightPosition(scenePos);
}

void CompactCityView::updateScale()
{
    // The wall is laid out first, because the text scale and positions below are taken from its
    // new height.
    wall_->relayout();
    showWall();
    // The texts have their plain size at a wall height of 24; a height of 36 enlarges them by 1.5.
    const double s = wall_->wallHeight() / 24.0;
    countText_->setTransform(QTransform::fromScale(s, s));
    countShadow_->setTransform(QTransform::fromScale(s, s));
    wall_->setPos(origin_);
    placeTexts();
}

// Counts on copies and hands the result to setWallState, which clamps, stores and draws it. The
// two zeros are the wind and the dead-wall position, which this view ignores.
void CompactCityView::takeTile(bool fromDeadWall)
{
    int live = liveTiles_;
    int dead = deadWallTiles_;
    int dealt = deadWallTilesDealt_;
    updateWallCounts(ruleset_, 1, fromDeadWall, live, dead, dealt);
    setWallState(0, live, dead, 0, dealt, doraTiles_);
}
