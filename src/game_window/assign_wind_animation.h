#pragma once
// A new round assigns the seat winds: the four wind markers spiral out of the middle of their places,
// turning once around it, and end at their own places.

#include "game_window/game_window_animation.h"

#include <QGraphicsItemAnimation>

#include <array>

class GameWindow;

class AssignWindAnimation : public GameWindowAnimation
{
    Q_OBJECT

public:
    static constexpr int duration = 1000;
    static constexpr int keyCount = 51;

    // Moves the window's wind markers to the middle of their stored places at once.
    explicit AssignWindAnimation(GameWindow* window);
    ~AssignWindAnimation() override;

    // Plays the wind-assignment sound when the window is visible.
    void start(bool immediate) override;
    void finish(bool immediate) override;

    // The place of a marker whose own place is `place` at step t (0 to 1) around the middle `centre`.
    static QPointF spiralPoint(const QPointF& centre, const QPointF& place, double t);

private:
    GameWindow* window;
    std::array<QGraphicsItemAnimation, 4> markerMoves;
};
