#pragma once
// The player's inputs, numbered as they come, and which of them the work in hand answers: whether a box
// was asked for is decided from these alone, as desktops prevent focus stealing by comparing the time of
// the user's last input with the time of the action that opened a window.
//
// A key or button the player presses is a new input; its release and what the toolkit makes of it
// (shortcuts, clicks, composed text) belong to it. While it is handled, it is the cause of what happens.
// A request sent then carries it (ConnectionManager), and its reply is handled with it as the cause again.
// Work that starts from a timer, a socket or a queued call has no cause unless it adopts one. A box is
// asked when it shows with the player's last input as the cause; every other box comes unasked.
// GUI thread only.

#include <QtGlobal>

class QObject;

namespace PlayerInput {

// 0 stands for no input: the client's own work.
using Serial = quint64;

// The player's last input, 0 before the first.
Serial last();
// The input the work in hand answers, 0 for none.
Serial cause();
// Whether the work in hand answers the player's last input.
bool answersLast();

// The player pressed a key or a button on `target`: a new input, the cause of what follows.
void began(QObject* target = nullptr);
// What the player's last input went to, while it exists; null if unknown.
QObject* lastTarget();
// How long ago the player's last input came, in milliseconds of the system's monotonic clock.
qint64 sinceLast();
// A release or another part of the input last begun: the cause is that input again.
void continued();
// Work that no input caused begins (a timer, a socket, a queued call).
void ended();
// The work in hand answers a request that `serial` sent: that input is its cause from now until the
// enclosing Scope ends.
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
    Serial saved;
};

} // namespace PlayerInput
