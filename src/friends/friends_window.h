#pragma once
// The friends tab: the player's friends sorted by screen name with their presence, the details of the
// selected one, a search for new friends, and adding and removing friends. The list changes only when the
// server pushes the roster; this window asks for subscriptions and roster changes and nothing else.

#include "ui_friends_view.h"
#include "xmpp/xmpp_jid.h"

#include <QMenu>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class FriendsRosterModel;
class LocalizationDb;
class PlayerDb;
class QAction;
class XMPPClient;
class XMPPRosterItem;
class XMPPRosterModel;

class FriendsWindow : public QWidget
{
    Q_OBJECT

public:
    FriendsWindow(XMPPClient* xmppClient, XMPPRosterModel* rosterModel, PlayerDb* playerDb,
                  LocalizationDb* localizationDb, QWidget* parent = nullptr);
    ~FriendsWindow() override;

    // The lobby's table model, where the detail pane finds the friend's tables.
    void setTableModel(QAbstractItemModel* tableModel);
    // The user search service; the search controls are usable only while it is known and the chat is ready.
    void setSearchServiceJid(const XMPPJid& jid);
    // Opens the search dialog with the text, unless the text is empty or a search dialog is already open.
    void searchFriend(const QString& text);
    // Asks the contact for a subscription, unless it is the player or already a friend or asked.
    void addFriend(const XMPPJid& jid);
    // The roster entry of the address (bare match); null when it is not in the roster.
    const XMPPRosterItem* findRosterItem(const QString& jid) const;

signals:
    void joinTable(qint32 tableId);
    void watchTable(qint32 tableId);

public slots:
    void onXmppConnected();
    void onXmppDisconnected();
    void onFriendListContextMenu(const QPoint& pos);
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onRemoveAction();
    void onDoSearch();
    void onSelectedJid(const XMPPJid& jid);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    // While held, the friends keep their places in the list; released, it is sorted and filtered again.
    void holdListOrder(bool held);
    void setSearchEnabled(bool enabled);
    void showCurrentFriend();
    FriendsRosterModel* rosterSource() const;
    // The list's index mapped to the roster model behind the filter; invalid without the expected chain.
    QModelIndex sourceIndex(const QModelIndex& listIndex) const;
    const XMPPRosterItem* itemAt(const QModelIndex& listIndex) const;
    const XMPPRosterItem* currentItem() const;

    QAction* removeAction = nullptr;
    QMenu contextMenu;
    XMPPJid searchServiceJid;
    XMPPClient* xmppClient;
    PlayerDb* playerDb;
    QAbstractItemModel* tableModel = nullptr;
    LocalizationDb* localizationDb;
    Ui_FriendsView ui;
    // The open search; the window may show it above this page, outside its children.
    QPointer<QWidget> searchDialog;
    bool listHeld = false;
    // A friend's entry changed while the list was held.
    bool changedWhileHeld = false;
};
