/*
 * Runs deferred steps from the front of one list, in order, and pauses when a step reports that it
 * started an animation. Adding a step runs it in the same call, leaves it behind a running
 * animation, or appends it for the loop already on the stack. Steps run only in drain(), and an
 * animation's finished signal leads back there through nextAction().
 */
#include "game_window/game_window_action_queue.h"

#include "base/settings.h"
#include "game_window/game_window_action.h"
#include "game_window/game_window_animation.h"


#include <memory>

GameWindowActionQueue::GameWindowActionQueue(QObject* parent) : QObject(parent) {}

GameWindowActionQueue::~GameWindowActionQueue()
{
    for (GameWindowAction* action : actions)
        delete action;
}

bool GameWindowActionQueue::animationsEnabled()
{
    return setting::animations.value();
}

void GameWindowActionQueue::addAction(GameWindowAction* action)
{
    actions.push_back(action);
    if (!animationsEnabled())
        flushActions();
    else if (!waitingForAnimation)
        nextAction();
    // With 20 steps waiting behind an animation, one more makes 21 and the whole backlog runs in
    // this call.
    if (actions.size() > maxWaiting)
        flushActions();
}

void GameWindowActionQueue::addAnimation(GameWindowAnimation* animation)
{
    if (animationsEnabled()) {
        connect(animation, &GameWindowAnimation::finished, this, &GameWindowActionQueue::nextAction);
        // The start step returns false, so the loop stops between the two; the end step runs when
        // finished arrives or a flush comes.
        actions.push_back(StartAction::make(animation));
        actions.push_back(EndAction::make(animation));
        if (!waitingForAnimation)
            nextAction();
    } else if (running) {
        // Queued from inside a step: the end state comes after the steps queued before it.
        std::shared_ptr<GameWindowAnimation> owned(animation);
        // The function owns the animation, so it is freed even if clear() drops the step unrun.
        actions.push_back(make_callback([owned] {
            owned->start(true);
            owned->finish(true);
        }));
        flushActions();
    } else {
        flushActions();
        animation->start(true);
        animation->finish(true);
        delete animation;
    }
    if (actions.size() > maxWaiting)
        flushActions();
}

void GameWindowActionQueue::nextAction()
{
    if (!running)
        drain(false);
}

void GameWindowActionQueue::flushActions()
{
    if (running)
        flushRequested = true;
    else
        drain(true);
}

void GameWindowActionQueue::drain(bool all)
{
    // Resets the flags on every way out, even when a step throws; with running left set,
    // nextAction() would do nothing from then on.
    struct Running
    {
        GameWindowActionQueue& queue;
        ~Running()
        {
            queue.running = false;
            queue.flushRequested = false;
        }
    } guard{*this};
    running = true;
    flushRequested = all;
    bool more = true;
    while (!actions.empty() && (more || flushRequested)) {
        // The step stays at the front while it runs and is removed only once its run returned.
        more = actions.front()->run(false);
        std::unique_ptr<GameWindowAction> done(actions.front());
        actions.pop_front();
    }
    // Steps are left only when the last one run returned false.
    waitingForAnimation = !actions.empty();
}

void GameWindowActionQueue::clear()
{
    // A step that is running stays until its run returns; the loop removes it then.
    const std::size_t keep = running && !actions.empty() ? 1 : 0;
    for (std::size_t i = keep; i < actions.size(); ++i)
        delete actions[i];
    actions.resize(keep);
    waitingForAnimation = false;
    flushRequested = false;
}
