/*
 * Builds the chain behind the invitation list and keeps the dialog in step with it. Roster entries
 * pass through a names-only friends model, then a filter that drops people who are offline, seated
 * in this lobby or already invited, and then reach the list view. A click on the invite button
 * marks the current friend as invited, which takes the row out of the filter, and then emits the
 * request. Rows entering or leaving the filter switch the dialog between the list and a message.
 */
#include "chat/table_invite_dialog.h"

#include "player_db/player_db.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

TableInviteFilter::TableInviteFilter(const QString& lobbyPath, QObject* parent)
    : FriendsFilter(parent)
    , lobbyPath(lobbyPath)
{
}

// The address must be spelled as the roster entry's jid.toString() gives it, since the filter
// looks it up by exact string.
void TableInviteFilter::addInvited(const QString& jid)
{
    invited.insert(jid);
    invalidateFilter();
}

void TableInviteFilter::clearInvited()
{
    invited.clear();
    invalidateFilter();
}

bool TableInviteFilter::isAvailableState(XMPPPresence::state_t state)
{
    // Relies on the order of the enumerators: every state declared above UNAVAILABLE counts as
    // online, busy and away included.
    return state > XMPPPresence::UNAVAILABLE;
}

bool TableInviteFilter::seatedInLobby(const QSet<QString>& tablePaths) const
{
    // Paths are "<lobby path>/<table id>": a sibling lobby whose path merely begins with the same characters
    // ("101/Regular2" beside "101/Regular") is another lobby. An empty lobby path stands for every lobby.
    if (lobbyPath.isEmpty())
        return !tablePaths.isEmpty();
    // With the slash added, "101/Regular/" matches "101/Regular/7" but not "101/Regular2/7".
    const QString prefix = lobbyPath + QLatin1Char('/');
    return std::any_of(tablePaths.cbegin(), tablePaths.cend(),
                       [&](const QString& path) { return path.startsWith(prefix, Qt::CaseSensitive); });
}

bool TableInviteFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* roster = qobject_cast<const FriendsRosterModel*>(sourceModel());
    if (!roster) {
        qWarning().noquote() << QStringLiteral("not FriendsRosterModel");
        return true;
    }
    const QModelIndex index = roster->index(sourceRow, 0, sourceParent);
    const XMPPRosterItem* item = roster->itemAt(index);
    if (!item) {
        qWarning().nospace() << "no item at index " << index;
        return false;
    }
    if (invited.contains(item->jid.toString()))
        return false;
    // State and tables are both taken from this one presence; a contact without any is treated as
    // offline.
    const XMPPPresence* presence = item->mostAvailablePresence();
    if (!presence || !isAvailableState(presence->state()))
        return false;
    if (seatedInLobby(presence->tables()))
        return false;
    return FriendsFilter::filterAcceptsRow(sourceRow, sourceParent);
}

bool TableInviteFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    // QString's operator< compares code units, so "Zoe" (Z is 90) comes before "adam" (a is 97),
    // whatever the locale.
    return source->data(left, Qt::DisplayRole).toString() < source->data(right, Qt::DisplayRole).toString();
}

TableInviteDialog::TableInviteDialog(qint32 tableId, const QString& lobbyPath, XMPPRosterModel* rosterModel,
                                     PlayerDb* playerDb, QWidget* parent)
    : MahjongDialog(parent, ShowCloseButton)
    , tableId(tableId)
    , playerDb(playerDb)
    , filter(new TableInviteFilter(lobbyPath, this))
    , content(new QWidget)
{
    setWidget(content);
    ui.setupUi(content);
    connect(ui.inviteButton, &QPushButton::clicked, this, &TableInviteDialog::onInviteButtonClicked);
    ui.inviteButton->setDefault(true);
    ui.playerList->header()->hide();

    filter->setSourceModel(new FriendsRosterModel(rosterModel, playerDb, this, true));
    connect(filter, &QAbstractItemModel::rowsInserted, this, &TableInviteDialog::onAvailableFriendsChanged);
    connect(filter, &QAbstractItemModel::rowsRemoved, this, &TableInviteDialog::onAvailableFriendsChanged);

    ui.playerList->setModel(filter);
    ui.playerList->sortByColumn(0, Qt::AscendingOrder);
    // The view gets its selection model from setModel(), so this connection has to follow that
    // call.
    if (QItemSelectionModel* selection = ui.playerList->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &TableInviteDialog::onCurrentFriendChanged);

    updateInviteButton();
    updateLayout();
}

void TableInviteDialog::resetInvites()
{
    invitesSent_ = 0;
    filter->clearInvited();
}

const XMPPRosterItem* TableInviteDialog::currentFriend() const
{
    const FriendsRosterModel* roster = rosterModel();
    return roster ? roster->itemAt(currentSourceIndex()) : nullptr;
}

QModelIndex TableInviteDialog::currentSourceIndex() const
{
    const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(ui.playerList->model());
    if (!proxy || !ui.playerList->selectionModel())
        return {};
    // The view's index belongs to the filter, while itemAt() accepts only indexes of its own
    // model, hence the mapping. An invalid index stays invalid and ends as a null friend.
    return proxy->mapToSource(ui.playerList->selectionModel()->currentIndex());
}

FriendsRosterModel* TableInviteDialog::rosterModel() const
{
    return qobject_cast<FriendsRosterModel*>(filter->sourceModel());
}

void TableInviteDialog::updateInviteButton()
{
    ui.inviteButton->setEnabled(currentFriend() != nullptr);
}

void TableInviteDialog::onCurrentFriendChanged(const QModelIndex&)
{
    updateInviteButton();
}

void TableInviteDialog::onInviteButtonClicked()
{
    const XMPPRosterItem* item = currentFriend();
    if (!item)
        return;
    const std::vector<qint32> playerIds{PlayerDb::pidFromJid(item->jid)};
    // Copied first: the entry may move once the filter drops the row.
    const QString jid = item->jid.toString();
    // Refilters at once, so rowsRemoved can run updateLayout() before the count below has grown.
    // If the tenth invitation empties the list, that run still sees 9 and picks the "No friends"
    // text; the explicit call afterwards sees 10 and corrects it.
    filter->addInvited(jid);
    ++invitesSent_;
    updateLayout();
    emit invitePlayers(tableId, playerIds);
}

void TableInviteDialog::onAvailableFriendsChanged()
{
    updateLayout();
}

void TableInviteDialog::updateLayout()
{
    if (filter->rowCount() < 1) {
        ui.playerList->hide();
        ui.inviteButton->hide();
        ui.info->setText(invitesSent_ < maxInvites ? tr("No friends to invite available") : tr("No invites left!"));
        ui.info->show();
        // Leaves the message between 250 and 350 wide, whereas the list is held at exactly 250.
        content->setMaximumWidth(350);
    } else {
        ui.info->hide();
        ui.playerList->show();
        ui.inviteButton->show();
        content->setMaximumWidth(250);
    }
    content->setMinimumWidth(250);
    content->setMinimumHeight(175);
    content->setMaximumHeight(175);
    content->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    content->updateGeometry();
}

void TableInviteDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(content);
        // The info text is chosen in code, so it has to be set again in the new language.
        updateLayout();
    }
    MahjongDialog::changeEvent(event);
}
