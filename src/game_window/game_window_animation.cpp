/*
 * Ties each animation to a pair of queue steps: the first starts it and pauses the queue, the
 * second stops its time line, applies the end state and releases it.
 */
#include "game_window/game_window_animation.h"

GameWindowAnimation::GameWindowAnimation(int duration) : line(duration)
{
    line.setUpdateInterval(20);
    connect(&line, &QTimeLine::finished, this, &GameWindowAnimation::finished);
}

GameWindowAnimation::~GameWindowAnimation() = default;

void GameWindowAnimation::halt()
{
    line.stop();
    disconnect(this, &GameWindowAnimation::finished, nullptr, nullptr);
}

StartAction* StartAction::make(GameWindowAnimation* animation)
{
    return new StartAction(animation);
}

bool StartAction::run(bool immediate)
{
    animation->start(immediate);
    return false;
}

EndAction* EndAction::make(GameWindowAnimation* animation)
{
    return new EndAction(animation);
}

EndAction::~EndAction()
{
    delete animation;
}

bool EndAction::run(bool immediate)
{
    // A flush finishes a running animation early: its time line must not report an end later.
    animation->halt();
    animation->finish(immediate);
    // The step can run inside this animation's own finished signal, so the object must outlive the
    // call.
    animation->deleteLater();
    // The destructor then deletes null, which does nothing.
    animation = nullptr;
    return true;
}
