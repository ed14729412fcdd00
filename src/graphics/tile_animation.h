#pragma once
// The move of one tile of its own from a source state to a target state, driven by a time line that
// many moves share. The tile is centred on its position so that scaling and turning act about its
// middle; it takes its destination orientation and style when the move begins, turned by the angle
// between the two seats, and turns back by the end. Values between key frames are linear in the
// step (0 to 1) of the time line.

#include "game_values/tile.h"
#include "graphics/tile_view.h"

#include <QObject>
#include <QPointer>
#include <QTransform>

#include <vector>

class QGraphicsScene;
class QTimeLine;

// The turn of a seat's side of the table: -90 degrees per orientation.
QTransform orientationTransform(int orientation);

class TileAnimation : public QObject
{
    Q_OBJECT

public:
    // The step interval of tile moves, in ms; Qt 6's own default is finer than the moves need.
    static constexpr int updateInterval = 20;
    // Gives a time line the step interval of tile moves.
    static void prepareTimeLine(QTimeLine* timeLine);

    // The time line is not owned. The animation must be deleted before its scene.
    TileAnimation(QGraphicsScene* scene, QTimeLine* timeLine, int style, int fromOrientation, int toOrientation,
                  double start, double end, QObject* parent = nullptr);
    ~TileAnimation() override;

    void setTile(const tile& t);
    // The tile waits at the state's position until the move begins.
    void setStartState(const TileView::State& state);
    void setEndPos(const QPointF& pos);
    void setStartScale(double s);
    void setEndScale(double s);
    // The tile's z-value while it waits for its move to begin.
    void setRestingZValue(double z);
    void setMovingZValue(double z) { movingZ_ = z; }
    void setEndZValue(double z) { endZ_ = z; }
    void setTargetStyle(int style) { targetStyle_ = style; }
    void setTileOffset(double dx, double dy);
    void hide();

    // Shows the move at a step of the time line, 0 to 1.
    void setStep(double step);
    // The end state at once, as when animations are switched off.
    void jumpToEnd() { setStep(1.0); }
    double step() const { return step_; }

    const TileView& tileItem() const { return *tile_; }
    QPointF posAt(double step) const;
    double rotationAt(double step) const;
    QTransform transformAt(double step) const;

private:
    struct Key
    {
        double step;
        double value;
    };
    // One animated value: its keys in step order and its value where no key says otherwise.
    struct Track
    {
        std::vector<Key> keys;
        double fallback = 0.0;
        void set(double step, double value);
        double at(double step) const;
        bool empty() const { return keys.empty(); }
    };

    // What the tile looks like before the first step: the keys of step 0 without the turn.
    void applyRestingTransform();
    void recentre(int orientation, int style);
    // Re-centres, turns and restyles the tile once the move has begun, and sets its z-value.
    void afterStep(double step);

    TileView* tile_;
    QPointer<QGraphicsScene> scene_;
    bool inScene_ = false;
    int fromOrientation_;
    int toOrientation_;
    double start_;
    double end_;
    int targetStyle_;
    double movingZ_ = 100.0;
    double endZ_ = 100.0;
    double step_ = 0.0;
    Track x_;
    Track y_;
    Track rotation_;
    Track scaleX_{{}, 1.0};
    Track scaleY_{{}, 1.0};
    Track translateX_;
    Track translateY_;
};
