#pragma once
// What one lobby view is interested in: the lobby paths it needs subscribed, and which rows of
// the table list it shows.

#include <QString>

class QAbstractItemModel;
class QModelIndex;

class LobbyFilter
{
public:
    virtual ~LobbyFilter();

    virtual int pathCount() const = 0;
    // For i from 0 below pathCount().
    virtual const QString& path(int i) const = 0;
    // Whether the row of `index` (a column-0 index of `model`) passes.
    virtual bool accepts(const QAbstractItemModel* model, const QModelIndex& index) const = 0;
};
