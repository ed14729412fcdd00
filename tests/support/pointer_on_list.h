#pragma once
// The pointer over a list as its widget hears of it: coming onto it and leaving it, and the left button's
// presses, releases and double clicks at a point, sent to the widget (without the window system's time
// stamps, so that the client times them as it sees them).

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace mahjong::test {

inline void pointerEnters(QWidget* widget, QPoint at = QPoint(1, 1))
{
    QEnterEvent enter(at, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &enter);
}

inline void pointerLeaves(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

inline void mouseAt(QWidget* widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void clickAt(QWidget* widget, QPoint at)
{
    mouseAt(widget, QEvent::MouseButtonPress, at);
    mouseAt(widget, QEvent::MouseButtonRelease, at);
}

// The second press of a double click comes as a press, then the double click.
inline void doubleClickAt(QWidget* widget, QPoint at)
{
    clickAt(widget, at);
    mouseAt(widget, QEvent::MouseButtonPress, at);
    mouseAt(widget, QEvent::MouseButtonDblClick, at);
    mouseAt(widget, QEvent::MouseButtonRelease, at);
}

} // namespace mahjong::test
