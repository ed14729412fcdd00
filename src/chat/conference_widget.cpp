#include "chat/conference_widget.h"

#include "chat/chat_controller.h"
#include "connection/server_time.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"

#include <QDebug>
#include <QEvent>
#include <QStyle>

#include <stdexcept>
#include <utility>

ConferenceWidget::ConferenceWidget(QWidget* parent, int notifications)
    : QWidget(parent)
    , notifications(notifications)
{
    ui.setupUi(this);
    ui.chatInput->setEnabled(false);
    ui.chatLineFull->hide();

    connect(ui.chatInput, &QLineEdit::returnPressed, this, &ConferenceWidget::onReturnPressed);
    connect(ui.chatInput, &QLineEdit::textChanged, this, &ConferenceWidget::showWhetherLineIsFull);
    connect(ui.send, &QPushButton::clicked, this, &ConferenceWidget::onReturnPressed);
    connect(&conference, &XMPPConference::message, this, &ConferenceWidget::onMessage);
    connect(&conference, &XMPPConference::userError, this, &ConferenceWidget::onUserError);
    connect(&conference, &XMPPConference::userJoined, this, &ConferenceWidget::onUserJoined);
    connect(&conference, &XMPPConference::userLeft, this, &ConferenceWidget::onUserLeft);
    connect(&conference, &XMPPConference::userKicked, this, &ConferenceWidget::onUserKicked);
    connect(&conference, &XMPPConference::userBanned, this, &ConferenceWidget::onUserBanned);
    connect(&conference, &XMPPConference::participantJoined, this, &ConferenceWidget::onParticipantJoined);
    connect(&conference, &XMPPConference::participantLeft, this, &ConferenceWidget::onParticipantLeft);
    connect(&conference, &XMPPConference::participantBanned, this, &ConferenceWidget::onParticipantBanned);
    connect(&conference, &XMPPConference::participantKicked, this, &ConferenceWidget::onParticipantKicked);
    connect(ui.chatOutput, &ChatOutputWidget::userMenuRequested, this, &ConferenceWidget::userMenuRequested);
}

void ConferenceWidget::setChatController(ChatController* controller)
{
    if (chat && chat->client) {
        disconnect(chat->client, &XMPPClient::connected, this, &ConferenceWidget::onConnected);
        disconnect(chat->client, &XMPPClient::connectionEnded, this, &ConferenceWidget::onConnectionEnded);
        disconnect(chat->client, &XMPPClient::xmppError, this, &ConferenceWidget::onXmppError);
    }
    chat = controller;
    conference.setClient(chat ? chat->client : nullptr);
    if (chat && chat->client) {
        connect(chat->client, &XMPPClient::connected, this, &ConferenceWidget::onConnected);
        connect(chat->client, &XMPPClient::connectionEnded, this, &ConferenceWidget::onConnectionEnded);
        connect(chat->client, &XMPPClient::xmppError, this, &ConferenceWidget::onXmppError);
    }
}

bool ConferenceWidget::clientReady() const
{
    return chat && chat->client && chat->client->state() == XMPPClient::Ready;
}

void ConferenceWidget::joinLobbyRoom()
{
    join(LobbyRoom);
}

void ConferenceWidget::joinTableRoom(qint32 tableId)
{
    roomTable = tableId;
    join(TableRoom);
}

XMPPJid ConferenceWidget::roomAddress() const
{
    if (!chat)
        return {};
    if (kind == LobbyRoom)
        return chat->lobbyRoom;
    // The table rooms' service is known once the chat connection has named it.
    if (chat->conferenceDomain.isEmpty())
        return {};
    return XMPPJid(chat->conferenceDomain, QStringLiteral("table-%1").arg(roomTable), QString());
}

void ConferenceWidget::join(RoomKind newKind)
{
    kind = newKind;
    roomWanted = true;
    // The room's address is made of what the chat server's service lists named: one the room refuses is
    // logged here rather than thrown into the owner's slot.
    XMPPJid roomJid;
    try {
        roomJid = roomAddress();
        conference.setRoomJid(roomJid);
        // Without a ready connection the room is entered once the connection is ready.
        if (!clientReady()) {
            if (chat && chat->client && chat->client->state() == XMPPClient::Disconnected)
                tellRoomUnavailable(tr("Chat is unavailable: there is no connection to the chat server."));
            return;
        }
        if (roomJid.isNull()) {
            tellRoomUnavailable(tr("Chat is unavailable: the chat room cannot be entered."));
            return;
        }
        requestedNick = chat->playerDb ? chat->playerDb->ownScreenname() : QString();
        conference.join(requestedNick);
        joinSent = true;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Cannot enter chat room \"%1\":").arg(roomJid.toString()) << e.what();
        tellRoomUnavailable(tr("Chat is unavailable: the chat room cannot be entered."));
    }
}

void ConferenceWidget::tellRoomUnavailable(const QString& text)
{
    // The owner asks again at each change of the player's state: once is enough until the room is entered.
    if (std::exchange(roomUnavailableTold, true))
        return;
    appendInfo(text.toHtmlEscaped());
}

void ConferenceWidget::onConnected()
{
    roomUnavailableTold = false;
    // A table's room wanted and not yet asked for on this connection; the lobby's room is the main
    // window's to enter after each connection, once its address is known.
    if (kind == TableRoom && roomWanted && !joinSent && !conference.isJoined())
        join(kind);
}

QString ConferenceWidget::ownName() const
{
    return requestedNick.isEmpty() ? conference.nick() : requestedNick;
}

void ConferenceWidget::leaveRoom()
{
    roomWanted = false;
    if (clientReady())
        conference.leave();
}

void ConferenceWidget::appendInfo(const QString& html)
{
    ui.chatOutput->appendInfo(ServerTime::instance()->currentTime(), html);
}

void ConferenceWidget::onMessage(const XMPPMessage& message)
{
    const QString& from = message.from().toString();
    const qsizetype slash = from.indexOf(u'/');
    QString nick = slash < 0 ? QString() : from.mid(slash + 1);
    // The room may know the player under a normalised nick; the player reads the own screen name.
    if (!nick.isEmpty() && nick == conference.nick())
        nick = ownName();
    // Room history replayed on joining carries the time it was said; the room vouches for it.
    const QDateTime time = message.hasDelayedDelivery() ? message.delayStamp() : ServerTime::instance()->currentTime();
    ui.chatOutput->appendMessage(time, nick, message.body());
}

void ConferenceWidget::onUserError(XMPPConference*, XMPPPresence::error_t error)
{
    QString text;
    switch (error) {
    case XMPPPresence::ERROR_NONE:
        text = tr("No error");
        break;
    case XMPPPresence::UNDEFINED:
        text = tr("Undefined error");
        break;
    case XMPPPresence::BANNED:
        text = tr("You've been banned from this room");
        break;
    case XMPPPresence::PASSWORD_PROTECTED:
        text = tr("The room is password protected");
        break;
    case XMPPPresence::MEMBERS_ONLY:
        text = tr("This is a members only room");
        break;
    case XMPPPresence::NICKNAME_IN_USE:
        text = tr("Your nickname is already in use in this room");
        break;
    case XMPPPresence::ROOM_FULL:
        text = tr("The room is full");
        break;
    case XMPPPresence::ROOM_LOCKED:
        text = tr("The room is locked");
        break;
    case XMPPPresence::ROOM_MISSING:
        text = kind == LobbyRoom   ? tr("Lobby chat unavailable")
               : kind == TableRoom ? tr("Table chat only available to players")
                                   : tr("The room doesn't exist");
        break;
    }
    appendInfo(text.toHtmlEscaped());
}

void ConferenceWidget::onUserJoined()
{
    roomUnavailableTold = false;
    ui.chatInput->setEnabled(true);
    if (!(notifications & HideOwnJoinLeave))
        appendInfo(tr("%1 joined the chat").arg(ownName().toHtmlEscaped()));
}

void ConferenceWidget::onUserLeft()
{
    ui.chatInput->setEnabled(false);
    if (!(notifications & HideOwnJoinLeave))
        appendInfo(tr("%1 left the chat").arg(ownName().toHtmlEscaped()));
}

QString ConferenceWidget::removalText(bool banned, const XMPPJid& actor, const QString& reason) const
{
    const QString nick = ownName().toHtmlEscaped();
    const QString by = actor.toString().toHtmlEscaped();
    const QString why = reason.toHtmlEscaped();
    // Each text is filled in one pass, so that a "%2" in a nick or a reason stays as it came.
    if (actor.isNull() && reason.isEmpty())
        return banned ? tr("%1 has been banned from the chat").arg(nick) : tr("%1 has been kicked from the chat").arg(nick);
    if (actor.isNull())
        return banned ? tr("%1 has been banned from the chat due to %2").arg(nick, why)
                      : tr("%1 has been kicked from the chat due to %2").arg(nick, why);
    if (reason.isEmpty())
        return banned ? tr("%1 has been banned from the chat by %2").arg(nick, by)
                      : tr("%1 has been kicked from the chat by %2").arg(nick, by);
    return banned ? tr("%1 has been banned from the chat by %2 due to %3").arg(nick, by, why)
                  : tr("%1 has been kicked from the chat by %2 due to %3").arg(nick, by, why);
}

void ConferenceWidget::onUserKicked(XMPPConference*, const XMPPJid& actor, const QString& reason)
{
    if (!(notifications & HideOwnKickBan))
        appendInfo(removalText(false, actor, reason));
}

void ConferenceWidget::onUserBanned(XMPPConference*, const XMPPJid& actor, const QString& reason)
{
    if (!(notifications & HideOwnKickBan))
        appendInfo(removalText(true, actor, reason));
}

void ConferenceWidget::onParticipantJoined(XMPPConference*, const QString& nick)
{
    if (!(notifications & HideParticipantJoinLeave))
        appendInfo(tr("%1 joined the chat").arg(nick.toHtmlEscaped()));
}

void ConferenceWidget::onParticipantLeft(XMPPConference*, const QString& nick)
{
    if (!(notifications & HideParticipantJoinLeave))
        appendInfo(tr("%1 left the chat").arg(nick.toHtmlEscaped()));
}

void ConferenceWidget::onParticipantKicked(XMPPConference*, const QString& nick, const XMPPJid&, const QString&)
{
    if (!(notifications & HideParticipantKickBan))
        appendInfo(tr("%1 has been kicked from the chat").arg(nick.toHtmlEscaped()));
}

void ConferenceWidget::onParticipantBanned(XMPPConference*, const QString& nick, const XMPPJid&, const QString&)
{
    if (!(notifications & HideParticipantKickBan))
        appendInfo(tr("%1 has been banned from the chat").arg(nick.toHtmlEscaped()));
}

void ConferenceWidget::onReturnPressed()
{
    const QString text = ui.chatInput->text();
    // A line of spaces says nothing to the room.
    if (text.trimmed().isEmpty() || !conference.isJoined())
        return;
    try {
        conference.sendMessage(text);
    } catch (const std::runtime_error&) {
        // The connection is closing and the room not yet forgotten: keep the line for the next join.
        return;
    }
    ui.chatInput->clear();
}

void ConferenceWidget::showWhetherLineIsFull()
{
    // The field takes no more and cuts a longer paste without a word of its own.
    const bool full = ui.chatInput->text().size() >= ui.chatInput->maxLength();
    if (full == ui.chatInput->property("full").toBool())
        return;
    ui.chatInput->setProperty("full", full);
    // The style sheet's look of a full line applies once the field is polished again.
    ui.chatInput->style()->unpolish(ui.chatInput);
    ui.chatInput->style()->polish(ui.chatInput);
    ui.chatLineFull->setVisible(full);
    setLineFullTexts();
}

void ConferenceWidget::setLineFullTexts()
{
    const QString text = ui.chatInput->property("full").toBool()
                             ? tr("Line full: a chat line takes at most %L1 characters.").arg(ui.chatInput->maxLength())
                             : QString();
    ui.chatLineFull->setText(text);
    ui.chatInput->setToolTip(text);
    ui.chatInput->setAccessibleDescription(text);
}

void ConferenceWidget::onConnectionEnded(bool loggedIn)
{
    joinSent = false;
    // A refused login has been told already; the connection waiting for new credentials ends without a second word.
    const bool refusalTold = std::exchange(loginRefusalTold, false);
    if (!loggedIn && refusalTold)
        return;
    appendInfo((loggedIn ? tr("Chat is disconnected: the connection to the chat server was lost.")
                         : tr("Chat is unavailable: logging in to the chat server failed."))
                   .toHtmlEscaped());
}

void ConferenceWidget::onXmppError(XMPPClient::XMPPError error, const QString&)
{
    // The client keeps the connection and takes new credentials when they come; the player learns at once.
    if (error != XMPPClient::AuthRetry || loginRefusalTold)
        return;
    loginRefusalTold = true;
    appendInfo(tr("Chat is unavailable: the chat server refused the login.").toHtmlEscaped());
}

void ConferenceWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        setLineFullTexts();
    }
    QWidget::changeEvent(event);
}
