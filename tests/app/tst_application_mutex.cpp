/*
 * Checks the single-instance lock inside one process and between processes. The test program is
 * its own helper: started with --hold-lock and a path, it holds that lock instead of running
 * tests. The parent steers such a child through its pipes, taking "locked" as the sign that the
 * lock is held and closing the child's input to end it. Tests using lockPath() share one file, so
 * each has to leave the lock free for the next.
 */
#include "app/application_mutex.h"

#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// Child mode: holds the lock until standard input closes; says "locked" or exits with 3 when busy.
int holdLock(const char* path)
{
    ApplicationMutex mutex(QString::fromLocal8Bit(path));
    if (!mutex.tryLock())
        return 3;
    std::fputs("locked\n", stdout);
    // Standard output is a pipe here and so buffered; without the flush the parent would wait for
    // a line while this process waits for input.
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

} // namespace

class TestApplicationMutex : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString lockPath() const { return dir.filePath(QStringLiteral("client.lock")); }

    // Starts a child that holds the lock; true once it says so.
    bool startHolder(QProcess& child)
    {
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-lock"), lockPath()});
        if (!child.waitForStarted(5000))
            return false;
        // A read may deliver only part of the line, so this waits for a complete one. A child that
        // finds the lock busy exits silently, which ends the wait with false.
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(10000))
                return false;
        }
        return child.readLine() == "locked\n";
    }

    // Runs a child to its end and returns its exit code: 0 when it got the lock, 3 when it was
    // busy. Closing its input is what lets a successful child finish.
    int childAttempt()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-lock"), lockPath()});
        child.waitForStarted(5000);
        child.waitForReadyRead(10000);
        child.closeWriteChannel();
        child.waitForFinished(10000);
        return child.exitCode();
    }

private slots:
    void initTestCase()
    {
        // A private runtime folder, as a desktop session gives one (QTemporaryDir is mode 0700).
        QVERIFY(dir.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    }

    void defaultPathIsPerUserAndNamedAfterTheApplication()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Jadewick-saffrell"));
        const QString path = ApplicationMutex::defaultLockFilePath();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Jadewick-saffrell.lock"));
        QCOMPARE(QFileInfo(path).absolutePath(), dir.path());
    }

    void theSingletonTakesTheLock()
    {
        QCoreApplication::setApplicationName(QStringLiteral("singleton-check"));
        // The application name is set before this because the default lock path is built from it.
        ApplicationMutex* mutex = Singleton<ApplicationMutex>::instance();
        QVERIFY(mutex->tryLock());
        QVERIFY(QFile::exists(ApplicationMutex::defaultLockFilePath()));
        ApplicationMutex second(ApplicationMutex::defaultLockFilePath());
        QVERIFY(!second.tryLock());
        // The instance is not owned by this test, so no destructor at its end would release the
        // lock.
        mutex->unlock();
    }

    void secondHolderInTheSameProcessIsRefused()
    {
        auto first = std::make_unique<ApplicationMutex>(lockPath());
        QVERIFY(first->tryLock());
        // Asking again while already holding the lock succeeds and needs no second unlock: the
        // single one below frees it.
        QVERIFY(first->tryLock());
        ApplicationMutex second(lockPath());
        QVERIFY(!second.tryLock());
        first->unlock();
        QVERIFY(second.tryLock());
        second.unlock();
        first.reset();
        ApplicationMutex third(lockPath());
        QVERIFY(third.tryLock());
    }

    void destructorReleases()
    {
        {
            ApplicationMutex held(lockPath());
            QVERIFY(held.tryLock());
        }
        ApplicationMutex next(lockPath());
        QVERIFY(next.tryLock());
    }

    void anotherRunningProcessIsSeen()
    {
        QProcess child;
        QVERIFY(startHolder(child));
        ApplicationMutex mutex(lockPath());
        QVERIFY(!mutex.tryLock());
        // A refused attempt must leave the object reusable: it is refused again here, then
        // succeeds once the child has gone.
        QVERIFY(!mutex.tryLock());
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(mutex.tryLock());
    }

    void secondProcessTakesTheSingleInstancePath()
    {
        ApplicationMutex mutex(lockPath());
        QVERIFY(mutex.tryLock());
        QCOMPARE(childAttempt(), 3);
        mutex.unlock();
        QCOMPARE(childAttempt(), 0);
    }

    // A holder that is killed leaves its file behind; the lock itself goes with the process.
    void staleLockOfAKilledProcessIsRecovered()
    {
        QProcess child;
        QVERIFY(startHolder(child));
        ApplicationMutex mutex(lockPath());
        QVERIFY(!mutex.tryLock());
        // Killing skips the child's destructors, so only the system can release its lock. The file
        // is checked to exist afterwards, so the final success is not owed to a missing file.
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFile::exists(lockPath()));
        QVERIFY(mutex.tryLock());
    }

    void lockFileIsPrivateAndNeverASymlink()
    {
        {
            ApplicationMutex mutex(lockPath());
            QVERIFY(mutex.tryLock());
        }
        QCOMPARE(QFile::permissions(lockPath()) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        const QString trap = dir.filePath(QStringLiteral("trap.lock"));
        const QString target = dir.filePath(QStringLiteral("elsewhere"));
        // The link's target does not exist, so opening through the link with creation would make
        // it; its absence afterwards shows the link was not followed.
        QVERIFY(QFile::link(target, trap));
        // Registered before the construction because the constructor itself has to give this
        // warning; tryLock is not called on this object.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open the single-instance lock file")));
        ApplicationMutex mutex(trap);
        QVERIFY(!QFile::exists(target));
    }
};

int main(int argc, char** argv)
{
    // Decided before the test runner sees the arguments, since it would not know --hold-lock.
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0)
        return holdLock(argv[2]);
    return mahjong::test::run<QCoreApplication, TestApplicationMutex>(argc, argv);
}

#include "tst_application_mutex.moc"
