/*
 * Defines plain value types for the messages exchanged with the game server, and one macro list
 * that names them. A class_id constant identifies the packet type, and the argument order of
 * STYX_FIELDS sets the order in which the fields travel, so reordering, resizing or inserting a
 * field changes the wire format. Packets refer to one another by plain ids such as table_id and
 * tournament_id, and by seq in the service and filtered join packets. Larger records are built
 * from smaller ones, which restricts the declaration order. The macro list at the end yields the
 * extern declarations of the codecs instantiated in platform_protocol.cpp.
 */
#pragma once
// The platform packets: the outer record of every frame on the game-server connection.
// Requests have even class ids and their replies the next odd one. Every packet describes its
// fields once; the generic styx operators read and write it. List packets and the seating
// notice hold their element records inline, without class ids.

#include "protocol/param.h"
#include "protocol/styx.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform_protocol {

using bytes = std::vector<unsigned char>;

// Status of a tournament registration or unregistration reply.
struct tournament_register_response_status
{
    // The fixed one-byte underlying type lets a status hold any value from 0 to 255, so a code
    // such as 9 can be stored yet matches no name; a switch over it needs a default branch.
    enum enum_t : std::uint8_t {
        ok = 0,
        failed = 1,
        denied = 2,
        insufficient_funds = 3,
        tournament_full = 4,
        access_denied = 5,
        already_registered = 6,
        tournament_running = 7,
    };
};

// Connection ---------------------------------------------------------------------------------

struct version_packet
{
    // A static member takes no part in the defaulted comparison and isn't listed in STYX_FIELDS;
    // the id travels ahead of the fields instead.
    static constexpr std::uint8_t class_id = 0;
    std::int32_t game_id = 0;
    std::int32_t partner_id = 0;
    std::int32_t protocol_version = 0;
    STYX_FIELDS(game_id, partner_id, protocol_version)
    bool operator==(const version_packet&) const = default;
};

struct game_version_packet
{
    static constexpr std::uint8_t class_id = 1;
    std::int32_t game_id = 0;
    std::int32_t partner_id = 0;
    // Text here but an int32 in version_packet, so the two can't be compared directly, and this
    // packet's length varies.
    std::string protocol_version;
    STYX_FIELDS(game_id, partner_id, protocol_version)
    bool operator==(const game_version_packet&) const = default;
};

// The server's report of a packet from the client it could not take.
struct bad_packet
{
    static constexpr std::uint8_t class_id = 3;
    std::uint8_t command = 0;
    std::uint8_t error = 0;
    STYX_FIELDS(command, error)
    bool operator==(const bad_packet&) const = default;
};

struct system_message_packet
{
    static constexpr std::uint8_t class_id = 4;
    std::int32_t type = 0;
    std::int32_t level = 0;
    std::string message;
    std::vector<std::int32_t> values;
    STYX_FIELDS(type, level, message, values)
    bool operator==(const system_message_packet&) const = default;
};

struct ping_packet
{
    static constexpr std::uint8_t class_id = 7;
    std::int32_t value = 0;
    STYX_FIELDS(value)
    bool operator==(const ping_packet&) const = default;
};

struct login_packet
{
    static constexpr std::uint8_t class_id = 10;
    std::string user_name; // ASCII
    std::string password;  // UTF-8
    std::int32_t partner_id = 0;
    // Stays in the field list though empty, so that the record keeps its four-field layout.
    bytes extra; // always empty
    STYX_FIELDS(user_name, password, partner_id, extra)
    bool operator==(const login_packet&) const = default;
};

// Test status before code, since the same number means different things: code 1 is a full
// registration after status 0 but a failure reason after any other status.
struct login_response_packet
{
    static constexpr std::uint8_t class_id = 11;
    std::string player_name;
    std::int32_t player_id = 0;
    std::uint8_t status = 0; // 0 success
    std::int32_t code = 0;   // on success 1 = fully registered, otherwise the failure reason
    // Reading it can't be skipped: chat_credentials follows, and a string's length is known only
    // from its own count.
    std::string unused_text;
    bytes chat_credentials;
    STYX_FIELDS(player_name, player_id, status, code, unused_text, chat_credentials)
    bool operator==(const login_response_packet&) const = default;
};

struct logout_packet
{
    static constexpr std::uint8_t class_id = 12;
    // Starts at 0 like the other integer fields, so code that builds a logout has to set the 1
    // itself.
    std::uint8_t flag = 0; // always 1
    STYX_FIELDS(flag)
    bool operator==(const logout_packet&) const = default;
};

struct player_info_packet
{
    static constexpr std::uint8_t class_id = 13;
    std::int32_t player_id = 0;
    std::string name;
    // Parameter values are still tagged bytes after this packet is read, so an unknown type code
    // surfaces only when decode_param_value is called.
    std::vector<param> params;
    STYX_FIELDS(player_id, name, params)
    bool operator==(const player_info_packet&) const = default;
};

struct forced_logout_packet
{
    // Id 15 belongs to seat_info_packet, so an even id alone doesn't mean that the next odd one is
    // its reply.
    static constexpr std::uint8_t class_id = 14;
    std::int32_t code = 0;
    std::string text;
    STYX_FIELDS(code, text)
    bool operator==(const forced_logout_packet&) const = default;
};

// Serves as a packet of its own and as the element of table_query_response_packet; a field change
// here alters both layouts.
struct seat_info_packet
{
    static constexpr std::uint8_t class_id = 15;
    std::int32_t table_id = 0;
    std::uint8_t seat = 0;
    std::uint8_t status = 0;
    std::int32_t player_id = 0;
    std::string name;
    std::vector<param> params;
    STYX_FIELDS(table_id, seat, status, player_id, name, params)
    bool operator==(const seat_info_packet&) const = default;
};

// Asks about one player per packet. The reply repeats player_id, which is what ties it to this
// request, as neither carries a sequence number.
struct player_query_packet
{
    static constexpr std::uint8_t class_id = 16;
    std::int32_t player_id = 0;
    STYX_FIELDS(player_id)
    bool operator==(const player_query_packet&) const = default;
};

struct player_query_response_packet
{
    static constexpr std::uint8_t class_id = 17;
    std::int32_t player_id = 0;
    std::string name;
    std::uint8_t status = 0; // 0 found, 1 server error, 2 player not found
    bytes data;
    STYX_FIELDS(player_id, name, status, data)
    bool operator==(const player_query_response_packet&) const = default;
};

// Table membership ---------------------------------------------------------------------------

struct join_table_packet
{
    static constexpr std::uint8_t class_id = 30;
    std::int32_t table_id = 0;
    // Signed, unlike seat in the other packets: -1 travels as the byte FF, which an unsigned field
    // would read as 255.
    std::int8_t seat = 0; // -1 when the caller names no seat
    std::vector<param> params; // always empty
    STYX_FIELDS(table_id, seat, params)
    bool operator==(const join_table_packet&) const = default;
};

// Only table_id and seat can link this to a join_table_packet; without a sequence number, the
// replies to two equal requests can't be matched one by one.
struct join_response_packet
{
    static constexpr std::uint8_t class_id = 31;
    std::int32_t table_id = 0;
    std::uint8_t seat = 0;
    std::uint8_t status = 0;
    std::int32_t reason = 0;
    STYX_FIELDS(table_id, seat, status, reason)
    bool operator==(const join_response_packet&) const = default;
};

struct watch_table_packet
{
    // The unwatch, leave and seated query requests have this same body of one table id, so
    // class_id alone tells their frames apart.
    static constexpr std::uint8_t class_id = 32;
    std::int32_t table_id = 0;
    STYX_FIELDS(table_id)
    bool operator==(const watch_table_packet&) const = default;
};

struct watch_response_packet
{
    static constexpr std::uint8_t class_id = 33;
    std::int32_t table_id = 0;
    // Unlike the join and leave replies, this packet has no reason field, so status is all it can
    // report about a failure.
    std::uint8_t status = 0;
    STYX_FIELDS(table_id, status)
    bool operator==(const watch_response_packet&) const = default;
};

struct unwatch_table_packet
{
    static constexpr std::uint8_t class_id = 34;
    std::int32_t table_id = 0;
    STYX_FIELDS(table_id)
    bool operator==(const unwatch_table_packet&) const = default;
};

struct unwatch_response_packet
{
    static constexpr std::uint8_t class_id = 35;
    std::int32_t table_id = 0;
    std::uint8_t status = 0;
    STYX_FIELDS(table_id, status)
    bool operator==(const unwatch_response_packet&) const = default;
};

struct leave_table_packet
{
    static constexpr std::uint8_t class_id = 36;
    std::int32_t table_id = 0;
    STYX_FIELDS(table_id)
    bool operator==(const leave_table_packet&) const = default;
};

// Has status and reason like the join reply but no seat, so reason starts at offset 5 of the
// fields here and at offset 6 there.
struct leave_response_packet
{
    static constexpr std::uint8_t class_id = 37;
    std::int32_t table_id = 0;
    std::uint8_t status = 0;
    std::int32_t reason = 0;
    STYX_FIELDS(table_id, status, reason)
    bool operator==(const leave_response_packet&) const = default;
};

struct table_seated_query_packet
{
    static constexpr std::uint8_t class_id = 38;
    std::int32_t table_id = 0;
    STYX_FIELDS(table_id)
    bool operator==(const table_seated_query_packet&) const = default;
};

struct table_query_response_packet
{
    static constexpr std::uint8_t class_id = 39;
    std::int32_t table_id = 0;
    std::uint8_t status = 0;
    // An empty list alone doesn't tell an empty table from a failed query, so look at status
    // first.
    std::vector<seat_info_packet> seats;
    STYX_FIELDS(table_id, status, seats)
    bool operator==(const table_query_response_packet&) const = default;
};

// One request can name several players. Packet 43, the next id, carries an inviter and a table but
// no status, so it doesn't report whether this request succeeded.
struct invite_players_request_packet
{
    static constexpr std::uint8_t class_id = 42;
    std::int32_t table_id = 0;
    std::vector<std::int32_t> player_ids;
    STYX_FIELDS(table_id, player_ids)
    bool operator==(const invite_players_request_packet&) const = default;
};

struct notify_invited_packet
{
    static constexpr std::uint8_t class_id = 43;
    std::int32_t inviting_player_id = 0;
    // Sits in front of table_id and has a variable length, so it has to be read to reach the
    // fields after it.
    std::string unused_text;
    std::int32_t table_id = 0;
    std::uint8_t seat = 0;
    STYX_FIELDS(inviting_player_id, unused_text, table_id, seat)
    bool operator==(const notify_invited_packet&) const = default;
};

struct notify_join_packet
{
    static constexpr std::uint8_t class_id = 60;
    std::int32_t table_id = 0;
    std::int32_t player_id = 0;
    std::string player_name;
    std::uint8_t seat = 0;
    STYX_FIELDS(table_id, player_id, player_name, seat)
    bool operator==(const notify_join_packet&) const = default;
};

// Names the player but not the seat, so a receiver that tracks seats has to look up the one it
// recorded for this player earlier.
struct notify_leave_packet
{
    static constexpr std::uint8_t class_id = 61;
    std::int32_t table_id = 0;
    std::int32_t player_id = 0;
    STYX_FIELDS(table_id, player_id)
    bool operator==(const notify_leave_packet&) const = default;
};

// Lobby data ---------------------------------------------------------------------------------

struct lobby_table_query_packet
{
    static constexpr std::uint8_t class_id = 142;
    std::int32_t game_id = 0;
    std::string lobby_path; // ASCII
    std::uint8_t flag = 0;  // always 0
    STYX_FIELDS(game_id, lobby_path, flag)
    bool operator==(const lobby_table_query_packet&) const = default;
};

// Describes a table by itself, inside table_snapshot_list_packet and inside notify_seated_packet;
// changing its fields changes all three layouts.
struct table_snapshot_packet
{
    static constexpr std::uint8_t class_id = 143;
    std::int32_t table_id = 0;
    std::string lobby_path;
    std::string table_name;
    std::int16_t capacity = 0;
    std::int16_t seated = 0;
    std::vector<param> params;
    STYX_FIELDS(table_id, lobby_path, table_name, capacity, seated, params)
    bool operator==(const table_snapshot_packet&) const = default;
};

// Omits the path, name and capacity, so it gives a full picture only to a receiver that already
// has the table's snapshot.
struct table_update_packet
{
    static constexpr std::uint8_t class_id = 144;
    std::int32_t table_id = 0;
    std::int16_t seated = 0;
    std::vector<param> params;
    // Bare names: a key listed here comes without type or value, while a key in params brings
    // both.
    std::vector<std::string> reset_keys;
    STYX_FIELDS(table_id, seated, params, reset_keys)
    bool operator==(const table_update_packet&) const = default;
};

struct lobby_subscribe_packet
{
    static constexpr std::uint8_t class_id = 145;
    std::uint8_t kind = 0; // 0 table lobby path, 1 allowed tournament
    // For tables the lobby path is split in two: 7/a/b is sent as game_id 7 and path a/b.
    std::int32_t game_id = 0;
    std::string path; // ASCII; for tables the lobby path after its game id and "/"
    STYX_FIELDS(kind, game_id, path)
    bool operator==(const lobby_subscribe_packet&) const = default;
};

// Has the same three fields as lobby_subscribe_packet. No subscription id exists, so the kind,
// game_id and path have to repeat those of the subscription being ended.
struct lobby_unsubscribe_packet
{
    static constexpr std::uint8_t class_id = 146;
    std::uint8_t kind = 0;
    std::int32_t game_id = 0;
    std::string path; // ASCII
    STYX_FIELDS(kind, game_id, path)
    bool operator==(const lobby_unsubscribe_packet&) const = default;
};

struct table_removed_packet
{
    static constexpr std::uint8_t class_id = 147;
    std::int32_t table_id = 0;
    STYX_FIELDS(table_id)
    bool operator==(const table_removed_packet&) const = default;
};

// Has no name, capacity or seat count of its own, unlike the table snapshot; apart from its id and
// path, whatever describes the tournament is in params.
struct tournament_snapshot_packet
{
    static constexpr std::uint8_t class_id = 148;
    std::int32_t tournament_id = 0;
    std::string lobby_path;
    std::vector<param> params;
    STYX_FIELDS(tournament_id, lobby_path, params)
    bool operator==(const tournament_snapshot_packet&) const = default;
};

// Leaves out lobby_path, so that has to be known from an earlier snapshot. With no count field
// either, params and reset_keys hold the whole change.
struct tournament_update_packet
{
    static constexpr std::uint8_t class_id = 149;
    std::int32_t tournament_id = 0;
    std::vector<param> params;
    std::vector<std::string> reset_keys;
    STYX_FIELDS(tournament_id, params, reset_keys)
    bool operator==(const tournament_update_packet&) const = default;
};

struct tournament_removed_packet
{
    static constexpr std::uint8_t class_id = 150;
    std::int32_t tournament_id = 0;
    STYX_FIELDS(tournament_id)
    bool operator==(const tournament_removed_packet&) const = default;
};

struct table_snapshot_list_packet
{
    static constexpr std::uint8_t class_id = 153;
    std::vector<table_snapshot_packet> snapshots;
    STYX_FIELDS(snapshots)
    bool operator==(const table_snapshot_list_packet&) const = default;
};

// The type doesn't rule out two updates for one table_id, so the elements should be applied in
// list order.
struct table_update_list_packet
{
    static constexpr std::uint8_t class_id = 154;
    std::vector<table_update_packet> updates;
    STYX_FIELDS(updates)
    bool operator==(const table_update_list_packet&) const = default;
};

struct tournament_snapshot_list_packet
{
    static constexpr std::uint8_t class_id = 155;
    std::vector<tournament_snapshot_packet> snapshots;
    STYX_FIELDS(snapshots)
    bool operator==(const tournament_snapshot_list_packet&) const = default;
};

// Each element has its own reset_keys, so a reset concerns that element's tournament_id and not
// the whole list.
struct tournament_update_list_packet
{
    static constexpr std::uint8_t class_id = 156;
    std::vector<tournament_update_packet> updates;
    STYX_FIELDS(updates)
    bool operator==(const tournament_update_list_packet&) const = default;
};

// Seating notices ----------------------------------------------------------------------------

// Carries a whole table snapshot after its own fields.
struct notify_seated_packet
{
    // Has to stand below table_snapshot_packet, whatever its id: a member held by value needs a
    // complete type.
    static constexpr std::uint8_t class_id = 62;
    std::int32_t table_id = 0;
    std::uint8_t seat = 0;
    std::int32_t tournament_id = 0;
    // Brings a table_id of its own; nothing in the types forces it to equal the outer one.
    table_snapshot_packet snapshot;
    STYX_FIELDS(table_id, seat, tournament_id, snapshot)
    bool operator==(const notify_seated_packet&) const = default;
};

struct notify_watching_packet
{
    static constexpr std::uint8_t class_id = 63;
    std::int32_t table_id = 0;
    STYX_FIELDS(table_id)
    bool operator==(const notify_watching_packet&) const = default;
};

struct kick_player_packet
{
    static constexpr std::uint8_t class_id = 64;
    std::int32_t table_id = 0;
    // Two bytes, where the join and leave replies use four for their reason.
    std::int16_t reason = 0;
    STYX_FIELDS(table_id, reason)
    bool operator==(const kick_player_packet&) const = default;
};

// Transports: each carries one complete game_protocol frame, length included -----------------

struct game_transport_packet
{
    static constexpr std::uint8_t class_id = 100;
    std::int32_t table_id = 0;
    std::int32_t player_id = 0;
    // Pass these bytes on whole: the inner frame's length is among them, and reading this packet
    // doesn't strip it.
    bytes message;
    STYX_FIELDS(table_id, player_id, message)
    bool operator==(const game_transport_packet&) const = default;
};

struct service_transport_packet
{
    static constexpr std::uint8_t class_id = 101;
    std::int32_t player_id = 0;
    // Request numbers must stay clear of -1, or an answer would look like a message the server
    // sent on its own.
    std::int32_t seq = 0; // -1 on a message the server sends on its own
    std::string service;  // ASCII
    std::uint8_t flag = 0; // 1 on every request
    bytes message;
    STYX_FIELDS(player_id, seq, service, flag, message)
    bool operator==(const service_transport_packet&) const = default;
};

// Carries neither a service name nor a player id, so a receiver has only seq and the inner frame
// to go by.
struct local_service_transport_packet
{
    static constexpr std::uint8_t class_id = 103;
    std::int32_t seq = 0;
    bytes message;
    STYX_FIELDS(seq, message)
    bool operator==(const local_service_transport_packet&) const = default;
};

// Laid out like game_transport_packet, so only class_id, 104 or 100, tells whether the first int32
// is a tournament or a table.
struct mtt_transport_packet
{
    static constexpr std::uint8_t class_id = 104;
    std::int32_t tournament_id = 0;
    std::int32_t player_id = 0;
    bytes message;
    STYX_FIELDS(tournament_id, player_id, message)
    bool operator==(const mtt_transport_packet&) const = default;
};

// Filtered joins -----------------------------------------------------------------------------

struct filtered_join_table_request_packet
{
    static constexpr std::uint8_t class_id = 170;
    // The response, the cancel and the cancel response name this request by this number alone, so
    // two requests open at once need different values.
    std::int32_t seq = 0;
    std::int32_t game_id = 0;
    std::string address; // ASCII
    std::vector<param_filter> filters;
    STYX_FIELDS(seq, game_id, address, filters)
    bool operator==(const filtered_join_table_request_packet&) const = default;
};

struct filtered_join_table_response_packet
{
    static constexpr std::uint8_t class_id = 171;
    std::int32_t seq = 0;
    std::int32_t unused_value = 0;
    std::string unused_text;
    // Zero isn't success here as it is in the login reply: it falls under the last case and counts
    // as denied, and so does a default-constructed packet.
    std::uint8_t status = 0; // 3 seating, 4 waiting list, 1 failed, otherwise denied
    STYX_FIELDS(seq, unused_value, unused_text, status)
    bool operator==(const filtered_join_table_response_packet&) const = default;
};

struct filtered_join_cancel_packet
{
    static constexpr std::uint8_t class_id = 172;
    std::int32_t seq = 0;
    STYX_FIELDS(seq)
    bool operator==(const filtered_join_cancel_packet&) const = default;
};

struct filtered_join_cancel_response_packet
{
    static constexpr std::uint8_t class_id = 173;
    std::int32_t seq = 0;
    // The numbers don't match those of the join response: 0 is cancelled here but denied there,
    // while 1 is a failure in both.
    std::uint8_t status = 0; // 0 cancelled, 2 denied, otherwise failed
    STYX_FIELDS(seq, status)
    bool operator==(const filtered_join_cancel_response_packet&) const = default;
};

// Carries no seq, so it can't be traced to one filtered join by number; table_id is the only field
// in use.
struct filtered_join_table_available_packet
{
    static constexpr std::uint8_t class_id = 174;
    std::int32_t unused_value = 0;
    std::int32_t table_id = 0;
    std::uint8_t unused_flag = 0;
    STYX_FIELDS(unused_value, table_id, unused_flag)
    bool operator==(const filtered_join_table_available_packet&) const = default;
};

// Tournaments --------------------------------------------------------------------------------

struct mtt_register_request_packet
{
    // The registration pairs run from odd to even: 205 is answered by 206, and 207 by 208. Adding
    // one to the request id still gives the reply, but whether an id is even or odd doesn't tell a
    // request from a reply.
    static constexpr std::uint8_t class_id = 205;
    std::int32_t tournament_id = 0;
    std::vector<param> params; // always empty
    STYX_FIELDS(tournament_id, params)
    bool operator==(const mtt_register_request_packet&) const = default;
};

struct mtt_register_response_packet
{
    static constexpr std::uint8_t class_id = 206;
    std::int32_t tournament_id = 0;
    // The default is ok, so a default-constructed reply looks like a success until the real status
    // has been stored in it.
    tournament_register_response_status::enum_t status = tournament_register_response_status::ok;
    STYX_FIELDS(tournament_id, status)
    bool operator==(const mtt_register_response_packet&) const = default;
};

struct mtt_unregister_request_packet
{
    static constexpr std::uint8_t class_id = 207;
    std::int32_t tournament_id = 0;
    STYX_FIELDS(tournament_id)
    bool operator==(const mtt_unregister_request_packet&) const = default;
};

struct mtt_unregister_response_packet
{
    static constexpr std::uint8_t class_id = 208;
    std::int32_t tournament_id = 0;
    // Uses the same enum as the registration reply, so the type also admits codes such as
    // tournament_full here.
    tournament_register_response_status::enum_t status = tournament_register_response_status::ok;
    STYX_FIELDS(tournament_id, status)
    bool operator==(const mtt_unregister_response_packet&) const = default;
};

// The protocol's own name, double underscore included.
struct mtt_seated__packet
{
    // Links a tournament to a table and seat but brings no table snapshot, unlike
    // notify_seated_packet.
    static constexpr std::uint8_t class_id = 209;
    std::int32_t tournament_id = 0;
    std::int32_t table_id = 0;
    std::uint8_t seat = 0;
    STYX_FIELDS(tournament_id, table_id, seat)
    bool operator==(const mtt_seated__packet&) const = default;
};

struct mtt_picked_up_packet
{
    static constexpr std::uint8_t class_id = 210;
    std::int32_t tournament_id = 0;
    std::int32_t table_id = 0;
    // The flags in the other packets are uint8, so this field depends on the styx operators
    // handling bool.
    bool keep_watching = false;
    STYX_FIELDS(tournament_id, table_id, keep_watching)
    bool operator==(const mtt_picked_up_packet&) const = default;
};

struct notify_registered_packet
{
    static constexpr std::uint8_t class_id = 211;
    // Holds ids alone, for any number of tournaments; their paths and params have to come from the
    // tournament snapshots.
    std::vector<std::int32_t> tournament_ids;
    STYX_FIELDS(tournament_ids)
    bool operator==(const notify_registered_packet&) const = default;
};

} // namespace platform_protocol

// Every packet once, for code that handles all of them alike (dispatch by class id, tests).
// X(packet) is expanded with each packet's name in namespace platform_protocol.
#define PLATFORM_PROTOCOL_PACKETS(X)                                                                  \
    X(version_packet) X(game_version_packet) X(bad_packet) X(system_message_packet) X(ping_packet)   \
    X(login_packet) X(login_response_packet) X(logout_packet) X(player_info_packet)                 \
    X(forced_logout_packet) X(seat_info_packet) X(player_query_packet) X(player_query_response_packet) \
    X(join_table_packet) X(join_response_packet) X(watch_table_packet) X(watch_response_packet)      \
    X(unwatch_table_packet) X(unwatch_response_packet) X(leave_table_packet) X(leave_response_packet) \
    X(table_seated_query_packet) X(table_query_response_packet) X(invite_players_request_packet)     \
    X(notify_invited_packet) X(notify_join_packet) X(notify_leave_packet) X(notify_seated_packet)    \
    X(notify_watching_packet) X(kick_player_packet) X(game_transport_packet)                         \
    X(service_transport_packet) X(local_service_transport_packet) X(mtt_transport_packet)            \
    X(lobby_table_query_packet) X(table_snapshot_packet) X(table_update_packet)                     \
    X(lobby_subscribe_packet) X(lobby_unsubscribe_packet) X(table_removed_packet)                   \
    X(tournament_snapshot_packet) X(tournament_update_packet) X(tournament_removed_packet)          \
    X(table_snapshot_list_packet) X(table_update_list_packet) X(tournament_snapshot_list_packet)    \
    X(tournament_update_list_packet) X(filtered_join_table_request_packet)                          \
    X(filtered_join_table_response_packet) X(filtered_join_cancel_packet)                           \
    X(filtered_join_cancel_response_packet) X(filtered_join_table_available_packet)                 \
    X(mtt_register_request_packet) X(mtt_register_response_packet) X(mtt_unregister_request_packet) \
    X(mtt_unregister_response_packet) X(mtt_seated__packet) X(mtt_picked_up_packet)                 \
    X(notify_registered_packet)

// The readers and writers are compiled once, in platform_protocol.cpp.
#define PLATFORM_PROTOCOL_EXTERN_CODEC(packet)                                                        \
    extern template styx_ostream& operator<< <platform_protocol::packet>(styx_ostream&,               \
                                                                         const platform_protocol::packet&); \
    extern template styx_istream& operator>> <platform_protocol::packet>(styx_istream&, platform_protocol::packet&);
// The macro is expanded outside the namespace, which is why the names inside it are qualified.
// Each extern declaration needs its matching instantiation in platform_protocol.cpp, or code that
// reads or writes the packet may fail to link; taking both from one list keeps them in step. A new
// packet therefore has to be added to that list, and its type must be declared above this line.
PLATFORM_PROTOCOL_PACKETS(PLATFORM_PROTOCOL_EXTERN_CODEC)
#undef PLATFORM_PROTOCOL_EXTERN_CODEC
