#include "base/player_input.h"

#include "base/clock.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>

namespace PlayerInput {

namespace {

Serial lastInput = 0;
Serial currentCause = 0;
bool delivering = false;
QPointer<QObject> lastInputTarget;
// Whether the target is a widget the input reached, not the window or an object of the web engine's, whose
// parents are not looked at.
bool targetReached = false;
Clock* inputClock = nullptr;
Router* router = nullptr;
// Key events being delivered: those they pass on to were routed with them.
int keyDeliveries = 0;
// When the client saw the last input, and when the player made it, on the clock.
qint64 lastSeenAt = std::numeric_limits<qint64>::min();
qint64 lastMadeAt = 0;
bool lastStamped = false;

// The window system's clock against ours: a stamp plus offset() is a time of ours. The offset is the least
// "seen minus stamped" of the last minutes, the event that waited least, so that it follows a display clock that
// drifts from ours. A stamp that puts its event well ahead of the relation (a remote display, a tool that makes up
// stamps), or behind it by more than the client's own delays, moves nothing until the next key agrees: then the
// relation starts afresh (the display's clock was set, or the first events waited long). A key that merely waited behind the client's work
// is behind the relation too, but the keys queued with it each waited less than the one before: those that agree
// with it were pressed with it, and only a key pressed well after it confirms. Stamps that run back by more than a
// second start it afresh at once.
class ClockRelation
{
public:
    void reset()
    {
        spans.clear();
        candidate.reset();
    }

    // The time of ours at which an event stamped `stamped` and seen at `seen` was made; never after it was seen.
    // Only the player's presses tell the relation: a release goes with its press.
    qint64 madeAt(qint64 stamped, qint64 seen, bool tells = true)
    {
        if (!tells && !spans.empty())
            return std::min(seen, stamped + offset());
        const qint64 delay = seen - stamped;
        if (spans.empty() || stamped + runBackMs < lastStamp) {
            restart(seen, delay);
        } else if (delay < offset() - aheadToleranceMs || delay > offset() + behindToleranceMs) {
            if (candidate && std::abs(candidate->delay - delay) <= agreeMs
                && (delay < offset() || stamped - candidate->stamped > 2 * agreeMs))
                restart(seen, std::min(candidate->delay, delay));
            else
                candidate = Candidate{stamped, delay};
        } else {
            record(seen, delay);
            candidate.reset();
        }
        lastStamp = spans.size() == 1 && spans.front().from == seen ? stamped : std::max(lastStamp, stamped);
        return std::min(seen, stamped + offset());
    }

private:
    struct Span
    {
        qint64 from;
        qint64 least;
    };
    struct Candidate
    {
        qint64 stamped;
        qint64 delay;
    };

    void restart(qint64 seen, qint64 delay)
    {
        spans.assign(1, {seen, delay});
        candidate.reset();
    }

    qint64 offset() const
    {
        qint64 least = spans.front().least;
        for (const Span& span : spans)
            least = std::min(least, span.least);
        return least;
    }

    void record(qint64 seen, qint64 delay)
    {
        if (seen - spans.back().from >= spanMs)
            spans.push_back({seen, delay});
        else
            spans.back().least = std::min(spans.back().least, delay);
        while (spans.size() > 1 && seen - spans.front().from >= keptMs)
            spans.pop_front();
    }

    static constexpr qint64 spanMs = 30000;
    static constexpr qint64 keptMs = 300000;
    // Further ahead than any wait of an event in the queue shortens it.
    static constexpr qint64 aheadToleranceMs = 250;
    // Further behind than an event waits while the client paints: a clock set back by a fraction of a second is
    // caught by the next key, not five minutes later.
    static constexpr qint64 behindToleranceMs = 100;
    static constexpr qint64 agreeMs = 50;
    static constexpr qint64 runBackMs = 1000;

    // The least delay of each span of our clock, oldest first.
    std::deque<Span> spans;
    std::optional<Candidate> candidate;
    qint64 lastStamp = 0;
};
ClockRelation relation;

// The player's keys other than modifiers: when he last pressed or let one go. His inputs (those keys and his presses of
// a button): when he last made one, and the same before the key in hand.
constexpr qint64 longAgo = std::numeric_limits<qint64>::min() / 2;
qint64 keyAt = longAgo;
qint64 inputAt = longAgo;
qint64 inputBeforeNow = longAgo;
// When he last pressed a printable key, a button of the mouse, and Tab; whether the key in hand belongs to a line he
// types right after a click.
qint64 printableAt = longAgo;
qint64 clickAt = longAgo;
qint64 tabAt = longAgo;
bool lineOn = false;

// One input is seen at every object it passes on to (the window first, then the widget; a key's shortcut
// override, then the key), until its release. It is told by its kind, key and time; an event without a time
// only where it is passed on within its own delivery, or as the key that follows its shortcut override.
struct Sighting
{
    QEvent::Type type = QEvent::None;
    QEvent::Type kind = QEvent::None;
    int key = 0;
    quint64 stamp = 0;
};
Sighting lastSighting;
// The stamped key presses seen last: the web engine hands a key its page did not use back to the view's parent, after
// its release, under the same time stamp; it is the same input, not a new one.
std::array<std::pair<int, quint64>, 8> pressesSeen{};
std::size_t nextPressSeen = 0;

enum class Kind { Other, OwnWork, Press, PartOfInput };

Kind kindOf(const QEvent* event, KeyRoute::Key key)
{
    switch (event->type()) {
    // Work that no input of the player's started: a timer's, the network's, a queued call's.
    case QEvent::Timer:
    case QEvent::SockAct:
    case QEvent::SockClose:
    case QEvent::MetaCall:
        return Kind::OwnWork;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return Kind::Press;
    // A key that a shortcut takes is never pressed at the widget: its override may be where it begins. A
    // modifier answers nothing by itself.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        return key.type == KeyRoute::Class::None ? Kind::PartOfInput : Kind::Press;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return Kind::PartOfInput;
    // The window system's close of a window, which the player asks for (its title bar's button, the desktop's key).
    case QEvent::Close:
        return event->spontaneous() ? Kind::Press : Kind::Other;
    // What an input method composes from the player's keys, which it may keep from the client; it carries no time.
    case QEvent::InputMethod: {
        const auto* composed = static_cast<const QInputMethodEvent*>(event);
        return composed->commitString().isEmpty() && composed->preeditString().isEmpty() ? Kind::PartOfInput
                                                                                          : Kind::Press;
    }
    default:
        return Kind::Other;
    }
}

bool isKeyEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

qint64 madeAt(quint64 stamp, qint64 seen, bool tells = true)
{
    if (stamp == 0)
        return seen;
    return relation.madeAt(static_cast<qint64>(stamp & std::numeric_limits<qint64>::max()), seen, tells);
}

// A new input of the player's: its time, and for a key where it stands in his typing.
void timeInput(QEvent::Type kind, quint64 stamp, KeyRoute::Key key)
{
    lastMadeAt = madeAt(stamp, lastSeenAt);
    lastStamped = stamp != 0;
    inputBeforeNow = inputAt;
    inputAt = std::max(inputAt, lastMadeAt);
    lineOn = false;
    if (kind == QEvent::MouseButtonPress) {
        clickAt = lastMadeAt;
        return;
    }
    // A window he closes is no key: it ends no pause of his typing.
    if (kind == QEvent::Close)
        return;
    keyAt = std::max(keyAt, lastMadeAt);
    lineOn = printableAt > std::max(clickAt, tabAt) && KeyRoute::typesOn(lastMadeAt, printableAt);
    if (key.type == KeyRoute::Class::Moving)
        tabAt = lastMadeAt;
    else if (key.type == KeyRoute::Class::Typing)
        printableAt = lastMadeAt;
}

void sighted(QObject* receiver, const QEvent* event, KeyRoute::Key key, bool nested)
{
    const QEvent::Type type = event->type();
    Sighting now{type, type, 0, 0};
    if (type == QEvent::ShortcutOverride)
        now.kind = QEvent::KeyPress;
    else if (type == QEvent::MouseButtonDblClick)
        now.kind = QEvent::MouseButtonPress;
    if (type != QEvent::InputMethod && type != QEvent::Close)
        now.stamp = static_cast<const QInputEvent*>(event)->timestamp();
    if (now.kind == QEvent::KeyPress)
        now.key = static_cast<const QKeyEvent*>(event)->key();
    const bool same = lastInput != 0 && now.kind == lastSighting.kind && now.key == lastSighting.key
                      && now.stamp == lastSighting.stamp
                      && (now.stamp != 0 || nested
                          || (lastSighting.type == QEvent::ShortcutOverride && type == QEvent::KeyPress));
    // Seen again within its own delivery (a key's shortcut override sent on the way), it tells nothing of the next.
    if (!(same && nested))
        lastSighting = now;
    if (same)
        return;
    if (now.kind == QEvent::KeyPress && now.stamp != 0) {
        const std::pair press{now.key, now.stamp};
        if (std::find(pressesSeen.begin(), pressesSeen.end(), press) != pressesSeen.end())
            return;
        pressesSeen[nextPressSeen++ % pressesSeen.size()] = press;
    }
    began(receiver);
    timeInput(now.kind, now.stamp, key);
}

// A key let go: the player's typing went on until then.
void letGo(const QKeyEvent* key, KeyRoute::Key type)
{
    if (key->isAutoRepeat() || type.type == KeyRoute::Class::None)
        return;
    keyAt = std::max(keyAt, madeAt(key->timestamp(), now(), false));
    inputAt = std::max(inputAt, keyAt);
}

} // namespace

Serial last()
{
    return lastInput;
}

Serial cause()
{
    return currentCause;
}

bool answersLast()
{
    return currentCause != 0 && currentCause == lastInput;
}

bool isDelivering()
{
    return delivering && currentCause != 0;
}

void setClock(Clock* clock)
{
    inputClock = clock;
    relation.reset();
    keyAt = inputAt = inputBeforeNow = printableAt = clickAt = tabAt = longAgo;
    lineOn = false;
    pressesSeen.fill({});
}

Clock& clock()
{
    return inputClock ? *inputClock : Clock::system();
}

qint64 now()
{
    return clock().monotonicMilliseconds();
}

Serial began(QObject* target)
{
    currentCause = ++lastInput;
    delivering = true;
    lastInputTarget = target;
    targetReached = false;
    lastSeenAt = now();
    lastMadeAt = lastSeenAt;
    lastStamped = false;
    return lastInput;
}

void reached(QObject* widget)
{
    if (lastInput == 0 || currentCause != lastInput)
        return;
    // Passed on to a parent that the widget reached left it unanswered: the widget is the one pressed.
    if (targetReached)
        for (const QObject* at = lastInputTarget; at; at = at->parent())
            if (at == widget)
                return;
    lastInputTarget = widget;
    targetReached = true;
}

QObject* lastTarget()
{
    return lastInputTarget;
}

qint64 sinceLast()
{
    return lastInput == 0 ? std::numeric_limits<qint64>::max() : now() - lastSeenAt;
}

qint64 lastPressedAt()
{
    return lastMadeAt;
}

bool lastIsStamped()
{
    return lastStamped;
}

qint64 lastKeyAt()
{
    return keyAt;
}

qint64 lastInputAt()
{
    return inputAt;
}

qint64 inputBefore()
{
    return inputBeforeNow;
}

qint64 lastPrintableAt()
{
    return printableAt;
}

bool lineAfterClick()
{
    return lineOn;
}

void adopt(Serial serial)
{
    currentCause = serial;
    delivering = false;
}

void setRouter(Router* keyRouter)
{
    router = keyRouter;
}

Scope::Scope(Serial serial) : savedCause(currentCause), savedDelivering(delivering)
{
    currentCause = serial;
    delivering = false;
}

Scope::~Scope()
{
    currentCause = savedCause;
    delivering = savedDelivering;
}

Delivery::Delivery(QObject* receiver, QEvent* event)
    : receiver(receiver)
    , event(event)
    , keyEvent(isKeyEvent(event))
    , eventKey(keyEvent ? KeyRoute::classOf(*event) : KeyRoute::Key())
    , savedCause(currentCause)
    , savedDelivering(delivering)
{
    switch (kindOf(event, eventKey)) {
    case Kind::OwnWork:
        currentCause = 0;
        delivering = false;
        break;
    case Kind::Press:
        sighted(receiver, event, eventKey, isDelivering());
        currentCause = lastInput;
        delivering = true;
        press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        break;
    case Kind::PartOfInput:
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
            lastSighting = {};
        if (event->type() == QEvent::KeyRelease)
            letGo(static_cast<const QKeyEvent*>(event), eventKey);
        if (lastInput != 0) {
            currentCause = lastInput;
            delivering = true;
        }
        break;
    case Kind::Other:
        break;
    }
    if (press && router)
        router->pressed(receiver);
}

bool Delivery::routed(bool& result)
{
    if (!keyEvent || !router)
        return false;
    counted = true;
    // The deliveries a key event makes on its way (the window to the widget with the keyboard) follow it.
    if (keyDeliveries++ > 0)
        return false;
    return router->route(receiver, event, eventKey, result);
}

Delivery::~Delivery()
{
    if (counted)
        --keyDeliveries;
    currentCause = savedCause;
    delivering = savedDelivering;
}

} // namespace PlayerInput
