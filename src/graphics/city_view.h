#pragma once
// The wall in the middle of the table, as the game window and the table layouts drive it. The
// game window owns one at a time; the layout replaces it when it changes.

#include "game_values/table_info.h"
#include "game_values/tile.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>

class TileAnimationSource;

class CityView : public QObject
{
    Q_OBJECT

public:
    // The most tiles any ruleset's wall holds: wall counters are clamped to 0..this.
    static constexpr int maxWallTiles = 144;

    ~CityView() override;

    // The table's ruleset (and, for the square, its wall size).
    virtual void setTableInfo(const TableInfo& info) = 0;
    // Shows a wall state: the wind of the bottom seat's player and the model's wall counters and
    // dora indicators. Counters outside 0..maxWallTiles are clamped, positions taken modulo the
    // wall, so a confused server can neither index outside the wall nor loop without bound. A
    // wall whose counters are all 0 is shown empty.
    virtual void setWallState(int bottomWind, int liveTiles, int deadWallTiles, int deadWallPosition,
                              int deadWallTilesDealt, const tile_vector& doraTiles) = 0;
    // The full wall of two-tile stacks with no count, shown after a reset and before any table data.
    virtual void setBlankWall() = 0;
    virtual void addDoraTile(const tile& t) = 0;
    // Where drawn tiles leave: the dead wall's end when deadWall, else the live wall's.
    virtual TileAnimationSource* wallSource(bool deadWall) = 0;

    // Geometry the table layouts place by, in the view's own coordinates.
    virtual void updateScale() = 0;
    virtual void setLightPosition(const QPointF& scenePos) = 0;
    virtual int width() const = 0;
    virtual QRectF boundingRect() const = 0;
    // The size at tile scale 1.
    virtual QSize baseSize() const = 0;

    // value modulo n as 0..n-1, also for negative values.
    static int wrapIndex(qint64 value, int n);
    // The wall mode of a ruleset: 0 Riichi, 1 Classic, 2 International and anything else.
    static int wallModeOf(Ruleset::enum_t ruleset);
    static int clampCount(int count);

protected:
    CityView() = default;
};
