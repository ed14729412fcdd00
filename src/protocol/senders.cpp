/*
 * Wraps finished inner frames in transport packets and passes them to send_message, which frames
 * the packet in turn and hands it to the sink. The two service paths first draw a number from
 * their handler and put that same number in the packet, so the reply can be matched; the game and
 * tournament paths register nothing.
 */
#include "protocol/senders.h"

#include "protocol/request_handler.h"

#include <utility>

void send_game_transport(frame_sink& sink, std::int32_t table_id, std::int32_t player_id,
                         std::vector<unsigned char> inner_frame)
{
    send_message(sink, platform_protocol::game_transport_packet{table_id, player_id, std::move(inner_frame)});
}

std::int32_t send_service_transport(frame_sink& sink, std::int32_t player_id, std::uint8_t class_id,
                                    std::string_view service, std::vector<unsigned char> inner_frame)
{
    // Registered before the send, so a reply can never arrive before its request is known.
    const std::int32_t seq = service_requests().register_next(class_id);
    send_message(sink, platform_protocol::service_transport_packet{player_id, seq, std::string(service), 1,
                                                                   std::move(inner_frame)});
    return seq;
}

std::int32_t send_local_service_transport(frame_sink& sink, std::uint8_t class_id,
                                          std::vector<unsigned char> inner_frame)
{
    // This handler counts apart from service_requests(), so both may have a request 1 pending; a
    // reply must be looked up in the handler that numbered its request.
    const std::int32_t seq = local_service_requests().register_next(class_id);
    send_message(sink, platform_protocol::local_service_transport_packet{seq, std::move(inner_frame)});
    return seq;
}

void send_mtt_transport(frame_sink& sink, std::int32_t tournament_id, std::int32_t player_id,
                        std::vector<unsigned char> inner_frame)
{
    send_message(sink, platform_protocol::mtt_transport_packet{tournament_id, player_id, std::move(inner_frame)});
}
