#pragma once
// The regular table's wall: four walls on the sides of a square, every stack visible. With 18
// stacks a side the walls form a pinwheel, each wall's end against the next one's side; with 17
// (Riichi) each wall is centred on its side and the corners stay empty.

#include "game_values/ruleset.h"
#include "graphics/city_view.h"

#include <QPoint>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QGraphicsScene;
class WallView;

class SquareCityView : public CityView
{
    Q_OBJECT

public:
    explicit SquareCityView(QGraphicsScene* scene);
    ~SquareCityView() override;

    void setTableInfo(const TableInfo& info) override;
    void setWallState(int bottomWind, int liveTiles, int deadWallTiles, int deadWallPosition, int deadWallTilesDealt,
                      const tile_vector& doraTiles) override;
    void setBlankWall() override;
    void addDoraTile(const tile& t) override;
    TileAnimationSource* wallSource(bool deadWall) override;

    void updateScale() override;
    void setLightPosition(const QPointF& scenePos) override;
    int width() const override;
    int height() const;
    // (0, 0, width, height + stackDepth).
    QRectF boundingRect() const override;
    // The square's inside, between the walls.
    QRectF innerRect() const;
    QSize baseSize() const override;

    // Stores the origin and positions the four walls.
    void placeWalls(const QPoint& origin);
    // One tile drawn from the live or the dead wall, counted by the ruleset's wall rule.
    void takeTile(bool fromDeadWall);
    // The scene position of a stack of the wall on a screen side.
    QPointF stackScenePos(int stack, int side) const;

    WallView* wall(int side) const { return walls_.at(static_cast<std::size_t>(side & 3)); }
    int stacksPerSide() const { return stacksPerSide_; }
    bool isShortWall() const { return shortWall_; }
    int wallMode() const { return wallMode_; }
    QPoint origin() const { return origin_; }
    int liveTiles() const { return liveTiles_; }
    int deadWallTiles() const { return deadWallTiles_; }
    const tile_vector& doraTiles() const { return doraTiles_; }
    int deadWallTilesDealt() const { return deadWallTilesDealt_; }
    // Where the next draw from the live or the dead wall leaves: the stack's screen side and
    // scene position, taken where the walls are now.
    int liveSide() const { return liveSide_; }
    QPointF livePos() const { return stackScenePos(liveIndex_, liveSide_); }
    int deadSide() const { return deadSide_; }
    QPointF deadPos() const { return stackScenePos(deadIndex_, deadSide_); }

private:
    // The stored state on the walls.
    void showWall();
    // Width and height of the square from the walls' sizes at the current or the base scale.
    QSize squareSize(bool base) const;

    QPointer<QGraphicsScene> scene_;
    std::array<WallView*, 4> walls_{};
    Ruleset::enum_t ruleset_ = Ruleset::Classic;
    int stacksPerSide_ = 18;
    bool shortWall_ = false;
    int wallMode_ = 2;
    QPoint origin_;
    bool blank_ = false;
    int bottomWind_ = 0;
    int liveTiles_ = 0;
    int deadWallTiles_ = 0;
    int deadWallPosition_ = 0;
    int deadWallTilesDealt_ = 0;
    tile_vector doraTiles_;
    int liveIndex_ = 0;
    int liveSide_ = 0;
    int deadIndex_ = 0;
    int deadSide_ = 0;
    std::unique_ptr<TileAnimationSource> liveSource_;
    std::unique_ptr<TileAnimationSource> deadSource_;
};
