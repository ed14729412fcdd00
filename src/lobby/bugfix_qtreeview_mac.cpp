/*
 * Ties the header's sort signal to the viewport, the widget that paints the rows.
 */
#include "lobby/bugfix_qtreeview_mac.h"

#include <QHeaderView>
#include <QTreeView>

void repaintOnSortIndicatorChange(QTreeView* view)
{
    QObject::connect(view->header(), &QHeaderView::sortIndicatorChanged, view->viewport(),
                     qOverload<>(&QWidget::update));
}
