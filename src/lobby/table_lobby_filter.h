#pragma once
// A fixed set of tables with the lobby paths they live under, such as the tables a friend sits at.

#include "lobby/lobby_filter.h"

#include <QSet>
#include <QStringList>

class TableLobbyFilter : public LobbyFilter
{
public:
    QStringList& paths() { return paths_; }
    QSet<int>& tableIds() { return tableIds_; }

    int pathCount() const override { return int(paths_.size()); }
    const QString& path(int i) const override { return paths_.at(i); }
    // Rows whose table id is in the set; none while the set is empty.
    bool accepts(const QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList paths_;
    QSet<int> tableIds_;
};
