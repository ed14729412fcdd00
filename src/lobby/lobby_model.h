#pragma once
// LobbyModel: the tables of the table list that one view is interested in (a LobbyFilter), kept
// subscribed while the view shows them. Whenever the filter or the source changes, the old
// filter's paths are given back before the new filter's paths are asked for, so the table list's
// reference counts stay balanced: exactly the paths the table list took are given back, whatever
// the filter holds by then.

#include "lobby/one_path_lobby_filter.h"

#include <QSortFilterProxyModel>
#include <QStringList>

struct TableInfo;
class TableModel;

class LobbyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit LobbyModel(QObject* parent = nullptr);
    ~LobbyModel() override;

    void setSourceModel(QAbstractItemModel* source) override;
    // Not owned; the caller keeps it alive while it is current. Null shows no row. A path the table
    // list refuses is logged and left out; the others are still subscribed.
    void setFilter(LobbyFilter* filter);
    LobbyFilter* filter() const { return filter_; }
    // The current filter's paths or rows have changed in place: subscribes the paths it now adds, gives
    // back those it dropped, and filters again. A path it keeps costs no request.
    void filterChanged();
    // Makes the built-in one-path filter current with this path.
    void setPath(const QString& path);
    // Throws std::runtime_error when the source is not a TableModel, or for a table it lacks.
    const TableInfo& tableInfo(qint32 tableId) const;
    // Over a TableModel, its cell flags without mapping the index: a tree view asks for the flags
    // of every row each time it lays the list out.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Whether the source is a TableModel.
    bool showsTableRows() const { return tables_ != nullptr; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private Q_SLOTS:
    void tableModelDestroyed(QObject* object);

private:
    TableModel* tableModel() const;
    void givePathsBack();
    void askForPaths();
    // The current filter's paths, empty ones left out.
    QStringList filterPaths() const;
    // Subscribes each path and holds those the table list takes.
    void askFor(TableModel* tables, const QStringList& paths);

    // The source when it is a TableModel, kept for flags(), which views ask for every row.
    const TableModel* tables_ = nullptr;
    OnePathLobbyFilter pathFilter_;
    LobbyFilter* filter_ = &pathFilter_;
    // The paths subscribed in the present source, each as often as it was subscribed.
    QStringList held_;
};
