// The run's chat credential file that the local game server and the local chat server share: made
// private, read only from a private regular file of this user, and the passwords made of it.
#include "test_main.h"

#include "local_chat_credential.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Uses lstat, not stat, so a symlink reports its own type instead of its target's. A failed call
// gives 0, which holds no file type and so fails the S_ISREG check too.
mode_t modeOf(const QString& path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// A failed check in here returns only from this helper: the test is marked as failed, but its
// caller runs on.
void writeFile(const QString& path, const QByteArray& content, mode_t mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    // The mode is set after the write because the umask cuts the mode a new file gets: under 022,
    // a wanted 0602 would end up as 0600.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

// Tests that touch files each work in a QTemporaryDir of their own, deleted when the test returns,
// so no case finds a file another one left.
class TestLocalChatCredential : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdFileIsPrivateAndReadsBackTheSameSecret()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chat-credential"));
        // A permissive umask must not open the file.
        const mode_t old = ::umask(0);
        QString error;
        const auto created = LocalChatCredential::create(path, &error);
        ::umask(old);
        // Checked only after the umask is restored: a failing QVERIFY2 returns at once and would
        // leave the whole process with umask 0.
        QVERIFY2(created, qPrintable(error));
        QVERIFY(S_ISREG(modeOf(path)));
        // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
        // 0100600 becomes 0600.
        QCOMPARE(modeOf(path) & 07777, mode_t(0600));
        const auto loaded = LocalChatCredential::load(path, &error);
        QVERIFY2(loaded, qPrintable(error));
        // The secrets are compared through the passwords made from them, for a negative id as
        // well.
        for (const qint32 pid : {1001, 900001, -5})
            QCOMPARE(loaded->password(pid), created->password(pid));
        // With the file in place this must load it: a newly generated secret would give player
        // 1001 another password.
        const auto again = LocalChatCredential::loadOrCreate(path, &error);
        QVERIFY2(again, qPrintable(error));
        QCOMPARE(again->password(1001), created->password(1001));
    }

    // The dangling link matters because a check that follows links, as QFile::exists does, reports
    // such a path as free.
    void createRefusesAnyExistingPath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << "file";
        QTest::newRow("symlink to a file") << "symlink";
        QTest::newRow("dangling symlink") << "dangling";
    }

    void createRefusesAnyExistingPath()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chat-credential"));
        const QString target = dir.filePath(QStringLiteral("target"));
        if (kind == u"file")
            writeFile(path, "old\n", 0600);
        if (kind == u"symlink")
            writeFile(target, "old\n", 0644);
        if (kind != u"file")
            QVERIFY(QFile::link(target, path));
        QString error;
        QVERIFY(!LocalChatCredential::create(path, &error));
        // The text ties the refusal to the creation step, so a failure for some other reason does
        // not pass.
        QVERIFY2(error.contains(QStringLiteral("cannot create")), qPrintable(error));
        // Nothing was written through the link.
        QCOMPARE(QFile::exists(target), kind == u"symlink");
        if (kind == u"symlink") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("old\n"));
        }
    }

    // The reasons are matched as substrings, so the mode rows can stop right after the mode.
    void loadRefusesWhatIsNotAPrivateSecret_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << "cannot open";
        QTest::newRow("symlink to a private file") << "symlink" << "cannot open";
        QTest::newRow("group may read") << "0640" << "may be read or written by others (mode 0640";
        QTest::newRow("others may write") << "0602" << "may be read or written by others (mode 0602";
        QTest::newRow("empty") << "empty" << "holds no secret";
        QTest::newRow("only white space") << "blank" << "holds no secret";
        QTest::newRow("directory") << "directory" << "is not a regular file";
    }

    // The kind "missing" matches no branch below, so nothing is put at the path.
    void loadRefusesWhatIsNotAPrivateSecret()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chat-credential"));
        if (kind == u"symlink") {
            // The link leads to a credential that create itself made, so the link is the only
            // ground for refusing it.
            QVERIFY(LocalChatCredential::create(dir.filePath(QStringLiteral("real"))));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), path));
        } else if (kind == u"0640" || kind == u"0602") {
            // The row's kind is also its mode, read in base 8: "0640" gives 0640, which is 416 in
            // decimal.
            writeFile(path, "abcdef\n", static_cast<mode_t>(kind.toUInt(nullptr, 8)));
        } else if (kind == u"empty") {
            writeFile(path, "", 0600);
        } else if (kind == u"blank") {
            writeFile(path, " \n\t\n", 0600);
        } else if (kind == u"directory") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("chat-credential")));
            // Mode 0700 gives others no access, so the refusal must come from the file type and
            // not from the permissions.
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0700), 0);
        }
        QString error;
        QVERIFY(!LocalChatCredential::load(path, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    // Equal ids under one secret must give equal passwords, since the two servers derive them
    // separately from the shared file; changing either the id or the secret must change the
    // password.
    void passwordsDifferPerPlayerAndPerSecret()
    {
        const LocalChatCredential one = LocalChatCredential::generate();
        const LocalChatCredential two = LocalChatCredential::generate();
        QCOMPARE(one.password(1001), one.password(1001));
        QCOMPARE(one.password(1001).size(), 64);
        QVERIFY(one.password(1001) != one.password(1002));
        QVERIFY(one.password(1001) != two.password(1001));
    }
};

MAHJONG_TEST_MAIN_CORE(TestLocalChatCredential)
#include "tst_local_chat_credential.moc"
