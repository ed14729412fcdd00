#include "lobby/lobby_tree_view.h"

#include <QAccessible>
#include <QScrollBar>

#include <algorithm>

LobbyTreeView::LobbyTreeView(QWidget* parent) : RestingPointerView<QTreeView>(parent) {}

LobbyTreeView::~LobbyTreeView() = default;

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
