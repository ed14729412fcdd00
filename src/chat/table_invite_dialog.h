#pragma once
// The in-window dialog from which a seated player invites online friends to the table: it lists the
// friends who can be invited right now and emits one request per invitation.

#include "app/mahjong_dialog.h"
#include "chat/friends_roster_model.h"

#include "ui_table_invite_dialog.h"

#include <QModelIndex>
#include <QSet>
#include <QString>

#include <vector>

class PlayerDb;
class XMPPRosterItem;
class XMPPRosterModel;

// Friends who are online, not seated at a table of the lobby path and not invited yet; sorted by screen name
// in plain character-code order.
class TableInviteFilter : public FriendsFilter
{
    Q_OBJECT

public:
    TableInviteFilter(const QString& lobbyPath, QObject* parent);

    void addInvited(const QString& jid);
    void clearInvited();

    // Neither an error nor unavailable.
    static bool isAvailableState(XMPPPresence::state_t state);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Whether a published table path lies under this table's lobby path.
    bool seatedInLobby(const QSet<QString>& tablePaths) const;

    QString lobbyPath;
    QSet<QString> invited;
};

class TableInviteDialog : public MahjongDialog
{
    Q_OBJECT

public:
    // Only chooses the text shown when nobody can be invited; invitations are not capped.
    static constexpr int maxInvites = 10;

    TableInviteDialog(qint32 tableId, const QString& lobbyPath, XMPPRosterModel* rosterModel, PlayerDb* playerDb,
                      QWidget* parent);

    // Lets every friend be invited again (at the end of each hand).
    void resetInvites();
    // The roster entry of the list's current row, or null.
    const XMPPRosterItem* currentFriend() const;
    // The current row in the filter's source; invalid when there is none.
    QModelIndex currentSourceIndex() const;
    FriendsRosterModel* rosterModel() const;
    void updateInviteButton();
    void updateLayout();

    int invitesSent() const { return invitesSent_; }

signals:
    void invitePlayers(qint32 tableId, const std::vector<qint32>& playerIds);

public slots:
    void onCurrentFriendChanged(const QModelIndex& current);
    void onInviteButtonClicked();
    void onAvailableFriendsChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_TableInviteDialog ui;
    qint32 tableId;
    PlayerDb* playerDb;
    TableInviteFilter* filter;
    QWidget* content;
    int invitesSent_ = 0;
};
