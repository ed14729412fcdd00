/*
 * Matches rows by a case-sensitive prefix test on the lobby path they give.
 */
#include "lobby/one_path_lobby_filter.h"

#include "lobby/item_roles.h"

#include <QAbstractItemModel>

bool OnePathLobbyFilter::accepts(const QAbstractItemModel* model, const QModelIndex& index) const
{
    // Every string starts with an empty one.
    if (path_.isEmpty())
        return false;
    const QVariant path = model->data(index, LobbyPathRole);
    return path.canConvert<QString>() && path.toString().startsWith(path_);
}
