#pragma once
// Reads every cell of an item model as a view reads it, tooltips, decorations and the lists' own
// roles included, so that what an input put into a model is also shown.

#include <QAbstractItemModel>

namespace fuzz {

inline void readEveryRow(const QAbstractItemModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::DecorationRole), int(Qt::UserRole),
                             int(Qt::UserRole + 1), int(Qt::UserRole + 2)})
                (void)model.data(index, role);
        }
}

} // namespace fuzz
