// The protocol version handshake: the client sends its platform version as soon as the connection
// is usable, the server answers with its own; then the same for the game protocol. Both answers
// are due within the stall timeout.

#include "connection/cm.h"

#include "protocol/senders.h"

#include <stdexcept>
#include <string>

void ConnectionManager::addHandshakeRows(DispatchTable& table)
{
    table.add<&ConnectionManager::check_platform_version>();
    table.add<&ConnectionManager::check_game_version>();
}

void ConnectionManager::platform_version()
{
    send_message(sink(), platform_protocol::version_packet{game_id, partner_id(), platform_protocol_version});
    // A server that never answers would leave the login waiting for ever.
    awaitAnswer(versionCheckAnswer);
}

void ConnectionManager::game_version()
{
    send_message(sink(), platform_protocol::game_version_packet{game_id, partner_id(), game_protocol_version});
}

void ConnectionManager::check_platform_version(const platform_protocol::version_packet& packet)
{
    // Only the protocol version must match; the game and partner ids are the server's business.
    if (packet.protocol_version != platform_protocol_version)
        throw std::runtime_error("platform protocol mismatch! server: " + std::to_string(packet.protocol_version) +
                                 " client:" + std::to_string(platform_protocol_version));
    game_version();
}

void ConnectionManager::check_game_version(const platform_protocol::game_version_packet& packet)
{
    if (packet.protocol_version != game_protocol_version)
        throw std::runtime_error("game protocol mismatch! server:" + packet.protocol_version + " client:" +
                                 game_protocol_version);
    answerCame(versionCheckAnswer);
    emit versionCheckComplete();
}
