// Fuzzes the chat client's login and what consumes the chat client's signals. Each input is a new
// session: the client connects to a loopback listener that takes whatever it writes, and the input,
// cut at NUL bytes, is the server's half of the stream, each piece handed over as one socket read:
// the stream header and features, STARTTLS, SASL, binding and session, then stanzas once the client
// is ready. "@1@" to "@20@" stand for the ids of the client's requests of this session, in the order
// it sends them (the binding first, then the session, then what the consumers ask once ready).
//
// The consumers are wired as the main window wires them: the player directory (vCards and their
// photos), the roster model and the friends list above it (each under the item-model tester), the
// friends window with the lobby's table list, the friend search, and the lobby chat, which the
// client finds through service discovery and the conference service's rooms. A piece after which
// the stream has ended is refused.
//
// The harness acts as the user would: before the login it types "Mei" into the friend search, which
// goes out as soon as a search form with a "search" text field arrives (the search is then the
// client's next request); after the first piece that gives the friends list a row it selects the
// first friend, whose details (and the tables the friend's presence names) the friends window then
// shows, asking for the friend's vCard unless it is on its way already. The table list holds tables
// 9 and 10 of the lobby "101/Regular/classic" and table 21 of "101/Practice/riichi".
//
// What a seed is for is counted (see reached.h): the signals of the chat client, the player
// directory and the roster model; and the harness's own steps: after each piece "state:<state>"
// for the client's state (XMPPClient::State), "select_friend" when it selects the friend, then
// "friend_detail" while the detail pane shows somebody and "friend_tables" while it shows table
// cards; and at the end "search_result" for each user the search lists.

#include "deliver.h"
#include "frame_source.h"
#include "read_every_row.h"
#include "reached.h"

#include "../support/lobby_wiring.h"

#include "chat/chat_controller.h"
#include "chat/conference_widget.h"
#include "chat/friend_search_window.h"
#include "chat/friends_roster_model.h"
#include "connection/cm.h"
#include "friends/compact_table_view.h"
#include "friends/friend_detail_window.h"
#include "friends/friends_window.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"
#include "widget_application.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDeadlineTimer>
#include <QListView>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

namespace pp = platform_protocol;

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
        // The friends' tables come in lobby frames of a session logged in long ago.
        cm.setHoldsUntilLogin(false);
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
        // The lobby's tables where the friends' presences may name them.
        mahjong::test::connectTableList(cm, tables);
        for (const char* path : {"101/Regular", "101/Practice"})
            tables.subscribe(QString::fromLatin1(path));
        fuzz::deliver(cm, pp::table_snapshot_packet{9, "101/Regular/classic", "Jade", 4, 2, {}});
        fuzz::deliver(cm, pp::table_snapshot_packet{10, "101/Regular/classic", "Pine", 4, 0, {}});
        fuzz::deliver(cm, pp::table_snapshot_packet{21, "101/Practice/riichi", "Bamboo", 4, 3, {}});
        friendsWindow.setTableModel(&tables);
        search.setSearchText(QStringLiteral("Mei"));
        search.startSearch();
    }

    // Selects the first friend once the list has one; whether it did.
    bool selectFriend()
    {
        auto* list = friendsWindow.findChild<QListView*>(QStringLiteral("friendList"));
        if (list->currentIndex().isValid() || list->model()->rowCount() == 0)
            return false;
        list->setCurrentIndex(list->model()->index(0, 0));
        return true;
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
    TableModel tables{&cm};
    FriendsWindow friendsWindow{&client, &roster, &playerDb, nullptr};
};

// Counts what the friends window shows after a piece.
void countFriendDetail(fuzz::Reached& reached, const FriendsWindow& window)
{
    const auto* detail = window.findChild<FriendDetailWindow*>();
    if (detail->playerId() == -1)
        return;
    reached.count("friend_detail");
    if (!detail->findChild<CompactTableView*>()->cards().isEmpty())
        reached.count("friend_tables");
}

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
    // Declared first, so that it counts until everything else is gone.
    fuzz::Reached reached;
    fuzz::Refusals refusals;
    auto session = std::make_unique<Session>();
    XMPPClient& client = session->client;
    for (const QObject* object : {static_cast<const QObject*>(&client), static_cast<const QObject*>(&session->playerDb),
                                  static_cast<const QObject*>(&session->roster)})
        reached.watch(object);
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
    const QMetaEnum states = QMetaEnum::fromType<XMPPClient::State>();
    for (qsizetype n = 0; n < pieces.size(); ++n) {
        client.receive(pieces[n]);
        QCoreApplication::processEvents();
        reached.count(std::string("state:") + states.valueToKey(client.state()));
        if (ended(client)) {
            refusals.refuse("piece " + std::to_string(n + 1) + " ended the stream", n + 1 < pieces.size());
            break;
        }
        if (session->selectFriend()) {
            reached.count("select_friend");
            QCoreApplication::processEvents();
        }
        countFriendDetail(reached, session->friendsWindow);
    }
    const auto* results = session->search.findChild<QTreeWidget*>(QStringLiteral("resultList"));
    for (int row = 0; row < results->topLevelItemCount(); ++row)
        reached.count("search_result");
    fuzz::readEveryRow(session->roster);
    fuzz::readEveryRow(session->friends);
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
