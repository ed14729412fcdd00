#pragma once
// The models between the roster and the views that show friends: a typed pass-through proxy, the roster
// with screen names, presence icons and tooltips, and the filter that keeps only friends, sorted by name.
//   friends list:       XMPPRosterModel -> FriendsRosterModel -> FriendsFilter -> view
//   table invitations:  XMPPRosterModel -> FriendsRosterModel (names only) -> TableInviteFilter -> view

#include "xmpp/xmpp_presence.h"

#include <QIcon>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <vector>

class PlayerDb;
class XMPPRosterItem;
class XMPPRosterModel;

// What other players wrote, as the friends list, its tooltips and the friend details show it: a longer screen
// name or status is cut with an ellipsis (cutText), so that a row, a tooltip or a label lays out at once.
constexpr qsizetype maxShownNameLength = 64;
constexpr qsizetype maxShownStatusLength = 300;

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
    // The display text of an index of this model, as data() gives it, without a variant; null where data()
    // gives none. A sorting proxy above compares names several times for every change of every row. Valid
    // until the roster next changes.
    const QString* displayText(const QModelIndex& index) const;
    // The roster entry of a row of this model, as itemAt() gives it for the row's index, found through the
    // row's cached name where there is one: a filter above asks for it on every change of the row.
    const XMPPRosterItem* itemAtRow(int row) const;

public slots:
    // Refreshes the contact's row; the name itself is read from the directory when the view asks.
    void onPlayerNameUpdate(qint32 pid);

private:
    // The screen name of this model's row, which shows the item of the roster's row.
    const QString& screenname(int row, int sourceRow, const XMPPRosterItem& item) const;
    QString presenceToolTip(int row, int sourceRow, const XMPPRosterItem& item) const;
    // Drops every cached name: the rows are about to move or have just moved.
    void forgetRows();

    PlayerDb* playerDb;
    bool namesOnly;
    // Screen names as the directory gave them, by this model's row: a sorted view compares a changed row's
    // name with its neighbours' on every presence change, and a row number finds them without mapping, hashing
    // or reading the roster's items. A name counts only while the rows have stayed where they were when it was
    // read (its `layout`); the roster appends its contacts, so only a removal, a reset or a re-sort drops them.
    struct CachedName
    {
        QString name;
        quint64 layout = 0;
        // The roster's row that the row shows.
        int sourceRow = -1;
    };
    mutable std::vector<CachedName> namesByRow;
    quint64 layout = 1;
    // The domains of the addresses whose names were read (as a rule the chat server's alone): a new name
    // refreshes the player's address at each, whether or not the chat server's domain is known yet.
    mutable QStringList domains;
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
    // The base class's comparison of display texts, reading the names of a FriendsRosterModel in place.
    bool lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const override;
};

// The word for a presence state ("online", "busy", ...), translated; the first letter upper-cased on request.
QString availabilityText(XMPPPresence::state_t state, bool capitalize);
// The icon of the contact's presence; an own request still pending shows as not available.
QIcon presenceIcon(const XMPPRosterItem& item);
