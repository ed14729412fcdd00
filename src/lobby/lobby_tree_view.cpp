#include "lobby/lobby_tree_view.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>

LobbyTreeView::LobbyTreeView(QWidget* parent) : QTreeView(parent)
{
    setClock(Clock::system());
}

LobbyTreeView::~LobbyTreeView() = default;

void LobbyTreeView::setClock(Clock& clock)
{
    const bool running = clickOver_ && clickOver_->isActive();
    clickOver_ = clock.createTimer([this] { hold(false); });
    if (running)
        clickOver_->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void LobbyTreeView::hold(bool held)
{
    if (!held) {
        clickOver_->stop();
        firstPress_ = QPersistentModelIndex();
        firstPressOnRow_ = false;
    }
    if (held == holding_)
        return;
    holding_ = held;
    emit rowsHeld(held);
}

void LobbyTreeView::mousePressEvent(QMouseEvent* event)
{
    // The second press of a double click belongs to the click the first one opened.
    if (!holding_) {
        firstPress_ = indexAt(event->position().toPoint());
        firstPressOnRow_ = firstPress_.isValid();
    }
    clickOver_->stop();
    hold(true);
    QTreeView::mousePressEvent(event);
}

void LobbyTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (holding_)
        clickOver_->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void LobbyTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex under = indexAt(event->position().toPoint());
    if (firstPressOnRow_ && (!firstPress_.isValid() || under.row() != firstPress_.row())) {
        // Another table lies under the pointer than the one pressed first, or that one is gone: a new
        // click begins there.
        firstPress_ = under;
        firstPressOnRow_ = under.isValid();
        QTreeView::mousePressEvent(event);
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void LobbyTreeView::hideEvent(QHideEvent* event)
{
    // A click the page's going away cut short holds nothing any more.
    hold(false);
    QTreeView::hideEvent(event);
}

void LobbyTreeView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // Narrowed only for a flat list of uniform rows scrolled by rows, where the scroll bar tells
    // the rows shown without laying the list out again; a screen reader hears of every row.
    const QAbstractItemModel* list = model();
    if (!list || !uniformRowHeights() || verticalScrollMode() != ScrollPerItem || rootIndex().isValid()
        || topLeft.parent().isValid() || topLeft.row() == bottomRight.row() || QAccessible::isActive()) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // The first row shown, and as many as fit, one of them perhaps in part.
    const int first = verticalScrollBar()->value();
    const int last = first + verticalScrollBar()->pageStep();
    // The first row also gives every row its height.
    const int from = topLeft.row() == 0 ? 0 : std::max(topLeft.row(), first);
    const int to = std::min({bottomRight.row(), last, list->rowCount() - 1});
    if (from > to)
        return;
    QTreeView::dataChanged(list->index(from, topLeft.column()), list->index(to, bottomRight.column()), roles);
}
