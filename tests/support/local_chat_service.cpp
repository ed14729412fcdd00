/*
 * Prepares a local XMPP server and logs in a few scripted friends through the real client classes.
 * start() enters accounts, rosters and the picture before the server comes up, then gives each
 * friend a client whose signals drive the rest: onConnected() acts by role, and markDone() records
 * that a friend has finished its part. When the last one is done, ready() goes out once. Callbacks
 * hold references to the entries of friends_, so those must stay in place while clients exist.
 */
#include "local_chat_service.h"

#include "demo_players.h"
#include "local_game_service.h"

#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_conference.h"
#include "xmpp/xmpp_message.h"

#include <QBuffer>
#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <stdexcept>

namespace {

// The role decides when a friend counts as done: the Greeter once its greeting has come back from
// the room, the other two as soon as they are connected.
enum class Role { Greeter, Seated, Present };

struct FriendPart
{
    Role role;
    XMPPPresence::state_t state;
    // Keep this plain ASCII: it is decoded as Latin-1 for the presence but as UTF-8 where the note
    // in onConnected() takes it directly.
    const char* status;
};

// What each demo friend does, in the order of the robots.
constexpr FriendPart parts[demo_players::friendCount] = {
    {Role::Greeter, XMPPPresence::CHAT, "Looking for a game"},
    {Role::Seated, XMPPPresence::AVAILABLE, "Playing Classic"},
    {Role::Present, XMPPPresence::AWAY, "Back soon"},
};

// A string_view need not end in a null character, so the length is passed along.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

QString jidText(qint32 pid)
{
    return QString::number(pid) + QLatin1Char('@') + QLatin1String(ProsodyServer::domain);
}

// A contact subscribed both ways.
ProsodyServer::RosterItem contact(qint32 pid, const QString& name)
{
    ProsodyServer::RosterItem item;
    item.jid = jidText(pid);
    item.name = name;
    return item;
}

} // namespace

// The state of one friend. Each lives on the heap, so references captured by signal handlers stay
// valid when the vector grows. The room is declared after the client it was built with and is
// therefore destroyed before it.
struct LocalChatService::Friend
{
    qint32 id = 0;
    QString name;
    FriendPart part{};
    std::unique_ptr<XMPPClient> client;
    std::unique_ptr<XMPPConference> room;
    bool done = false;
};

QString LocalChatService::greeting()
{
    return QStringLiteral("Welcome to the lobby! Anyone for a game of Classic?");
}

QString LocalChatService::friendStatus(int index)
{
    // An index outside the table, negative ones included, gives a null string.
    return index >= 0 && index < static_cast<int>(demo_players::friendCount) ? QString::fromLatin1(parts[index].status)
                                                                                : QString();
}

QImage LocalChatService::playerPicture()
{
    // A jade tile with a light figure: plain shapes, so that no font is needed to draw it.
    constexpr int size = 96;
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient jade(0, 0, 0, size);
    jade.setColorAt(0, QColor(46, 139, 87));
    jade.setColorAt(1, QColor(18, 74, 50));
    painter.setPen(Qt::NoPen);
    painter.setBrush(jade);
    painter.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), 14, 14);
    painter.setBrush(QColor(250, 240, 210));
    painter.drawEllipse(QRectF(32, 16, 32, 32));
    // Angles count in sixteenths of a degree, so 180 * 16 is a half turn. The upper half of the 60
    // high ellipse runs from y 54 to 84 and stays inside the tile, which ends at 94.
    painter.drawChord(QRectF(16, 54, 64, 60), 0, 180 * 16);
    return picture;
}

LocalChatService::LocalChatService(const LocalChatCredential& credential, QObject* parent)
    : QObject(parent)
    , credential_(credential)
{
}

LocalChatService::~LocalChatService()
{
    // Set before the clients are destroyed: their disconnected() handler returns early on it and
    // emits nothing from a half-destroyed object.
    stopping_ = true;
    // The friends go before the server, so none of them reports a lost connection.
    friends_.clear();
}

QString LocalChatService::chatServer() const
{
    return QStringLiteral("%1:%2").arg(QLatin1String(ProsodyServer::domain)).arg(server_.port());
}

// Meant for one call per object, since the friends are appended to friends_ on each call.
bool LocalChatService::start(QString* error)
{
    QList<std::pair<int, QString>> searchNames;
    // Every robot can be found by the search, but only the first friendCount of them get accounts
    // below.
    for (std::size_t i = 0; i < demo_players::robots.size(); ++i)
        searchNames.append({demo_players::robots[i].id, text(demo_players::robots[i].name)});
    server_.setSearchNames(searchNames);

    for (std::size_t i = 0; i < demo_players::friendCount; ++i) {
        auto buddy = std::make_unique<Friend>();
        buddy->id = demo_players::robots[i].id;
        buddy->name = text(demo_players::robots[i].name);
        // Robots and parts are matched by index, so reordering either table changes who does what.
        buddy->part = parts[i];
        const QString user = QString::number(buddy->id);
        server_.addAccount(user, credential_.password(buddy->id));
        friends_.push_back(std::move(buddy));
    }
    QByteArray picture;
    QBuffer pictureBuffer(&picture);
    pictureBuffer.open(QIODevice::WriteOnly);
    playerPicture().save(&pictureBuffer, "PNG");
    // The friends must be in friends_ by now, because each player's roster is built from it.
    for (int k = 0; k < playerAccounts; ++k) {
        const qint32 pid = LocalGameService::firstPlayerId + k;
        const QString user = QString::number(pid);
        server_.addAccount(user, credential_.password(pid));
        server_.setVCardPhoto(user, QStringLiteral("image/png"), picture);
        for (const auto& buddy : friends_) {
            // Both rosters get an entry; the friend sees the player without a name.
            server_.addRosterItem(user, contact(buddy->id, buddy->name));
            server_.addRosterItem(QString::number(buddy->id), contact(pid, QString()));
        }
    }

    ProsodyServer::Options options;
    options.tls = false;
    options.playerSearch = true;
    if (!server_.start(options, error))
        return false;
    emit note(QStringLiteral("chat server on 127.0.0.1:%1 (plain XMPP), accounts for players %2 to %3, lobby room %4")
                  .arg(server_.port())
                  .arg(LocalGameService::firstPlayerId)
                  .arg(LocalGameService::firstPlayerId + playerAccounts - 1)
                  .arg(text(demo_players::lobbyRoom)));
    // Only now, because the clients need the port of the running server.
    for (const auto& buddy : friends_)
        bringOnline(*buddy);
    return true;
}

void LocalChatService::bringOnline(Friend& buddy)
{
    buddy.client = std::make_unique<XMPPClient>();
    XMPPClient& client = *buddy.client;
    // The server offers no TLS; the friends, like the client of a --nossl run, accept that on loopback only.
    client.setPlaintextLoopbackAllowed(true);
    client.setResource(QStringLiteral("local"));
    client.setUserPresence(buddy.part.state, QString::fromLatin1(buddy.part.status));
    // The first presence after the login carries the seat.
    if (buddy.part.role == Role::Seated)
        client.addTable(text(demo_players::seatedFriendTable));
    connect(&client, &XMPPClient::connected, this, [this, &buddy] { onConnected(buddy); });
    // An error counts as a failure only until the friend has done its part; later ones are dropped
    // here.
    connect(&client, &XMPPClient::xmppError, this, [this, &buddy](XMPPClient::XMPPError, const QString& text) {
        if (!buddy.done)
            emit failed(QStringLiteral("%1 cannot log in to the chat server: %2").arg(buddy.name, text));
    });
    // A lost connection is always noted, unless the service is being destroyed, but it fails the
    // start only for a friend that is not done yet.
    connect(&client, &XMPPClient::disconnected, this, [this, &buddy] {
        if (stopping_)
            return;
        emit note(QStringLiteral("%1 went offline").arg(buddy.name));
        if (!buddy.done)
            emit failed(QStringLiteral("%1 lost the chat connection while logging in").arg(buddy.name));
    });
    client.login(QString::number(buddy.id), credential_.password(buddy.id));
    client.connectToHost(QLatin1String(ProsodyServer::domain), server_.port(), XMPPClient::TlsWhenOffered);
}

void LocalChatService::onConnected(Friend& buddy)
{
    emit note(QStringLiteral("%1 (player %2) is online: \"%3\"").arg(buddy.name).arg(buddy.id).arg(buddy.part.status));
    switch (buddy.part.role) {
    case Role::Greeter: {
        buddy.room = std::make_unique<XMPPConference>(buddy.client.get(),
                                                      XMPPJid(text(demo_players::lobbyRoom), QString(), QString()), nullptr);
        XMPPConference& room = *buddy.room;
        connect(&room, &XMPPConference::userJoined, this, [this, &buddy] {
            emit note(QStringLiteral("%1 joined %2").arg(buddy.name, text(demo_players::lobbyRoom)));
            // Sending is not enough to be done; onRoomMessage() waits for the room to send the
            // greeting back.
            buddy.room->sendMessage(greeting());
        });
        connect(&room, &XMPPConference::message, this,
                [this, &buddy](const XMPPMessage& message) { onRoomMessage(buddy, message); });
        connect(&room, &XMPPConference::userError, this, [this, &buddy](XMPPConference*, XMPPPresence::error_t code) {
            emit failed(QStringLiteral("%1 cannot join %2 (error %3)").arg(buddy.name, text(demo_players::lobbyRoom)).arg(code));
        });
        // Joining comes last, after the handlers are connected, so that no signal of the join is
        // missed. A throw is turned into failed(), as it must not leave a slot.
        try {
            room.join(buddy.name);
        } catch (const std::runtime_error& e) {
            emit failed(QStringLiteral("%1 cannot join %2: %3").arg(buddy.name, text(demo_players::lobbyRoom), QString::fromUtf8(e.what())));
        }
        break;
    }
    case Role::Seated:
        // Nothing is sent here: bringOnline() added the table before the login, so the first
        // presence already carried the seat.
        emit note(QStringLiteral("%1 publishes a seat at table %2").arg(buddy.name, text(demo_players::seatedFriendTable)));
        markDone(buddy);
        break;
    case Role::Present:
        markDone(buddy);
        break;
    }
}

// Other guests' messages and other lines of this friend pass by; sender nickname and text must
// both match.
void LocalChatService::onRoomMessage(Friend& buddy, const XMPPMessage& message)
{
    // The room's echo of the greeting: from then on it is in the room's history for later guests.
    if (buddy.done || message.from().resource() != buddy.name || message.body() != greeting())
        return;
    emit note(QStringLiteral("%1 greeted in %2: \"%3\"").arg(buddy.name, text(demo_players::lobbyRoom), greeting()));
    markDone(buddy);
}

void LocalChatService::markDone(Friend& buddy)
{
    buddy.done = true;
    // Any friend still busy ends the call, so only the last one to finish gets past the loop.
    for (const auto& other : friends_)
        if (!other->done)
            return;
    if (ready_)
        return;
    // Set before the signal, so a slot that asks isReady() gets true.
    ready_ = true;
    emit note(QStringLiteral("every demo friend is online"));
    emit ready();
}

bool LocalChatService::startAndWait(int timeoutMs, QString* error)
{
    if (!start(error))
        return false;
    // The text for a timeout; a failed() that arrives in time replaces it.
    QString reason = QStringLiteral("the chat service was not ready after %1 ms").arg(timeoutMs);
    // If ready() has already gone out, a loop waiting for it would end only at the timeout.
    if (!ready_) {
        QEventLoop loop;
        // The loop is the context of these connections and of the timer, so they end with it and
        // cannot touch the local variables after the return.
        connect(this, &LocalChatService::ready, &loop, &QEventLoop::quit);
        connect(this, &LocalChatService::failed, &loop, [&](const QString& why) {
            reason = why;
            loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!ready_ && error)
        *error = reason;
    return ready_;
}
