#include "xmpp_client/xmpp_roster_model.h"

#include "xmpp_client/xmpp_client.h"

#include "base/log.h"

#include <QDebug>

#include <utility>

namespace {

// What follows the first "/", read in place: valid while the address lives, copied only to be kept.
QString resourcePart(const QString& jid)
{
    const qsizetype slash = jid.indexOf(u'/');
    return slash < 0 ? QString() : QString::fromRawData(jid.constData() + slash + 1, jid.size() - slash - 1);
}

// A player's address: a positive decimal player id at the given domain, without resource.
bool isPlayerOf(const XMPPJid& jid, const QString& domain)
{
    const QString text = jid.toString();
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0 || domain.isEmpty() || text.mid(at + 1) != domain)
        return false;
    const QString node = text.left(at);
    bool ok = false;
    const int pid = node.toInt(&ok);
    return ok && pid > 0 && node == QString::number(pid);
}

} // namespace

XMPPRosterModel::XMPPRosterModel(XMPPClient* client, QObject* parent)
    : QAbstractItemModel(parent)
    , client(client)
{
    connect(client, &XMPPClient::connected, this, &XMPPRosterModel::onConnected);
    connect(client, &XMPPClient::disconnected, this, &XMPPRosterModel::onDisconnected);
    connect(client, &XMPPClient::rosterReset, this, &XMPPRosterModel::onRosterReset);
    connect(client, &XMPPClient::rosterUpdate, this, &XMPPRosterModel::onRosterUpdate);
    connect(client, &XMPPClient::presence, this, &XMPPRosterModel::onPresence);
    connect(client, &XMPPClient::authorizationRequestReceived, this, &XMPPRosterModel::onAuthorizationRequestReceived);
    connect(client, &XMPPClient::rosterBatchBegin, this, &XMPPRosterModel::onRosterBatchBegin);
    connect(client, &XMPPClient::rosterBatchEnd, this, &XMPPRosterModel::onRosterBatchEnd);
    if (client->state() == XMPPClient::Ready)
        client->requestRoster();
}

QModelIndex XMPPRosterModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return {};
    return createIndex(row, 0);
}

QModelIndex XMPPRosterModel::parent(const QModelIndex&) const
{
    return {};
}

int XMPPRosterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows;
}

int XMPPRosterModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant XMPPRosterModel::data(const QModelIndex& index, int role) const
{
    const XMPPRosterItem* item = itemAt(index);
    if (!item || role != Qt::DisplayRole)
        return {};
    return item->jid.toString();
}

const XMPPRosterItem* XMPPRosterModel::itemAt(const QModelIndex& index) const
{
    if (index.model() != this || index.column() != 0 || index.row() < 0 || index.row() >= rowCount())
        return nullptr;
    return &items[static_cast<std::size_t>(index.row())];
}

int XMPPRosterModel::storedRow(const QString& jid) const
{
    // Every presence looks its sender up: the bare part is read in place, not copied.
    const qsizetype slash = jid.indexOf(u'/');
    return rowByJid.value(slash < 0 ? jid : QString::fromRawData(jid.constData(), slash), -1);
}

int XMPPRosterModel::rowOf(const QString& jid) const
{
    const int row = storedRow(jid);
    return row < shownRows ? row : -1;
}

QModelIndex XMPPRosterModel::indexOf(const QString& jid) const
{
    const int row = rowOf(jid);
    return row < 0 ? QModelIndex() : createIndex(row, 0);
}

const XMPPRosterItem* XMPPRosterModel::findItem(const QString& jid) const
{
    const int row = rowOf(jid);
    return row < 0 ? nullptr : &items[static_cast<std::size_t>(row)];
}

void XMPPRosterModel::onConnected()
{
    client->requestRoster();
}

void XMPPRosterModel::onDisconnected()
{
    // Rows and presences stay until the next full roster replaces them.
}

void XMPPRosterModel::onRosterReset()
{
    beginResetModel();
    items.clear();
    rowByJid.clear();
    shownRows = 0;
    endResetModel();
}

void XMPPRosterModel::onRosterBatchBegin()
{
    showKeptRows();
    batching = true;
}

void XMPPRosterModel::onRosterBatchEnd()
{
    batching = false;
    showKeptRows();
}

void XMPPRosterModel::showKeptRows()
{
    const int end = static_cast<int>(items.size());
    if (end == shownRows)
        return;
    beginInsertRows(QModelIndex(), shownRows, end - 1);
    shownRows = end;
    endInsertRows();
}

void XMPPRosterModel::onRosterUpdate(const XMPPJid& jid, int subscribeFlags, bool remove, const QString& name,
                                     const QString& group)
{
    const XMPPJid bare = jid.bare();
    // Formatted only where it can reach a log: a roster push of thousands of contacts passes here for each.
    if (debugLogEnabled())
        qDebug().noquote() << QStringLiteral("onRosterUpdate: \"%1\" flags%2 remove %3")
                                  .arg(jid.toString(), QString::number(subscribeFlags),
                                       remove ? QStringLiteral("true") : QStringLiteral("false"));
    const int row = storedRow(bare.toString());
    const bool shown = row >= 0 && row < shownRows;
    if (row >= 0 && remove) {
        if (shown)
            beginRemoveRows(QModelIndex(), row, row);
        rowByJid.remove(items[static_cast<std::size_t>(row)].jid.toString());
        items.erase(items.begin() + row);
        for (auto it = rowByJid.begin(); it != rowByJid.end(); ++it) {
            if (it.value() > row)
                --it.value();
        }
        if (shown) {
            --shownRows;
            endRemoveRows();
        }
    } else if (row >= 0) {
        XMPPRosterItem& item = items[static_cast<std::size_t>(row)];
        item.subscribeFlags = subscribeFlags;
        item.name = name;
        item.group = group;
        if (shown) {
            const QModelIndex changed = createIndex(row, 0);
            emit dataChanged(changed, changed);
        }
    } else if (!remove) {
        XMPPRosterItem item;
        item.jid = bare;
        item.name = name;
        item.group = group;
        item.subscribeFlags = subscribeFlags;
        rowByJid.insert(item.jid.toString(), static_cast<int>(items.size()));
        items.push_back(std::move(item));
        if (!batching)
            showKeptRows();
    }
}

void XMPPRosterModel::onPresence(const XMPPPresence& presence)
{
    // Presences come by the thousand: the sender's text and its resource are read in place, and only a
    // resource that comes online makes an entry.
    const QString& from = presence.from().toString();
    const int row = rowOf(from);
    if (row < 0)
        return;
    XMPPRosterItem& item = items[static_cast<std::size_t>(row)];
    const QString resource = resourcePart(from);
    switch (presence.state()) {
    case XMPPPresence::ERROR:
        qWarning().noquote() << QStringLiteral("got error state as presence for a roster item, treating as unavailable");
        [[fallthrough]];
    case XMPPPresence::UNAVAILABLE: {
        // Looked up read-only: a map that never held a presence would allocate its data for a writable one.
        const auto known = item.presences.constFind(resource);
        if (known == item.presences.cend()) {
            // A debug stream allocates even when nothing is logged; this is the common case of a contact's
            // first presence after login.
            if (debugLogEnabled())
                qDebug().noquote() << QStringLiteral(
                    "got unavailable presence for roster item with no previous online presence, ignoring");
            return;
        }
        item.presences.erase(known);
        break;
    }
    default:
        if (const auto known = item.presences.find(resource); known != item.presences.end())
            *known = presence;
        else
            item.presences.insert(QString(resource.constData(), resource.size()), presence);
        break;
    }
    const QModelIndex changed = createIndex(row, 0);
    emit dataChanged(changed, changed);
}

void XMPPRosterModel::onAuthorizationRequestReceived(const XMPPJid& from)
{
    // Granting everyone would hand strangers the player's presence and the tables it sits at.
    const bool player = isPlayerOf(from, client->serverJid().toString());
    if (!player)
        qWarning().noquote() << QStringLiteral("Refused a subscription request from")
                             << QStringLiteral("\"%1\"").arg(from.toString());
    client->authorize(from, player);
}
