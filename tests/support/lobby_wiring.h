#pragma once
// The lobby's lists wired to a connection as the lobby and tournaments controllers wire them, and
// the ids a list view would show, for tests and benchmarks that feed the connection frames.

#include "connection/cm.h"
#include "lobby/item_roles.h"
#include "lobby/table_model.h"

#include <QAbstractItemModel>
#include <QList>

#include <algorithm>

namespace mahjong::test {

inline void connectTableList(ConnectionManager& cm, TableModel& tables)
{
    QObject::connect(&cm, qOverload<const TableInfo&>(&ConnectionManager::tableInfoUpdate), &tables,
                     &TableModel::addOrUpdateTable);
    QObject::connect(&cm, qOverload<qint32, int, const TableInfoUpdates&>(&ConnectionManager::tableInfoUpdate), &tables,
                     &TableModel::updateTableInfo);
    QObject::connect(&cm, &ConnectionManager::tableRemoved, &tables, &TableModel::onTableRemoved);
    QObject::connect(&cm, &ConnectionManager::tableSnapshotsStarted, &tables, &TableModel::beginTableBatch);
    QObject::connect(&cm, &ConnectionManager::tableSnapshotsFinished, &tables, &TableModel::endTableBatch);
}

// A template, so that this header needs no tournaments header.
template<class TournamentList>
void connectTournamentList(ConnectionManager& cm, TournamentList& list)
{
    QObject::connect(&cm, &ConnectionManager::tournamentListStarted, &list, &TournamentList::beginTournamentBatch);
    QObject::connect(&cm, &ConnectionManager::tournamentListFinished, &list, &TournamentList::endTournamentBatch);
    QObject::connect(&cm, qOverload<const TournamentInfo&>(&ConnectionManager::tournamentInfoUpdate), &list,
                     &TournamentList::addOrUpdateTournament);
    QObject::connect(&cm, qOverload<qint32, const TournamentInfoUpdates&>(&ConnectionManager::tournamentInfoUpdate),
                     &list, &TournamentList::updateTournamentInfo);
    QObject::connect(&cm, &ConnectionManager::tournamentRemoved, &list, &TournamentList::onTournamentRemoved);
    QObject::connect(&cm, &ConnectionManager::notifyRegistered, &list, &TournamentList::onRegisteredNotification);
    QObject::connect(&cm, &ConnectionManager::tournamentRegisterSuccess, &list,
                     &TournamentList::onTournamentRegisterSuccess);
    QObject::connect(&cm, &ConnectionManager::tournamentUnregisterSuccess, &list,
                     &TournamentList::onTournamentUnregisterSuccess);
    QObject::connect(&cm, &ConnectionManager::tournamentLeaveSuccess, &list, &TournamentList::onTournamentLeaveSuccess);
    // A discard from a tournament ends the registration as an unregistration does.
    QObject::connect(&cm, &ConnectionManager::playerDiscardedFromTournament, &list,
                     &TournamentList::onTournamentUnregisterSuccess);
}

// The ids of the rows in their order, or ascending.
inline QList<int> rowIds(const QAbstractItemModel& model, bool ascending = false)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(TableIdRole).toInt();
    if (ascending)
        std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace mahjong::test
