#pragma once
// Some styles repaint only the header when its sort indicator moves, leaving the rows of the old
// order on screen until something else repaints them; the list pages repaint the whole view.

class QTreeView;

void repaintOnSortIndicatorChange(QTreeView* view);
