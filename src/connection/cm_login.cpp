// Login and account creation. The login reply brings the player's id, screen name and chat
// credentials, or the reason for a refusal; the reply to a registration is a local-service reply.

#include "connection/cm.h"

#include "protocol/game_service_messages.h"
#include "protocol/senders.h"

#include <QByteArray>
#include <QDebug>

#include <algorithm>

std::string toUtf8String(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    return bytes.toStdString();
}

void ConnectionManager::addLoginRows(DispatchTable& table)
{
    table.add<&ConnectionManager::handle_login_response>();
}

void ConnectionManager::login(const QString& username, const QString& password)
{
    // The password never reaches the log, not even at debug level.
    qDebug().noquote() << QStringLiteral("cm:login user: \"%1\" password: <hidden>").arg(username);
    // The server takes the user name as 8-bit text and the password as UTF-8.
    noteCause(CauseRoute::Login, 0);
    send_message(sink(), platform_protocol::login_packet{username.toLatin1().toStdString(), toUtf8String(password),
                                                         partner_id(), {}});
}

void ConnectionManager::register_user(const QString& username, const QString& password, const QString& email,
                                      const QString& affiliate_code)
{
    send_local_service_transport_message(
        sink(), game_protocol::register_new_player{partner_id(), toUtf8String(affiliate_code), toUtf8String(username),
                                                   toUtf8String(password), toUtf8String(email)});
}

void ConnectionManager::handle_login_response(const platform_protocol::login_response_packet& packet)
{
    adoptCause(CauseRoute::Login, 0);
    if (packet.status != 0) {
        qDebug().noquote() << QStringLiteral("cm:login %1!").arg(packet.status == 1 ? "failed" : "denied");
        emit loginFailed(packet.code);
        return;
    }
    qDebug().noquote() << QStringLiteral("cm:logged in as pid: %1").arg(packet.player_id);
    pid_ = packet.player_id;
    loggedIn_ = true;
    const QString name = QString::fromStdString(packet.player_name);
    const auto& bytes = packet.chat_credentials;
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    const QString credentials =
        QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(end - bytes.begin()));
    update_player_name(pid_, name);
    emit loginSuccess(pid_, name, credentials, packet.code == 1);
    // What came before the login follows it, in order, now that its handlers know the player.
    replayFirst(std::exchange(heldBeforeLogin_, {}));
}
