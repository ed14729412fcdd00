// The receive queue, the platform dispatch table and the small platform packets of no family:
// the server's ping, its system messages and its reports of bad packets.

#include "connection/cm.h"

#include "protocol/senders.h"

#include <QDebug>
#include <QMetaObject>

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
