// The receive queue, the platform dispatch table and the small platform packets of no family:
// the server's ping, its system messages and its reports of bad packets.

#include "connection/cm.h"

#include "protocol/senders.h"

#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

const ConnectionManager::DispatchTable& ConnectionManager::dispatchTable()
{
    // One add…Rows call per packet family; a class id without a row is logged and dropped.
    static const DispatchTable table = [] {
        DispatchTable rows;
        addHandshakeRows(rows);
        addLobbyRows(rows);
        addTableRows(rows);
        addTournamentRows(rows);
        addPlatformRows(rows);
        addLoginRows(rows);
        addPlayerNameRows(rows);
        addGameRows(rows);
        addServiceRows(rows);
        return rows;
    }();
    return table;
}

void ConnectionManager::addPlatformRows(DispatchTable& table)
{
    table.add<&ConnectionManager::handle_bad_packet>();
    table.add<&ConnectionManager::handle_system_message>();
    table.add<&ConnectionManager::handle_ping>();
}

void ConnectionManager::onMessage(message_ptr& message)
{
    if (!message || dispatchStopped_)
        return;
    receiveQueue_.push_back(std::move(message));
    // A handler further up the stack runs a nested event loop (a modal dialog): the call that is
    // draining the queue there handles this frame once the handler has returned.
    if (processing_)
        return;
    processing_ = true;
    try {
        while (!receiveQueue_.empty()) {
            message_ptr next = std::move(receiveQueue_.front());
            receiveQueue_.pop_front();
            if (!holdBack(next))
                dispatch(std::move(*next));
        }
    } catch (...) {
        // The error ends the session; what is queued or still arrives is not dispatched any more.
        dispatchStopped_ = true;
        receiveQueue_.clear();
        processing_ = false;
        throw;
    }
    processing_ = false;
    if (answerCheckAfterDispatch_) {
        answerCheckAfterDispatch_ = false;
        scheduleAnswerTimer();
    }
}

namespace {

// The frames the client reads before its login: the handshake, the login, the server's own notices and
// pings, player names and the services the login form asks (its web pages, account creation).
bool readBeforeLogin(std::uint8_t classId)
{
    namespace pp = platform_protocol;
    switch (classId) {
    case pp::version_packet::class_id:
    case pp::game_version_packet::class_id:
    case pp::bad_packet::class_id:
    case pp::system_message_packet::class_id:
    case pp::ping_packet::class_id:
    case pp::login_response_packet::class_id:
    case pp::player_info_packet::class_id:
    case pp::forced_logout_packet::class_id:
    case pp::player_query_response_packet::class_id:
    case pp::service_transport_packet::class_id:
    case pp::local_service_transport_packet::class_id: return true;
    default: return false;
    }
}

// The table a game frame is for: the transport's first field, after the class byte.
std::optional<qint32> gameFrameTable(const message_t& message)
{
    if (message.size() < 5 || message.front() != platform_protocol::game_transport_packet::class_id)
        return std::nullopt;
    return qint32(quint32(message[1]) << 24 | quint32(message[2]) << 16 | quint32(message[3]) << 8 | quint32(message[4]));
}

} // namespace

bool ConnectionManager::holdBack(message_ptr& message)
{
    std::deque<message_ptr>* held = nullptr;
    if (holdsUntilLogin_ && !loggedIn_ && !message->empty() && !readBeforeLogin(message->front())) {
        held = &heldBeforeLogin_;
    } else if (!heldTables_.empty()) {
        if (const std::optional<qint32> table = gameFrameTable(*message))
            if (const auto it = heldTables_.find(*table); it != heldTables_.end())
                held = &it->second;
    }
    if (!held)
        return false;
    if (heldCount_ >= maxHeldFrames) {
        if (!std::exchange(heldFullTold_, true))
            qWarning().noquote() << QStringLiteral("more than %1 frames wait for the login or a table's snapshot: "
                                                   "further ones dropped")
                                        .arg(maxHeldFrames);
        return true;
    }
    ++heldCount_;
    held->push_back(std::move(message));
    return true;
}

void ConnectionManager::replayFirst(std::deque<message_ptr>&& frames)
{
    heldCount_ -= std::min(heldCount_, frames.size());
    heldFullTold_ = heldFullTold_ && heldCount_ > 0;
    receiveQueue_.insert(receiveQueue_.begin(), std::make_move_iterator(frames.begin()),
                         std::make_move_iterator(frames.end()));
    if (processing_ || receiveQueue_.empty())
        return;
    // Given back outside a frame's reading: read as the socket's frames are, a protocol error reported.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (receiveQueue_.empty() || processing_)
                return;
            message_ptr first = std::move(receiveQueue_.front());
            receiveQueue_.pop_front();
            try {
                onMessage(first);
            } catch (const std::exception& error) {
                onConnectionException(error.what());
            }
        },
        Qt::QueuedConnection);
}

bool ConnectionManager::readReceived()
{
    if (processing_)
        return true;
    return connection_.readWaiting();
}

void ConnectionManager::holdTableFrames(qint32 tableId)
{
    heldTables_.try_emplace(tableId);
}

void ConnectionManager::releaseTableFrames(qint32 tableId, bool replay)
{
    const auto it = heldTables_.find(tableId);
    if (it == heldTables_.end())
        return;
    std::deque<message_ptr> frames = std::move(it->second);
    heldTables_.erase(it);
    if (replay) {
        replayFirst(std::move(frames));
        return;
    }
    heldCount_ -= std::min(heldCount_, frames.size());
}

void ConnectionManager::dropHeldFrames()
{
    heldBeforeLogin_.clear();
    heldTables_.clear();
    heldCount_ = 0;
    heldFullTold_ = false;
}

void ConnectionManager::logDroppedReply(int& dropped, const QString& line, const char* furtherLine)
{
    if (dropped++ != 0)
        return;
    qWarning().noquote() << line;
    QMetaObject::invokeMethod(
        this,
        [&dropped, furtherLine] {
            if (dropped > 1)
                qWarning().noquote() << QString::fromLatin1(furtherLine).arg(dropped - 1);
            dropped = 0;
        },
        Qt::QueuedConnection);
}

void ConnectionManager::dispatch(message_t&& message)
{
    // A frame is the server's doing, unless it is the reply to a request of the player's (adoptCause).
    const PlayerInput::Scope noInput(0);
    styx_istream in(std::move(message));
    if (const DispatchTable::Row row = dispatchTable().row(in.class_id()))
        row(*this, in);
    else
        qWarning().noquote() << QStringLiteral("   Packet %1 was not handled").arg(in.class_id());
}

void ConnectionManager::handle_bad_packet(const platform_protocol::bad_packet& packet)
{
    qWarning().noquote() << QStringLiteral("bad_packet recieved:\n    cmd: %1\n    error: %2")
                                .arg(static_cast<int>(packet.command))
                                .arg(static_cast<int>(packet.error));
}

void ConnectionManager::handle_system_message(const platform_protocol::system_message_packet& packet)
{
    const QString text = QString::fromStdString(packet.message);
    qDebug().noquote() << QStringLiteral("cm:system message: \"%1\"").arg(text);
    emit systemMessage(packet.type, packet.level, text);
}

void ConnectionManager::handle_ping(const platform_protocol::ping_packet& packet)
{
    qDebug("ping - pong");
    send_message(sink(), platform_protocol::ping_packet{packet.value});
}
