/*
 * Keeps the tables in one vector with a hash from table id to row number, and answers views from
 * its first shownRows_ entries. Snapshots pass the subscription check, then refresh a held row or
 * append one; flushPendingRows() announces appended rows, at once or when the outermost batch
 * ends. Updates, removals and retranslation flush first, so they work on rows the views know.
 * Giving back the last reference to a path sweeps its tables through removeTables(). The hash and
 * the count of money tables must follow every change of the vector.
 */
#include "lobby/table_model.h"

#include "connection/cm.h"
#include "connection/localization_db.h"
#include "game_values/money_texts.h"
#include "game_values/table_texts.h"
#include "lobby/item_roles.h"

#include <QDebug>
#include <QTextDocument>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A path lies under a subscription when it is the subscribed path or continues it after a "/".
bool liesUnder(const QString& path, const QString& subscription)
{
    // startsWith() guarantees that path is at least as long as subscription, and the size test
    // comes before at(), so the character read exists.
    return path.startsWith(subscription)
           && (path.size() == subscription.size() || path.at(subscription.size()) == QLatin1Char('/'));
}

QString capacityText(const TableCapacity& capacity)
{
    return TableModel::tr("%1/%2").arg(capacity.seated()).arg(capacity.capacity());
}

} // namespace

TableModel::TableModel(ConnectionManager* connection, QObject* parent)
    : QAbstractTableModel(parent), connection_(connection)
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
    // The flush brings shownRows_ up to rows_.size(), so the range announced below takes in the
    // rows that were waiting.
    flushPendingRows();
    headers_ = QStringList{tr("Table"), tr("Rules"), tr("Game Type"), tr("Players"), tr("Buy-in"), tr("Max win")};
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    for (Row& row : rows_) {
        row.name = rowName(row.info);
        row.toolTip.clear();
    }
    // One announcement for the whole list: the sorting proxies above sort it once.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(shownRows_ - 1, ColumnCount - 1));
}

void TableModel::setLocalizationDb(LocalizationDb* names)
{
    if (names == names_)
        return;
    // The old source would otherwise go on triggering onTableNamesUpdated(). A source that was
    // destroyed has already turned the QPointer null and needs no disconnect.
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

const TableModel::Row* TableModel::heldRow(qint32 tableId) const
{
    const auto found = rowOf_.constFind(tableId);
    // Rows still waiting in a batch are found too. The pointer is into rows_, so it holds only
    // until rows are added or removed.
    return found == rowOf_.cend() ? nullptr : &rows_[std::size_t(*found)];
}

QString TableModel::tableNameForId(qint32 tableId) const
{
    const Row* row = heldRow(tableId);
    return row ? tableName(row->info) : QString();
}

bool TableModel::hasTable(qint32 tableId) const
{
    return rowOf_.contains(tableId);
}

bool TableModel::isTableFull(qint32 tableId) const
{
    const Row* row = heldRow(tableId);
    return row && row->info.capacity.seated() == row->info.capacity.capacity();
}

const TableInfo& TableModel::tableInfo(qint32 tableId) const
{
    const Row* row = heldRow(tableId);
    if (!row)
        throw std::runtime_error("info for table " + std::to_string(tableId) + " unavailable");
    // A reference into rows_: copy the record before anything that can add or remove tables.
    return row->info;
}

// Subscriptions ----------------------------------------------------------------------------------

TableModel::Subscriptions::iterator TableModel::coveringSubscription(const QString& path)
{
    // The keys cover no one another, so at most one of the path's leading segments is a key.
    for (qsizetype slash = path.indexOf(QLatin1Char('/')); slash >= 0; slash = path.indexOf(QLatin1Char('/'), slash + 1)) {
        // For "101/mtt/1" this tries "101", then "101/mtt"; the full path is tried after the loop.
        const auto found = subscriptions_.find(path.left(slash));
        if (found != subscriptions_.end())
            return found;
    }
    return subscriptions_.find(path);
}

bool TableModel::isLobbyPath(const QString& path)
{
    return ConnectionManager::is_lobby_path(path);
}

void TableModel::subscribe(const QString& path)
{
    ConnectionManager::check_lobby_path(path);
    const auto covering = coveringSubscription(path);
    if (covering != subscriptions_.end()) {
        // The reference is counted on the covering key: with "101/mtt" held, subscribing
        // "101/mtt/1" raises the count of "101/mtt" and sends no request.
        ++covering->second.count;
        qDebug().noquote() << QStringLiteral("Increased ref-count for %1, count is now %2")
                                  .arg(quoted(covering->first))
                                  .arg(covering->second.count);
        return;
    }

    Subscription subscription{1, {}};
    // The map is ordered by key, so the keys under the path stand together from
    // lower_bound("101/mtt/"). The slash matters: "101/mtt-x" sorts before "101/mtt/1" and would
    // end the scan early if it began at "101/mtt".
    const QString below = path + QLatin1Char('/');
    for (auto narrower = subscriptions_.lower_bound(below);
         narrower != subscriptions_.end() && narrower->first.startsWith(below);) {
        // The new key takes over the references of the keys it replaces: narrower counts of 2 and
        // 1 give 1 + 2 + 1 = 4, so it takes four unsubscribe() calls to release it. What those
        // keys had folded is carried along, as erase() drops their entries.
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
    // Reached through any path the key covers, so the count matches the one subscribe() raised. It
    // is at least 1 before this, because a key that reaches zero is erased below.
    const unsigned count = --covering->second.count;
    qDebug().noquote()
        << QStringLiteral("Decreased ref-count for %1, count is now %2").arg(quoted(covering->first)).arg(count);
    if (count > 0)
        return;

    // The key that reached zero goes with every table under it, and so do the narrower paths that
    // were folded into it, which the server still has subscribed.
    const QString key = covering->first;
    // Copied, like the key, because erase() destroys the entry they live in.
    const QStringList folded = covering->second.folded;
    subscriptions_.erase(covering);
    qDebug().noquote() << QStringLiteral("will unsubscribe for path:%1").arg(quoted(key));
    flushPendingRows();
    std::vector<qint32> swept;
    for (const Row& row : rows_)
        if (liesUnder(row.info.address, key))
            swept.push_back(row.info.id);
    std::sort(swept.begin(), swept.end());
    removeTables(swept);
    connection_->lobby_table_unsubscribe(key);
    for (const QString& narrower : folded)
        connection_->lobby_table_unsubscribe(narrower);
}

// Rows -------------------------------------------------------------------------------------------

QString TableModel::rowName(const TableInfo& info) const
{
    // Without a name in the user's language the server's own name is better than a blank cell.
    const QString name = tableName(info);
    // Only a null name falls back; an empty one that is not null is shown as it is.
    return name.isNull() ? info.name : name;
}

QString TableModel::toolTip(const TableInfo& info, const QString& name) const
{
    const ValueColumnType& value = info.value;
    // The arg() overload with several strings fills all places in one pass, so a "%2" inside a
    // name from the server is left as text.
    QString text = tr("%1\n%2\n%3 - %4\nBuy-in: %5")
                       .arg(name, info.capacity.toolTipText(), rulesetName(info.ruleset),
                            info.gameTypeText(), value.buyInDetailText());
    if (value.pot() != 0)
        text += QLatin1Char('\n') + tr("Max win: %1").arg(prizeAmountText(value.maxWin()));
    if (value.hasPlaceBonus())
        text += QLatin1Char('\n') + tr("Place bonus: %1").arg(value.placeBonusTexts().join(QStringLiteral(", ")));
    if (value.hasFeedingPenalty())
        text += QLatin1Char('\n') + tr("Feeding penalty: %1").arg(value.feedingPenaltyText());
    // The name comes from the server: escaped and wrapped, so a tooltip never renders it as markup.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QVariant TableModel::displayText(const Row& row, int column) const
{
    const TableInfo& info = row.info;
    switch (column) {
    case NameColumn: return row.name;
    case RulesColumn: return rulesetName(info.ruleset);
    case GameTypeColumn: return info.gameTypeText();
    case PlayersColumn: return capacityText(info.capacity);
    case BuyInColumn: return info.value.toString();
    case MaxWinColumn: return prizeAmountText(info.value.maxWin());
    default: return {};
    }
}

QVariant TableModel::typedValue(const Row& row, int column) const
{
    const TableInfo& info = row.info;
    switch (column) {
    case RulesColumn: return int(info.ruleset);
    case GameTypeColumn: return int(info.lobbyGameType());
    case PlayersColumn: return QVariant::fromValue(info.capacity);
    case BuyInColumn: return QVariant::fromValue(info.value);
    case MaxWinColumn: return info.value.maxWin();
    // The name sorts and filters by its text.
    default: return {};
    }
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    // Rows of an open batch are left out: a view must not see them before beginInsertRows().
    return parent.isValid() ? 0 : shownRows_;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= shownRows_ || index.column() >= ColumnCount)
        return {};
    const Row& row = rows_[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return displayText(row, column);
    case Qt::EditRole: return column == NameColumn ? QVariant(row.name) : QVariant();
    case Qt::ToolTipRole:
        // convertFromPlainText() wraps the text in markup, so a built tooltip is not null and null
        // can stand for not yet built.
        if (row.toolTip.isNull())
            row.toolTip = toolTip(row.info, row.name);
        return row.toolTip;
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft);
    case TableIdRole: return row.info.id;
    case LobbyPathRole: return column == NameColumn ? QVariant(row.info.address) : QVariant();
    case TableAbortedRole: return column == NameColumn ? QVariant(row.info.aborted) : QVariant();
    case ValueRole: return typedValue(row, column);
    default: return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? cellFlags() : Qt::NoItemFlags;
}

void TableModel::beginTableBatch()
{
    ++batchDepth_;
}

void TableModel::endTableBatch()
{
    // The depth test keeps a surplus call from taking the count below zero; in nested batches only
    // the outermost end flushes.
    if (batchDepth_ > 0 && --batchDepth_ == 0)
        flushPendingRows();
}

void TableModel::flushPendingRows()
{
    const int first = shownRows_, count = int(rows_.size());
    if (first == count)
        return;
    // The rows are already in rows_, but rowCount() grows only with shownRows_, which has to
    // change between begin and end. With 10 rows shown and 13 held, rows 10 to 12 are announced.
    beginInsertRows(QModelIndex(), first, count - 1);
    shownRows_ = count;
    endInsertRows();
    // Ids are copied before the signals, since a receiver that changes the list would invalidate
    // positions in rows_.
    std::vector<qint32> added;
    added.reserve(std::size_t(count - first));
    for (int row = first; row < count; ++row)
        added.push_back(rows_[std::size_t(row)].info.id);
    // A receiver may change the list meanwhile: only tables still held are announced.
    for (const qint32 id : added)
        if (rowOf_.contains(id))
            emit tableAdded(id);
}

void TableModel::addOrUpdateTable(const TableInfo& info)
{
    // An uncovered table is not taken in: unsubscribe() sweeps only rows under the released key.
    if (!isCovered(info.address))
        return;

    if (const auto held = rowOf_.constFind(info.id); held != rowOf_.cend()) {
        const int rowNumber = *held;
        if (rowNumber < shownRows_) {
            refreshRow(rowNumber, info);
        } else {
            // Still waiting in the batch: nothing announced it yet.
            Row& row = rows_[std::size_t(rowNumber)];
            // There is no tooltip to clear: data() refuses rows at or beyond shownRows_, so none
            // was built.
            const bool wasFree = row.info.value.isFree();
            row.info = info;
            row.name = rowName(info);
            monetaryStateChanged(wasFree, info.value.isFree());
        }
        return;
    }

    rowOf_.insert(info.id, int(rows_.size()));
    rows_.push_back(Row{info, rowName(info), {}});
    // An absent table counts as free, so only a money table changes the count here; removeTables()
    // mirrors this.
    monetaryStateChanged(true, info.value.isFree());
    if (batchDepth_ == 0)
        flushPendingRows();
}

void TableModel::updateTableInfo(qint32 tableId, int seated, const TableInfoUpdates& updates)
{
    // The table may still be waiting in a batch, and refreshRow() announces a change, which needs
    // a row the views know.
    flushPendingRows();
    const Row* held = heldRow(tableId);
    if (!held) {
        if (strayRows_.once(tableId, updateTold))
            qWarning().noquote() << QStringLiteral("No table with id %1 to update").arg(tableId);
        return;
    }
    // Applied to a copy, so that an updater that throws leaves the row as it was.
    TableInfo info = held->info;
    info.capacity.setSeated(seated);
    applyTableInfoUpdates(info, updates);
    refreshRow(rowOf_.value(tableId), std::move(info));
}

void TableModel::onTableRemoved(qint32 tableId)
{
    // Flushing first puts tableAdded before tableRemoved for a table that came in the same batch.
    flushPendingRows();
    if (!rowOf_.contains(tableId)) {
        if (strayRows_.once(tableId, removalTold))
            qWarning().noquote() << QStringLiteral("No table to remove with id %1").arg(tableId);
        return;
    }
    removeTables({tableId});
}

void TableModel::onTableNamesUpdated()
{
    retranslate();
    emit tableNamesChanged();
}

void TableModel::refreshRow(int rowNumber, TableInfo info)
{
    Row& row = rows_[std::size_t(rowNumber)];
    const bool wasFree = row.info.value.isFree();
    row.info = std::move(info);
    row.name = rowName(row.info);
    row.toolTip.clear();
    monetaryStateChanged(wasFree, row.info.value.isFree());
    emit dataChanged(index(rowNumber, NameColumn), index(rowNumber, ColumnCount - 1));
}

void TableModel::monetaryStateChanged(bool wasFree, bool isFree)
{
    // The count moves by one per table that changes kind, and the signal goes out only when it
    // leaves or reaches zero: with two money tables, the first to turn free is silent and the
    // second sends false.
    if (wasFree == isFree)
        return;
    if (isFree) {
        if (--monetaryCount_ == 0)
            emit hasMoneraryTablesChanged(false);
    } else if (++monetaryCount_ == 1) {
        emit hasMoneraryTablesChanged(true);
    }
}

void TableModel::reindexFrom(int rowNumber)
{
    for (int row = rowNumber; row < int(rows_.size()); ++row)
        rowOf_[rows_[std::size_t(row)].info.id] = row;
}

void TableModel::removeTables(const std::vector<qint32>& ids)
{
    // Every row is announced here (the callers flush the batch first).
    std::vector<int> rowNumbers;
    std::vector<bool> wasFree;
    rowNumbers.reserve(ids.size());
    // Ids that are no longer held are skipped; they get no tableRemoved.
    for (const qint32 id : ids)
        if (const auto held = rowOf_.constFind(id); held != rowOf_.cend())
            rowNumbers.push_back(*held);
    std::sort(rowNumbers.begin(), rowNumbers.end());
    std::vector<qint32> removed;
    // From the last run to the first, so that the row numbers of the runs still to go hold.
    for (auto last = rowNumbers.rbegin(); last != rowNumbers.rend();) {
        // The iterators run backwards, so last is the highest row of a run and first moves down to
        // its lowest. Rows 2, 3 and 7 give two removals, 7 to 7 and then 2 to 3.
        auto first = last;
        while (std::next(first) != rowNumbers.rend() && *std::next(first) == *first - 1)
            ++first;
        const int from = *first, to = *last;
        beginRemoveRows(QModelIndex(), from, to);
        for (int row = from; row <= to; ++row) {
            const Row& gone = rows_[std::size_t(row)];
            removed.push_back(gone.info.id);
            wasFree.push_back(gone.info.value.isFree());
            rowOf_.remove(gone.info.id);
        }
        rows_.erase(rows_.begin() + from, rows_.begin() + to + 1);
        // The run lies wholly in the shown part, so the shown count falls by its full length.
        shownRows_ -= to - from + 1;
        // The map is in step before the views hear of it.
        reindexFrom(from);
        endRemoveRows();
        last = std::next(first);
    }
    // Announced in the order asked for (ascending ids), each once the list is in step.
    std::vector<std::size_t> order(removed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Positions are sorted rather than ids, so wasFree stays paired with removed. Ids 9, 4, 5 from
    // rows 7, 2, 3 give the order 1, 2, 0 and are announced as 4, 5, 9.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return removed[a] < removed[b]; });
    for (const std::size_t i : order) {
        monetaryStateChanged(wasFree[i], true);
        emit tableRemoved(removed[i]);
    }
}
