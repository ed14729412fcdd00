#include "lobby/lobby_model.h"

#include "lobby/table_model.h"

#include <QDebug>

#include <algorithm>
#include <iterator>

#include <stdexcept>
#include <utility>

LobbyModel::LobbyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
}

LobbyModel::~LobbyModel()
{
    givePathsBack();
}

TableModel* LobbyModel::tableModel() const
{
    return qobject_cast<TableModel*>(sourceModel());
}

void LobbyModel::givePathsBack()
{
    // What was taken, not what the filter holds now: its owner may have refilled it meanwhile.
    const QStringList taken = std::exchange(held_, {});
    if (TableModel* tables = tableModel())
        for (const QString& path : taken)
            tables->unsubscribe(path);
}

void LobbyModel::askForPaths()
{
    if (TableModel* tables = tableModel())
        askFor(tables, filterPaths());
}

QStringList LobbyModel::filterPaths() const
{
    QStringList paths;
    if (!filter_)
        return paths;
    paths.reserve(filter_->pathCount());
    for (int i = 0; i < filter_->pathCount(); ++i)
        if (const QString& path = filter_->path(i); !path.isEmpty())
            paths << path;
    return paths;
}

void LobbyModel::askFor(TableModel* tables, const QStringList& paths)
{
    for (const QString& path : paths) {
        try {
            tables->subscribe(path);
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("Lobby path \"%1\" refused:").arg(path) << e.what();
            continue;
        }
        held_ << path;
    }
}

void LobbyModel::setSourceModel(QAbstractItemModel* source)
{
    givePathsBack();
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, &QObject::destroyed, this, &LobbyModel::tableModelDestroyed);
    QSortFilterProxyModel::setSourceModel(source);
    tables_ = qobject_cast<const TableModel*>(source);
    if (source)
        connect(source, &QObject::destroyed, this, &LobbyModel::tableModelDestroyed);
    askForPaths();
}

void LobbyModel::setFilter(LobbyFilter* filter)
{
    if (filter == filter_)
        return;
    givePathsBack();
    filter_ = filter;
    askForPaths();
    invalidateFilter();
}

void LobbyModel::filterChanged()
{
    if (TableModel* tables = tableModel()) {
        QStringList wanted = filterPaths();
        // Both sorted, each path as often as it is held or wanted.
        QStringList held = std::exchange(held_, {});
        std::sort(held.begin(), held.end());
        std::sort(wanted.begin(), wanted.end());
        QStringList dropped;
        QStringList added;
        std::set_difference(held.cbegin(), held.cend(), wanted.cbegin(), wanted.cend(), std::back_inserter(dropped));
        std::set_difference(wanted.cbegin(), wanted.cend(), held.cbegin(), held.cend(), std::back_inserter(added));
        std::set_intersection(held.cbegin(), held.cend(), wanted.cbegin(), wanted.cend(), std::back_inserter(held_));
        // Given back first, as a new filter's are: a wider path asked for would otherwise fold the dropped ones in.
        for (const QString& path : std::as_const(dropped))
            tables->unsubscribe(path);
        askFor(tables, added);
    }
    invalidateFilter();
}

void LobbyModel::setPath(const QString& path)
{
    if (filter_ == &pathFilter_ && pathFilter_.path(0) == path)
        return;
    givePathsBack();
    pathFilter_.setPath(path);
    filter_ = &pathFilter_;
    askForPaths();
    invalidateFilter();
}

const TableInfo& LobbyModel::tableInfo(qint32 tableId) const
{
    const TableModel* tables = tableModel();
    if (!tables)
        throw std::runtime_error("Source model not set to table model");
    return tables->tableInfo(tableId);
}

Qt::ItemFlags LobbyModel::flags(const QModelIndex& index) const
{
    if (tables_ && index.isValid() && index.model() == this)
        return TableModel::cellFlags();
    return QSortFilterProxyModel::flags(index);
}

bool LobbyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!filter_)
        return false;
    return filter_->accepts(sourceModel(), sourceModel()->index(sourceRow, 0, sourceParent));
}

void LobbyModel::tableModelDestroyed(QObject*)
{
    held_.clear();
    tables_ = nullptr;
    // The list is going away with its subscriptions; nothing is given back. The base class has
    // already let go of it without a word to the views, which would keep its rows: the reset tells them.
    QSortFilterProxyModel::setSourceModel(nullptr);
}
