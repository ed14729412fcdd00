#pragma once
// The models between the roster and the views that show friends: a typed pass-through proxy, the roster
// with screen names, presence icons and tooltips, and the filter that keeps only friends, sorted by name.
//   friends list:       XMPPRosterModel -> FriendsRosterModel -> FriendsFilter -> view
//   table invitations:  XMPPRosterModel -> FriendsRosterModel (names only) -> TableInviteFilter -> view

#include "xmpp/xmpp_presence.h"

#include <QHash>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <vector>

class PlayerDb;
class XMPPRosterItem;
class XMPPRosterModel;

// Passes the roster through unchanged and turns addresses and its own indexes into roster entries.
class XMPPRosterModelProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    XMPPRosterModelProxy(XMPPRosterModel* rosterModel, QObject* parent);

    // The lookups compare the bare part of the address; null or invalid when it is not in the roster.
    const XMPPRosterItem* findItem(const QString& jid) const;
    QModelIndex indexOf(const QString& jid) const;
    const XMPPRosterItem* itemAt(const QModelIndex& index) const;

protected:
    XMPPRosterModel* rosterModel;
};

// Shows each contact by screen name, with a presence icon and tooltip unless `namesOnly` is set.
class FriendsRosterModel : public XMPPRosterModelProxy
{
    Q_OBJECT

public:
    FriendsRosterModel(XMPPRosterModel* rosterModel, PlayerDb* playerDb, QObject* parent, bool namesOnly = false);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    // Refreshes the contact's row; the name itself is read from the directory when the view asks.
    void onPlayerNameUpdate(qint32 pid);

private:
    // The screen name of the roster's row, which holds the item.
    const QString& screenname(int row, const XMPPRosterItem& item) const;
    QString presenceToolTip(int row, const XMPPRosterItem& item) const;

    PlayerDb* playerDb;
    bool namesOnly;
    // Screen names as the directory gave them, by the roster's row, kept in step with its rows and
    // dropped when the directory learns a new name: a sorted view reads the names of a changed
    // row's neighbours on every presence change, and a row number finds them without hashing.
    struct CachedName
    {
        // The bare address the name is for: an entry for another address is not the row's.
        QString jid;
        QString name;
    };
    mutable std::vector<CachedName> namesByRow;
    // The cached addresses by their node (the text before "@"), so that a new name drops its entries
    // without a walk over the cache: the client learns names of every player it meets, not only friends.
    mutable QHash<QString, QStringList> namesByNode;
};

// Keeps the contacts that count as friends; sorts by display text in the user's locale, re-sorting and
// re-filtering as the roster, presences and names change.
class FriendsFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FriendsFilter(QObject* parent);

    // Subscribed to the contact's presence, or asking to be.
    static bool isFriend(int subscribeFlags);
    static int friendCount(const XMPPRosterModel* rosterModel);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

// The word for a presence state ("online", "busy", ...), translated; the first letter upper-cased on request.
QString availabilityText(XMPPPresence::state_t state, bool capitalize);
// The icon of the contact's presence; an own request still pending shows as not available.
QIcon presenceIcon(const XMPPRosterItem& item);
