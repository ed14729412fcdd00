#pragma once
// The toolkit's window-system side (qpa/qwindowsysteminterface.h, a header of Qt's private set that the build does
// not use): the calls through which a platform plugin hands the user's input over, declared as Qt 6's QtGui exports
// them. Through them a test's keys and clicks take the platform's road: each key with its time stamp and scan code,
// its shortcut override first, queued until the window-system events are flushed, as xcb delivers them.

#include <QEvent>
#include <QEventLoop>
#include <QPointF>
#include <QString>

class QWindow;

class QWindowSystemInterface
{
public:
    struct SynchronousDelivery
    {
    };
    struct DefaultDelivery
    {
    };

    static bool handleExtendedKeyEvent(QWindow* window, ulong timestamp, QEvent::Type type, int key,
                                       Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, quint32 nativeVirtualKey,
                                       quint32 nativeModifiers, const QString& text = QString(), bool autorep = false,
                                       ushort count = 1, bool tryShortcutOverride = true);
    template<typename Delivery = DefaultDelivery>
    static bool handleMouseEvent(QWindow* window, ulong timestamp, const QPointF& local, const QPointF& global,
                                 Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                 Qt::KeyboardModifiers mods = Qt::NoModifier,
                                 Qt::MouseEventSource source = Qt::MouseEventNotSynthesized);
    static bool flushWindowSystemEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
};
