#pragma once
// The one way records leave the client: a platform packet as it is, or a game_protocol message
// nested in one of the four transport packets. Service and local-service requests are numbered
// and registered for their replies before they are sent.

#include "protocol/frame_sink.h"
#include "protocol/platform_protocol.h"
#include "protocol/styx.h"

#include <concepts>
#include <cstdint>
#include <string_view>
#include <vector>

// A record that can travel as a frame of its own: its fields and its class id.
template<class M>
concept styx_message = styx::record<M> && requires {
    { M::class_id } -> std::convertible_to<std::uint8_t>;
};

// The finished frame of a record, length field included, as sent or nested in a transport.
template<styx_message M>
std::vector<unsigned char> finished_frame(const M& message)
{
    styx_ostream out(static_cast<std::uint8_t>(M::class_id));
    out << message;
    return out.finalize();
}

// The server-side service that answers each service request, by the request's class id.
struct service_route
{
    int class_id;
    std::string_view service;
};

inline constexpr service_route service_routes[] = {
    {76, "com.orvelle.backend.BackendService"},                    // query_account_balance
    {77, "com.orvelle.backend.BackendService"},                    // log_client_uuid
    {78, "com.orvelle.mahjong.login.PlayerDB"},                    // change_password
    {79, "com.orvelle.mahjong.login.PlayerDB"},                    // set_screenname
    {80, "com.orvelle.mahjong.login.PlayerDB"},                    // query_screenname_info
    {82, "com.orvelle.mahjong.highscore.HighScoreService"},        // get_high_score_list
    {83, "com.orvelle.mahjong.serverinfo.ServerInfoService"},      // query_current_time
    {84, "com.orvelle.mahjong.serverinfo.ServerInfoService"},      // query_client_config
    {85, "com.orvelle.mahjong.login.PlayerDB"},                    // query_web_page
    {86, "com.orvelle.mahjong.login.PlayerDB"},                    // query_allowed_tournaments
    {97, "com.orvelle.mahjong.serverinfo.ServerInfoService"},      // query_coming_events
    {100, "com.orvelle.mahjong.localization.LocalizationService"}, // query_localized_table_names
    {102, "com.orvelle.mahjong.lobbysummary.LobbySummaryService"}, // query_lobby_summary
};

// The service of a request's class id; empty for a message that no service answers.
constexpr std::string_view service_name(int class_id)
{
    for (const service_route& route : service_routes)
        if (route.class_id == class_id)
            return route.service;
    return {};
}

template<styx_message P>
void send_message(frame_sink& sink, const P& packet)
{
    sink.send(finished_frame(packet));
}

// The transports around an inner frame that is already finished (length field included).
void send_game_transport(frame_sink& sink, std::int32_t table_id, std::int32_t player_id,
                         std::vector<unsigned char> inner_frame);
// Number and register the request, then send it; they return the sequence number.
std::int32_t send_service_transport(frame_sink& sink, std::int32_t player_id, std::uint8_t class_id,
                                    std::string_view service, std::vector<unsigned char> inner_frame);
std::int32_t send_local_service_transport(frame_sink& sink, std::uint8_t class_id,
                                          std::vector<unsigned char> inner_frame);
void send_mtt_transport(frame_sink& sink, std::int32_t tournament_id, std::int32_t player_id,
                        std::vector<unsigned char> inner_frame);

// To a table. The player id is the client's own, except where the message says otherwise.
template<styx_message M>
void send_game_message(frame_sink& sink, std::int32_t table_id, std::int32_t player_id, const M& message)
{
    send_game_transport(sink, table_id, player_id, finished_frame(message));
}

// To the request's service; returns the sequence number that the reply will carry.
template<styx_message M>
std::int32_t send_service_transport_message(frame_sink& sink, std::int32_t player_id, const M& message)
{
    constexpr std::string_view service = service_name(M::class_id);
    static_assert(!service.empty(), "no service answers this message");
    return send_service_transport(sink, player_id, M::class_id, service, finished_frame(message));
}

// Returns the sequence number that the reply will carry.
template<styx_message M>
std::int32_t send_local_service_transport_message(frame_sink& sink, const M& message)
{
    return send_local_service_transport(sink, M::class_id, finished_frame(message));
}

template<styx_message M>
void send_mtt_transport_message(frame_sink& sink, std::int32_t tournament_id, std::int32_t player_id,
                                const M& message)
{
    send_mtt_transport(sink, tournament_id, player_id, finished_frame(message));
}
