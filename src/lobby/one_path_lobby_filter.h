#pragma once
// The tables under one lobby path, such as the lobby list's "101/Regular".

#include "lobby/lobby_filter.h"

class OnePathLobbyFilter : public LobbyFilter
{
public:
    void setPath(const QString& path) { path_ = path; }

    int pathCount() const override { return 1; }
    const QString& path(int) const override { return path_; }
    // Rows whose lobby path starts with the path; none while the path is empty.
    bool accepts(const QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString path_;
};
