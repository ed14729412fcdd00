#pragma once
// The chat credential of one local run: a random secret in a file of the run's folder, readable by its
// owner only, that the local chat server and the local game server both read. Each player's chat
// password is derived from it and the player id, so the password in a login reply opens that player's
// own chat account and no other, and the secret itself never goes over a socket.

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

class LocalChatCredential
{
public:
    // Bytes of randomness behind a secret.
    static constexpr int secretBytes = 32;

    // A new random secret, held in memory only.
    static LocalChatCredential generate();
    // Writes a new random secret to a file that must not exist yet (no symlink is followed), mode 0600.
    static std::optional<LocalChatCredential> create(const QString& path, QString* error = nullptr);
    // Reads the secret of a regular file of this user that nobody else may read or write; a symlink,
    // an open mode or an empty file is refused with the reason.
    static std::optional<LocalChatCredential> load(const QString& path, QString* error = nullptr);
    // The file's secret when it exists, else a new one written there.
    static std::optional<LocalChatCredential> loadOrCreate(const QString& path, QString* error = nullptr);

    // The chat password of the player: HMAC-SHA256 of the decimal id under the secret, as hex.
    QString password(qint32 playerId) const;

private:
    explicit LocalChatCredential(QByteArray secret) : secret_(std::move(secret)) {}

    QByteArray secret_;
};
