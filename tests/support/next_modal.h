#pragma once
// Acting on modal dialogs from a test: a modal dialog runs its own event loop, so the test's action
// has to be queued before the dialog opens and run from within that loop.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace mahjong::test {

// Runs the action on the next modal dialog once it is open, from within its own event loop.
inline void onNextModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, qApp, [action] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            onNextModal(action);
    });
}

} // namespace mahjong::test
