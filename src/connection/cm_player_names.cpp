// One cache of player names for the whole client. An unknown player gets a placeholder at once and
// the server is asked once for the name; every new or changed name is reported by playerNameUpdate.

#include "connection/cm.h"

#include "protocol/senders.h"

#include <QDebug>

namespace {

QString placeholderName(qint32 pid)
{
    return QStringLiteral("player-%1").arg(pid);
}

} // namespace

void ConnectionManager::addPlayerNameRows(DispatchTable& table)
{
    table.add<&ConnectionManager::handle_player_info>();
    table.add<&ConnectionManager::handle_player_query_response>();
}

QString ConnectionManager::player_name(qint32 pid)
{
    if (const auto found = playerNames_.find(pid); found != playerNames_.end())
        return found->second;
    // The placeholder stays until a reply replaces it, so the player is queried only once.
    QString placeholder = placeholderName(pid);
    playerNames_.emplace(pid, placeholder);
    send_message(sink(), platform_protocol::player_query_packet{pid});
    return placeholder;
}

void ConnectionManager::update_player_name(qint32 pid, const QString& name)
{
    const QString stored = name.isEmpty() ? placeholderName(pid) : name;
    const auto [entry, inserted] = playerNames_.try_emplace(pid, stored);
    if (!inserted) {
        if (entry->second == stored)
            return;
        entry->second = stored;
    }
    emit playerNameUpdate(pid, stored);
}

void ConnectionManager::handle_player_info(const platform_protocol::player_info_packet& packet)
{
    const QString name = QString::fromStdString(packet.name);
    update_player_name(packet.player_id, name);
    qDebug().noquote() << QStringLiteral("app:got fb:player_info_packet\n  pid:        %1\n  nick:       \"%2\"")
                              .arg(packet.player_id)
                              .arg(name);
}

void ConnectionManager::handle_player_query_response(const platform_protocol::player_query_response_packet& packet)
{
    const QString header = QStringLiteral("app:got fb:player_query_response_packet\n  pid:        %1").arg(packet.player_id);
    switch (packet.status) {
    case 0: {
        const QString name = QString::fromStdString(packet.name);
        update_player_name(packet.player_id, name);
        qDebug().noquote() << header + QStringLiteral("\n  nick:       \"%1\"").arg(name);
        break;
    }
    case 1:
        qDebug().noquote() << header + QStringLiteral("\n  status:     FAILED (server error)");
        break;
    case 2:
        qDebug().noquote() << header + QStringLiteral("\n  status:     DENIED (player not found)");
        break;
    default:
        break;
    }
}
