#include "friends/friends_window.h"

#include "app/auto_center_to_parent.h"
#include "app/mahjong_dialog.h"
#include "chat/friend_search_window.h"
#include "chat/friends_roster_model.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_item.h"

#include <QAction>
#include <QDebug>
#include <QEvent>
#include <QItemSelectionModel>

#include <utility>

namespace {

// Subscription bits of a roster entry.
constexpr int receivesPresence = 1;
constexpr int sendsPresence = 2;
constexpr int requestPending = 4;

} // namespace

FriendsWindow::FriendsWindow(XMPPClient* xmppClient, XMPPRosterModel* rosterModel, PlayerDb* playerDb,
                             LocalizationDb* localizationDb, QWidget* parent)
    : QWidget(parent)
    , xmppClient(xmppClient)
    , playerDb(playerDb)
    , localizationDb(localizationDb)
{
    ui.setupUi(this);
    ui.rosterNotice->hide();
    setSearchEnabled(false);
    connect(xmppClient, &XMPPClient::connected, this, &FriendsWindow::onXmppConnected);
    connect(xmppClient, &XMPPClient::disconnected, this, &FriendsWindow::onXmppDisconnected);
    connect(xmppClient, &XMPPClient::rosterUnavailable, ui.rosterNotice, &QWidget::show);
    connect(xmppClient, &XMPPClient::rosterReset, ui.rosterNotice, &QWidget::hide);

    auto* rosterFilter = new FriendsFilter(this);
    rosterFilter->setSourceModel(new FriendsRosterModel(rosterModel, playerDb, this, false));
    rosterFilter->sort(0, Qt::AscendingOrder);
    ui.friendList->setModel(rosterFilter);
    // The friend the player aims at stays under his pointer: the list sorts and filters again once he is
    // elsewhere.
    RestingPointer* pointer = ui.friendList->restingPointer();
    pointer->setSortingModel(rosterFilter);
    connect(pointer, &RestingPointer::holdChanged, this, &FriendsWindow::holdListOrder);
    connect(rosterFilter->sourceModel(), &QAbstractItemModel::dataChanged, this,
            [this] { changedWhileHeld = changedWhileHeld || listHeld; });
    ui.friendList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.friendList, &QWidget::customContextMenuRequested, this, &FriendsWindow::onFriendListContextMenu);

    ui.friendDetail->setPlayerDb(playerDb);
    ui.friendDetail->setLocalizationDb(localizationDb);

    connect(ui.friendList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FriendsWindow::onCurrentChanged);
    connect(rosterFilter, &QAbstractItemModel::dataChanged, this, &FriendsWindow::onDataChanged);
    connect(ui.friendDetail, &FriendDetailWindow::joinTable, this, &FriendsWindow::joinTable);
    connect(ui.friendDetail, &FriendDetailWindow::watchTable, this, &FriendsWindow::watchTable);
    connect(ui.friendDetail, &FriendDetailWindow::removeClicked, this, &FriendsWindow::onRemoveAction);
    connect(ui.searchButton, &QPushButton::clicked, this, &FriendsWindow::onDoSearch);
    connect(ui.friendSearchEdit, &QLineEdit::returnPressed, this, &FriendsWindow::onDoSearch);

    removeAction = new QAction(this);
    connect(removeAction, &QAction::triggered, this, &FriendsWindow::onRemoveAction);
    retranslate();
    contextMenu.addAction(removeAction);
}

FriendsWindow::~FriendsWindow()
{
    // The list hides as the window goes: its order is nobody's to hold any more.
    disconnect(ui.friendList->restingPointer(), nullptr, this, nullptr);
}

void FriendsWindow::setTableModel(QAbstractItemModel* model)
{
    tableModel = model;
    ui.friendDetail->setTableModel(model);
}

void FriendsWindow::setSearchServiceJid(const XMPPJid& jid)
{
    if (jid == searchServiceJid)
        return;
    searchServiceJid = jid;
    if (xmppClient->state() == XMPPClient::Ready)
        setSearchEnabled(!searchServiceJid.toString().isEmpty());
}

void FriendsWindow::searchFriend(const QString& text)
{
    if (text.isEmpty() || searchDialog)
        return;
    auto* dialog = new MahjongDialog(this, MahjongDialog::HideTopBar);
    searchDialog = dialog;
    auto* search = new FriendSearchWindow(xmppClient, searchServiceJid, dialog);
    connect(search, &FriendSearchWindow::selectedJid, this, &FriendsWindow::onSelectedJid);
    search->setSearchText(text);
    search->startSearch();
    dialog->setWidget(search);
    // Escape closes it as its Close button does; its bar has no close button of its own.
    dialog->setCancelButton(search->closeButton());
    dialog->show();
    dialog->centerOnParent();
    new AutoCenterToParent(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
}

void FriendsWindow::addFriend(const XMPPJid& jid)
{
    const FriendsRosterModel* roster = rosterSource();
    if (!roster) {
        qWarning("no source model");
        return;
    }
    const XMPPRosterItem* item = roster->findItem(jid.toString());
    if (jid.toString() == xmppClient->jid().bare().toString()
        || (item && (item->subscribeFlags & (receivesPresence | requestPending))))
        return;
    xmppClient->subscribe(jid, false);
}

const XMPPRosterItem* FriendsWindow::findRosterItem(const QString& jid) const
{
    const FriendsRosterModel* roster = rosterSource();
    return roster ? roster->findItem(jid) : nullptr;
}

void FriendsWindow::onXmppConnected()
{
    setSearchEnabled(!searchServiceJid.toString().isEmpty());
}

void FriendsWindow::onXmppDisconnected()
{
    setSearchEnabled(false);
}

void FriendsWindow::onFriendListContextMenu(const QPoint& pos)
{
    const QModelIndex index = ui.friendList->indexAt(pos);
    if (!index.isValid())
        return;
    const XMPPRosterItem* item = itemAt(index);
    if (!item)
        return;
    const int flags = item->subscribeFlags;
    // A contact that only follows the player, with the player's own request still open, cannot be dropped
    // from here: unsubscribing would end the contact's side, and removing the entry would drop the request.
    removeAction->setEnabled((flags & receivesPresence) || ((flags & requestPending) && !(flags & sendsPresence)));
    ui.friendList->setCurrentIndex(index);
    contextMenu.popup(ui.friendList->viewport()->mapToGlobal(pos));
}

void FriendsWindow::onCurrentChanged(const QModelIndex&, const QModelIndex&)
{
    showCurrentFriend();
}

void FriendsWindow::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    const QModelIndex current = ui.friendList->currentIndex();
    if (!current.isValid() || current.row() < topLeft.row() || current.row() > bottomRight.row())
        return;
    showCurrentFriend();
}

void FriendsWindow::onRemoveAction()
{
    const XMPPRosterItem* item = currentItem();
    if (!item)
        return;
    if (item->subscribeFlags & sendsPresence) {
        // The entry stays until the server reports the subscription gone; the filter then hides it.
        qDebug("unsubscribing");
        xmppClient->subscribe(item->jid, true);
    } else {
        qDebug("removing roster item");
        xmppClient->updateRosterItem(item->jid, true, QString(), QString());
    }
}

void FriendsWindow::onDoSearch()
{
    searchFriend(ui.friendSearchEdit->text());
}

void FriendsWindow::onSelectedJid(const XMPPJid& jid)
{
    addFriend(jid);
}

void FriendsWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        retranslate();
    }
    QWidget::changeEvent(event);
}

void FriendsWindow::retranslate()
{
    removeAction->setText(tr("Remove"));
    removeAction->setToolTip(tr("Remove user from list"));
}

void FriendsWindow::holdListOrder(bool held)
{
    if (held == listHeld)
        return;
    listHeld = held;
    auto* filter = qobject_cast<QSortFilterProxyModel*>(ui.friendList->model());
    if (!filter)
        return;
    // Turned on again, dynamic sorting sorts at once; what changed meanwhile may filter a row in or out.
    filter->setDynamicSortFilter(!held);
    if (!held && std::exchange(changedWhileHeld, false))
        filter->invalidate();
}

void FriendsWindow::setSearchEnabled(bool enabled)
{
    ui.friendSearchEdit->setEnabled(enabled);
    ui.searchButton->setEnabled(enabled);
}

void FriendsWindow::showCurrentFriend()
{
    const XMPPRosterItem* item = currentItem();
    // The pane cannot name anybody without a player directory.
    if (item && playerDb)
        ui.friendDetail->setRosterItem(*item);
    else
        ui.friendDetail->clear();
}

FriendsRosterModel* FriendsWindow::rosterSource() const
{
    const auto* filter = qobject_cast<QSortFilterProxyModel*>(ui.friendList->model());
    return filter ? qobject_cast<FriendsRosterModel*>(filter->sourceModel()) : nullptr;
}

QModelIndex FriendsWindow::sourceIndex(const QModelIndex& listIndex) const
{
    const auto* filter = qobject_cast<QSortFilterProxyModel*>(ui.friendList->model());
    return filter ? filter->mapToSource(listIndex) : QModelIndex();
}

const XMPPRosterItem* FriendsWindow::itemAt(const QModelIndex& listIndex) const
{
    const FriendsRosterModel* roster = rosterSource();
    return roster ? roster->itemAt(sourceIndex(listIndex)) : nullptr;
}

const XMPPRosterItem* FriendsWindow::currentItem() const
{
    return itemAt(ui.friendList->currentIndex());
}
