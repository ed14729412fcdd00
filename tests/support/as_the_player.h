#pragma once
// Who a test's direct call stands for. A box is asked for only as the answer to the player's last input
// (PlayerInput): a test that calls a slot for a click, or a reply to his request, says so.

#include "base/player_input.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

// A new input of the player's, as a click or a key brings it, with what it does (a slot called for a
// click, a request sent, a reply to it): what runs inside answers it. Then its handling is over, as when
// its events are delivered.
template<class Action>
void asThePlayer(Action&& action)
{
    const PlayerInput::Scope handled(PlayerInput::cause());
    PlayerInput::began();
    std::forward<Action>(action)();
}

// The server's or the client's own doing: what runs inside answers no input of the player's.
template<class Action>
void asTheClient(Action&& action)
{
    const PlayerInput::Scope none(0);
    std::forward<Action>(action)();
}

// The player puts the keyboard on the widget himself, as his click or Tab does, also where the client showed it already.
// A widget in a box he clicks: he enters the box.
inline void aimAt(QWidget* widget)
{
    for (QWidget* at = widget->parentWidget(); at && !at->isWindow(); at = at->parentWidget()) {
        if (!at->inherits("MahjongDialog"))
            continue;
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, QPointF(1, 1), at->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(at, &click);
        }
        break;
    }
    asThePlayer([widget] {
        widget->clearFocus();
        widget->setFocus(Qt::TabFocusReason);
    });
}
