#include "chat/friends_roster_model.h"

#include "player_db/player_db.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace {

enum PresenceIcon {
    AvailableIcon,
    AwayIcon,
    ExtendedAwayIcon,
    NotAvailableIcon,
    UnknownIcon,
};

using PresenceIcons = std::array<QIcon, 5>;

PresenceIcons* presenceIcons = nullptr;

// Made on first use and released when the application object goes, while the pixmap machinery still exists.
const PresenceIcons& sharedPresenceIcons()
{
    if (!presenceIcons) {
        presenceIcons = new PresenceIcons{
            QIcon(QStringLiteral("resources:xmpp_available.png")),
            QIcon(QStringLiteral("resources:xmpp_away.png")),
            QIcon(QStringLiteral("resources:xmpp_extended_away.png")),
            QIcon(QStringLiteral("resources:xmpp_not_available.png")),
            QIcon(QStringLiteral("resources:xmpp_unknown.png")),
        };
        qAddPostRoutine([] {
            delete presenceIcons;
            presenceIcons = nullptr;
        });
    }
    return *presenceIcons;
}

PresenceIcon iconOfAvailability(XMPPPresence::state_t state)
{
    switch (state) {
    case XMPPPresence::UNAVAILABLE:
    case XMPPPresence::DND:
        return NotAvailableIcon;
    case XMPPPresence::AVAILABLE:
    case XMPPPresence::CHAT:
        return AvailableIcon;
    case XMPPPresence::AWAY:
        return AwayIcon;
    case XMPPPresence::XA:
        return ExtendedAwayIcon;
    default:
        return UnknownIcon;
    }
}

} // namespace

XMPPRosterModelProxy::XMPPRosterModelProxy(XMPPRosterModel* rosterModel, QObject* parent)
    : QSortFilterProxyModel(parent)
    , rosterModel(rosterModel)
{
    // A pass-through neither sorts nor filters, so a change of the roster needs no second look here.
    setDynamicSortFilter(false);
    setSourceModel(rosterModel);
}

const XMPPRosterItem* XMPPRosterModelProxy::findItem(const QString& jid) const
{
    return rosterModel->findItem(jid);
}

QModelIndex XMPPRosterModelProxy::indexOf(const QString& jid) const
{
    return mapFromSource(rosterModel->indexOf(jid));
}

const XMPPRosterItem* XMPPRosterModelProxy::itemAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return rosterModel->itemAt(mapToSource(index));
}

FriendsRosterModel::FriendsRosterModel(XMPPRosterModel* rosterModel, PlayerDb* playerDb, QObject* parent,
                                       bool namesOnly)
    : XMPPRosterModelProxy(rosterModel, parent)
    , playerDb(playerDb)
    , namesOnly(namesOnly)
{
    connect(playerDb, &PlayerDb::playerNameUpdate, this, &FriendsRosterModel::onPlayerNameUpdate);
    // The cached rows move with the roster's before anyone reads the rows that follow.
    connect(rosterModel, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        if (std::size_t(first) < namesByRow.size())
            namesByRow.insert(namesByRow.begin() + first, std::size_t(last - first + 1), CachedName{});
    });
    connect(rosterModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        const std::size_t end = std::min(namesByRow.size(), std::size_t(last) + 1);
        if (std::size_t(first) < end)
            namesByRow.erase(namesByRow.begin() + first, namesByRow.begin() + std::ptrdiff_t(end));
    });
    connect(rosterModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { namesByRow.clear(); });
}

QVariant FriendsRosterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    const QModelIndex source = mapToSource(index);
    const XMPPRosterItem* item = rosterModel->itemAt(source);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return screenname(source.row(), *item);
    case Qt::DecorationRole:
        if (!namesOnly)
            return presenceIcon(*item);
        break;
    case Qt::ToolTipRole:
        if (!namesOnly)
            return presenceToolTip(source.row(), *item);
        break;
    default:
        break;
    }
    return XMPPRosterModelProxy::data(index, role);
}

const QString& FriendsRosterModel::screenname(int row, const XMPPRosterItem& item) const
{
    const QString& jid = item.jid.toString();
    if (std::size_t(row) >= namesByRow.size())
        namesByRow.resize(std::size_t(row) + 1);
    CachedName& cached = namesByRow[std::size_t(row)];
    // The cached address is a copy of the item's: the same text, unless the row now holds another.
    const bool same = cached.jid.constData() == jid.constData() ? cached.jid.size() == jid.size() : cached.jid == jid;
    if (cached.jid.isNull() || !same) {
        cached = CachedName{jid, playerDb->screennameForJid(item.jid)};
        if (const qsizetype at = jid.indexOf(QLatin1Char('@')); at >= 0) {
            QStringList& cachedOfNode = namesByNode[jid.left(at)];
            if (!cachedOfNode.contains(jid))
                cachedOfNode.append(jid);
        }
    }
    return cached.name;
}

void FriendsRosterModel::onPlayerNameUpdate(qint32 pid)
{
    // By the address's node, so that a name learnt while the chat server's domain is unknown still counts.
    // Only a name that was read can be shown or sorted by anywhere above, so only those rows are
    // announced: most names the client learns are of players who are no contacts.
    const QStringList cached = namesByNode.take(QString::number(pid));
    for (const QString& jid : cached) {
        const QModelIndex source = rosterModel->indexOf(jid);
        if (!source.isValid())
            continue;
        if (std::size_t(source.row()) < namesByRow.size() && namesByRow[std::size_t(source.row())].jid == jid)
            namesByRow[std::size_t(source.row())] = CachedName{};
        const QModelIndex changed = mapFromSource(source);
        if (changed.isValid())
            emit dataChanged(changed, changed);
    }
}

QString FriendsRosterModel::presenceToolTip(int row, const XMPPRosterItem& item) const
{
    const QString& name = screenname(row, item);
    const XMPPPresence* presence = item.mostAvailablePresence();
    const QString status = presence ? presence->status() : QString();
    const QString availability = availabilityText(presence ? presence->state() : XMPPPresence::UNAVAILABLE, false);
    // Filled in one pass, so that a "%" in a name or status is never taken for a placeholder; the whole text
    // goes out as escaped rich text, so that markup in a name or status shows as written.
    QString text;
    if (status.isEmpty()) {
        //: %1 is friend name, %2 is availability type
        text = QCoreApplication::translate("FriendsRosterModel", "%1 is %2").arg(name, availability);
    } else {
        //: %1 is friend name, %2 is availability type, %3 is user status message
        text = QCoreApplication::translate("FriendsRosterModel", "%1 is %2 with status \"%3\"")
                   .arg(name, availability, status);
    }
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

FriendsFilter::FriendsFilter(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
}

bool FriendsFilter::isFriend(int subscribeFlags)
{
    return (subscribeFlags & 1) != 0 || (subscribeFlags & 4) != 0;
}

int FriendsFilter::friendCount(const XMPPRosterModel* rosterModel)
{
    int count = 0;
    for (int row = 0; row < rosterModel->rowCount(); ++row) {
        const XMPPRosterItem* item = rosterModel->itemAt(rosterModel->index(row, 0));
        if (item && isFriend(item->subscribeFlags))
            ++count;
    }
    return count;
}

bool FriendsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* proxy = qobject_cast<const XMPPRosterModelProxy*>(sourceModel());
    if (!proxy) {
        qWarning().noquote() << QStringLiteral("not XMPPRosterModelProxy");
        return true;
    }
    const QModelIndex index = proxy->index(sourceRow, 0, sourceParent);
    const XMPPRosterItem* item = proxy->itemAt(index);
    if (!item) {
        qWarning().nospace() << "no item at index " << index;
        return false;
    }
    return isFriend(item->subscribeFlags);
}

QString availabilityText(XMPPPresence::state_t state, bool capitalize)
{
    QString text;
    switch (state) {
    case XMPPPresence::UNAVAILABLE:
        text = QCoreApplication::translate("FriendsRosterModel", "offline");
        break;
    case XMPPPresence::AVAILABLE:
        text = QCoreApplication::translate("FriendsRosterModel", "online");
        break;
    case XMPPPresence::AWAY:
    case XMPPPresence::XA:
        text = QCoreApplication::translate("FriendsRosterModel", "away");
        break;
    case XMPPPresence::CHAT:
        text = QCoreApplication::translate("FriendsRosterModel", "talkative");
        break;
    case XMPPPresence::DND:
        text = QCoreApplication::translate("FriendsRosterModel", "busy");
        break;
    default:
        text = QCoreApplication::translate("FriendsRosterModel", "<unknown availability>");
        break;
    }
    if (capitalize && !text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QIcon presenceIcon(const XMPPRosterItem& item)
{
    PresenceIcon which = UnknownIcon;
    if (item.subscribeFlags & 1)
        which = iconOfAvailability(item.availability());
    else if (item.subscribeFlags & 4)
        which = NotAvailableIcon;
    return sharedPresenceIcons()[which];
}
