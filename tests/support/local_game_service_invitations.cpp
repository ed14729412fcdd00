// The local game service's invitations: shortly after each login a player seated at a lobby table invites
// the user there, so that a local run shows the invitation prompt. It is the demo friend at his table (the
// one the local chat server publishes for him), unless the user sits there (a seat kept for him, which his
// login asks him to rejoin) or left it since he logged in; then a player of another Classic table with a
// free seat invites him to that one.
#include "local_game_service.h"

#include "demo_players.h"
#include "param_samples.h"

#include "protocol/senders.h"

#include <string>

namespace pp = platform_protocol;
using mahjong::test::intParamOf;

namespace {

// The only ruleset whose tables seat the user.
constexpr int classicRuleset = 0;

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
    if (!invitationTimer_)
        invitationTimer_ = clock_.createTimer([this] { sendDemoInvitation(); });
    connect(&server_, &FakeGameServer::frameReceived, this, &LocalGameService::onFrameForInvitation,
            Qt::UniqueConnection);
    if (delayMs <= 0)
        invitationTimer_->stop();
}

void LocalGameService::onFrameForInvitation(std::uint8_t classId)
{
    if (classId == pp::login_packet::class_id) {
        invitationSent_ = false;
        leftSinceLogin_.clear();
        invitationTimer_->stop();
        return;
    }
    if (classId == pp::leave_table_packet::class_id && !server_.receivedFrames().empty()) {
        leftSinceLogin_.insert(readPacket<pp::leave_table_packet>(server_.receivedFrames().back()).table_id);
        return;
    }
    if (classId != pp::lobby_subscribe_packet::class_id || invitationDelayMs_ <= 0 || invitationSent_
        || !isSubscribed(seatedFriendLobbyPath()))
        return;
    invitationSent_ = true;
    invitationTimer_->start(invitationDelayMs_);
}

bool LocalGameService::invitesTo(const pp::table_snapshot_packet& table) const
{
    return table.table_id != removedTable_ && robotTables_.count(table.table_id) == 0
           && leftSinceLogin_.count(table.table_id) == 0 && table.seated > 0 && table.seated < table.capacity
           && isSubscribed(table.lobby_path);
}

void LocalGameService::sendDemoInvitation()
{
    const pp::table_snapshot_packet* to = findLobbyTable(demoInvitationTable());
    if (!to || !invitesTo(*to)) {
        to = nullptr;
        for (const pp::table_snapshot_packet& table : tables_) {
            const std::optional<Stake> stake = stakeOf(table);
            if (table.lobby_path.rfind("101/Regular/", 0) == 0 && intParamOf(table.params, "RULESET") == classicRuleset
                && (!stake || balance_ >= stake->held()) && invitesTo(table)) {
                to = &table;
                break;
            }
        }
    }
    if (!to) {
        emit note(QStringLiteral("no table to invite the user to"));
        return;
    }
    invite(to->table_id, seatedRobots(*to).front());
}

void LocalGameService::invite(std::int32_t tableId, std::int32_t inviterId)
{
    if (!server_.hasClient())
        return;
    server_.sendFrame(finished_frame(pp::notify_invited_packet{inviterId, {}, tableId, 0}));
    emit note(QStringLiteral("player %1 invites the user to table %2").arg(inviterId).arg(tableId));
}
