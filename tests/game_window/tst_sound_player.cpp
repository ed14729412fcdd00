/*
 * Tests SoundPlayer at two levels: the generated wave files are read byte by byte, and the
 * player's behaviour is checked through the calls it makes. A factory handed to the player builds
 * sounds that write each call into a shared log instead of making noise, so a test loads, plays or
 * stops and then compares the log and loopingId(). The search path "sounds" and the stored setting
 * "game/sound" are global state that tests change, so both are put back before each test. Calls
 * made while setting up a case are cleared or skipped before the log is compared.
 */
#include "log_capture.h"
#include "test_main.h"

#include "game_window/sound_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using mahjong::test::LogCapture;

namespace {

const QString generatedSounds = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/src/sounds");

// A sound that writes what is done to it into a shared log: "hover loops 1", "hover play".
class RecordingSound : public FileSound
{
public:
    // The name is the file name without directory and extension, so ".../hover.wav" logs as
    // "hover". The log is held by reference and must outlive the sound.
    RecordingSound(const QString& filePath, QStringList& log)
        : name_(QFileInfo(filePath).completeBaseName()), log_(log)
    {
    }
    void setLoops(int loops) override { log_ << QStringLiteral("%1 loops %2").arg(name_).arg(loops); }
    void play() override { log_ << name_ + QStringLiteral(" play"); }
    void stop() override { log_ << name_ + QStringLiteral(" stop"); }

private:
    QString name_;
    // One list for all sounds of a fixture, so the order of calls across different sounds can be
    // compared, such as the old loop's stop before the new loop's play.
    QStringList& log_;
};

// A player on recording sounds; the files it was given, in load order.
struct Fixture
{
    // The factory captures this and fills files and log, so the fixture has to stay where it was
    // built. It receives the path already resolved through the search path, not the "sounds:/"
    // name.
    Fixture()
        : player([this](const QString& filePath) -> std::unique_ptr<FileSound> {
              files << filePath;
              return std::make_unique<RecordingSound>(filePath, log);
          })
    {
    }

    QStringList files;
    QStringList log;
    // Default parent for the loaded sounds. Members are destroyed in reverse order: the player
    // first, then this owner with the sounds it still has, and only then the log those sounds
    // refer to.
    QObject owner;
    SoundPlayer player;
};

// The stop entries expected from StopOthers, in id order. mid(8) cuts the eight characters of
// "sounds:/", so "sounds:/chow" becomes "chow stop".
QStringList stopsOfAllBut(int id)
{
    QStringList stops;
    for (int other = 0; other < SoundPlayer::soundCount; ++other)
        if (other != id)
            stops << SoundPlayer::soundName(other).mid(8) + QStringLiteral(" stop");
    return stops;
}

// Reads four bytes, lowest first. Each goes through quint8 because a plain char may be signed, and
// a byte such as 0xAC would then set all the higher bits. Example: 44 AC 00 00 in hex gives 0x44 +
// 0xAC * 256 = 44100. The caller makes sure that at + 3 is inside the array.
quint32 le32(const QByteArray& bytes, int at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16 |
           quint32(quint8(bytes[at + 3])) << 24;
}

quint16 le16(const QByteArray& bytes, int at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. It finds initTestCase(), init()
// and the _data() companions by name, so renaming one silently takes it out of the run.
class TestSoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void generatedFilesArePlayableWaves();
    void loadsTheFourteenFilesThroughTheSearchPath();
    void earlierSearchDirectoryWins();
    void missingFileKeepsTheSoundLoadedBefore();
    void withoutSoundSupportNothingIsLoaded();
    void playsOnceWithoutFlags();
    void settingOffPlaysAndStopsNothing();
    void loopingSoundIsNotRestarted();
    void otherSoundsBesideTheLoop_data();
    void otherSoundsBesideTheLoop();
    void stopClearsOnlyTheLoopingSound();
    void meldSounds_data();
    void meldSounds();
    void invalidIdIsRefused();
    void soundsGoWithTheirParent();
    void withoutAudioDeviceTheDefaultPlayerIsSilentAndQuiet();
};

void TestSoundPlayer::initTestCase()
{
    // QSettings objects built without arguments find their store through these two names, so they
    // must be set before init() uses one.
    QCoreApplication::setOrganizationName(QStringLiteral("Jadewick"));
    QCoreApplication::setApplicationName(QStringLiteral("Jadewick-saffrell"));
    QDir::setSearchPaths(QStringLiteral("sounds"), {generatedSounds});
}

// Runs before each test function and each data row. Removing the key puts the player back on its
// default, which the tests that expect sound without setting the key rely on.
void TestSoundPlayer::init()
{
    QSettings().remove(QStringLiteral("game/sound"));
    QDir::setSearchPaths(QStringLiteral("sounds"), {generatedSounds});
}

void TestSoundPlayer::generatedFilesArePlayableWaves()
{
    for (int id = 0; id < SoundPlayer::soundCount; ++id) {
        QFile file(SoundPlayer::soundName(id) + QStringLiteral(".wav"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        // Has to come before the header checks: they index fixed offsets up to byte 43, and a
        // failed QVERIFY leaves the function.
        QVERIFY(bytes.size() > 44);
        QCOMPARE(bytes.left(4), QByteArray("RIFF"));
        // The RIFF size field leaves out the tag and itself, which are 8 bytes together.
        QCOMPARE(le32(bytes, 4), quint32(bytes.size() - 8));
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le16(bytes, 20), quint16(1));     // PCM
        QCOMPARE(le16(bytes, 22), quint16(1));     // mono
        QCOMPARE(le32(bytes, 24), quint32(44100));
        QCOMPARE(le16(bytes, 34), quint16(16));
        QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
        const quint32 dataBytes = le32(bytes, 40);
        // The samples must start at byte 44 and run to the end of the file, with no further chunk
        // behind them.
        QCOMPARE(dataBytes, quint32(bytes.size() - 44));
        // Short effects; only the lobby music is long, and it loops.
        const double seconds = dataBytes / 2 / 44100.0;
        // Two bytes per mono sample at 44100 per second: a 2.5 second effect has 220500 data
        // bytes.
        const double longest = id == SoundPlayer::LobbyMusic ? 15.0 : 2.5;
        QVERIFY2(seconds > 0.04 && seconds <= longest, qPrintable(file.fileName()));
    }
}

void TestSoundPlayer::loadsTheFourteenFilesThroughTheSearchPath()
{
    // Holds no sounds and is searched first, so each lookup has to go on to the second directory.
    QTemporaryDir empty;
    QDir::setSearchPaths(QStringLiteral("sounds"), {empty.path(), generatedSounds});
    Fixture f;
    f.player.load(&f.owner);

    const QStringList names{"hover", "tile_discarded", "joined", "left", "chow", "pong", "kong", "mahjong", "washout",
                            "start", "meld_suggestion", "meld_pass_only", "wind_assignment", "lobby_1min"};
    QStringList expected;
    for (const QString& name : names)
        expected << generatedSounds + QLatin1Char('/') + name + QStringLiteral(".wav");
    // Compares order as well as content: the names above are in id order, and load() must ask for
    // the files in that order.
    QCOMPARE(f.files, expected);
    for (int id = 0; id < SoundPlayer::soundCount; ++id) {
        QVERIFY(f.player.isLoaded(id));
        QCOMPARE(SoundPlayer::soundName(id), QStringLiteral("sounds:/") + names[id]);
    }
    // Each loaded sound becomes a child of the object passed to load().
    QCOMPARE(f.owner.children().size(), SoundPlayer::soundCount);
    // Loading alone must not play, stop or set loops on a sound.
    QVERIFY(f.log.isEmpty());
}

void TestSoundPlayer::earlierSearchDirectoryWins()
{
    QTemporaryDir custom;
    QVERIFY(QFile::copy(generatedSounds + QStringLiteral("/kong.wav"), custom.filePath(QStringLiteral("kong.wav"))));
    QDir::setSearchPaths(QStringLiteral("sounds"), {custom.path(), generatedSounds});
    Fixture f;
    f.player.load(&f.owner);
    QCOMPARE(f.files.size(), SoundPlayer::soundCount);
    // An id can index files only because every file was found; a missing one would shift the
    // entries after it.
    QCOMPARE(f.files.at(SoundPlayer::Kong), custom.filePath(QStringLiteral("kong.wav")));
    QCOMPARE(f.files.at(SoundPlayer::Pong), generatedSounds + QStringLiteral("/pong.wav"));
}

void TestSoundPlayer::missingFileKeepsTheSoundLoadedBefore()
{
    Fixture f;
    f.player.load(&f.owner);
    // Taken in load order, so the first entry is hover. After the second load that pointer is only
    // compared, never followed.
    const QList<FileSound*> before = f.owner.findChildren<FileSound*>();

    QTemporaryDir partial;
    QVERIFY(QFile::copy(generatedSounds + QStringLiteral("/hover.wav"), partial.filePath(QStringLiteral("hover.wav"))));
    QDir::setSearchPaths(QStringLiteral("sounds"), {partial.path()});
    // Chow is one example of the thirteen missing files. An expected message that does not arrive
    // fails the test.
    QTest::ignoreMessage(QtDebugMsg, "sound file not found sounds:/chow");
    f.player.load(&f.owner);

    // Only hover was found again: its old object is replaced and deleted, the others stay.
    QCOMPARE(f.files.size(), SoundPlayer::soundCount + 1);
    // The factory is not called for a missing file, so the second load adds a single entry: 14 + 1
    // = 15, with hover last.
    QCOMPARE(f.files.last(), partial.filePath(QStringLiteral("hover.wav")));
    const QList<FileSound*> after = f.owner.findChildren<FileSound*>();
    QCOMPARE(after.size(), SoundPlayer::soundCount);
    QVERIFY(!after.contains(before.first()));
    for (int id = 0; id < SoundPlayer::soundCount; ++id)
        QVERIFY(f.player.isLoaded(id));
}

void TestSoundPlayer::withoutSoundSupportNothingIsLoaded()
{
    // A null pointer from the factory means that no sound can be made for the file.
    SoundPlayer player([](const QString&) { return std::unique_ptr<FileSound>(); });
    // The first and the last id are expected, which shows that load() goes through the whole list
    // and does not give up at the first null.
    QTest::ignoreMessage(QtDebugMsg, "sound not available , file is sounds:/hover");
    QTest::ignoreMessage(QtDebugMsg, "sound not available , file is sounds:/lobby_1min");
    player.load(nullptr);
    for (int id = 0; id < SoundPlayer::soundCount; ++id)
        QVERIFY(!player.isLoaded(id));
    // Silent, but the loop is still kept track of.
    player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop | SoundPlayer::StopOthers);
    QCOMPARE(player.loopingId(), int(SoundPlayer::LobbyMusic));
}

void TestSoundPlayer::playsOnceWithoutFlags()
{
    Fixture f;
    f.player.load(&f.owner);
    f.player.play(SoundPlayer::TileDiscarded);
    // The loop count is set before play, and also for a single run, so a count left from an
    // earlier loop cannot carry over.
    QCOMPARE(f.log, (QStringList{"tile_discarded loops 1", "tile_discarded play"}));
    QCOMPARE(f.player.loopingId(), -1);
}

void TestSoundPlayer::settingOffPlaysAndStopsNothing()
{
    Fixture f;
    f.player.load(&f.owner);
    f.player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop);
    f.log.clear();

    // Changed after load() and with the music running: the next play() must already obey it
    // without a reload.
    QSettings().setValue(QStringLiteral("game/sound"), false);
    f.player.play(SoundPlayer::Joined);
    f.player.play(SoundPlayer::Start, SoundPlayer::Loop | SoundPlayer::StopOthers);
    QCOMPARE(f.log, QStringList{});
    // The refused Start call carried Loop and StopOthers, yet neither the running music nor the
    // tracked id may change.
    QCOMPARE(f.player.loopingId(), int(SoundPlayer::LobbyMusic));

    // Switching sound off stops the music through stop(), which works whatever the setting says.
    f.player.stop(SoundPlayer::LobbyMusic);
    QCOMPARE(f.log, QStringList{"lobby_1min stop"});
    QCOMPARE(f.player.loopingId(), -1);

    QSettings().setValue(QStringLiteral("game/sound"), true);
    f.player.play(SoundPlayer::Joined);
    QCOMPARE(f.log.last(), QStringLiteral("joined play"));
}

void TestSoundPlayer::loopingSoundIsNotRestarted()
{
    Fixture f;
    f.player.load(&f.owner);
    f.player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop | SoundPlayer::StopOthers);
    // StopOthers calls stop on the thirteen other sounds whether or not they are playing, and does
    // so before the new sound starts. Loop is passed on as a loop count of -1.
    QCOMPARE(f.log, (stopsOfAllBut(SoundPlayer::LobbyMusic) + QStringList{"lobby_1min loops -1", "lobby_1min play"}));
    QCOMPARE(f.player.loopingId(), int(SoundPlayer::LobbyMusic));

    f.log.clear();
    f.player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop | SoundPlayer::StopOthers);
    // Without flags the request is ignored too; carrying it out would set the loop count to 1 and
    // end the endless music.
    f.player.play(SoundPlayer::LobbyMusic);
    QCOMPARE(f.log, QStringList{});
}

void TestSoundPlayer::otherSoundsBesideTheLoop_data()
{
    // The casts in the rows below are needed because a value's type must match its column exactly;
    // an enumerator alone would not count as int or unsigned.
    QTest::addColumn<int>("id");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("looping");

    QTest::newRow("once beside the music") << int(SoundPlayer::Mahjong) << 0u
                                           << QStringList{"mahjong loops 1", "mahjong play"}
                                           << int(SoundPlayer::LobbyMusic);
    QTest::newRow("stopping the others ends the music")
        << int(SoundPlayer::Mahjong) << unsigned(SoundPlayer::StopOthers)
        << stopsOfAllBut(SoundPlayer::Mahjong) + QStringList{"mahjong loops 1", "mahjong play"} << -1;
    // Loop without StopOthers stops only the sound that was looping, so a single stop is expected
    // here instead of thirteen.
    QTest::newRow("a new loop replaces the music")
        << int(SoundPlayer::Chow) << unsigned(SoundPlayer::Loop)
        << QStringList{"lobby_1min stop", "chow loops -1", "chow play"} << int(SoundPlayer::Chow);
}

void TestSoundPlayer::otherSoundsBesideTheLoop()
{
    QFETCH(int, id);
    QFETCH(unsigned, flags);
    QFETCH(QStringList, calls);
    QFETCH(int, looping);
    Fixture f;
    f.player.load(&f.owner);
    f.player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop);
    // Drops the two entries from starting the music, so the log holds only what the call under
    // test did.
    f.log.clear();

    f.player.play(id, flags);
    QCOMPARE(f.log, calls);
    QCOMPARE(f.player.loopingId(), looping);
}

void TestSoundPlayer::stopClearsOnlyTheLoopingSound()
{
    Fixture f;
    f.player.load(&f.owner);
    f.player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop);
    f.player.stop(SoundPlayer::Pong);
    QCOMPARE(f.player.loopingId(), int(SoundPlayer::LobbyMusic));
    f.player.stop(SoundPlayer::LobbyMusic);
    QCOMPARE(f.player.loopingId(), -1);
    // The first two entries are the music's loop count and play. Stop reaches pong although it was
    // never started.
    QCOMPARE(f.log.mid(2), (QStringList{"pong stop", "lobby_1min stop"}));
}

void TestSoundPlayer::meldSounds_data()
{
    QTest::addColumn<meld>("declared");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("chow") << CHOW << QStringList{"chow loops 1", "chow play"};
    QTest::newRow("pong") << PONG << QStringList{"pong loops 1", "pong play"};
    QTest::newRow("kong") << KONG << QStringList{"kong loops 1", "kong play"};
    QTest::newRow("mahjong") << MAHJONG << QStringList{"mahjong loops 1", "mahjong play"};
    // This row and the next have no sound: the empty list stands for a refused meld.
    QTest::newRow("pong to kong") << PONG_TO_KONG << QStringList{};
    QTest::newRow("pair") << PAIR << QStringList{};
}

void TestSoundPlayer::meldSounds()
{
    QFETCH(meld, declared);
    QFETCH(QStringList, calls);
    Fixture f;
    f.player.load(&f.owner);
    // An empty list also means that a warning with the meld's numeric value must appear. It has to
    // be announced before the call that causes it.
    if (calls.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("invalid meld for sound play: %1").arg(int(declared))));
    f.player.playForMeld(declared);
    QCOMPARE(f.log, calls);
}

void TestSoundPlayer::invalidIdIsRefused()
{
    Fixture f;
    f.player.load(&f.owner);
    // Valid ids run from 0 to 13, so 14 is the first one past the end. The -1 below is also what
    // loopingId() returns when nothing loops, and it must not pass as a sound.
    QTest::ignoreMessage(QtWarningMsg, "invalid sound id: 14");
    f.player.play(14, SoundPlayer::Loop);
    QTest::ignoreMessage(QtWarningMsg, "invalid sound id: -1");
    f.player.stop(-1);
    QCOMPARE(f.log, QStringList{});
    QCOMPARE(f.player.loopingId(), -1);
}

void TestSoundPlayer::soundsGoWithTheirParent()
{
    Fixture f;
    auto window = std::make_unique<QObject>();
    f.player.load(window.get());
    f.player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop);
    // Deletes the sounds as children of the window while the player still lists them and tracks
    // the loop. The player has to notice this by itself, since no unload() is called.
    window.reset();

    for (int id = 0; id < SoundPlayer::soundCount; ++id)
        QVERIFY(!f.player.isLoaded(id));
    f.log.clear();
    f.player.play(SoundPlayer::Hover);
    f.player.stop(SoundPlayer::LobbyMusic);
    QCOMPARE(f.log, QStringList{});
    // Stop clears the tracked loop even though its sound object no longer exists.
    QCOMPARE(f.player.loopingId(), -1);

    // Without a parent the player owns them until unload().
    f.player.load(nullptr);
    QVERIFY(f.player.isLoaded(SoundPlayer::Hover));
    f.player.unload();
    QVERIFY(!f.player.isLoaded(SoundPlayer::Hover));
}

void TestSoundPlayer::withoutAudioDeviceTheDefaultPlayerIsSilentAndQuiet()
{
    // Must exist before load(), whose messages are checked below.
    LogCapture log;
    // Built without a factory, so this is the one test that goes through the player's own way of
    // making sounds.
    SoundPlayer player;
    QObject window;
    player.load(&window);
    // Hover serves as the probe for an audio output; with one present the silent case cannot be
    // tested.
    if (player.isLoaded(SoundPlayer::Hover))
        QSKIP("this machine has an audio output");

    QVERIFY(log.contains(QStringLiteral("sound not available , file is sounds:/hover")));
    player.play(SoundPlayer::LobbyMusic, SoundPlayer::Loop | SoundPlayer::StopOthers);
    player.play(SoundPlayer::TileDiscarded);
    player.playForMeld(PONG);
    player.stop(SoundPlayer::LobbyMusic);
    // Only warnings and critical messages are ruled out, since load() reports the missing sounds
    // as debug messages.
    QCOMPARE(log.texts(QtWarningMsg), QStringList{});
    QCOMPARE(log.texts(QtCriticalMsg), QStringList{});
    QCOMPARE(window.children().size(), 0);
}

MAHJONG_TEST_MAIN_CORE(TestSoundPlayer)
#include "tst_sound_player.moc"
