// The local game service's share of chat: the chat password in each login reply, the client
// configuration naming the local chat server and its rooms, and the names of players by id.
#include "local_game_service.h"

#include "demo_players.h"
#include "prosody_server.h"

#include "protocol/senders.h"

namespace pp = platform_protocol;
namespace gp = game_protocol;

// Either part may be absent: an empty server name makes clientConfig() return an empty
// configuration, and without a credential chatPassword() gives no bytes.
void LocalGameService::setChat(const QString& chatServer, const LocalChatCredential& credential)
{
    chatServer_ = chatServer;
    chatCredential_ = credential;
}

// Looks among the players known by login first and then among the demo robots. The map is keyed by
// name, so an id needs a walk through it. An empty result means that nobody has the id.
QString LocalGameService::playerName(std::int32_t id) const
{
    for (auto it = playerIds_.cbegin(); it != playerIds_.cend(); ++it)
        if (it.value() == id)
            return it.key();
    // The name is taken with its length, so it need not end in a zero byte.
    for (const demo_players::Robot& robot : demo_players::robots)
        if (robot.id == id)
            return QString::fromUtf8(robot.name.data(), static_cast<qsizetype>(robot.name.size()));
    return {};
}

pp::bytes LocalGameService::chatPassword(std::int32_t playerId) const
{
    if (!chatCredential_)
        return {};
    const QByteArray password = chatCredential_->password(playerId).toUtf8();
    return pp::bytes(password.cbegin(), password.cend());
}

gp::client_config LocalGameService::clientConfig() const
{
    if (chatServer_.isEmpty())
        return {};
    return {chatServer_.toStdString(), ProsodyServer::mucDomain,
            std::string(demo_players::lobbyRoom), ProsodyServer::searchDomain};
}

// An unknown id is still answered, with an empty name and the status for not found, so the client
// is not left waiting.
std::vector<std::vector<unsigned char>> LocalGameService::answerPlayerQuery(const message_t& frame)
{
    const auto query = readPacket<pp::player_query_packet>(frame);
    const QString name = playerName(query.player_id);
    constexpr std::uint8_t found = 0, notFound = 2;
    emit note(name.isEmpty() ? QStringLiteral("player %1 asked for: not found").arg(query.player_id)
                             : QStringLiteral("player %1 asked for: \"%2\"").arg(query.player_id).arg(name));
    return {finished_frame(pp::player_query_response_packet{query.player_id, name.toStdString(),
                                                            name.isEmpty() ? notFound : found, {}})};
}

// The reverse of playerName(): from a screen name to an id, compared exactly.
std::vector<unsigned char> LocalGameService::answerScreennameQuery(const pp::service_transport_packet& request,
                                                                   const message_t& inner)
{
    const auto query = readPacket<gp::query_screenname_info>(inner);
    const QString name = QString::fromStdString(query.screen_name);
    // The id 0 stands for nobody. A name known from a login gives its id here, and the loop below
    // then skips the robots, so a player who shares a robot's name wins.
    std::int32_t id = playerIds_.value(name, 0);
    for (const demo_players::Robot& robot : demo_players::robots)
        if (id == 0 && name == QString::fromUtf8(robot.name.data(), static_cast<qsizetype>(robot.name.size())))
            id = robot.id;
    constexpr std::uint8_t screenNameNotFound = 11;
    emit note(id == 0 ? QStringLiteral("screen name \"%1\" looked up: not found").arg(name)
                      : QStringLiteral("screen name \"%1\" looked up: player %2").arg(name).arg(id));
    // Both outcomes carry the sequence number of the request, by which the client can match the
    // reply to its question.
    const auto reply = [&](const auto& message) {
        return finished_frame(pp::service_transport_packet{request.player_id, request.seq, request.service,
                                                           request.flag, finished_frame(message)});
    };
    if (id == 0)
        return reply(gp::error_response{screenNameNotFound, {}});
    return reply(gp::screenname_info{true, query.screen_name, id});
}
