#pragma once
// The chat panel of one room, the lobby room or a table's: joins it under the player's screen name when
// its owner asks and the chat connection is ready, shows the room's messages and notices, and sends what
// the player types once the room has admitted the player.

#include "ui_conference_view.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_conference.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class ChatController;

class ConferenceWidget : public QWidget
{
    Q_OBJECT

public:
    enum RoomKind {
        NoRoom = 0,
        LobbyRoom = 1,
        TableRoom = 2,
    };
    Q_ENUM(RoomKind)

    // A set bit hides that kind of notice.
    enum Notification {
        HideOwnJoinLeave = 1,
        HideParticipantJoinLeave = 2,
        HideOwnKickBan = 4,
        HideParticipantKickBan = 8,
    };

    explicit ConferenceWidget(QWidget* parent = nullptr, int notifications = 0);

    // Once, right after construction.
    void setChatController(ChatController* controller);
    void setNotifications(int mask) { notifications = mask; }

    // Only while the room is not joined. Without a ready connection a table's room is entered once the
    // connection is ready; a room that cannot be entered (no connection, no address for it) is told in the
    // chat.
    void joinLobbyRoom();
    void joinTableRoom(qint32 tableId);
    // The room is no longer wanted; it is left while the connection is ready.
    void leaveRoom();
    // A notice stamped with the server's time; `html` is markup, outside values in it already escaped.
    void appendInfo(const QString& html);

    XMPPConference& room() { return conference; }
    RoomKind roomKind() const { return kind; }

signals:
    void userMenuRequested(const QString& nick, const QPoint& pos);

public slots:
    void onMessage(const XMPPMessage& message);
    void onUserError(XMPPConference* conf, XMPPPresence::error_t error);
    void onUserJoined();
    void onUserLeft();
    void onUserKicked(XMPPConference* conf, const XMPPJid& actor, const QString& reason);
    void onUserBanned(XMPPConference* conf, const XMPPJid& actor, const QString& reason);
    void onParticipantJoined(XMPPConference* conf, const QString& nick);
    void onParticipantLeft(XMPPConference* conf, const QString& nick);
    void onParticipantKicked(XMPPConference* conf, const QString& nick, const XMPPJid& actor, const QString& reason);
    void onParticipantBanned(XMPPConference* conf, const QString& nick, const XMPPJid& actor, const QString& reason);
    void onReturnPressed();
    // The chat connection is ready: a table's room wanted and not yet asked for is entered.
    void onConnected();
    // The chat connection ended: the panel says so, as chat stays away until the next login.
    void onConnectionEnded(bool loggedIn);
    // A refused chat login is said at once, once for each connection.
    void onXmppError(XMPPClient::XMPPError error, const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void join(RoomKind newKind);
    // The address of the room of the current kind; null while it is not known.
    XMPPJid roomAddress() const;
    bool clientReady() const;
    // Says once that the wanted room cannot be entered, until the room is entered or a connection is ready.
    void tellRoomUnavailable(const QString& text);
    // The notice about a kick or ban of the player, by whether the room named an actor and a reason.
    QString removalText(bool banned, const XMPPJid& actor, const QString& reason) const;
    // The player's own screen name, whatever nick the room made of it; the room's nick before a join.
    QString ownName() const;
    // A line as long as the field takes looks full and says so, beside and in its tooltip.
    void showWhetherLineIsFull();
    void setLineFullTexts();

    Ui_ConferenceView ui;
    XMPPConference conference;
    ChatController* chat = nullptr;
    int notifications = 0;
    RoomKind kind = NoRoom;
    // The table of the table room.
    qint32 roomTable = 0;
    // The owner asked for the room and has not left it.
    bool roomWanted = false;
    // The room was asked for on the current connection.
    bool joinSent = false;
    bool roomUnavailableTold = false;
    // The nick the last join asked for.
    QString requestedNick;
    // The refusal of the current connection's login has been said.
    bool loginRefusalTold = false;
};
