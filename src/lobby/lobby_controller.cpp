/*
 * Feeds one table list from the connection's signals and hands out lobby pages that show it.
 */
#include "lobby/lobby_controller.h"

#include "connection/cm.h"
#include "lobby/lobby_window.h"
#include "lobby/table_model.h"

LobbyController::LobbyController(ConnectionManager* cm, QObject* parent)
    : QObject(parent), cm_(cm), tableModel_(new TableModel(cm, this))
{
    // The signal has two overloads, so qOverload names the one meant: a whole TableInfo goes to
    // addOrUpdateTable(), a set of updates to updateTableInfo().
    connect(cm_, qOverload<const TableInfo&>(&ConnectionManager::tableInfoUpdate), tableModel_,
            &TableModel::addOrUpdateTable);
    connect(cm_, qOverload<qint32, int, const TableInfoUpdates&>(&ConnectionManager::tableInfoUpdate), tableModel_,
            &TableModel::updateTableInfo);
    connect(cm_, &ConnectionManager::tableRemoved, tableModel_, &TableModel::onTableRemoved);
    connect(cm_, &ConnectionManager::tableSnapshotsStarted, tableModel_, &TableModel::beginTableBatch);
    connect(cm_, &ConnectionManager::tableSnapshotsFinished, tableModel_, &TableModel::endTableBatch);
}

LobbyWindow* LobbyController::createLobbyWindow()
{
    auto* window = new LobbyWindow;
    // Each page gets the same list, so a further page needs no connections of its own.
    window->setTableModel(tableModel_);
    return window;
}
