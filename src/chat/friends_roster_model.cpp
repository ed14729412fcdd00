#include "chat/friends_roster_model.h"

#include "base/utils.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTextDocument>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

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
    // This model's own rows, which follow the roster's: both before and after each change that moves them, so
    // that a name read in between, for a row as it was then, is not kept. Rows inserted after every cached
    // name (the roster appends) move none.
    const auto forgetFrom = [this](const QModelIndex&, int first) {
        if (std::size_t(first) < namesByRow.size())
            forgetRows();
    };
    connect(this, &QAbstractItemModel::rowsAboutToBeInserted, this, forgetFrom);
    connect(this, &QAbstractItemModel::rowsInserted, this, forgetFrom);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &FriendsRosterModel::forgetRows);
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this] {
        forgetRows();
        namesByRow.resize(std::min(namesByRow.size(), std::size_t(rowCount())));
    });
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, &FriendsRosterModel::forgetRows);
    connect(this, &QAbstractItemModel::rowsMoved, this, &FriendsRosterModel::forgetRows);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, &FriendsRosterModel::forgetRows);
    connect(this, &QAbstractItemModel::layoutChanged, this, &FriendsRosterModel::forgetRows);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &FriendsRosterModel::forgetRows);
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        forgetRows();
        namesByRow.clear();
    });
}

void FriendsRosterModel::forgetRows()
{
    ++layout;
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
        return screenname(index.row(), source.row(), *item);
    case Qt::DecorationRole:
        if (!namesOnly)
            return presenceIcon(*item);
        break;
    case Qt::ToolTipRole:
        if (!namesOnly)
            return presenceToolTip(index.row(), source.row(), *item);
        break;
    default:
        break;
    }
    return XMPPRosterModelProxy::data(index, role);
}

const QString* FriendsRosterModel::displayText(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // A name cached for the row is the row's own: no mapping, no roster item.
    if (std::size_t(index.row()) < namesByRow.size()) {
        if (const CachedName& cached = namesByRow[std::size_t(index.row())]; cached.layout == layout)
            return &cached.name;
    }
    const QModelIndex source = mapToSource(index);
    const XMPPRosterItem* item = rosterModel->itemAt(source);
    return item ? &screenname(index.row(), source.row(), *item) : nullptr;
}

const XMPPRosterItem* FriendsRosterModel::itemAtRow(int row) const
{
    if (row >= 0 && std::size_t(row) < namesByRow.size()) {
        if (const CachedName& cached = namesByRow[std::size_t(row)]; cached.layout == layout)
            return rosterModel->itemAt(rosterModel->index(cached.sourceRow, 0));
    }
    return itemAt(index(row, 0));
}

const QString& FriendsRosterModel::screenname(int row, int sourceRow, const XMPPRosterItem& item) const
{
    // Sized for every row at once (this model has no more rows than the roster), so that reading one row's
    // name never moves another's that a caller holds.
    if (std::size_t(row) >= namesByRow.size())
        namesByRow.resize(std::max(std::size_t(row) + 1, std::size_t(rosterModel->rowCount())));
    CachedName& cached = namesByRow[std::size_t(row)];
    if (cached.layout != layout) {
        cached = CachedName{cutText(playerDb->screennameForJid(item.jid), maxShownNameLength), layout, sourceRow};
        const QString& jid = item.jid.toString();
        if (const qsizetype at = jid.indexOf(u'@'); at >= 0) {
            const QStringView domain = QStringView(jid).mid(at + 1);
            if (!domains.contains(domain))
                domains.append(domain.toString());
        }
    }
    return cached.name;
}

void FriendsRosterModel::onPlayerNameUpdate(qint32 pid)
{
    // Most names the client learns are of players who are no contacts: one lookup by address at each domain,
    // with the address put together on the stack.
    char digits[16];
    const char* const digitsEnd = std::to_chars(std::begin(digits), std::end(digits), pid).ptr;
    QVarLengthArray<QChar, 96> address;
    for (const char* digit = digits; digit != digitsEnd; ++digit)
        address.append(QLatin1Char(*digit));
    address.append(u'@');
    const qsizetype nodeLength = address.size();
    for (const QString& domain : std::as_const(domains)) {
        address.resize(nodeLength);
        address.append(domain.constData(), domain.size());
        const QModelIndex changed =
            mapFromSource(rosterModel->indexOf(QString::fromRawData(address.constData(), address.size())));
        if (!changed.isValid())
            continue;
        if (std::size_t(changed.row()) < namesByRow.size())
            namesByRow[std::size_t(changed.row())].layout = 0;
        emit dataChanged(changed, changed);
    }
}

QString FriendsRosterModel::presenceToolTip(int row, int sourceRow, const XMPPRosterItem& item) const
{
    const QString& name = screenname(row, sourceRow, item);
    const XMPPPresence* presence = item.mostAvailablePresence();
    const QString status = presence ? cutText(presence->status(), maxShownStatusLength) : QString();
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
    // The names model finds the entry of a row whose name it holds without mapping an index.
    const auto* names = qobject_cast<const FriendsRosterModel*>(proxy);
    if (const XMPPRosterItem* item = names && !sourceParent.isValid() ? names->itemAtRow(sourceRow) : nullptr)
        return isFriend(item->subscribeFlags);
    const QModelIndex index = proxy->index(sourceRow, 0, sourceParent);
    const XMPPRosterItem* item = proxy->itemAt(index);
    if (!item) {
        qWarning().nospace() << "no item at index " << index;
        return false;
    }
    return isFriend(item->subscribeFlags);
}

bool FriendsFilter::lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const
{
    const auto* names = qobject_cast<const FriendsRosterModel*>(sourceModel());
    if (!names || sortRole() != Qt::DisplayRole)
        return QSortFilterProxyModel::lessThan(sourceLeft, sourceRight);
    // As the base class orders variants: a missing value sorts after every text.
    const QString* left = names->displayText(sourceLeft);
    const QString* right = names->displayText(sourceRight);
    if (!left)
        return false;
    if (!right)
        return true;
    if (isSortLocaleAware())
        return left->localeAwareCompare(*right) < 0;
    return left->compare(*right, sortCaseSensitivity()) < 0;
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
