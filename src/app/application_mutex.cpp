/*
 * Keeps one descriptor, fd, on a lock file: a descriptor of 0 or more means the lock is held, -1
 * that it is not. The constructor tries once, and the destructor releases whatever is still held.
 * On macOS both operations are empty.
 */
#include "app/application_mutex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>

#ifndef Q_OS_MACOS
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

ApplicationMutex::ApplicationMutex(const QString& lockFilePath)
    : path(lockFilePath)
{
    tryLock();
}

ApplicationMutex::~ApplicationMutex()
{
    unlock();
}

QString ApplicationMutex::defaultLockFilePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The later open() creates the file but no folders.
    QDir().mkpath(dir);
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("client");
    return QDir(dir).filePath(name + QStringLiteral(".lock"));
}

#ifdef Q_OS_MACOS

bool ApplicationMutex::tryLock()
{
    return true;
}

void ApplicationMutex::unlock()
{
}

#else

bool ApplicationMutex::tryLock()
{
    // A second open() and flock() would conflict with this object's own first descriptor, so fd
    // answers instead.
    if (fd >= 0)
        return true;
    // Never through a symbolic link, and private to the user.
    const int file = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        qWarning("cannot open the single-instance lock file %s: %s", qPrintable(path), std::strerror(errno));
        return true;
    }
    int result;
    do {
        result = ::flock(file, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, because close() may change errno.
        const int error = errno;
        ::close(file);
        if (error == EWOULDBLOCK)
            return false;
        qWarning("cannot lock the single-instance lock file %s: %s", qPrintable(path), std::strerror(error));
        return true;
    }
    // Kept open on purpose: closing the descriptor would drop the lock.
    fd = file;
    return true;
}

void ApplicationMutex::unlock()
{
    if (fd < 0)
        return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    fd = -1;
}

#endif
