#pragma once

#include "base/singleton.h"

#include <QString>

// The single-instance lock: held by the running client so that a second start can tell. On POSIX
// systems an exclusive flock() on a per-user lock file; the kernel drops the lock when the holder
// ends, however it ends, so a lock file left behind by a crash never blocks a start. On Mac OS X
// the client does not lock (every operation does nothing and tryLock() is always true).
class ApplicationMutex : public Singleton<ApplicationMutex>
{
public:
    // Takes the lock at once where the platform has one.
    explicit ApplicationMutex(const QString& lockFilePath = defaultLockFilePath());
    ~ApplicationMutex();

    // True when this object holds the lock (taking it now if it is free), false while another
    // instance holds it. A lock file that cannot be opened at all is reported and counts as held,
    // so that a broken file system never keeps the client from starting.
    bool tryLock();
    // Releases the lock, so that an installer and the newly installed client can run.
    void unlock();

    // "<application name>.lock" in the per-user runtime folder (the cache folder where there is none).
    static QString defaultLockFilePath();

private:
    QString path;
    int fd = -1;
};
