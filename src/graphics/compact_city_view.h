#pragma once
// The compact table's wall: a stub of nine stacks, the dead wall on stacks 0 to 6 and the end of
// the live wall on 7 and 8, beside a large count of the tiles left in the live wall.

#include "game_values/ruleset.h"
#include "graphics/city_view.h"

#include <QPoint>
#include <QPointer>

#include <memory>

class QGraphicsScene;
class QGraphicsSimpleTextItem;
class WallView;

class CompactCityView : public CityView
{
    Q_OBJECT

public:
    static constexpr int stackCount = 9;

    explicit CompactCityView(QGraphicsScene* scene);
    ~CompactCityView() override;

    void setTableInfo(const TableInfo& info) override;
    // The wind and the dead-wall position do not show in the stub.
    void setWallState(int bottomWind, int liveTiles, int deadWallTiles, int deadWallPosition, int deadWallTilesDealt,
                      const tile_vector& doraTiles) override;
    void setBlankWall() override;
    void addDoraTile(const tile& t) override;
    TileAnimationSource* wallSource(bool deadWall) override;

    void updateScale() override;
    void setLightPosition(const QPointF& scenePos) override;
    // The stub's width.
    int width() const override;
    // (0, 0, wall width, wall height + stackDepth).
    QRectF boundingRect() const override;
    QSize baseSize() const override;

    // Puts the stub and the count there.
    void setOrigin(const QPoint& origin);
    void takeTile(bool fromDeadWall);
    void placeTexts();
    // The count's tooltip in the current language.
    void retranslate();

    QPoint origin() const { return origin_; }
    int wallMode() const { return wallMode_; }
    int liveTiles() const { return liveTiles_; }
    int deadWallTiles() const { return deadWallTiles_; }
    int deadWallTilesDealt() const { return deadWallTilesDealt_; }
    WallView* wall() const { return wall_; }
    QGraphicsSimpleTextItem* countText() const { return countText_; }
    QGraphicsSimpleTextItem* countShadow() const { return countShadow_; }

private:
    void showWall();

    QPointer<QGraphicsScene> scene_;
    WallView* wall_;
    QGraphicsSimpleTextItem* countText_;
    QGraphicsSimpleTextItem* countShadow_;
    Ruleset::enum_t ruleset_ = Ruleset::Classic;
    int wallMode_ = 2;
    QPoint origin_;
    bool blank_ = false;
    int liveTiles_ = 0;
    int deadWallTiles_ = 0;
    int deadWallTilesDealt_ = 0;
    tile_vector doraTiles_;
    std::unique_ptr<TileAnimationSource> liveSource_;
    std::unique_ptr<TileAnimationSource> deadSource_;
};
