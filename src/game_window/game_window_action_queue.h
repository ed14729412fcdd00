#pragma once
// The table window's queue of deferred steps. Steps run strictly in order; after a step that
// started an animation the queue waits for that animation's finished(). Nothing waits while the
// setting::animations is off, and more than 20 waiting steps run at once, so the table never
// lags far behind the game. The setting is read at every addition.

#include <QObject>

#include <deque>

class GameWindowAction;
class GameWindowAnimation;

class GameWindowActionQueue : public QObject
{
    Q_OBJECT

public:
    // More waiting steps than this run at once.
    static constexpr std::size_t maxWaiting = 20;

    explicit GameWindowActionQueue(QObject* parent = nullptr);
    // Deletes the steps still queued without running them.
    ~GameWindowActionQueue() override;

    // Both take ownership.
    void addAction(GameWindowAction* action);
    void addAnimation(GameWindowAnimation* animation);
    // Runs every queued step at once, animations started and finished in the same call.
    void flushActions();
    // Deletes every queued step without running it (the animations of unrun end steps with them).
    void clear();

    std::size_t size() const { return actions.size(); }
    bool isWaitingForAnimation() const { return waitingForAnimation; }

    static bool animationsEnabled();

public Q_SLOTS:
    // Runs steps until one starts an animation or none is left.
    void nextAction();

private:
    void drain(bool all);

    std::deque<GameWindowAction*> actions;
    bool waitingForAnimation = false;
    // A step is running: steps it queues are appended and run by the loop already running, so
    // they come after everything queued before them.
    bool running = false;
    // The running loop was asked to run everything.
    bool flushRequested = false;
};
