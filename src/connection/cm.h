#pragma once
// ConnectionManager: the one hub between the client and the game server. It owns the socket,
// connects over TLS or plain TCP, checks both protocol versions, logs the player in, turns every
// received packet into a typed signal and offers one slot per request.
//
// The class is split by packet family, one source file each, so that a reader can follow a packet
// by file name:
//   cm.cpp               construction, connecting, socket and TLS reactions, logout and quit
//   cm_dispatch.cpp      receive queue, the platform dispatch table, ping, bad packets, system messages
//   cm_handshake.cpp     the two protocol version checks
//   cm_login.cpp         login and registration
//   cm_player_names.cpp  the player-name cache
//   cm_services.cpp      service and local-service requests and their replies
// A family adds its signals and slots here, its handlers in its own file, and its rows through one
// add…Rows function called where the dispatch table is built (cm_dispatch.cpp).

#include "connection/connection.h"
#include "connection/localized_table_name.h"
#include "connection/platform_dispatch_table.h"
#include "game_values/client_config.h"
#include "game_values/coming_event.h"
#include "game_values/highscore_entry.h"
#include "game_values/lobby_summary.h"
#include "game_values/web_page_request.h"
#include "protocol/param.h"
#include "protocol/platform_protocol.h"
#include "protocol/styx.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class ConnectionUi;

namespace game_protocol {
struct allowed_tournaments;
}

// The UTF-8 bytes of a text, up to its first zero character.
std::string toUtf8String(const QString& text);

class ConnectionManager : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int32_t game_id = 101;
    static constexpr std::int32_t platform_protocol_version = 6523;
    // Sent and compared as text.
    static constexpr const char* game_protocol_version = "2758";

    explicit ConnectionManager(bool useSsl);
    ~ConnectionManager() override;

    ConnectionManager(const ConnectionManager&) = delete;
    ConnectionManager& operator=(const ConnectionManager&) = delete;

    // Stores host and port, then connects.
    void connect_to(const QString& host, quint16 port);
    // Connects again to the stored host and port.
    void reconnect();

    bool use_ssl() const { return useSsl_; }
    static int partner_id() { return 2; }

    // Marks the coming loss of the connection as reported: no disconnected() and no network-error
    // exit follow.
    void set_disconnect_notified(bool notified) { disconnectNotified_ = notified; }

    // Read-only access to the socket, for its byte counters.
    const Connection& connection() const { return connection_; }

    static platform_protocol::param_filter make_filter(const char* key, int op, int value);
    static platform_protocol::param_value decode_param_value(std::uint8_t type, const std::vector<unsigned char>& value);

    // The cached name of a player; for an unknown player a placeholder, and the server is asked
    // for the name once.
    QString player_name(qint32 pid);
    // Stores a name received from the server and reports it when it is new or changed.
    void update_player_name(qint32 pid, const QString& name);

    // Seams for the application and for tests.
    // The message boxes and the event loop's end; null restores the behaviour without a user
    // interface. Not owned; it must outlive this object or be replaced first.
    void setUi(ConnectionUi* ui);
    // Where outgoing frames go instead of the socket; null restores the socket. Not owned.
    void setFrameSink(frame_sink* sink);
    // Trusts these authorities besides the ones the socket trusts already (the system's roots
    // among them) for the following connections.
    void addCaCertificates(const QList<QSslCertificate>& certificates);

    // Services (cm_services.cpp).
    // The translated text of a server text id; "<undefined>" for an unknown id.
    static QString localized_text(int textId);
    // The last account balance the server sent, in cents.
    qint64 accountBalance() const { return accountBalance_; }

Q_SIGNALS:
    void exceptionCaught(const std::string& what);
    void connecting();
    void connected();
    void disconnected();
    void versionCheckComplete();
    void loginSuccess(qint32 pid, const QString& name, const QString& credentials, bool fullyRegistered);
    void loginFailed(qint32 loginResponseStatus);
    void systemMessage(qint32 type, qint32 level, const QString& message);
    void playerNameUpdate(qint32 pid, const QString& nick);

    // Services (cm_services.cpp).
    void registerUserOk(bool active);
    void registerUserFailed(const QString& reason);
    void changePasswordOk();
    void changePasswordFailed(const QString& reason);
    void setScreennameOk();
    // needsScreenname is false when the player has a screen name already.
    void setScreennameFailed(const QString& reason, bool needsScreenname);
    void queryScreennameOk(const QString& screenname, qint32 pid, bool active);
    void queryScreennameFailed(const QString& reason);
    void highscoreList(const HighscoreList& l);
    void currentAccountBalance(qint64 account_balance);
    // requestId is the number query_current_time() returned.
    void timeFromServer(qint32 requestId, const QDateTime& serverTime);
    void clientConfig(const ClientConfig& config);
    void webPage(WebPageRequest::enum_t request, const QString& url);
    void comingEvents(const ComingEvents& config);
    void playerMessage(const QString& msg);
    void playerDiscardedFromTournament(qint32 tournamentId);
    void localizedTableNames(const QString& locale, const std::vector<LocalizedTableName>& tableNames);
    void lobbySummary(const lobby_summary_t& ls);

public Q_SLOTS:
    void platform_version();
    void game_version();
    void login(const QString& username, const QString& password);
    void logout();
    void prepareToQuit();
    void register_user(const QString& username, const QString& password, const QString& email,
                       const QString& affiliate_code);

    // Services (cm_services.cpp).
    void change_password(const QString& password);
    void set_screenname(const QString& screenname);
    void query_screenname_info(const QString& screenname);
    // The list of the given player.
    void get_highscore_list(qint32 player_id);
    void query_account_balance();
    void log_client_uuid(const std::string& uuid);
    // No paths asks for all names of the locale.
    void query_localized_table_names(const QString& locale, const std::vector<QString>& lobbyPaths);
    // Returns the request id that the answer carries in timeFromServer.
    qint32 query_current_time();
    void query_client_config();
    void query_coming_events();
    // Pages needed before login go through the local service, the others through the player service.
    void query_web_page(WebPageRequest::enum_t page);
    void query_lobby_summary();

    // Takes a received frame as if it came from the socket: it is queued, and the outermost call
    // dispatches the queue in arrival order. A protocol error propagates to the caller (the
    // socket's receive loop reports it), and from then on nothing more is dispatched.
    void onMessage(message_ptr& message);

    void error(QAbstractSocket::SocketError errorCode);
    void stateChanged(QAbstractSocket::SocketState state);
    void onDisconnected();
    void onEncrypted();
    void onSSLErrors(const QList<QSslError>& errors);

private:
    using DispatchTable = PlatformDispatchTable<ConnectionManager>;

    frame_sink& sink() { return *sink_; }
    void reportDisconnected();
    // Asks after the socket has finished its error handling; Retry reconnects, Abort ends the program.
    void offerRetry(const QString& text);

    // cm_dispatch.cpp
    static const DispatchTable& dispatchTable();
    void dispatch(message_t&& message);
    static void addPlatformRows(DispatchTable& table);
    void handle_bad_packet(const platform_protocol::bad_packet& packet);
    void handle_system_message(const platform_protocol::system_message_packet& packet);
    void handle_ping(const platform_protocol::ping_packet& packet);

    // cm_handshake.cpp
    static void addHandshakeRows(DispatchTable& table);
    void check_platform_version(const platform_protocol::version_packet& packet);
    void check_game_version(const platform_protocol::game_version_packet& packet);

    // cm_login.cpp
    static void addLoginRows(DispatchTable& table);
    void handle_login_response(const platform_protocol::login_response_packet& packet);

    // cm_player_names.cpp
    static void addPlayerNameRows(DispatchTable& table);
    void handle_player_info(const platform_protocol::player_info_packet& packet);
    void handle_player_query_response(const platform_protocol::player_query_response_packet& packet);

    // cm_services.cpp
    static void addServiceRows(DispatchTable& table);
    void dispatch_service_message(const platform_protocol::service_transport_packet& packet);
    void dispatch_local_service_message(const platform_protocol::local_service_transport_packet& packet);
    void handle_service_ok(int requestClass);
    void handle_service_error(int requestClass, int textId);
    void handle_allowed_tournaments(std::int32_t seq, const game_protocol::allowed_tournaments& reply);

    std::deque<message_ptr> receiveQueue_;
    Connection connection_;
    std::map<qint32, QString> playerNames_;
    QString host_;
    quint16 port_ = 0;
    bool disconnectNotified_ = false;
    qint32 pid_ = -1;
    bool loggedIn_ = false;
    const bool useSsl_;
    bool processing_ = false;
    // Set by a protocol error: the session is over, no further frame is dispatched.
    bool dispatchStopped_ = false;
    // Set by prepareToQuit: socket errors and the disconnection are no longer reported.
    bool quitting_ = false;
    frame_sink* sink_;
    ConnectionUi* ui_;

    // cm_services.cpp
    qint64 accountBalance_ = 0;
};
