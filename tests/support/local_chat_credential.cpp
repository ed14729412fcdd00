/*
 * Makes, stores and reloads one random secret and derives a password per player from it. A secret
 * comes either fresh from the system's random generator or from a file whose type, owner and mode
 * were checked first, and the object then keeps it in memory, so deriving passwords needs no file
 * access. The file functions report failure as an empty optional and write the reason through the
 * caller's pointer if there is one.
 */
#include "local_chat_credential.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <array>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<LocalChatCredential> failure(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// Reads errno, so it has to run before any other call that may set errno again.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The secret is stored as hex text, so the file can be looked at without printing raw bytes.
QByteArray newSecretText()
{
    // 32 bytes are drawn as 8 words of 32 bits, and the hex text is 64 characters long.
    std::array<quint32, LocalChatCredential::secretBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), LocalChatCredential::secretBytes).toHex();
}

} // namespace

LocalChatCredential LocalChatCredential::generate()
{
    return LocalChatCredential(newSecretText());
}

std::optional<LocalChatCredential> LocalChatCredential::create(const QString& path, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL lets the call fail when the name is already there, so an existing secret is never
    // overwritten.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return failure(error, QStringLiteral("cannot create %1: %2").arg(path, systemError()));
    // The creation mode is subject to the umask, which can only take bits away; fchmod makes it exact.
    const QByteArray secret = newSecretText();
    // The newline is not part of the secret: load() trims it off, so both sides derive the same
    // passwords.
    const QByteArray content = secret + '\n';
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0
                         && ::write(fd, content.constData(), static_cast<size_t>(content.size())) == content.size();
    // Taken before close() and unlink(), which may change errno.
    const QString reason = written ? QString() : systemError();
    ::close(fd);
    // A partly written file must not stay, or a later load() would take the fragment for the
    // secret.
    if (!written) {
        ::unlink(name.constData());
        return failure(error, QStringLiteral("cannot write %1: %2").arg(path, reason));
    }
    return LocalChatCredential(secret);
}

std::optional<LocalChatCredential> LocalChatCredential::load(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failure(error, QStringLiteral("cannot open %1: %2").arg(path, systemError()));
    // Once open() succeeds, the QFile owns the descriptor and closes it on every return below;
    // until then it has to be closed by hand.
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failure(error, QStringLiteral("cannot open %1").arg(path));
    }
    struct stat info{};
    // The checks look at the open descriptor, not at the path, so the file checked is the file
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
        return failure(error, QStringLiteral("cannot inspect %1: %2").arg(path, systemError()));
    if (!S_ISREG(info.st_mode))
        return failure(error, QStringLiteral("%1 is not a regular file").arg(path));
    if (info.st_uid != ::geteuid())
        return failure(error, QStringLiteral("%1 belongs to another user").arg(path));
    // Mode 0640 leaves 040 after the mask and is refused; 0600 and 0400 leave 0 and pass.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return failure(error, QStringLiteral("%1 may be read or written by others (mode %2; 0600 expected)")
                                  .arg(path)
                                  .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')));
    // A secret is one short line; anything longer is not one of ours.
    const QByteArray secret = file.read(4096).trimmed();
    if (secret.isEmpty())
        return failure(error, QStringLiteral("%1 holds no secret").arg(path));
    return LocalChatCredential(secret);
}

std::optional<LocalChatCredential> LocalChatCredential::loadOrCreate(const QString& path, QString* error)
{
    // Creating first leaves the question of existence to the exclusive open. Its error is dropped,
    // so the reason a caller sees is the one from load().
    if (auto created = create(path, nullptr))
        return created;
    return load(path, error);
}

QString LocalChatCredential::password(qint32 playerId) const
{
    // The key is the hex text itself, not the bytes it encodes.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(QByteArray::number(playerId), secret_, QCryptographicHash::Sha256).toHex());
}
