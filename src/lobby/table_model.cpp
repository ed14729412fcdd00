#include "lobby/table_model.h"

#include "connection/cm.h"
#include "connection/localization_db.h"
#include "game_values/money_texts.h"
#include "game_values/table_texts.h"
#include "lobby/custom_item.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QTextDocument>

#include <stdexcept>
#include <vector>

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A path lies under a subscription when it is the subscribed path or continues it after a "/".
bool liesUnder(const QString& path, const QString& subscription)
{
    return path.startsWith(subscription)
           && (path.size() == subscription.size() || path.at(subscription.size()) == QLatin1Char('/'));
}

QString capacityText(const TableCapacity& capacity)
{
    return TableModel::tr("%1/%2").arg(capacity.seated()).arg(capacity.capacity());
}

QString rulesText(const int& ruleset)
{
    return rulesetName(static_cast<Ruleset::enum_t>(ruleset));
}

QString gameTypeText(const int& type)
{
    return lobbyGameTypeName(static_cast<LobbyGameType::enum_t>(type));
}

QString maxWinText(const int& amount)
{
    return prizeAmountText(amount);
}

template<class T>
CustomItem<T>* itemAt(const QList<QStandardItem*>& items, int column)
{
    return static_cast<CustomItem<T>*>(items.at(column));
}

} // namespace

TableModel::TableModel(ConnectionManager* connection, QObject* parent)
    : QStandardItemModel(parent), connection_(connection)
{
    retranslate();
}

TableModel::~TableModel()
{
    if (!subscriptions_.empty()) {
        qWarning() << "Table subscriptions could be unbalanced";
        for (const auto& [path, subscription] : subscriptions_)
            qWarning().noquote() << QStringLiteral("\t%1 (%2)").arg(quoted(path)).arg(subscription.count);
    }
}

void TableModel::retranslate()
{
    setHorizontalHeaderLabels(
        {tr("Table"), tr("Rules"), tr("Game Type"), tr("Players"), tr("Buy-in"), tr("Max win")});
    for (auto& [id, row] : tables_)
        refreshRow(row);
}

void TableModel::setLocalizationDb(LocalizationDb* names)
{
    if (names == names_)
        return;
    if (names_)
        disconnect(names_.data(), nullptr, this, nullptr);
    names_ = names;
    if (names)
        connect(names, &LocalizationDb::tableNamesUpdated, this, &TableModel::onTableNamesUpdated);
}

QString TableModel::tableName(const TableInfo& info) const
{
    return names_ ? names_->tableName(info) : QString();
}

QString TableModel::tableNameForId(qint32 tableId) const
{
    const auto row = tables_.find(tableId);
    return row == tables_.end() ? QString() : tableName(row->second.info);
}

bool TableModel::hasTable(qint32 tableId) const
{
    return tables_.count(tableId) != 0;
}

bool TableModel::isTableFull(qint32 tableId) const
{
    const auto row = tables_.find(tableId);
    return row != tables_.end() && row->second.info.capacity.seated() == row->second.info.capacity.capacity();
}

const TableInfo& TableModel::tableInfo(qint32 tableId) const
{
    const auto row = tables_.find(tableId);
    if (row == tables_.end())
        throw std::runtime_error("info for table " + std::to_string(tableId) + " unavailable");
    return row->second.info;
}

// Subscriptions ----------------------------------------------------------------------------------

TableModel::Subscriptions::iterator TableModel::coveringSubscription(const QString& path)
{
    // The keys cover no one another, so at most one of the path's leading segments is a key.
    for (qsizetype slash = path.indexOf(QLatin1Char('/')); slash >= 0; slash = path.indexOf(QLatin1Char('/'), slash + 1)) {
        const auto found = subscriptions_.find(path.left(slash));
        if (found != subscriptions_.end())
            return found;
    }
    return subscriptions_.find(path);
}

bool TableModel::isLobbyPath(const QString& path)
{
    // The rule of ConnectionManager::check_lobby_path, without its exception.
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    bool ok = false;
    [[maybe_unused]] const int gameId = QStringView(path).left(slash).toInt(&ok, 10);
    return ok;
}

void TableModel::subscribe(const QString& path)
{
    ConnectionManager::check_lobby_path(path);
    const auto covering = coveringSubscription(path);
    if (covering != subscriptions_.end()) {
        ++covering->second.count;
        qDebug().noquote() << QStringLiteral("Increased ref-count for %1, count is now %2")
                                  .arg(quoted(covering->first))
                                  .arg(covering->second.count);
        return;
    }

    Subscription subscription{1, {}};
    const QString below = path + QLatin1Char('/');
    for (auto narrower = subscriptions_.lower_bound(below);
         narrower != subscriptions_.end() && narrower->first.startsWith(below);) {
        subscription.count += narrower->second.count;
        subscription.folded << narrower->first << narrower->second.folded;
        narrower = subscriptions_.erase(narrower);
    }
    const unsigned count = subscription.count;
    subscriptions_.emplace(path, std::move(subscription));
    qDebug().noquote() << QStringLiteral("Subscribed for %1, count is %2").arg(quoted(path)).arg(count);
    connection_->lobby_table_subscribe(path);
}

void TableModel::unsubscribe(const QString& path)
{
    // Keys are checked when subscribed, so a path the connection would refuse is never covered.
    const auto covering = coveringSubscription(path);
    if (covering == subscriptions_.end()) {
        qWarning().noquote() << QStringLiteral("can't unsubscribe %1: no subscription found").arg(quoted(path));
        return;
    }
    const unsigned count = --covering->second.count;
    qDebug().noquote()
        << QStringLiteral("Decreased ref-count for %1, count is now %2").arg(quoted(covering->first)).arg(count);
    if (count > 0)
        return;

    // The key that reached zero goes with every table under it, and so do the narrower paths that
    // were folded into it, which the server still has subscribed.
    const QString key = covering->first;
    const QStringList folded = covering->second.folded;
    subscriptions_.erase(covering);
    qDebug().noquote() << QStringLiteral("will unsubscribe for path:%1").arg(quoted(key));
    std::vector<qint32> swept;
    for (const auto& [id, row] : tables_)
        if (liesUnder(row.info.address, key))
            swept.push_back(id);
    // Looked up again each time: a receiver of tableRemoved may change the list.
    for (const qint32 id : swept)
        if (const auto row = tables_.find(id); row != tables_.end())
            removeRow(row);
    connection_->lobby_table_unsubscribe(key);
    for (const QString& narrower : folded)
        connection_->lobby_table_unsubscribe(narrower);
}

// Rows -------------------------------------------------------------------------------------------

QString TableModel::rowName(const TableInfo& info) const
{
    // Without a name in the user's language the server's own name is better than a blank cell.
    const QString name = tableName(info);
    return name.isNull() ? info.name : name;
}

QString TableModel::toolTip(const TableInfo& info, const QString& name) const
{
    const ValueColumnType& value = info.value;
    QString text = tr("%1\n%2\n%3 - %4\nBuy-in: %5")
                       .arg(name, info.capacity.toolTipText(), rulesetName(info.ruleset),
                            lobbyGameTypeName(info.lobbyGameType()), value.buyInDetailText());
    if (value.pot() != 0)
        text += QLatin1Char('\n') + tr("Max win: %1").arg(prizeAmountText(value.maxWin()));
    if (value.hasPlaceBonus())
        text += QLatin1Char('\n') + tr("Place bonus: %1").arg(value.placeBonusTexts().join(QStringLiteral(", ")));
    if (value.hasFeedingPenalty())
        text += QLatin1Char('\n') + tr("Feeding penalty: %1").arg(value.feedingPenaltyText());
    // The name comes from the server: escaped and wrapped, so a tooltip never renders it as markup.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void TableModel::addOrUpdateTable(const TableInfo& info)
{
    if (!isCovered(info.address))
        return;

    const auto held = tables_.find(info.id);
    if (held != tables_.end()) {
        const bool wasFree = held->second.info.value.isFree();
        held->second.info = info;
        monetaryStateChanged(wasFree, info.value.isFree());
        refreshRow(held->second);
        return;
    }

    Row& row = tables_.emplace(info.id, Row{info, {}}).first->second;
    monetaryStateChanged(true, info.value.isFree());
    const QString name = rowName(info);
    const QString tip = toolTip(info, name);
    QStandardItem* nameItem = makeTextItem(name, tip, Qt::AlignLeft);
    nameItem->setData(info.address, LobbyPathRole);
    nameItem->setData(info.aborted, TableAbortedRole);
    row.items = {nameItem,
                 makeIntItem(info.ruleset, tip, rulesText),
                 makeIntItem(info.lobbyGameType(), tip, gameTypeText),
                 makeItem<TableCapacity>(info.capacity, tip, capacityText),
                 makeItem<ValueColumnType>(info.value, tip, &ValueColumnType::toString),
                 makeIntItem(info.value.maxWin(), tip, maxWinText)};
    for (QStandardItem* item : row.items)
        item->setData(info.id, TableIdRole);
    appendRow(row.items);
    emit tableAdded(info.id);
}

void TableModel::updateTableInfo(qint32 tableId, int seated, const TableInfoUpdates& updates)
{
    const auto held = tables_.find(tableId);
    if (held == tables_.end()) {
        qWarning() << "No table with id" << tableId << "to update";
        return;
    }
    // Applied to a copy, so that an updater that throws leaves the row as it was.
    TableInfo info = held->second.info;
    const bool wasFree = info.value.isFree();
    info.capacity.setSeated(seated);
    applyTableInfoUpdates(info, updates);
    held->second.info = std::move(info);
    monetaryStateChanged(wasFree, held->second.info.value.isFree());
    refreshRow(held->second);
}

void TableModel::onTableRemoved(qint32 tableId)
{
    const auto held = tables_.find(tableId);
    if (held == tables_.end()) {
        qWarning() << "No table to remove with id" << tableId;
        return;
    }
    removeRow(held);
}

void TableModel::onTableNamesUpdated()
{
    retranslate();
    emit tableNamesChanged();
}

void TableModel::refreshRow(Row& row)
{
    const TableInfo& info = row.info;
    const QString name = rowName(info);
    const QString tip = toolTip(info, name);
    {
        // Written quietly and announced once below: one dataChanged per row keeps a burst of
        // updates cheap for the sorting proxies above.
        const QSignalBlocker quiet(this);
        row.items[NameColumn]->setText(name);
        row.items[NameColumn]->setData(info.aborted, TableAbortedRole);
        itemAt<int>(row.items, RulesColumn)->setValue(info.ruleset);
        itemAt<int>(row.items, GameTypeColumn)->setValue(info.lobbyGameType());
        itemAt<TableCapacity>(row.items, PlayersColumn)->setValue(info.capacity);
        itemAt<ValueColumnType>(row.items, BuyInColumn)->setValue(info.value);
        itemAt<int>(row.items, MaxWinColumn)->setValue(info.value.maxWin());
        for (QStandardItem* item : row.items)
            item->setToolTip(tip);
    }
    const int rowNumber = row.items[NameColumn]->row();
    emit dataChanged(index(rowNumber, NameColumn), index(rowNumber, ColumnCount - 1));
}

void TableModel::monetaryStateChanged(bool wasFree, bool isFree)
{
    if (wasFree == isFree)
        return;
    if (isFree) {
        if (--monetaryCount_ == 0)
            emit hasMoneraryTablesChanged(false);
    } else if (++monetaryCount_ == 1) {
        emit hasMoneraryTablesChanged(true);
    }
}

void TableModel::removeRow(std::map<qint32, Row>::iterator row)
{
    const qint32 tableId = row->first;
    const QModelIndex first = indexFromItem(row->second.items.value(NameColumn));
    if (first.isValid())
        removeRows(first.row(), 1);
    else
        qWarning() << "invalid index returned";
    const bool wasFree = row->second.info.value.isFree();
    tables_.erase(row);
    monetaryStateChanged(wasFree, true);
    emit tableRemoved(tableId);
}
