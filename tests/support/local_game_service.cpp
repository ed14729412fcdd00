#include "local_game_service.h"

#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QDateTime>

namespace pp = platform_protocol;
namespace gp = game_protocol;

namespace {

template<class P>
P read(const message_t& frame)
{
    styx_istream in(frame);
    P packet;
    in >> packet;
    return packet;
}

} // namespace

LocalGameService::LocalGameService(FakeGameServer& server) : server_(server)
{
    server_.replyTo(pp::version_packet::class_id, {finished_frame(pp::version_packet{101, 2, 6523})});
    server_.replyTo(pp::game_version_packet::class_id, {finished_frame(pp::game_version_packet{101, 2, "2758"})});
    server_.answerWith(pp::login_packet::class_id, [this](const message_t& frame) { return answerLogin(frame); });
    server_.answerWith(pp::service_transport_packet::class_id,
                       [this](const message_t& frame) { return answerService(frame); });
    connect(&server_, &FakeGameServer::clientReady, this, [this] { emit note(QStringLiteral("client connected")); });
    connect(&server_, &FakeGameServer::clientDisconnected, this, [this] {
        pingTimer_.stop();
        emit note(QStringLiteral("client disconnected"));
    });
    connect(&server_, &FakeGameServer::frameReceived, this, &LocalGameService::onFrame);
    connect(&pingTimer_, &QTimer::timeout, this, &LocalGameService::ping);
}

void LocalGameService::ping()
{
    if (!server_.hasClient())
        return;
    server_.sendFrame(finished_frame(pp::ping_packet{++pingValue_}));
    emit note(QStringLiteral("ping %1").arg(pingValue_));
}

void LocalGameService::startPinging(int intervalMs)
{
    if (intervalMs > 0)
        pingTimer_.start(intervalMs);
}

std::vector<std::vector<unsigned char>> LocalGameService::answerLogin(const message_t& frame)
{
    const auto login = read<pp::login_packet>(frame);
    const QString user = QString::fromStdString(login.user_name);
    auto id = playerIds_.find(user);
    if (id == playerIds_.end())
        id = playerIds_.insert(user, nextPlayerId_++);
    ++logins_;
    emit note(QStringLiteral("login of \"%1\" as player %2").arg(user).arg(*id));
    return {finished_frame(pp::login_response_packet{login.user_name, *id, 0, 1, {}, {}})};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerService(const message_t& frame)
{
    const auto request = read<pp::service_transport_packet>(frame);
    message_t inner = request.message;
    remove_length(inner);
    if (inner.front() != gp::query_current_time::class_id) {
        emit note(QStringLiteral("service request %1 not answered").arg(inner.front()));
        return {};
    }
    emit note(QStringLiteral("time query %1 answered").arg(request.seq));
    const gp::current_time now{QDateTime::currentMSecsSinceEpoch()};
    return {finished_frame(pp::service_transport_packet{request.player_id, request.seq, request.service, request.flag,
                                                        finished_frame(now)})};
}

void LocalGameService::onFrame(std::uint8_t classId)
{
    switch (classId) {
    case pp::version_packet::class_id:
        emit note(QStringLiteral("platform protocol version confirmed"));
        break;
    case pp::game_version_packet::class_id:
        emit note(QStringLiteral("game protocol version confirmed"));
        break;
    case pp::ping_packet::class_id:
        ++pongs_;
        emit note(QStringLiteral("pong %1").arg(read<pp::ping_packet>(server_.receivedFrames().back()).value));
        break;
    case pp::logout_packet::class_id:
        ++logouts_;
        emit note(QStringLiteral("logout"));
        break;
    default:
        break;
    }
}
