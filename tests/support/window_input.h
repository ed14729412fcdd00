#pragma once
// The player's input as the window system hands it over: events posted to the top-level window (its
// QWindow), each with the time stamp of the moment the player made it, which the window passes on to the
// widget under the pointer or with the keyboard as the platform's events are. Posted, they wait in the
// queue behind what came before them until deliver() (or the event loop) runs; stamped, the client can tell
// that they were made before what it did meanwhile.

#include "settable_clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace mahjong::test {

class WindowInput
{
public:
    // The window system's clock runs with `clock` (a test's clock of the player's inputs), from an origin of its
    // own.
    WindowInput(QWidget* window, const SettableClock& clock) : window_(window), clock_(clock) {}

    // The time stamp of a moment `ms` milliseconds after the clock's now (before it when negative).
    quint64 stampIn(qint64 ms) const { return quint64(origin + clock_.monotonicMilliseconds() + ms); }

    // A left click at a point of the widget, pressed at `stamp` and let go 40 ms later.
    void click(QWidget* widget, QPoint at, quint64 stamp)
    {
        mouse(QEvent::MouseButtonPress, widget, at, stamp);
        mouse(QEvent::MouseButtonRelease, widget, at, stamp + 40);
    }
    // A double click at a point of the widget: two clicks 120 ms apart, the second told as a double click.
    void doubleClick(QWidget* widget, QPoint at, quint64 stamp)
    {
        click(widget, at, stamp);
        secondClick(widget, at, stamp + 120);
    }
    // The second click of a double click, pressed at `stamp`: its press, told as a double click too.
    void secondClick(QWidget* widget, QPoint at, quint64 stamp)
    {
        mouse(QEvent::MouseButtonPress, widget, at, stamp);
        mouse(QEvent::MouseButtonDblClick, widget, at, stamp);
        mouse(QEvent::MouseButtonRelease, widget, at, stamp + 40);
    }
    // A key pressed at `stamp` and let go 20 ms later; text for a printable key.
    void key(int key, const QString& text, quint64 stamp)
    {
        post(new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text), stamp);
        post(new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text), stamp + 20);
    }
    // The text typed a key every `everyMs` from `stamp` on (letters, digits, spaces and "\r" for Return); the
    // stamp after the last key.
    quint64 type(const QString& text, quint64 stamp, int everyMs = 30)
    {
        for (const QChar character : text) {
            if (character == QLatin1Char('\r'))
                key(Qt::Key_Return, QStringLiteral("\r"), stamp);
            else
                key(character.toUpper().unicode(), QString(character), stamp);
            stamp += everyMs;
        }
        return stamp;
    }
    // Delivers what was posted and is still queued, in order.
    void deliver() const
    {
        if (window_)
            QCoreApplication::sendPostedEvents(window_->windowHandle(), 0);
    }

private:
    void mouse(QEvent::Type type, QWidget* widget, QPoint at, quint64 stamp)
    {
        const QPointF inWindow = widget->mapTo(window_, at);
        const QPointF global = widget->mapToGlobal(at);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        post(new QMouseEvent(type, inWindow, inWindow, global, Qt::LeftButton, held, Qt::NoModifier), stamp);
    }
    void post(QInputEvent* event, quint64 stamp)
    {
        event->setTimestamp(stamp);
        QCoreApplication::postEvent(window_->windowHandle(), event);
    }

    // Far from any stamp the test tool's own events carry.
    static constexpr qint64 origin = 1'000'000'000;
    QPointer<QWidget> window_;
    const SettableClock& clock_;
};

} // namespace mahjong::test
