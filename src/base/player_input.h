#pragma once
// The player's inputs, numbered as they come, when he made each, and which of them the work in hand
// answers: whether a box was asked for is decided from these alone, as desktops prevent focus stealing by
// comparing the time of the user's last input with the time of the action that opened a window.
//
// A key or button the player presses is a new input; its release and what the toolkit makes of it
// (shortcuts, clicks, composed text) belong to it. While its events are delivered (Delivery), it is the
// cause of what happens, and its handling ends with them. A request sent then carries it
// (ConnectionManager), and its reply is handled with it as the cause again. Work that starts from a timer,
// a socket or a queued call has no cause unless it adopts one. A box is asked when it shows with the
// player's last input as the cause; every other box comes unasked.
//
// Each input is timed as the player made it: by the time stamp the window system gave its event, related to
// clock() by the events seen (the window system's clock is not the client's), so that a key still queued
// behind the client's own work is known to come from before it. An event without a stamp is timed when the
// client sees it. Every pause of the player's is judged on these times.
//
// Every key event is classified once, as it is delivered (KeyRoute::classOf), and handed to the router, which
// sends it where the player aimed it (KeyRouter). GUI thread only.

#include "base/key_route.h"

#include <QtGlobal>

class Clock;
class QEvent;
class QObject;

namespace PlayerInput {

// 0 stands for no input: the client's own work.
using Serial = quint64;

constexpr qint64 keyPauseMs = KeyRoute::keyPauseMs;

// The player's last input, 0 before the first.
Serial last();
// The input the work in hand answers, 0 for none.
Serial cause();
// Whether the work in hand answers the player's last input.
bool answersLast();
// Whether the work in hand is the delivery of the player's input itself (a press, its release, its
// shortcut), not a reply or the page's call that answers it later.
bool isDelivering();

// The clock the inputs and the boxes are timed by; null for the system's.
void setClock(Clock* clock);
Clock& clock();
// Milliseconds of clock()'s monotonic time.
qint64 now();

// The player pressed a key or a button on `target`: a new input, the cause of what follows until the
// enclosing Delivery or Scope ends. Its serial.
Serial began(QObject* target = nullptr);

// The player's input in hand reached a widget (the window passes a press on to the widget under the pointer, a key
// to the widget it goes to): what it went to from now.
void reached(QObject* widget);
// What the player's last input went to (the widget his press or key reached), while it exists; null if unknown.
QObject* lastTarget();
// How long ago the player's last input came, in milliseconds of clock().
qint64 sinceLast();
// When the player made his last input, on clock(): its time stamp where the window system gave one, else
// when the client saw it.
qint64 lastPressedAt();
// Whether lastPressedAt() comes from the window system's stamp.
bool lastIsStamped();
// When the player last pressed or let go a key other than a modifier, on clock(); far in the past before the first.
qint64 lastKeyAt();
// When he last pressed or let go a key, or pressed a button, on clock().
qint64 lastInputAt();
// The same before the key in hand (his last input): his pause before it ends there.
qint64 inputBefore();
// When he last pressed a printable key, on clock(); far in the past before the first.
qint64 lastPrintableAt();
// Whether the key in hand comes less than a pause after a printable key, with no click or Tab between: the Space or
// Return that is part of such a line is not for the button or row he clicked last.
bool lineAfterClick();
// The work in hand answers a request that `serial` sent: that input is its cause from now until the
// enclosing Scope or Delivery ends.
void adopt(Serial serial);

// Takes `serial` as the cause while it lives, then gives back the cause it found.
class Scope
{
public:
    explicit Scope(Serial serial);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Serial savedCause;
    bool savedDelivering;
};

// Sends each key event where it goes: the one place a key event from the window system is decided (KeyRouter).
class Router
{
public:
    virtual ~Router() = default;
    // A key event (a press, its shortcut override or its release, or an input method's text) on its way to
    // `receiver`, its class known: whether the router delivered or dropped it, with `result` what the delivery
    // returned. Not asked again for the deliveries the event makes on its way (the window to the widget).
    virtual bool route(QObject* receiver, QEvent* event, KeyRoute::Key key, bool& result) = 0;
    // The player's press is on its way to `receiver`: the window's, then the widgets' it passes on to.
    virtual void pressed(QObject* receiver) = 0;
};
// The router of every key event; null for none (keys go where the toolkit sends them).
void setRouter(Router* router);

// The application delivers an event to an object (its notify): a press of the player's is a new input and
// the cause of what its delivery does, the rest of an input (a release, a shortcut, composed text) has it as
// the cause again, and a timer, a socket or a queued call has none. Once the event is delivered, the cause is
// the one it found: the player's input ends when its handling ends.
class Delivery
{
public:
    Delivery(QObject* receiver, QEvent* event);
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // A key event the router delivered or dropped: true, with `result` what the delivery returned. Otherwise the
    // application delivers the event itself.
    bool routed(bool& result);

private:
    QObject* const receiver;
    QEvent* const event;
    const bool keyEvent;
    // The key event's class, decided here once.
    const KeyRoute::Key eventKey;
    Serial savedCause;
    bool savedDelivering;
    bool press = false;
    bool counted = false;
};

} // namespace PlayerInput
