#include "tournaments/tournaments_lobby_model.h"

#include "base/utils.h"
#include "game_values/money_texts.h"
#include "game_values/table_texts.h"
#include "game_values/tournament_registered_info.h"
#include "lobby/custom_item.h"

#include <QDebug>
#include <QIcon>
#include <QSignalBlocker>
#include <QTextDocument>

#include <algorithm>
#include <stdexcept>

namespace {

QString tooltipText(const TournamentInfo& info)
{
    // The name comes from the server: escaped and wrapped, so a tooltip never renders it as markup.
    return Qt::convertFromPlainText(TournamentsLobbyModel::tr("%1").arg(info.name), Qt::WhiteSpaceNormal);
}

// The flags every item of a row has: the standard item's own, less editing.
int rowFlags()
{
    static const int flags = [] {
        QStandardItem item;
        item.setEditable(false);
        return int(item.flags());
    }();
    return flags;
}

// Where QStandardItem keeps an item's flags.
constexpr int flagsRole = Qt::UserRole - 1;

// An item of a tournament's row. What all eight answer alike (the tooltip, the tournament id, the
// flags and the alignment) comes from the row's record when asked, instead of roles stored item
// by item: a row would otherwise grow eight lists of roles one allocation at a time, and build a
// tooltip that only a pointer resting on the row ever reads. The record outlives the row's items.
template<class Item>
class RowItem : public Item
{
public:
    template<class... Args>
    explicit RowItem(const TournamentInfo& info, Args&&... args) : Item(std::forward<Args>(args)...), info_(info)
    {
    }

    QVariant data(int role) const override
    {
        switch (role) {
        case Qt::ToolTipRole:
            return tooltipText(info_);
        case TableIdRole:
            return info_.id;
        case flagsRole:
            return rowFlags();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft);
        default:
            return Item::data(role);
        }
    }

    const TournamentInfo& info() const { return info_; }

protected:
    const TournamentInfo& info_;
};

// The registration mark: a check box drawn as an icon, and the flag the lobby filter sorts by.
// The two pictures are the model's, shared by every row: loading them reads their files.
class CheckedItem : public RowItem<CustomItemBase>
{
public:
    CheckedItem(const TournamentInfo& info, const QIcon& checkedIcon, const QIcon& emptyIcon)
        : RowItem(info), checkedIcon_(checkedIcon), emptyIcon_(emptyIcon)
    {
    }

    QVariant data(int role) const override
    {
        // The mark is a picture only; views expect text, if any, at the display role.
        if (role == Qt::DecorationRole)
            return info_.is_registered ? checkedIcon_ : emptyIcon_;
        if (role == Qt::DisplayRole)
            return QString();
        if (role == RegisteredRole)
            return info_.is_registered;
        // The mark's column keeps the view's own alignment.
        if (role == Qt::TextAlignmentRole)
            return QVariant();
        return RowItem::data(role);
    }

private:
    QIcon checkedIcon_;
    QIcon emptyIcon_;
};

class NameItem : public RowItem<CustomItemBase>
{
public:
    using RowItem::RowItem;

    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return info_.name;
        return RowItem::data(role);
    }
};

template<class T>
RowItem<CustomItem<T>>* makeRowItem(const TournamentInfo& info, const T& value,
                                    typename CustomItem<T>::ValueToStringFun toString)
{
    return new RowItem<CustomItem<T>>(info, value, std::move(toString));
}

TournamentRegisteredInfo registeredInfo(const TournamentInfo& info)
{
    return {info.registered, info.maxPlayers};
}

// What the player pays; -1 while the server has not sent the bet or the fee.
int buyInValue(const TournamentInfo& info)
{
    return static_cast<int>(tournamentBuyIn(info).value_or(-1));
}

// -1 while the server has not sent the bet or the registrations, of which the pot is made.
int potValue(const TournamentInfo& info)
{
    return knownTournamentPot(info).value_or(-1);
}

// The start as the rows and the lobby's proxy compare it when they sort: in UTC, since every
// comparison of two local times converts both, which costs a look at the system's time zone.
QDateTime sortableTime(const QDateTime& time)
{
    return time.toUTC();
}

QString startText(const QDateTime& start)
{
    return localDateTimeString(start);
}

QString statusText(const int& status)
{
    return tournamentStatusName(status);
}

QString rulesText(const int& ruleset)
{
    return rulesetName(static_cast<Ruleset::enum_t>(ruleset));
}

QString playersText(const TournamentRegisteredInfo& players)
{
    return players.registeredPlayersText();
}

QString buyInText(const int& amount)
{
    return amount < 0 ? notAvailableText() : costAmountText(amount);
}

QString potText(const int& amount)
{
    return amount < 0 ? notAvailableText() : prizeAmountText(amount);
}

template<class T>
CustomItem<T>* itemAt(const QList<QStandardItem*>& items, int column)
{
    return static_cast<CustomItem<T>*>(items.at(column));
}

} // namespace

TournamentsLobbyModel::TournamentsLobbyModel(QObject* parent) : QStandardItemModel(parent)
{
    // The rows keep start order by the start time itself, not by its text.
    setSortRole(ValueRole);
    sortTimer_.setSingleShot(true);
    sortTimer_.setInterval(0);
    connect(&sortTimer_, &QTimer::timeout, this, &TournamentsLobbyModel::sortRows);
    retranslate();
}

const TournamentInfo& TournamentsLobbyModel::tournament(qint32 tournamentId) const
{
    const auto row = rows_.find(tournamentId);
    if (row == rows_.end())
        throw std::runtime_error("info for tournament " + std::to_string(tournamentId) + " unavailable");
    return row->second.info;
}

bool TournamentsLobbyModel::hasTournament(qint32 tournamentId) const
{
    return rows_.count(tournamentId) != 0;
}

bool TournamentsLobbyModel::isRegistered(qint32 tournamentId) const
{
    return std::binary_search(registeredIds_.begin(), registeredIds_.end(), tournamentId);
}

QList<int> TournamentsLobbyModel::tournamentIds() const
{
    QList<int> ids;
    ids.reserve(qsizetype(rows_.size()));
    for (const auto& [id, row] : rows_)
        ids.append(id);
    return ids;
}

QModelIndex TournamentsLobbyModel::indexOfTournament(qint32 tournamentId) const
{
    const auto row = rows_.find(tournamentId);
    return row == rows_.end() ? QModelIndex() : indexFromItem(row->second.items.value(RegisteredColumn));
}

qint32 TournamentsLobbyModel::tournamentIdByPersistentId(qint32 persistentId) const
{
    for (const auto& [id, row] : rows_)
        if (row.info.persistentId == persistentId)
            return id;
    return -1;
}

std::optional<TournamentsLobbyModel::StartKey> TournamentsLobbyModel::startKeyAt(const QModelIndex& index) const
{
    // The list is flat: every index of it lies in a row of the invisible root.
    if (index.model() != this)
        return std::nullopt;
    const auto* start = static_cast<const RowItem<CustomItem<QDateTime>>*>(
        invisibleRootItem()->child(index.row(), StartColumn));
    if (!start)
        return std::nullopt;
    return StartKey{start->info().is_registered, start->value()};
}

void TournamentsLobbyModel::retranslate()
{
    flushPendingRows();
    setHorizontalHeaderLabels({QString(), tr("Start"), tr("Status"), tr("Name"), tr("Rules"), tr("Players"),
                               tr("Buy-in"), tr("Pot")});
    // The rows' tooltips are made when asked, in the language of the moment.
    for (const auto& [id, row] : rows_)
        announce(row);
}

void TournamentsLobbyModel::addOrUpdateTournament(const TournamentInfo& info)
{
    const auto held = rows_.find(info.id);
    if (held != rows_.end()) {
        // The registration mark is the client's own; a snapshot does not carry it.
        Row& row = held->second;
        const bool registered = row.info.is_registered;
        row.info = info;
        row.info.is_registered = registered;
        // A row still waiting in the batch is announced with its last record when it is inserted.
        if (isPending(row))
            writeItems(row);
        else
            refreshRow(row);
        return;
    }

    Row& row = rows_.emplace(info.id, Row{info, {}}).first->second;
    TournamentInfo& stored = row.info;
    stored.is_registered = isRegistered(info.id);
    if (checkedIcon_.isNull()) {
        checkedIcon_ = QIcon(QStringLiteral("resources:/checkbox-checked-normal.png"));
        emptyIcon_ = QIcon(QStringLiteral("resources:/empty-box.png"));
    }
    row.items = {new CheckedItem(stored, checkedIcon_, emptyIcon_),
                 makeRowItem(stored, sortableTime(stored.start), startText),
                 makeRowItem(stored, int(stored.status), statusText),
                 new NameItem(stored),
                 makeRowItem(stored, int(stored.ruleset), rulesText),
                 makeRowItem(stored, registeredInfo(stored), playersText),
                 makeRowItem(stored, buyInValue(stored), buyInText),
                 makeRowItem(stored, potValue(stored), potText)};
    pending_.push_back(stored.id);
    if (batchDepth_ == 0)
        flushPendingRows();
}

void TournamentsLobbyModel::beginTournamentBatch()
{
    if (batchDepth_++ == 0)
        emit tournamentBatchStarted();
}

void TournamentsLobbyModel::endTournamentBatch()
{
    if (batchDepth_ == 0)
        return;
    if (batchDepth_ > 1) {
        --batchDepth_;
        return;
    }
    // The batch's news go out while it still counts as open, so that its followers wait for its end.
    flushPendingRows();
    if (sortPending_ || sortTimer_.isActive())
        sortRows();
    batchDepth_ = 0;
    emit tournamentBatchFinished();
}

bool TournamentsLobbyModel::isPending(const Row& row) const
{
    return row.items.value(RegisteredColumn)->model() == nullptr;
}

void TournamentsLobbyModel::flushPendingRows()
{
    if (pending_.empty())
        return;
    std::vector<qint32> added;
    added.swap(pending_);
    // One insertion for the whole block: the rows are appended quietly, inside one announcement of
    // them, so that the proxies and views above take the block in at once.
    const int first = rowCount();
    sorted_ = false;
    beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
    {
        const QSignalBlocker quiet(this);
        for (const qint32 id : added)
            appendRow(rows_.at(id).items);
    }
    endInsertRows();
    // A receiver may change the list meanwhile: only tournaments still held are announced.
    for (const qint32 id : added)
        if (const auto row = rows_.find(id); row != rows_.end())
            emit tournamentAdded(row->second.info);
}

void TournamentsLobbyModel::updateTournamentInfo(qint32 tournamentId, const TournamentInfoUpdates& updates)
{
    flushPendingRows();
    const auto held = rows_.find(tournamentId);
    if (held == rows_.end()) {
        qWarning() << "No tournament with id" << tournamentId << "to update";
        return;
    }
    // Applied to a copy, so that an updater that throws leaves the row as it was.
    TournamentInfo info = held->second.info;
    const TournamentInfo::status_t oldStatus = info.status;
    applyTournamentInfoUpdates(info, updates);
    held->second.info = std::move(info);
    const TournamentInfo::status_t newStatus = held->second.info.status;
    refreshRow(held->second);
    if (oldStatus != -1 && oldStatus != newStatus)
        emit tournamentStatusChanged(tournamentId, oldStatus, newStatus);
    // A tournament over holds nobody registered, once those told of its end have read the mark.
    if ((newStatus == TournamentInfo::Done || newStatus == TournamentInfo::Cancelled
         || newStatus == TournamentInfo::Aborted)
        && isRegistered(tournamentId))
        registrationEnded(tournamentId);
}

void TournamentsLobbyModel::onRegisteredNotification(const std::vector<qint32>& tournamentIds)
{
    registeredIds_ = tournamentIds;
    std::sort(registeredIds_.begin(), registeredIds_.end());
}

void TournamentsLobbyModel::onTournamentRemoved(qint32 tournamentId)
{
    flushPendingRows();
    const auto held = rows_.find(tournamentId);
    if (held == rows_.end()) {
        qWarning() << "No tournament to remove with id" << tournamentId;
        return;
    }
    const QModelIndex first = indexFromItem(held->second.items.value(RegisteredColumn));
    if (first.isValid())
        removeRows(first.row(), 1);
    else
        qWarning() << "invalid index returned";
    rows_.erase(held);
    std::erase(registeredIds_, tournamentId);
    emit tournamentRemoved(tournamentId);
}

void TournamentsLobbyModel::onTournamentRegisterSuccess(qint32 tournamentId)
{
    if (!hasTournament(tournamentId)) {
        qWarning().noquote() << QStringLiteral("No tournament found with id %1, cannot register").arg(tournamentId);
        return;
    }
    if (const auto at = std::lower_bound(registeredIds_.begin(), registeredIds_.end(), tournamentId);
        at == registeredIds_.end() || *at != tournamentId)
        registeredIds_.insert(at, tournamentId);
    setRegistered(tournamentId, true);
}

void TournamentsLobbyModel::onTournamentUnregisterSuccess(qint32 tournamentId)
{
    registrationEnded(tournamentId);
}

void TournamentsLobbyModel::onTournamentLeaveSuccess(qint32 tournamentId)
{
    registrationEnded(tournamentId);
}

void TournamentsLobbyModel::registrationEnded(qint32 tournamentId)
{
    if (!hasTournament(tournamentId)) {
        qWarning().noquote() << QStringLiteral("No tournament found with id %1, cannot leave").arg(tournamentId);
        return;
    }
    // Forgotten here too, so that the tournament sent again does not come back marked.
    std::erase(registeredIds_, tournamentId);
    setRegistered(tournamentId, false);
}

void TournamentsLobbyModel::setRegistered(qint32 tournamentId, bool registered)
{
    flushPendingRows();
    Row& row = rows_.at(tournamentId);
    row.info.is_registered = registered;
    refreshRow(row);
}

void TournamentsLobbyModel::announce(const Row& row)
{
    const int rowNumber = row.items[RegisteredColumn]->row();
    emit dataChanged(index(rowNumber, 0), index(rowNumber, ColumnCount - 1));
}

void TournamentsLobbyModel::writeItems(Row& row)
{
    const TournamentInfo& info = row.info;
    const QSignalBlocker quiet(this);
    itemAt<int>(row.items, RulesColumn)->setValue(info.ruleset);
    itemAt<TournamentRegisteredInfo>(row.items, PlayersColumn)->setValue(registeredInfo(info));
    itemAt<QDateTime>(row.items, StartColumn)->setValue(sortableTime(info.start));
    itemAt<int>(row.items, BuyInColumn)->setValue(buyInValue(info));
    itemAt<int>(row.items, PotColumn)->setValue(potValue(info));
    itemAt<int>(row.items, StatusColumn)->setValue(info.status);
}

void TournamentsLobbyModel::refreshRow(Row& row)
{
    // Written quietly and announced once for the whole row.
    writeItems(row);
    announce(row);
    emit tournamentUpdated(row.info);
    // A sort moves every row of the proxies and views above: it is skipped where it would leave the
    // order as it is, and a flood of updates outside a list costs one sort, not one each.
    if (sorted_ && inStartOrder(row))
        return;
    sorted_ = false;
    if (batchDepth_ > 0)
        sortPending_ = true;
    else if (!sortTimer_.isActive())
        sortTimer_.start();
}

bool TournamentsLobbyModel::inStartOrder(const Row& row) const
{
    const QStandardItem* start = row.items.value(StartColumn);
    const int at = start->row();
    const QStandardItem* before = at > 0 ? item(at - 1, StartColumn) : nullptr;
    const QStandardItem* after = at + 1 < rowCount() ? item(at + 1, StartColumn) : nullptr;
    return !(before && *start < *before) && !(after && *after < *start);
}

void TournamentsLobbyModel::sortRows()
{
    sortPending_ = false;
    sortTimer_.stop();
    sorted_ = true;
    ++sorts_;
    sort(StartColumn, Qt::AscendingOrder);
}
