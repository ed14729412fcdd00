// Fuzzes the chat client's login and what consumes the chat client's signals. Each input is a new
// session: the client connects to a loopback listener that takes whatever it writes, and the input,
// cut at NUL bytes, is the server's half of the stream, each piece handed over as one socket read:
// the stream header and features, STARTTLS, SASL, binding and session, then stanzas once the client
// is ready. "@1@" to "@20@" stand for the ids of the client's requests of this session, in the order
// it sends them (the binding first, then the session, then what the consumers ask once ready).
//
// The consumers are wired as the main window wires them: the player directory (vCards and their
// photos), the roster model and the friends list above it (each under the item-model tester), the
// friends window, the friend search, and the lobby chat, which the client finds through service
// discovery and the conference service's rooms. A piece after which the stream has ended is refused.

#include "frame_source.h"
#include "read_every_row.h"

#include "chat/chat_controller.h"
#include "chat/conference_widget.h"
#include "chat/friend_search_window.h"
#include "chat/friends_roster_model.h"
#include "connection/cm.h"
#include "friends/friends_window.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"
#include "widget_application.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Takes every connection and reads whatever comes.
class Listener : public QTcpServer
{
public:
    Listener()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { received += socket->readAll().size(); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    qint64 received = 0;
};

Listener* listener = nullptr;

struct Session
{
    Session()
    {
        cm.setFrameSink(&sink);
        playerDb.setOwnPlayer(10234, QStringLiteral("Me"));
        lobbyChat.setChatController(&chat);
        // The main window's way to the lobby room: discovery, the service's rooms, the room named lobby.
        QObject::connect(&client, &XMPPClient::connected, &client, [this] { client.discoverConferenceService(); });
        QObject::connect(&client, &XMPPClient::conferenceJID, &client, [this](const XMPPJid& service) {
            chat.conferenceDomain = service.toString();
            client.requestConferenceRooms(service);
        });
        QObject::connect(&client, &XMPPClient::conferenceRooms, &client, [this](const QList<XMPPJid>& rooms) {
            const auto lobby = std::find_if(rooms.begin(), rooms.end(),
                                            [](const XMPPJid& room) { return room.node() == QLatin1String("lobby"); });
            if (lobby == rooms.end())
                return;
            chat.lobbyRoom = *lobby;
            lobbyChat.joinLobbyRoom();
        });
    }

    fuzz::CountingSink sink;
    ConnectionManager cm{false};
    XMPPClient client;
    PlayerDb playerDb{&cm, &client};
    XMPPRosterModel roster{&client};
    FriendsRosterModel friends{&roster, &playerDb, nullptr};
    QAbstractItemModelTester rosterTester{&roster, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester friendsTester{&friends, QAbstractItemModelTester::FailureReportingMode::Fatal};
    ChatController chat{&playerDb, &client};
    ConferenceWidget lobbyChat;
    FriendSearchWindow search{&client, XMPPJid(QStringLiteral("search.localhost"), QString(), QString())};
    FriendsWindow friendsWindow{&client, &roster, &playerDb, nullptr};
};

bool ended(const XMPPClient& client)
{
    return client.state() == XMPPClient::Disconnected || client.state() == XMPPClient::Closing;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startWidgetApplication(argc, argv);
    static Listener server;
    if (!server.listen(QHostAddress::LocalHost))
        std::abort();
    listener = &server;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    auto session = std::make_unique<Session>();
    XMPPClient& client = session->client;
    const int firstId = client.nextId().toInt() + 1;
    client.setPlaintextLoopbackAllowed(true);
    client.login(QStringLiteral("10234"), QStringLiteral("secret"));
    const qint64 before = listener->received;
    client.connectToHost(QStringLiteral("127.0.0.1"), listener->serverPort(), XMPPClient::TlsWhenOffered);
    // The stream opens once the socket is connected: the listener has its header.
    const QDeadlineTimer deadline(10000);
    while (listener->received == before && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (listener->received == before)
        std::abort();

    QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int n = 1; n <= 20; ++n)
        input.replace("@" + QByteArray::number(n) + "@", QByteArray::number(firstId + n - 1));
    const QList<QByteArray> pieces = input.split('\0');
    for (qsizetype n = 0; n < pieces.size(); ++n) {
        client.receive(pieces[n]);
        QCoreApplication::processEvents();
        if (ended(client)) {
            refusals.refuse("piece " + std::to_string(n + 1) + " ended the stream", n + 1 < pieces.size());
            break;
        }
    }
    fuzz::readEveryRow(session->roster);
    fuzz::readEveryRow(session->friends);
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
