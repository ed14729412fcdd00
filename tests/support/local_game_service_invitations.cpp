// The local game service's invitations: the demo friend who sits at a lobby table (the one the local
// chat server publishes for him) invites the user there shortly after each login, so that a local run
// shows the invitation prompt.
#include "local_game_service.h"

#include "demo_players.h"

#include "protocol/senders.h"

#include <string>

namespace pp = platform_protocol;

namespace {

// The seated friend's table path without its table id: the lobby path a subscription must cover.
std::string seatedFriendLobbyPath()
{
    const std::string_view path = demo_players::seatedFriendTable;
    return std::string(path.substr(0, path.rfind('/')));
}

} // namespace

std::int32_t LocalGameService::demoInvitationTable()
{
    const std::string_view path = demo_players::seatedFriendTable;
    return std::stoi(std::string(path.substr(path.rfind('/') + 1)));
}

std::int32_t LocalGameService::demoInviter()
{
    return demo_players::robots[1].id;
}

void LocalGameService::setDemoInvitationDelay(int delayMs)
{
    invitationDelayMs_ = delayMs;
    invitationTimer_.setSingleShot(true);
    connect(&invitationTimer_, &QTimer::timeout, this, &LocalGameService::sendDemoInvitation, Qt::UniqueConnection);
    connect(&server_, &FakeGameServer::frameReceived, this, &LocalGameService::onFrameForInvitation,
            Qt::UniqueConnection);
    if (delayMs <= 0)
        invitationTimer_.stop();
}

void LocalGameService::onFrameForInvitation(std::uint8_t classId)
{
    if (classId == pp::login_packet::class_id) {
        invitationSent_ = false;
        invitationTimer_.stop();
        return;
    }
    if (classId != pp::lobby_subscribe_packet::class_id || invitationDelayMs_ <= 0 || invitationSent_
        || !isSubscribed(seatedFriendLobbyPath()))
        return;
    invitationSent_ = true;
    invitationTimer_.start(invitationDelayMs_);
}

void LocalGameService::sendDemoInvitation()
{
    invite(demoInvitationTable(), demoInviter());
}

void LocalGameService::invite(std::int32_t tableId, std::int32_t inviterId)
{
    if (!server_.hasClient())
        return;
    server_.sendFrame(finished_frame(pp::notify_invited_packet{inviterId, {}, tableId, 0}));
    emit note(QStringLiteral("player %1 invites the user to table %2").arg(inviterId).arg(tableId));
}
