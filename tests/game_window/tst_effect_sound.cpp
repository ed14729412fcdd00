// The sound player on real QSoundEffect objects, played into a private null-sink sound server so
// that nothing is heard and no sound hardware is needed.

#include "log_capture.h"
#include "test_main.h"

#include "game_window/effect_sound.h"
#include "game_window/sound_player.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using mahjong::test::LogCapture;

namespace {

const QString generatedSounds = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/src/sounds");
// Set in the child processes, which play into the parent's sound server.
constexpr char childVariable[] = "MAHJONG_SOUND_TEST_CHILD";

// Finds an effect by its file name among the children of the owner. The first eight characters of
// the sound's name are dropped and ".wav" is added, which must equal the last part of the effect's
// source. Returns null when none matches.
QSoundEffect* effectOf(const QObject& owner, int id)
{
    const QList<QSoundEffect*> effects = owner.findChildren<QSoundEffect*>();
    const QString file = SoundPlayer::soundName(id).mid(8) + QStringLiteral(".wav");
    for (QSoundEffect* effect : effects)
        if (effect->source().fileName() == file)
            return effect;
    return nullptr;
}

} // namespace

// The same executable plays two parts. The parent runs the sound server and the tests; a child,
// marked by the environment variable, is started for tornDownWhileLoading alone and uses the
// parent's server.
class TestEffectSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void loadsEverySoundQuietly();
    void loopsUntilStopped();
    void tornDownWhileLoading();
    void processWithSoundsTornDownWhileLoadingEnds();

private:
    // Declared before the process so that it is destroyed after it: the server's directory
    // outlives the server.
    QTemporaryDir serverDir_;
    QProcess server_;
};

void TestEffectSound::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Jadewick"));
    QCoreApplication::setApplicationName(QStringLiteral("Jadewick-saffrell"));
    // Done before the early return below, because the child loads the sounds as well.
    QDir::setSearchPaths(QStringLiteral("sounds"), {generatedSounds});

    // A child inherits PULSE_SERVER from its parent and must not start a server of its own.
    if (qEnvironmentVariableIsSet(childVariable))
        return;
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty())
        QSKIP("no pulseaudio to play into");
    QVERIFY(serverDir_.isValid());
    const QString socket = serverDir_.filePath(QStringLiteral("native"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both directories redirected, the server keeps its files in the temporary directory and
    // away from a sound server the user may be running.
    environment.insert(QStringLiteral("HOME"), serverDir_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), serverDir_.path());
    server_.setProcessEnvironment(environment);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // Without -n the default script would load further modules. Staying in the foreground keeps
    // the server a child that QProcess can end, and the idle time of -1 stops it from quitting
    // between tests.
    server_.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                               QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                               QStringLiteral("-L"), QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                               QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
    // A started process may not listen yet; the socket file is the sign that clients can connect.
    QVERIFY(server_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);
    // Before the first question to the audio backend, which keeps its server for the process.
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
}

void TestEffectSound::cleanupTestCase()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    // A polite request first, then a kill after three seconds. The last wait collects the killed
    // process.
    server_.terminate();
    if (!server_.waitForFinished(3000))
        server_.kill();
    server_.waitForFinished(3000);
}

void TestEffectSound::loadsEverySoundQuietly()
{
    // Created before the player so that warnings during loading are captured too.
    LogCapture log;
    SoundPlayer player;
    QObject window;
    player.load(&window);
    // isLoaded is true right after load(), while the files are still being read; being ready to
    // play is a later state, polled below.
    for (int id = 0; id < SoundPlayer::soundCount; ++id)
        QVERIFY(player.isLoaded(id));
    for (int id = 0; id < SoundPlayer::soundCount; ++id)
        QTRY_COMPARE(effectOf(window, id)->status(), QSoundEffect::Ready);
    QCOMPARE(log.texts(QtWarningMsg), QStringList{});
}

void TestEffectSound::loopsUntilStopped()
{
    SoundPlayer player;
    QObject window;
    player.load(&window);
    QSoundEffect* music = effectOf(window, SoundPlayer::LobbyMusic);
    QSoundEffect* hover = effectOf(window, SoundPlayer::Hover);
    QTRY_COMPARE(music->status(), QSoundEffect::Ready);

    // Looping shows as an infinite loop count on the effect. The next call passes no flags, so the
    // hover sound plays once and leaves the music running.
    player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop | SoundPlayer::StopOthers);
    QCOMPARE(music->loopCount(), int(QSoundEffect::Infinite));
    QTRY_VERIFY(music->isPlaying());
    player.play(SoundPlayer::Hover);
    QCOMPARE(hover->loopCount(), 1);
    QVERIFY(music->isPlaying());

    player.stop(SoundPlayer::LobbyMusic);
    QTRY_VERIFY(!music->isPlaying());
    // -1 means that no sound is looping.
    QCOMPARE(player.loopingId(), -1);
}

void TestEffectSound::tornDownWhileLoading()
{
    // In the parent this test is skipped; it does its work when
    // processWithSoundsTornDownWhileLoadingEnds starts it in a child.
    if (!qEnvironmentVariableIsSet(childVariable))
        QSKIP("the body of a child process of processWithSoundsTornDownWhileLoadingEnds");
    // Locals are destroyed in reverse order, so the window takes its effects down while the player
    // still exists.
    SoundPlayer player;
    QObject window;
    player.load(&window);
    QVERIFY(player.isLoaded(SoundPlayer::LobbyMusic));
    // The sounds go with the window while their files still load, and the process ends at once.
}

void TestEffectSound::processWithSoundsTornDownWhileLoadingEnds()
{
    // Qt's sample cache hangs the end of a process that exits while it decodes a file; whether a
    // run meets that moment is a matter of timing, so the child runs a few times.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The copied environment already holds the PULSE_SERVER set in initTestCase, so the child
    // plays into the same server.
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    for (int run = 0; run < 5; ++run) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Naming the test function makes the child run that one, with initTestCase and
        // cleanupTestCase around it.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tornDownWhileLoading")});
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(15000);
        // The hung child is killed before the check, since a failing check returns at once.
        if (!ended) {
            child.kill();
            child.waitForFinished(3000);
        }
        QVERIFY2(ended, "the process did not end");
        // A crash shows in the exit status, a failed check in the child in its exit code; the
        // merged output then becomes the message.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAll().constData());
    }
}

MAHJONG_TEST_MAIN_CORE(TestEffectSound)
#include "tst_effect_sound.moc"
