#pragma once
// The player's input as the window system hands it over: keys and clicks taken up now and handed to the window
// through the platform's road (Qt's window-system interface) when deliver() runs, each with the time stamp of the moment the
// player made it and, for a key, the X11 scan code of a US keyboard, its shortcut override first. Held back until
// then, they come behind what the client did meanwhile; stamped, the client can tell that they were made before it.
//
// With several windows (a dialog of its own beside the main window), followWindows() makes the input go where a
// desktop sends it: a key to the active window, a click to the window under it, which a window manager activates
// first.

#include "settable_clock.h"

#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

namespace mahjong::test {

class WindowInput
{
public:
    // The window system's clock runs with `clock` (a test's clock of the player's inputs), from an origin of its
    // own.
    WindowInput(QWidget* window, const SettableClock& clock) : window_(window), clock_(clock) {}

    // Keys go to the application's focus window and clicks to the clicked widget's window, activated first.
    void followWindows() { followWindows_ = true; }

    // The time stamp of a moment `ms` milliseconds after the clock's now (before it when negative).
    quint64 stampIn(qint64 ms) const { return quint64(origin + clock_.monotonicMilliseconds() + ms); }
    // The window system's clock is set back by `ms` milliseconds: every stamp from now on is that much earlier.
    void setClockBack(qint64 ms) { origin -= ms; }

    // A left click at a point of the widget, pressed at `stamp` and let go 40 ms later.
    void click(QWidget* widget, QPoint at, quint64 stamp)
    {
        mouse(QEvent::MouseButtonPress, widget, at, stamp);
        mouse(QEvent::MouseButtonRelease, widget, at, stamp + 40);
    }
    // A double click at a point of the widget: two clicks 120 ms apart, which the toolkit tells as a double click.
    void doubleClick(QWidget* widget, QPoint at, quint64 stamp)
    {
        click(widget, at, stamp);
        secondClick(widget, at, stamp + 120);
    }
    // The second click of a double click, pressed at `stamp`: the toolkit tells it as a double click by its time.
    void secondClick(QWidget* widget, QPoint at, quint64 stamp)
    {
        click(widget, at, stamp);
    }
    // The pointer moves to a point of the widget at `stamp`, no button held: the widgets it leaves and the one it
    // comes onto hear of it, the window too the first time.
    void move(QWidget* widget, QPoint at, quint64 stamp)
    {
        const QPointF inWindow = widget->mapTo(window_, at);
        const QPointF global = widget->mapToGlobal(at);
        const bool enters = !std::exchange(pointerIn_, true);
        pending.push_back([this, inWindow, global, stamp, enters] {
            if (enters)
                QWindowSystemInterface::handleEnterEvent<QWindowSystemInterface::SynchronousDelivery>(
                    window_->windowHandle(), inWindow, global);
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                window_->windowHandle(), ulong(stamp), inWindow, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
        });
    }
    // A key pressed at `stamp` and let go 20 ms later; text for a printable key.
    void key(int key, const QString& text, quint64 stamp, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(QEvent::KeyPress, key, text, stamp, modifiers);
        press(QEvent::KeyRelease, key, text, stamp + 20, modifiers);
    }
    // The text typed a key every `everyMs` from `stamp` on (letters, digits, signs, spaces, "\r" for Return, "\t"
    // for Tab, "\x1b" for Escape); the stamp after the last key.
    quint64 type(const QString& text, quint64 stamp, int everyMs = 30)
    {
        for (const QChar character : text) {
            if (character == QLatin1Char('\r'))
                key(Qt::Key_Return, QStringLiteral("\r"), stamp);
            else if (character == QLatin1Char('\t'))
                key(Qt::Key_Tab, QStringLiteral("\t"), stamp);
            else if (character == QLatin1Char('\x1b'))
                key(Qt::Key_Escape, QStringLiteral("\x1b"), stamp);
            else
                key(character.toUpper().unicode(), QString(character), stamp);
            stamp += everyMs;
        }
        return stamp;
    }
    // Hands what was taken up to the window, in order, as the platform would.
    void deliver()
    {
        for (const std::function<void()>& event : std::exchange(pending, {}))
            if (window_ && window_->windowHandle())
                event();
    }
    // Queues the keys taken up for the window, as the platform does while the client is busy: the client reads
    // them when its event loop runs next.
    void queue()
    {
        const bool flushed = std::exchange(flushing, false);
        deliver();
        flushing = flushed;
    }

    // The X11 scan code of the key on a US keyboard (evdev's code plus 8); 0 for one without.
    static quint32 scanCode(int key)
    {
        static const char* const rows[] = {"1234567890-=", "QWERTYUIOP[]", "ASDFGHJKL;'", "ZXCVBNM,./"};
        static const quint32 firsts[] = {10, 24, 38, 52};
        switch (key) {
        case Qt::Key_Escape:
            return 9;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 23;
        case Qt::Key_Return:
            return 36;
        case Qt::Key_Space:
            return 65;
        case Qt::Key_Shift:
            return 50;
        case Qt::Key_Control:
            return 37;
        case Qt::Key_Alt:
            return 64;
        case Qt::Key_Backspace:
            return 22;
        case Qt::Key_Delete:
            return 119;
        case Qt::Key_Home:
            return 110;
        case Qt::Key_End:
            return 115;
        case Qt::Key_PageUp:
            return 112;
        case Qt::Key_PageDown:
            return 117;
        case Qt::Key_F6:
            return 72;
        case Qt::Key_Left:
            return 113;
        case Qt::Key_Right:
            return 114;
        case Qt::Key_Up:
            return 111;
        case Qt::Key_Down:
            return 116;
        default:
            break;
        }
        for (int row = 0; row < 4; ++row)
            for (quint32 at = 0; rows[row][at]; ++at)
                if (key == rows[row][at])
                    return firsts[row] + at;
        return 0;
    }

private:
    void press(QEvent::Type type, int key, const QString& text, quint64 stamp, Qt::KeyboardModifiers modifiers)
    {
        pending.push_back([this, type, key, text, stamp, modifiers] {
            const quint32 keysym = text.isEmpty() ? 0 : text.front().unicode();
            // The active window's, not the focus window, which may be one a widget renders into offscreen.
            QWidget* const active = QApplication::activeWindow();
            QWindow* const to = followWindows_ && active && active->isVisible() && active->windowHandle()
                                    ? active->windowHandle()
                                    : window_->windowHandle();
            QWindowSystemInterface::handleExtendedKeyEvent(to, ulong(stamp), type, key, modifiers, scanCode(key), keysym,
                                                           0, text);
            if (flushing)
                QWindowSystemInterface::flushWindowSystemEvents();
        });
    }
    void mouse(QEvent::Type type, QWidget* widget, QPoint at, quint64 stamp)
    {
        QWidget* const top = followWindows_ ? widget->window() : window_.data();
        const QPointF inWindow = widget->mapTo(top, at);
        const QPointF global = widget->mapToGlobal(at);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        pending.push_back([this, top = QPointer<QWidget>(top), type, inWindow, global, held, stamp] {
            if (!top || !top->windowHandle())
                return;
            QWindow* const window = top->windowHandle();
            if (followWindows_ && type == QEvent::MouseButtonPress && QApplication::activeWindow() != top) {
                QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                    window, Qt::ActiveWindowFocusReason);
            }
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                window, ulong(stamp), inWindow, global, held, Qt::LeftButton, type);
        });
    }

    // Far from any stamp the test tool's own events carry.
    qint64 origin = 1'000'000'000;
    QPointer<QWidget> window_;
    const SettableClock& clock_;
    bool pointerIn_ = false;
    bool followWindows_ = false;
    std::vector<std::function<void()>> pending;
    bool flushing = true;
};

} // namespace mahjong::test
