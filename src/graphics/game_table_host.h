#pragma once
// What a table layout reaches of the window that owns the table's items. The game window
// implements it; the layouts never see the window itself.

#include "game_values/table_info.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <memory>

class CityView;
class ClaimImageItem;
class DeclaredView;
class DiscardView;
class HandView;
class HiddenHandView;
class PrevalentWindView;
class QGraphicsScene;
class RiichiStickView;
class WindView;

class GameTableHost
{
public:
    virtual ~GameTableHost();

    // The scene the items live in and the part of it the game view shows.
    virtual QGraphicsScene* gameScene() = 0;
    virtual QRectF sceneRect() const = 0;

    virtual CityView* cityView() = 0;
    // Takes the new city view; the one held before is deleted.
    virtual void setCityView(std::unique_ptr<CityView> view) = 0;
    // Whether the window follows a table yet, and that table's record.
    virtual bool hasGameModel() const = 0;
    virtual TableInfo tableInfo() const = 0;
    // Hands the model's wall state to the city view at once; -1 takes the model's live count.
    virtual void updateWallView(int liveTiles) = 0;

    // The items of the four screen seats, 0 bottom, 1 right, 2 top, 3 left.
    virtual HandView* handView() = 0;
    virtual HiddenHandView* hiddenHandView(int seat) = 0;
    virtual DiscardView* discardView(int seat) = 0;
    virtual DeclaredView* declaredView(int seat) = 0;
    virtual WindView* windView(int seat) = 0;
    virtual RiichiStickView* riichiStickView(int seat) = 0;
    virtual ClaimImageItem* playerActionView(int seat) = 0;
    virtual PrevalentWindView* prevalentWindView() = 0;

    // The wind marker positions the window keeps.
    virtual QPointF windMarkerPos(int seat) const = 0;
    virtual void storeWindMarkerPos(int seat, const QPointF& pos) = 0;

    // The count-down widget, placed over the game view at a scene point.
    virtual void moveTimerView(const QPointF& scenePos) = 0;
    virtual QSize timerViewSize() const = 0;
};
