// The local game service's screen names: an account may start without one, as a new account of the
// service does. Its logins then carry the provisional name "player-<id>" until the client chooses a
// screen name, which every later login carries instead.
#include "local_game_service.h"

#include "protocol/senders.h"

namespace pp = platform_protocol;
namespace gp = game_protocol;

void LocalGameService::setNewAccountsNeedScreenNames(bool need)
{
    newAccountsNeedScreenNames_ = need;
}

std::string LocalGameService::loginName(std::int32_t playerId, const std::string& userName) const
{
    if (const auto chosen = screenNames_.find(playerId); chosen != screenNames_.end())
        return chosen->second;
    if (newAccountsNeedScreenNames_)
        return "player-" + std::to_string(playerId);
    return userName;
}

std::vector<unsigned char> LocalGameService::answerSetScreenname(const pp::service_transport_packet& request,
                                                                 const message_t& inner)
{
    const auto chosen = readPacket<gp::set_screenname>(inner);
    screenNames_[userId_] = chosen.screen_name;
    emit note(QStringLiteral("player %1 chose the screen name \"%2\"")
                  .arg(userId_)
                  .arg(QString::fromStdString(chosen.screen_name)));
    return finished_frame(pp::service_transport_packet{request.player_id, request.seq, request.service, request.flag,
                                                       finished_frame(gp::ok_response{})});
}
