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
//   cm_lobby.cpp         lobby data: table and tournament snapshots and updates, lobby subscriptions
//   cm_tables.cpp        table membership: join, watch, leave, filtered joins, notices about players
//   cm_tournaments.cpp   tournament registration, standings, prizes, seating and round ends
//   cm_login.cpp         login and registration
//   cm_player_names.cpp  the player-name cache
//   cm_game.cpp          game messages of a table to signals
//   cm_game_actions.cpp  the player's game actions
//   cm_services.cpp      service and local-service requests and their replies
// A family adds its signals and slots here, its handlers in its own file, and its rows through one
// add…Rows function called where the dispatch table is built (cm_dispatch.cpp).

#include "connection/connection.h"

#include "base/clock.h"
#include "base/player_input.h"
#include "base/settings.h"
#include "connection/localized_table_name.h"
#include "connection/platform_dispatch_table.h"
#include "connection/table_log_budget.h"
#include "game_values/client_config.h"
#include "game_values/coming_event.h"
#include "game_values/end_hand_scoring.h"
#include "game_values/endhand_reason.h"
#include "game_values/highscore_entry.h"
#include "game_values/join_failed_reason.h"
#include "game_values/kick_reason.h"
#include "game_values/lobby_summary.h"
#include "game_values/meld.h"
#include "game_values/meld_offer.h"
#include "game_values/meld_tuple.h"
#include "game_values/monetary_round_score.h"
#include "game_values/player_data.h"
#include "game_values/private_player_data.h"
#include "game_values/prize_configuration.h"
#include "game_values/round_score.h"
#include "game_values/seating.h"
#include "game_values/server_game_state.h"
#include "game_values/table_info.h"
#include "game_values/table_state.h"
#include "game_values/tile.h"
#include "game_values/time_span.h"
#include "game_values/tmnt_register_failed_reason.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_ranking.h"
#include "game_values/tournament_round_score.h"
#include "game_values/wait_condition.h"
#include "game_values/wall_state.h"
#include "game_values/web_page_request.h"
#include "protocol/game_table_messages.h"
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
#include <QUrl>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ConnectionUi;
class request_handler;

namespace game_protocol {
struct allowed_tournaments;
}

// The UTF-8 bytes of a text, up to its first zero character.
std::string toUtf8String(const QString& text);
// Lobby data: a comma-separated list of decimal numbers; an empty part or one that is no number
// gives 0, a number beyond 32 bits keeps its low 32 bits.
void parse_int_list(std::vector<int>& list, const std::string& text);
// Lobby data: a web address from the server; "http://" is put in front of an address without a
// scheme. An empty text gives an empty URL.
QUrl url_from_param(const std::string& text);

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

    // How long the server may stall (leave a begun frame unfinished, or the version check or a time
    // query unanswered) before the connection counts as lost: the setting's value, its default for a
    // missing or unusable one, read as each connection starts.
    static int stallTimeoutMs();

    // Stores host and port, then connects.
    void connect_to(const QString& host, quint16 port);
    // Connects again to the stored host and port; the loss of that connection is reported anew.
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
    // The clock that times the stalls of the server (of a frame and of the answers it owes); null
    // restores the system clock. Not owned; it must outlive this object or be replaced first.
    // Answers awaited so far are forgotten.
    void setClock(Clock* clock);
    // Trusts these authorities besides the ones the socket trusts already (the system's roots
    // among them) for the following connections.
    void addCaCertificates(const QList<QSslCertificate>& certificates);

    // Whether a player sits at an open table, asked while a hand's scores are read: the score of
    // anyone else is dropped before it is converted or its player's name is looked up, so that a
    // board of strangers costs nothing. The game side sets it; without it every score is read.
    using TablePlayers = std::function<bool(qint32 tableId, qint32 playerId)>;
    void setTablePlayers(TablePlayers isAtTable) { tablePlayers_ = std::move(isAtTable); }

    // Nothing of the service is acted on before the login: every frame but those of the handshake, the
    // login and the services the login form uses waits, in order, until the login's reply has been read
    // (its handlers told the player's id), and follows it then. On by default; a connection fed frame by
    // frame in a test of one family may switch it off.
    void setHoldsUntilLogin(bool holds) { holdsUntilLogin_ = holds; }
    // The login's reply has been read on the link open now.
    bool loggedIn() const { return loggedIn_; }
    // The game frames of a table wait, in order, while its model waits for the table's snapshot; released,
    // they follow the frame being read (or are dropped). A link's end drops them.
    void holdTableFrames(qint32 tableId);
    void releaseTableFrames(qint32 tableId, bool replay);
    // At most this many frames wait, all holds together; the rest are dropped with a line.
    static constexpr std::size_t maxHeldFrames = 20000;
    // Reads every frame already received, the system's bytes too, and dispatches it now; true while some are
    // still to come: bytes the event loop's next look at the socket brings, or frames a dispatch further up
    // the stack reads next.
    bool readReceived();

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
    // The server answered the request for the page with an error; reason is its localized text.
    void webPageRefused(WebPageRequest::enum_t page, const QString& reason);
    void comingEvents(const ComingEvents& config);
    void playerMessage(const QString& msg);
    void playerDiscardedFromTournament(qint32 tournamentId);
    void localizedTableNames(const QString& locale, const std::vector<LocalizedTableName>& tableNames);
    // The server answered a query for table names with an error.
    void localizedTableNamesRefused();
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

    // Lobby data (cm_lobby.cpp) -----------------------------------------------------------------
    // Tables and tournaments arrive as a snapshot of named properties, then as updates: the
    // properties that changed and the names of those that fall back to their defaults. An update
    // travels as a list of field updaters that every receiver applies to its own copy.
public:
    // Type errors of a value are logged when the list is applied; unknown type codes throw here.
    static TableInfoUpdates make_table_updates(const std::vector<platform_protocol::param>& params,
                                               const std::vector<std::string>& resetKeys);
    static TournamentInfoUpdates make_tournament_updates(const std::vector<platform_protocol::param>& params,
                                                         const std::vector<std::string>& resetKeys);
    // Throws std::runtime_error for a lobby path that lobby_table_subscribe would refuse, so that
    // callers can refuse it before they change any state of their own.
    static void check_lobby_path(const QString& path);
    // The same rule without the exception, for paths that come from outside.
    static bool is_lobby_path(const QString& path);

Q_SIGNALS:
    void tableInfoUpdate(const TableInfo& info);
    // Around the snapshots of one list frame (always in pairs, also when a snapshot of it is
    // refused), so that a table list can take them in as one batch.
    void tableSnapshotsStarted();
    void tableSnapshotsFinished();
    void tableInfoUpdate(qint32 tableId, int seated, const TableInfoUpdates& updates);
    void tableRemoved(qint32 tableId);
    void tournamentInfoUpdate(const TournamentInfo& info);
    void tournamentInfoUpdate(qint32 tournamentId, const TournamentInfoUpdates& updates);
    // Around the snapshots or updates of one tournament list frame (always in pairs), so that the
    // tournament list takes them in as one batch.
    void tournamentListStarted();
    void tournamentListFinished();
    void tournamentRemoved(qint32 tournamentId);
    // The tournaments the player is registered in.
    void notifyRegistered(const std::vector<qint32>& tournamentIds);

public Q_SLOTS:
    // A path is the decimal game id, "/" and the rest ("101/Regular"); a path of another shape
    // throws std::runtime_error and sends nothing.
    void lobby_table_subscribe(const QString& path);
    void lobby_table_unsubscribe(const QString& path);
    void lobby_table_query(const char* path);
    // Asks which tournament lobbies the player may see; the reply subscribes to each of them.
    void tournaments_lobby_subscribe();

private:
    static void addLobbyRows(DispatchTable& table);
    static void set_table_param(TableInfo& info, const std::string& key, const platform_protocol::param_value& value);
    static void reset_table_param(TableInfo& info, const std::string& key, const TableInfo& defaults);
    static void set_tournament_param(TournamentInfo& info, const std::string& key,
                                     const platform_protocol::param_value& value);
    static void reset_tournament_param(TournamentInfo& info, const std::string& key, const TournamentInfo& defaults);
    void handle_table_snapshot(const platform_protocol::table_snapshot_packet& packet);
    void handle_table_update(const platform_protocol::table_update_packet& packet);
    void handle_table_removed(const platform_protocol::table_removed_packet& packet);
    void handle_tournament_snapshot(const platform_protocol::tournament_snapshot_packet& packet);
    void handle_tournament_update(const platform_protocol::tournament_update_packet& packet);
    void handle_tournament_removed(const platform_protocol::tournament_removed_packet& packet);
    void handle_table_snapshot_list(const platform_protocol::table_snapshot_list_packet& packet);
    void handle_table_update_list(const platform_protocol::table_update_list_packet& packet);
    void handle_tournament_snapshot_list(const platform_protocol::tournament_snapshot_list_packet& packet);
    void handle_tournament_update_list(const platform_protocol::tournament_update_list_packet& packet);
    void handle_notify_registered(const platform_protocol::notify_registered_packet& packet);
    // End of lobby data -------------------------------------------------------------------------

    // Table membership (cm_tables.cpp) ----------------------------------------------------------
    // Joining, watching, unwatching and leaving tables, guarded against repeated requests; the
    // filtered join with its waiting list; the server's notices about the players of a table.
Q_SIGNALS:
    void forcedLogout();
    void watchSuccessful(qint32 tableId);
    void watchFailed(qint32 tableId, const QString& reason);
    void alreadySeated(qint32 tableId);
    void joinSuccessful(qint32 tableId);
    void joinFailed(qint32 tableId, join_failed_reason::enum_t reason);
    void leaveSuccessful(qint32 tableId);
    void leaveFailed(qint32 tableId, const QString& reason);
    void unwatchSuccessful(qint32 tableId);
    void unwatchFailed(qint32 tableId);
    void seating();
    void waitingList(int seq);
    void waitingListCancelled(int seq);
    void waitingListCancelFailed(bool denied);
    void filterJoinFailed();
    void playerJoined(qint32 tableId, const PlayerData& player);
    void playerLeft(qint32 tableId, qint32 pid);
    void notifyWatching(qint32 tableId);
    void notifySeated(qint32 tableId, qint32 seat, qint32 tournamentId);
    void notifyInvited(qint32 tableId, qint32 playerId, int seat);
    void kickPlayer(qint32 tableId, kick_reason::enum_t reason);
    void seatInfo(qint32 tableId, qint8 seat, qint8 status);
    void tableSeated(qint32 tableId, const std::vector<qint32>& pids);
    // A join or watch request went out (one held back as a repeat is not told): whoever opens the
    // table's page notes what it knows of the table now, in case the lobby drops it before the answer.
    void joinSent(qint32 tableId);
    void watchSent(qint32 tableId);
    // The server seated the player or let him watch though no such request was pending (a reply after
    // the link closed is dropped instead): whoever keeps the tables decides whether to stay.
    void joinSucceededUnasked(qint32 tableId);
    void watchSucceededUnasked(qint32 tableId);

public Q_SLOTS:
    // A request that is still unanswered and younger than three seconds is not sent again.
    void join_table(qint32 table_id, qint8 seat);
    // Any free seat.
    void join_table(qint32 table_id);
    void watch_table(qint32 table_id);
    void unwatch_table(qint32 table_id);
    void leave_table(qint32 table_id);
    void query_table_seated(qint32 table_id);
    void invite_players(qint32 table_id, const std::vector<qint32>& invitees);
    // Quick join: the server picks a table under the lobby address, or by the criteria. Returns
    // the request's number, which a waiting-list notice carries.
    int filter_join(const QString& adress);
    int filter_join(int min_players, int type, int speed, int ruleset);
    // Leaves the waiting list of an answered filtered join; throws std::runtime_error and sends
    // nothing while the request's reply has not come.
    void cancel_filter_join(int seq);

private:
    static void addTableRows(DispatchTable& table);
    int send_filter_join(const platform_protocol::filtered_join_table_request_packet& request);
    void handle_forced_logout(const platform_protocol::forced_logout_packet& packet);
    void handle_seat_info(const platform_protocol::seat_info_packet& packet);
    void handle_join_response(const platform_protocol::join_response_packet& packet);
    void handle_watch_response(const platform_protocol::watch_response_packet& packet);
    void handle_unwatch_response(const platform_protocol::unwatch_response_packet& packet);
    void handle_leave_response(const platform_protocol::leave_response_packet& packet);
    void handle_table_query_response(const platform_protocol::table_query_response_packet& packet);
    void handle_notify_invited(const platform_protocol::notify_invited_packet& packet);
    void handle_notify_join(const platform_protocol::notify_join_packet& packet);
    void handle_notify_leave(const platform_protocol::notify_leave_packet& packet);
    void handle_notify_seated(const platform_protocol::notify_seated_packet& packet);
    void handle_notify_watching(const platform_protocol::notify_watching_packet& packet);
    void handle_kick_player(const platform_protocol::kick_player_packet& packet);
    void handle_filtered_join_response(const platform_protocol::filtered_join_table_response_packet& packet);
    void handle_filtered_join_cancel_response(const platform_protocol::filtered_join_cancel_response_packet& packet);
    void handle_filtered_join_table_available(const platform_protocol::filtered_join_table_available_packet& packet);
    // Whether the reply answers a pending request of that kind for the table; it then ends the
    // request. A reply nobody asked for is logged (once a burst) and the caller drops it, so that
    // a server cannot turn a flood of them into boxes.
    bool takeTableReply(qint32 tableId, int requestClass, const char* reply);
    int droppedTableReplies_ = 0;
    // Whether the reply answers a pending request; a success nobody asked for is passed on as unasked
    // while the link is open, and any other reply nobody asked for is dropped as above.
    bool takeTableSuccess(qint32 tableId, int requestClass, const char* reply);
    // End of table membership -------------------------------------------------------------------

    // Tournaments (cm_tournaments.cpp) ----------------------------------------------------------
    // Registration by platform packets; leaving, standings and prizes by the tournament transport,
    // whose replies are matched by the tournament id alone.
Q_SIGNALS:
    void tournamentRegisterSuccess(qint32 tournamentInt);
    void tournamentRegisterFailed(qint32 tournamentInt, tmnt_register_failed_reason::enum_t reason);
    void tournamentUnregisterSuccess(qint32 tournamentInt);
    void tournamentUnregisterFailed(qint32 tournamentInt, tmnt_register_failed_reason::enum_t reason);
    void tournamentLeaveSuccess(qint32 tournamentInt);
    void tournamentLeaveFailed(qint32 tournamentInt, const QString& reason);
    void tournamentSeated(qint32 tournamentId, qint32 tableId);
    void tournamentPickedUp(qint32 tournamentId, qint32 tableId, bool keepWatching);
    void endOfTournamentRound(qint32 tournamentId, qint32 tableId, bool lastRound, const TournamentRoundScores& scores);
    void tournamentRankings(qint32 tournamentId, const TournamentRankings& rankings);
    void tournamentPrizeConfiguration(qint32 tournamentId,
                                      const tournament_prize_configuration_t& tournament_prize_configuration);

public Q_SLOTS:
    void register_tournament_request(qint32 tournamentId);
    void unregister_tournament_request(qint32 tournamentId);
    void leave_tournament(qint32 tournamentId);
    void get_tournament_ranking_list(int tournamentId);
    void query_tournament_prize_configuration(qint32 tournamentId);

private:
    static void addTournamentRows(DispatchTable& table);
    // The platform packet of class 104: reads the nested tournament message and acts on it.
    void dispatch_mtt_message(const platform_protocol::mtt_transport_packet& packet);
    void handle_mtt_register_response(const platform_protocol::mtt_register_response_packet& packet);
    void handle_mtt_unregister_response(const platform_protocol::mtt_unregister_response_packet& packet);
    void handle_mtt_seated(const platform_protocol::mtt_seated__packet& packet);
    void handle_mtt_picked_up(const platform_protocol::mtt_picked_up_packet& packet);
    // End of tournaments ------------------------------------------------------------------------

    // Where requests go: the socket, or a stand-in that drops them while no link is open (between
    // the sessions of a reconnection, after the server closed the link), where writing to the
    // socket would fail and end the program for a request of no session.
    frame_sink& sink();
    void reportDisconnected();
    // A protocol error of the socket's receive loop, or a failed write.
    void onConnectionException(const std::string& what);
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

    // Game messages and actions ----------------------------------------------------------------
    // cm_game.cpp: every event at a table arrives as a game message nested in a game transport
    // packet and leaves as one signal with the table id first. cm_game_actions.cpp: the player's
    // actions, each sent as one game message to the table.
Q_SIGNALS:
    void tileDiscarded(qint32 tableId, qint32 playerId, tile t);
    void riichiDeclared(qint32 tableId, qint32 playerId, tile t);
    void tileClaimed(qint32 tableId, qint32 claimingPlayer);
    void hiddenTilesFromWall(qint32 tableId, qint32 playerId, qint32 count, bool fromDeadWall);
    void meldDeclared(qint32 tableId, qint32 playerId, const meld_tuple& m);
    void tilesFromWall(qint32 tableId, const tile_vector& tiles, bool fromDeadWall);
    void meldSuggestion(qint32 tableId, const TimeSpan& timeout, const meld_offer_vector& offers);
    void concealedMeldSuggestion(qint32 tableId, const TimeSpan& timeout, const meld_offer_vector& offers);
    void robTheKongSuggestion(qint32 tableId, const TimeSpan& timeout, const meld_offer_vector& offers);
    void replacementMeldSuggestion(qint32 tableId, const TimeSpan& timeout, const meld_offer_vector& offers);
    void playerShouldAct(qint32 tableId, const TimeSpan& timeout, qint32 playerId);
    void waitingFor(qint32 tableId, WaitCondition::enum_t condition, const TimeSpan& timeout,
                    const std::vector<qint32>& players);
    void waitingOver(qint32 tableId);
    void declareBonus(qint32 tableId, qint32 playerId, const tile_vector& tiles);
    void handEndNonScoring(qint32 tableId, endhand_reason_t washoutType, bool endOfGame);
    void handEndScoring(qint32 tableId, const EndHandScoring& endHand);
    void areYouReady(qint32 tableId, const TimeSpan& timeout);
    // No server message brings the money results of a round yet; the game controller listens.
    void endOfRound(qint32 tableId, const MonetaryRoundScores& scores);
    void timeoutOccured(qint32 tableId);
    void someoneDeclaredMahjong(qint32 tableId, qint32 pid);
    void playerIsReady(qint32 tableId, qint32 pid);
    void someoneDeclaredMeld(qint32 tableId, qint32 pid, meld m, tile t);
    // The table id is the message's own, not the transport packet's.
    void kanDora(qint32 tableId, tile t);
    void furitenChanged(qint32 tableId, bool furiten);
    void activeChanged(qint32 tableId, bool active);
    void startHand(qint32 tableId, qint64 handId, const Seating& seating, const round_score_vector& roundScores,
                   bool newRound, const TableState& tableState, const WallState& wallState);
    void gameData(qint32 tableId, qint64 handId, server_game_state::enum_t gameState,
                  const std::vector<PlayerData>& players, const TableState& tableState, const WallState& wallState);
    void privatePlayerData(qint32 tableId, const PrivatePlayerData& privateData);

public Q_SLOTS:
    // Each sends one game message to the table with the player id in its transport packet; the
    // server's echo arrives later as a received game message.
    void ready(qint32 table_id, qint32 player_id);
    void call_mahjong(qint32 table_id, qint32 player_id);
    void call_bonus(qint32 table_id, qint32 player_id, tile t);
    void call_riichi(qint32 table_id, qint32 player_id, tile t);
    // Always asks for an exposed kong; the server decides how it is shown.
    void call_kong(qint32 table_id, qint32 player_id, tile t);
    void call_pong_to_kong(qint32 table_id, qint32 player_id, tile t);
    void call_pong(qint32 table_id, qint32 player_id, tile t);
    void call_chow(qint32 table_id, qint32 player_id, tile t);
    void call_pass(qint32 table_id, qint32 player_id, bool autopass);
    void call_pass(qint32 table_id, qint32 player_id);
    void discard_tile(qint32 table_id, qint32 player_id, tile t);
    // Tells the table that the player is back; sent without a player id (-1).
    void reactivate_table(qint32 table_id);

private:
    static void addGameRows(DispatchTable& table);
    // The platform packet of class 100: reads the nested game message and hands it to its handler.
    void dispatch_game_message(const platform_protocol::game_transport_packet& packet);
    using GameTransport = platform_protocol::game_transport_packet;
    void handle_game_message(const GameTransport& from, const game_protocol::client_error& message);
    void handle_game_message(const GameTransport& from, const game_protocol::game_ping& message);
    void handle_game_message(const GameTransport& from, const game_protocol::tiles_from_wall& message);
    void handle_game_message(const GameTransport& from, const game_protocol::tile_from_wall& message);
    void handle_game_message(const GameTransport& from, const game_protocol::concealed_meld_suggestions& message);
    void handle_game_message(const GameTransport& from, const game_protocol::player_should_act& message);
    void handle_game_message(const GameTransport& from, const game_protocol::waiting_for& message);
    void handle_game_message(const GameTransport& from, const game_protocol::waiting_over& message);
    void handle_game_message(const GameTransport& from, const game_protocol::hidden_tiles_from_wall& message);
    void handle_game_message(const GameTransport& from, const game_protocol::declare_bonus_tiles& message);
    void handle_game_message(const GameTransport& from, const game_protocol::start_hand& message);
    void handle_game_message(const GameTransport& from, const game_protocol::end_hand& message);
    void handle_game_message(const GameTransport& from, const game_protocol::tile_discarded& message);
    void handle_game_message(const GameTransport& from, const game_protocol::meld_suggestions& message);
    void handle_game_message(const GameTransport& from, const game_protocol::rob_the_kong_meld_suggestions& message);
    void handle_game_message(const GameTransport& from, const game_protocol::replacement_meld_suggestions& message);
    void handle_game_message(const GameTransport& from, const game_protocol::timeout_occurred& message);
    void handle_game_message(const GameTransport& from, const game_protocol::game_data& message);
    void handle_game_message(const GameTransport& from, const game_protocol::private_player_data& message);
    void handle_game_message(const GameTransport& from, const game_protocol::furiten_changed& message);
    void handle_game_message(const GameTransport& from, const game_protocol::active_changed& message);
    void handle_game_message(const GameTransport& from, const game_protocol::are_you_ready& message);
    void handle_game_message(const GameTransport& from, const game_protocol::someone_declared_chow& message);
    void handle_game_message(const GameTransport& from, const game_protocol::someone_declared_pong& message);
    void handle_game_message(const GameTransport& from, const game_protocol::someone_declared_kong& message);
    void handle_game_message(const GameTransport& from, const game_protocol::someone_declared_mahjong& message);
    void handle_game_message(const GameTransport& from, const game_protocol::kan_dora& message);
    void handle_game_message(const GameTransport& from, const game_protocol::declare_chow& message);
    void handle_game_message(const GameTransport& from, const game_protocol::declare_pong& message);
    void handle_game_message(const GameTransport& from, const game_protocol::declare_kong& message);
    void handle_game_message(const GameTransport& from, const game_protocol::add_to_pong& message);
    void handle_game_message(const GameTransport& from, const game_protocol::declare_riichi& message);
    void handle_game_message(const GameTransport& from, const game_protocol::pass& message);
    void handle_game_message(const GameTransport& from, const game_protocol::i_am_ready& message);
    // The echo of a declaration: tileClaimed first when the meld took a discard, then meldDeclared.
    void declarationEchoed(qint32 tableId, qint32 playerId, const meld_tuple& m);
    // End of game messages and actions ---------------------------------------------------------

    // cm_services.cpp
    static void addServiceRows(DispatchTable& table);
    void dispatch_service_message(const platform_protocol::service_transport_packet& packet);
    void dispatch_local_service_message(const platform_protocol::local_service_transport_packet& packet);
    // A pending request taken by its reply: its class, and the page a web page request asked for.
    struct AnsweredRequest
    {
        int requestClass;
        std::optional<WebPageRequest::enum_t> page;
    };
    // Take the pending request of the route that a reply answers; nothing for a reply of a closed
    // link (takeReply), and a throw for any other number not pending.
    std::optional<AnsweredRequest> take_service_request(std::int32_t seq);
    std::optional<AnsweredRequest> take_local_service_request(std::int32_t seq);
    void handle_service_ok(int requestClass);
    void handle_service_error(const AnsweredRequest& request, int textId);
    void handle_web_page_refused(WebPageRequest::enum_t page, const QString& reason);
    void handle_allowed_tournaments(std::int32_t seq, const game_protocol::allowed_tournaments& reply);

    std::deque<message_ptr> receiveQueue_;
    // Whether the frame waits (before the login, or for its table's snapshot): it is kept, in order.
    bool holdBack(message_ptr& message);
    // The frames given back go first, in their order.
    void replayFirst(std::deque<message_ptr>&& frames);
    void dropHeldFrames();
    bool holdsUntilLogin_ = true;
    std::deque<message_ptr> heldBeforeLogin_;
    std::map<qint32, std::deque<message_ptr>> heldTables_;
    std::size_t heldCount_ = 0;
    bool heldFullTold_ = false;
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
    // Whether the socket has been given the authorities of the default configuration: the socket
    // was built before they were read.
    bool authoritiesApplied_ = false;
    frame_sink* sink_;
    // Takes the requests made while no link is open, and logs them.
    class UnsentRequests : public frame_sink
    {
    public:
        void send(const std::vector<unsigned char>& frame) override;
    };
    UnsentRequests unsentRequests_;
    ConnectionUi* ui_;
    TablePlayers tablePlayers_;
    // The hand ends whose scores name players who are not at the table, told once a table.
    TableLogBudget strangerScores_{QStringLiteral("hand end: scores of players not at further tables dropped "
                                                  "untold (more than %1 tables told)")};

    // Answers the server owes, each with the time it is due on the clock's monotonic time: the
    // version check (key -1) and the time queries (their request ids). The first one overdue ends
    // the connection as stalled.
    static constexpr qint32 versionCheckAnswer = -1;
    void awaitAnswer(qint32 key);
    void answerCame(qint32 key);
    void scheduleAnswerTimer();
    void forgetAwaitedAnswers();
    void onAnswerOverdue();
    Clock* clock_ = nullptr;
    std::map<qint32, qint64> awaitedAnswers_;
    std::unique_ptr<Clock::Timer> answerTimer_;
    int stallTimeoutMs_ = setting::stallTimeoutMs.defaultValue;
    // An overdue answer was found while a dispatch further up the stack held frames back: the
    // verdict follows once they are handled.
    bool answerCheckAfterDispatch_ = false;

    // The requests of a session that are still unanswered, forgotten when its link is closed or
    // replaced: a reply on another link answers none of them.
    void forgetSessionRequests();
    // The player's input each request without a number came from (numbered and table requests carry
    // theirs in their handlers): its reply is handled as part of that input.
    enum class CauseRoute { Login, TournamentRegister, TournamentUnregister, TournamentLeave, FilterJoinSeating };
    void noteCause(CauseRoute route, qint64 key);
    void adoptCause(CauseRoute route, qint64 key);
    std::map<std::pair<CauseRoute, qint64>, PlayerInput::Serial> unnumberedCauses_;
    // Set when the server's link closes (not while quitting) and cleared by reconnect(). Frames a
    // handler's modal loop held back are dispatched after the close; a reply among them finds its
    // request forgotten with the link, which is no fault of the server.
    bool linkClosed_ = false;
    // Takes the pending request with the reply's number and returns its class. A reply of a closed
    // link that finds none is logged and gives nothing; any other throws std::runtime_error.
    std::optional<int> takeReply(request_handler& requests, std::int32_t seq);
    // Logs a dropped reply: the first of a burst as it comes, the rest as one count once the burst
    // has been read, so that a flood costs two lines.
    void logDroppedReply(int& dropped, const QString& line, const char* furtherLine);
    int droppedClosedLinkReplies_ = 0;

    // cm_services.cpp
    qint64 accountBalance_ = 0;
    // The pages of the web page requests still pending, by route and number: a refusal carries
    // only the number.
    std::map<std::int32_t, WebPageRequest::enum_t> servicePageRequests_;
    std::map<std::int32_t, WebPageRequest::enum_t> localPageRequests_;
};
