#include "base/player_input.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <limits>

namespace PlayerInput {

namespace {
Serial lastInput = 0;
Serial currentCause = 0;
QPointer<QObject> lastInputTarget;

QElapsedTimer& sinceLastInput()
{
    static QElapsedTimer timer;
    return timer;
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

void began(QObject* target)
{
    currentCause = ++lastInput;
    lastInputTarget = target;
    sinceLastInput().start();
}

QObject* lastTarget()
{
    return lastInputTarget;
}

qint64 sinceLast()
{
    return sinceLastInput().isValid() ? sinceLastInput().elapsed() : std::numeric_limits<qint64>::max();
}

void continued()
{
    currentCause = lastInput;
}

void ended()
{
    currentCause = 0;
}

void adopt(Serial serial)
{
    currentCause = serial;
}

Scope::Scope(Serial serial) : saved(currentCause)
{
    currentCause = serial;
}

Scope::~Scope()
{
    currentCause = saved;
}

} // namespace PlayerInput
