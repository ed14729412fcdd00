/*
 * Intercepts the viewport's tool tip events and answers them with the row function's text; without
 * a function, and for other events, QTreeView decides.
 */
#include "app/tree_view.h"

#include <QHelpEvent>
#include <QToolTip>

UTreeView::UTreeView(QWidget* parent)
    : QTreeView(parent)
{
}

void UTreeView::setRowToolTip(const RowToolTip& function)
{
    rowToolTip = function;
}

bool UTreeView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !rowToolTip)
        return QTreeView::viewportEvent(event);

    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid() && model())
        QToolTip::showText(help->globalPos(), rowToolTip(model(), index.row()), viewport());
    else
        QToolTip::hideText();
    // Handled even over empty space, so the model's own tool tip does not show.
    return true;
}
