// The table window's queue of deferred steps: order, waiting for a running animation, the rule that
// runs more than 20 waiting steps at once, the animations-off path, unrun end steps, a late
// finished() of an animation finished early, and steps that queue further steps.

#include "test_main.h"

#include "game_window/game_window_action.h"
#include "game_window/game_window_action_queue.h"
#include "game_window/game_window_animation.h"

#include <QPointer>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// Writes what happens to it into a shared log.
class RecordingAnimation : public GameWindowAnimation
{
public:
    // Keeps a reference to the caller's log, so the log must outlive the animation, even when its
    // deletion is deferred.
    RecordingAnimation(QString name, QStringList& log) : GameWindowAnimation(300), name(std::move(name)), log(log) {}
    // Logging the deletion lets a test check when the queue gives an animation up and whether that
    // happens inside the call or later.
    ~RecordingAnimation() override { log << QStringLiteral("deleted %1").arg(name); }

    // An immediate start leaves the time line stopped, so the " at once" entry is the only trace
    // of that path. An ordinary start really runs the line, which lets endTimeLine() report
    // finished().
    void start(bool immediate) override
    {
        log << QStringLiteral("start %1%2").arg(name, immediate ? QStringLiteral(" at once") : QString());
        if (!immediate)
            timeLine().start();
    }
    // Doesn't touch the time line. When a test finds the line stopped after an early finish, the
    // stop didn't come from this override.
    void finish(bool immediate) override
    {
        log << QStringLiteral("finish %1%2").arg(name, immediate ? QStringLiteral(" at once") : QString());
    }

    // Brings the time line to its end, which reports finished() when the line still runs.
    void endTimeLine() { timeLine().setCurrentTime(timeLine().duration()); }

private:
    QString name;
    QStringList& log;
};

// Logs its name and the argument run() got.
class RecordingAction : public GameWindowAction
{
public:
    RecordingAction(QString name, QStringList& log) : name(std::move(name)), log(log) {}
    // Logs the bare name for false and adds "immediate" for true. The expected lists below hold
    // bare names, even after a flush, so they also check that run() got false.
    bool run(bool immediate) override
    {
        log << (immediate ? QStringLiteral("%1 immediate").arg(name) : name);
        return true;
    }

private:
    QString name;
    QStringList& log;
};

// Default-constructed QSettings objects in one process share their values, so the change is
// visible to the next reader without a sync. Tests can therefore switch animations between two
// calls on the queue.
void setAnimations(bool on)
{
    QSettings().setValue(QStringLiteral("game/animations"), on);
}

} // namespace

// Each test adds logging steps to a new queue and compares the log with the full expected order.
// Because the log shows starts, ends, runs and deletions as one sequence, a step that runs too
// early, twice or not at all changes the list. Time lines are moved by hand, so no test waits for
// real time.
class TestGameWindowActionQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and for a data-driven
    // test around each of its rows. No row sees the queue or log entries of another.
    void init();
    void cleanup();
    void idleQueueRunsAnActionAtOnce();
    void actionsWaitForARunningAnimation();
    void animationsRunOneAfterTheOther();
    void animationsOffApplyEndStatesAtOnce();
    void settingIsReadAtEachAddition();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row.
    void moreThanTwentyWaitingRunAtOnce_data();
    void moreThanTwentyWaitingRunAtOnce();
    void flushStartsAndFinishesEveryAnimation();
    void unrunEndActionsDeleteTheirAnimations_data();
    void unrunEndActionsDeleteTheirAnimations();
    void lateFinishedOfAnEarlyFinishedAnimationMovesNothing();
    void actionQueuedByAnActionKeepsTheOrder_data();
    void actionQueuedByAnActionKeepsTheOrder();
    void animationQueuedByAnActionWithAnimationsOffKeepsTheOrder();
    void callbackShowsTheCopyTakenWhenQueued();

private:
    // Returns a raw pointer without an owner. Ownership passes on when the test gives it to
    // addAnimation(); the test may keep using the pointer just until the queue has deleted the
    // animation.
    RecordingAnimation* animation(const QString& name) { return new RecordingAnimation(name, log); }
    GameWindowAction* action(const QString& name) { return new RecordingAction(name, log); }

    // Declared before the queue, so it is destroyed after it: destroying the queue can delete
    // animations, and their destructors write here.
    QStringList log;
    std::unique_ptr<GameWindowActionQueue> queue;
};

void TestGameWindowActionQueue::init()
{
    // Puts the setting in a known state; tests of the animations-off path switch it themselves.
    setAnimations(true);
    log.clear();
    queue = std::make_unique<GameWindowActionQueue>();
}

void TestGameWindowActionQueue::cleanup()
{
    // The queue goes first, which deletes animations whose end steps haven't run. Sending the
    // DeferredDelete events then removes those that had finished and were waiting for an event
    // loop. Both write to the log, which init() clears before the next test.
    queue.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Removes the key so that the test's choice doesn't stay behind in the stored settings.
    QSettings().remove(QStringLiteral("game/animations"));
}

void TestGameWindowActionQueue::idleQueueRunsAnActionAtOnce()
{
    queue->addAction(action(QStringLiteral("a")));
    QCOMPARE(log, QStringList{"a"});
    QCOMPARE(queue->size(), std::size_t(0));
    QVERIFY(!queue->isWaitingForAnimation());
}

void TestGameWindowActionQueue::actionsWaitForARunningAnimation()
{
    RecordingAnimation* move = animation(QStringLiteral("move"));
    QPointer<RecordingAnimation> watch(move);
    queue->addAnimation(move);
    queue->addAction(action(QStringLiteral("after")));
    QCOMPARE(log, QStringList{"start move"});
    QVERIFY(queue->isWaitingForAnimation());
    // The two waiting steps are the end step of "move" and "after". The started animation isn't
    // counted itself.
    QCOMPARE(queue->size(), std::size_t(2));
    QVERIFY(move->timeLine().state() == QTimeLine::Running);

    move->endTimeLine();
    // The entries are there as soon as endTimeLine() returns, so finished() runs the end step and
    // what follows it in the same call.
    QCOMPARE(log, (QStringList{"start move", "finish move", "after"}));
    QVERIFY(!queue->isWaitingForAnimation());
    QCOMPARE(queue->size(), std::size_t(0));
    // The end step deletes the animation later, not inside its own finished().
    QVERIFY(watch);
    // No event loop runs inside a test function, so the deferred deletion has to be delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watch);
}

void TestGameWindowActionQueue::animationsRunOneAfterTheOther()
{
    RecordingAnimation* first = animation(QStringLiteral("first"));
    RecordingAnimation* second = animation(QStringLiteral("second"));
    queue->addAnimation(first);
    queue->addAction(action(QStringLiteral("between")));
    queue->addAnimation(second);
    queue->addAction(action(QStringLiteral("last")));
    QCOMPARE(log, QStringList{"start first"});
    // The second animation was added but must stay unstarted until the first has ended and
    // "between" has run.
    QVERIFY(second->timeLine().state() == QTimeLine::NotRunning);

    first->endTimeLine();
    QCOMPARE(log, (QStringList{"start first", "finish first", "between", "start second"}));
    QVERIFY(queue->isWaitingForAnimation());
    second->endTimeLine();
    // The first four entries were compared above; mid(4) leaves just what the second end added.
    QCOMPARE(log.mid(4), (QStringList{"finish second", "last"}));
    QVERIFY(!queue->isWaitingForAnimation());
}

void TestGameWindowActionQueue::animationsOffApplyEndStatesAtOnce()
{
    RecordingAnimation* running = animation(QStringLiteral("running"));
    queue->addAnimation(running);
    queue->addAction(action(QStringLiteral("waiting")));
    // "running" was started with animations on, so the queue holds its end step and "waiting" when
    // the setting changes.
    setAnimations(false);
    RecordingAnimation* instant = animation(QStringLiteral("instant"));
    QPointer<RecordingAnimation> watch(instant);
    queue->addAnimation(instant);
    // What was queued runs first; then the new animation takes its end state without a time line.
    QCOMPARE(log, (QStringList{"start running", "finish running", "waiting", "start instant at once",
                               "finish instant at once", "deleted instant"}));
    // The instant animation is deleted inside addAnimation(), without any posted events being
    // sent, so its raw pointer must not be used after that call. "running" has no "deleted" entry
    // yet because its deletion is deferred.
    QVERIFY(!watch);
    QCOMPARE(queue->size(), std::size_t(0));
    QVERIFY(!queue->isWaitingForAnimation());
}

void TestGameWindowActionQueue::settingIsReadAtEachAddition()
{
    RecordingAnimation* move = animation(QStringLiteral("move"));
    queue->addAnimation(move);
    queue->addAction(action(QStringLiteral("a")));
    QCOMPARE(log, QStringList{"start move"});
    // Switched off between two events: the next addition runs everything.
    setAnimations(false);
    // This one addition first runs the end step of "move", then "a", then "b", so switching off
    // doesn't let the new step overtake older ones.
    queue->addAction(action(QStringLiteral("b")));
    QCOMPARE(log, (QStringList{"start move", "finish move", "a", "b"}));
    setAnimations(true);
    RecordingAnimation* again = animation(QStringLiteral("again"));
    queue->addAnimation(again);
    QCOMPARE(log.last(), QStringLiteral("start again"));
    QVERIFY(queue->isWaitingForAnimation());
}

void TestGameWindowActionQueue::moreThanTwentyWaitingRunAtOnce_data()
{
    QTest::addColumn<int>("waiting");
    QTest::addColumn<bool>("ranAll");
    // The end step of the running animation counts as one waiting step.
    QTest::newRow("20 waiting") << 19 << false;
    // With 20 actions plus the end step, 21 steps wait, which is over the limit. With 19 actions
    // it is exactly 20, and they stay queued.
    QTest::newRow("21 waiting") << 20 << true;
}

void TestGameWindowActionQueue::moreThanTwentyWaitingRunAtOnce()
{
    QFETCH(int, waiting);
    QFETCH(bool, ranAll);
    queue->addAnimation(animation(QStringLiteral("move")));
    for (int i = 0; i < waiting; ++i)
        queue->addAction(action(QString::number(i)));
    QCOMPARE(queue->size(), ranAll ? std::size_t(0) : std::size_t(waiting + 1));
    QCOMPARE(queue->isWaitingForAnimation(), !ranAll);
    // If all ran, the log has the start, the finish and one entry per action: 20 + 2 = 22.
    // Otherwise it holds just the start.
    QCOMPARE(log.size(), ranAll ? waiting + 2 : 1);
    if (ranAll)
        QCOMPARE(log.mid(0, 3), (QStringList{"start move", "finish move", "0"}));
}

void TestGameWindowActionQueue::flushStartsAndFinishesEveryAnimation()
{
    // The pointer is kept for the time line check after the flush; it is still valid there because
    // the deletion is deferred.
    RecordingAnimation* first = animation(QStringLiteral("first"));
    queue->addAnimation(first);
    queue->addAnimation(animation(QStringLiteral("second")));
    queue->addAction(action(QStringLiteral("last")));
    queue->flushActions();
    // "second" is started and then finished, and neither entry says "at once". A flush thus takes
    // the ordinary start and cuts it short, unlike an addition with animations off.
    QCOMPARE(log, (QStringList{"start first", "finish first", "start second", "finish second", "last"}));
    QCOMPARE(queue->size(), std::size_t(0));
    QVERIFY(!queue->isWaitingForAnimation());
    // Finished early, the first animation's time line is stopped.
    QVERIFY(first->timeLine().state() == QTimeLine::NotRunning);
    queue->addAction(action(QStringLiteral("next")));
    QCOMPARE(log.last(), QStringLiteral("next"));
}

void TestGameWindowActionQueue::unrunEndActionsDeleteTheirAnimations_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("cleared") << false;
    QTest::newRow("queue destroyed") << true;
}

void TestGameWindowActionQueue::unrunEndActionsDeleteTheirAnimations()
{
    QFETCH(bool, destroy);
    RecordingAnimation* started = animation(QStringLiteral("started"));
    queue->addAnimation(started);
    queue->addAnimation(animation(QStringLiteral("unstarted")));
    queue->addAction(action(QStringLiteral("never")));
    // Both ways must drop the steps without running them. After reset() the pointer is null, which
    // is why the later checks on the queue are skipped for that row.
    if (destroy)
        queue.reset();
    else
        queue->clear();
    // Neither a finish nor "never" appears. Both animations are deleted directly, in queue order,
    // whether they were started or not, so "started" is a dangling pointer from here on.
    QCOMPARE(log, (QStringList{"start started", "deleted started", "deleted unstarted"}));
    if (!destroy) {
        QVERIFY(!queue->isWaitingForAnimation());
        QCOMPARE(queue->size(), std::size_t(0));
        queue->addAction(action(QStringLiteral("runs")));
        QCOMPARE(log.last(), QStringLiteral("runs"));
    }
}

void TestGameWindowActionQueue::lateFinishedOfAnEarlyFinishedAnimationMovesNothing()
{
    RecordingAnimation* early = animation(QStringLiteral("early"));
    queue->addAnimation(early);
    // Finishes "early" but leaves the object alive until DeferredDelete events are sent, so its
    // pointer can still be used below.
    queue->flushActions();
    RecordingAnimation* current = animation(QStringLiteral("current"));
    queue->addAnimation(current);
    queue->addAction(action(QStringLiteral("behind")));
    // Holds three entries: the start and finish of "early" and the start of "current". The last
    // check skips these with mid(3).
    const QStringList before = log;
    // The early animation is only deleted later; its time line ending now must not move the
    // queue past the animation that runs.
    early->endTimeLine();
    QCOMPARE(log, before);
    QVERIFY(queue->isWaitingForAnimation());
    current->endTimeLine();
    QCOMPARE(log.mid(before.size()), (QStringList{"finish current", "behind"}));
}

void TestGameWindowActionQueue::actionQueuedByAnActionKeepsTheOrder_data()
{
    QTest::addColumn<bool>("behindAnimation");
    QTest::newRow("idle queue") << false;
    QTest::newRow("run by an animation's end") << true;
}

void TestGameWindowActionQueue::actionQueuedByAnActionKeepsTheOrder()
{
    QFETCH(bool, behindAnimation);
    RecordingAnimation* move = behindAnimation ? animation(QStringLiteral("move")) : nullptr;
    if (move)
        queue->addAnimation(move);
    GameWindowActionQueue* q = queue.get();
    QStringList* out = &log;
    // The outer step adds another while the queue is running it. "outer ends" must come before
    // "inner", so the nested call may append but must not run the new step on the spot.
    queue->addAction(make_callback([q, out] {
        *out << QStringLiteral("outer begins");
        q->addAction(make_callback([out] { *out << QStringLiteral("inner"); }));
        *out << QStringLiteral("outer ends");
    }));
    queue->addAction(action(QStringLiteral("next")));
    if (move)
        move->endTimeLine();
    // On an idle queue the outer step runs, and "inner" after it, before "next" is even added.
    // Behind an animation "next" is already queued when the outer step runs, so "inner" lands
    // behind it.
    QStringList expected{"outer begins", "outer ends", "inner", "next"};
    if (behindAnimation)
        expected = QStringList{"start move", "finish move", "outer begins", "outer ends", "next", "inner"};
    QCOMPARE(log, expected);
    QCOMPARE(queue->size(), std::size_t(0));
}

void TestGameWindowActionQueue::animationQueuedByAnActionWithAnimationsOffKeepsTheOrder()
{
    queue->addAnimation(animation(QStringLiteral("move")));
    GameWindowActionQueue* q = queue.get();
    QStringList* out = &log;
    queue->addAction(make_callback([this, q, out] {
        *out << QStringLiteral("outer");
        q->addAction(make_callback([out] { *out << QStringLiteral("inner"); }));
        // With animations off, an addition normally runs everything waiting. Made from inside a
        // running step, it must leave "queued before" and "inner" their turn, and the nested
        // animation takes its end state after them.
        q->addAnimation(animation(QStringLiteral("nested")));
    }));
    queue->addAction(action(QStringLiteral("queued before")));
    // Switched off after the three additions, so they still wait and the outer step first meets
    // the new setting during the flush.
    setAnimations(false);
    queue->flushActions();
    QCOMPARE(log, (QStringList{"start move", "finish move", "outer", "queued before", "inner", "start nested at once",
                               "finish nested at once", "deleted nested"}));
}

void TestGameWindowActionQueue::callbackShowsTheCopyTakenWhenQueued()
{
    std::vector<int> hand{1, 2, 3};
    std::shared_ptr<std::vector<int>> copy = copy_to_shared_ptr(hand);
    std::weak_ptr<std::vector<int>> held = copy;
    std::vector<int> shown;
    // The running animation makes the callback wait. On an idle queue it would run before the hand
    // changes, and the test would prove nothing.
    queue->addAnimation(animation(QStringLiteral("move")));
    queue->addAction(make_callback([copy, &shown] { shown = *copy; }));
    // Leaves the callback's capture as the one owner, so the weak pointer expires exactly when the
    // queue destroys the step.
    copy.reset();
    // Changes the original after queuing. The step must still show 1, 2, 3 and not the added 4.
    hand.push_back(4);
    queue->flushActions();
    QCOMPARE(shown, (std::vector<int>{1, 2, 3}));
    // The step released its copy with itself.
    QVERIFY(held.expired());
}

// Q_OBJECT stands in a .cpp here, so the .moc file has to be included after the class definition;
// without it the meta-object code would be missing at link time.
MAHJONG_TEST_MAIN_CORE(TestGameWindowActionQueue)

#include "tst_game_window_action_queue.moc"
