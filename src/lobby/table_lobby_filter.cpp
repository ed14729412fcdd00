/*
 * Accepts a model row when its TableIdRole data converts to an int that is in the set.
 */
#include "lobby/table_lobby_filter.h"

#include "lobby/item_roles.h"

#include <QAbstractItemModel>

bool TableLobbyFilter::accepts(const QAbstractItemModel* model, const QModelIndex& index) const
{
    if (tableIds_.isEmpty())
        return false;
    bool isInt = false;
    const int id = model->data(index, TableIdRole).toInt(&isInt);
    return isInt && tableIds_.contains(id);
}
