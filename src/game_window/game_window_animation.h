#pragma once
// An animation of the table window's queue: a time line of its own and the two queue steps that
// start it and bring the table to its end state.

#include "game_window/game_window_action.h"

#include <QObject>
#include <QTimeLine>

class GameWindowAnimation : public QObject
{
    Q_OBJECT

public:
    // The time line runs once forward for `duration` ms with updates every 20 ms.
    explicit GameWindowAnimation(int duration);
    ~GameWindowAnimation() override;

    // Begins the animation; with immediate true it must not run the time line.
    virtual void start(bool immediate) = 0;
    // Brings the table to the animation's end state.
    virtual void finish(bool immediate) = 0;

    QTimeLine& timeLine() { return line; }
    // Stops the time line and cuts every connection to `finished`, so an animation finished before
    // its time can no longer report an end and move a queue on.
    void halt();

Q_SIGNALS:
    void finished();

private:
    QTimeLine line;
};

// Starts its animation and makes the queue wait; never touches the animation otherwise.
class StartAction : public GameWindowAction
{
public:
    static StartAction* make(GameWindowAnimation* animation);
    bool run(bool immediate) override;

private:
    explicit StartAction(GameWindowAnimation* animation) : animation(animation) {}
    GameWindowAnimation* animation;
};

// Finishes its animation and deletes it later. Deleted without having run, it deletes the
// animation at once, since nothing else will.
class EndAction : public GameWindowAction
{
public:
    static EndAction* make(GameWindowAnimation* animation);
    ~EndAction() override;
    bool run(bool immediate) override;

private:
    explicit EndAction(GameWindowAnimation* animation) : animation(animation) {}
    GameWindowAnimation* animation;
};
