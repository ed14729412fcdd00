// The tileset cache in a private per-user cache folder: one file written per design pair and
// scale, read back on the next request, and rendered again whenever the file is stale, foreign,
// damaged or planted.
#include "test_main.h"

#include "base/search_paths.h"
#include "game_values/orientation.h"
#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <functional>
#include <limits>
#include <memory>

using Spoil = std::function<void(const QString& file, const QString& back)>;
// The spoil column travels through QVariant, in addColumn as well as in QFETCH, and that needs the
// function type declared as a metatype.
Q_DECLARE_METATYPE(Spoil)

namespace {

// A moment long after the designs were copied, long before now: a cache file stamped with it is
// fresh, and a rewrite shows as a newer time.
QDateTime stamp()
{
    // Held in a static, so each call gives the same instant and the tests can compare with == and
    // >. Whole seconds are used, so no fraction can get lost when the time is stored with the
    // file.
    static const QDateTime time = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600, Qt::UTC);
    return time;
}

// setFileTime works only on an open file. ReadWrite keeps the contents, where WriteOnly alone
// would truncate them. A failed check returns from this helper only: the failure is recorded, but
// the calling test runs on.
void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// An unreadable file and an empty one both give an empty array, so callers compare with contents
// that are not empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, which flushes the bytes, so a setModified that follows stamps a
// file no pending write will touch again.
void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The result is eight bytes, as a new stream writes doubles in double precision, so it can replace
// one header field without moving what follows. For example 1.0 gives 3f f0 and six zero bytes.
QByteArray bigEndianDouble(double value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << value;
    return bytes;
}

// Compares sizes, rectangles, picture dimensions and shadow outlines for the 4 orientations and 10
// styles, but no pixels. A set read back and one rendered can therefore match here even where
// their colours are rounded differently.
bool sameGeometry(const TileImages& a, const TileImages& b)
{
    for (int o = 0; o < 4; ++o) {
        for (int s = 0; s < 10; ++s) {
            if (!(a.size(o, s) == b.size(o, s)) || a.rect(o, s) != b.rect(o, s) || a.image(o, s).size() != b.image(o, s).size()
                || a.shadow(o, s).polygon != b.shadow(o, s).polygon)
                return false;
        }
    }
    // The scales must be equal to the last bit, which holds for a value that went through the
    // stream as a full double.
    return a.scale() == b.scale() && a.handImage(false).size() == b.handImage(false).size();
}

// QDir::System brings in dangling links, and the pattern leaves the ending open, so a leftover
// under another suffix is counted too.
QStringList tilesetFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("tileset_*")}, QDir::Files | QDir::System | QDir::Hidden);
}

} // namespace

// Qt Test calls init before each test function and each data row, so each starts without tileset
// files. The design copies are shared by the whole run, so a test that changes them has to put
// them back.
class TestTilesetCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cacheFolderIsPrivateAndPerUser();
    void firstRequestWritesOneFileSecondReadsIt();
    void damagedOrForeignFilesAreRenderedAgain_data();
    void damagedOrForeignFilesAreRenderedAgain();
    void plantedSymlinkIsNotFollowed();
    void oversizedFileIsNotRead_data();
    void oversizedFileIsNotRead();
    void fileOfAnotherUserIsNotRead();
    void fileNamesDependOnScaleAndContent();
    void streamRoundTripKeepsEveryEntry();
    void readerRejectsBadHeaders_data();
    void readerRejectsBadHeaders();
    void removeCachedTilesetsClearsOnlyCacheFiles();
    void nothingIsWrittenElsewhere();

private:
    // The raw pointer returned is owned by the caller, and the unique_ptr takes it over. Some
    // tests ignore the result and call this only for the file it leaves in the cache.
    std::unique_ptr<TileImages> load(double scale = 1.0) { return std::unique_ptr<TileImages>(loadOrRenderTileImages(back, face, scale)); }
    // The name is worked out afresh on each call, from the designs as they are then and from the
    // application version.
    QString cacheFile(double scale = 1.0) const { return cache + QLatin1Char('/') + tilesetFileName(back, face, scale); }

    QTemporaryDir designs;
    // Made the current directory in initTestCase, so a file written under a relative path would
    // turn up here, where nothingIsWrittenElsewhere looks.
    QTemporaryDir workingDir;
    QString back;
    QString face;
    QString cache;
};

void TestTilesetCache::initTestCase()
{
    // The cache must follow XDG_CACHE_HOME, which the test mode of QStandardPaths would bypass.
    QStandardPaths::setTestModeEnabled(false);
    // The version goes into the cache file name, so it is fixed before a name is asked for.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.9.3"));
    setupSearchPaths({});
    QVERIFY(QDir::setCurrent(workingDir.path()));
    // Designs on disk, so that their times and contents can change.
    back = designs.filePath(QStringLiteral("back.png"));
    face = designs.filePath(QStringLiteral("face.png"));
    QVERIFY(QFile::copy(QStringLiteral("resources:/tiles-blank-default.png"), back));
    QVERIFY(QFile::copy(QStringLiteral("resources:/tiles-fg.png"), face));
    for (const QString& path : {back, face}) {
        // A copy takes over the permissions of its source, which may be read-only, while
        // setModified has to open the file for writing.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // One hour before stamp(), so a cache file stamped with stamp() counts as newer than both
        // designs.
        setModified(path, stamp().addSecs(-3600));
    }
    cache = tilesetCacheFolder();
    // With an empty folder cacheFile() would point into the root directory. A failure here keeps
    // the test functions from running at all.
    QVERIFY(!cache.isEmpty());
}

void TestTilesetCache::init()
{
    // Clears through the same function the application code offers, then checks with the test's
    // own listing that no file is left.
    removeCachedTilesets();
    QCOMPARE(tilesetFiles(cache), QStringList());
}

void TestTilesetCache::cacheFolderIsPrivateAndPerUser()
{
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    // An empty variable would turn the next check into startsWith("/"), which any absolute path
    // passes.
    QVERIFY(!xdg.isEmpty());
    QVERIFY2(cache.startsWith(xdg + QLatin1Char('/')), qPrintable(cache));
    QVERIFY(cache.endsWith(QLatin1String("/tilesets")));
    // Only the group and other bits are kept and compared with none. Mode 0700 passes, while 0750
    // would leave ReadGroup and ExeGroup set. The owner bits are masked out because they are
    // expected.
    QCOMPARE(QFileInfo(cache).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                                | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
             QFileDevice::Permissions());
}

void TestTilesetCache::firstRequestWritesOneFileSecondReadsIt()
{
    const auto first = load();
    const QStringList files = tilesetFiles(cache);
    QCOMPARE(files.size(), 1);
    // Anchored at both ends: exactly eight lowercase hex digits, so a longer name or a temporary
    // ending does not match.
    QVERIFY2(QRegularExpression(QStringLiteral("^tileset_0x[0-9a-f]{8}\\.dat$")).match(files[0]).hasMatch(), qPrintable(files[0]));
    QCOMPARE(cache + QLatin1Char('/') + files[0], cacheFile());
    // Set back an hour, so that if the second request wrote the file again, its time would no
    // longer equal stamp().
    setModified(cacheFile(), stamp());

    const auto second = load();
    QVERIFY(sameGeometry(*first, *second));
    // sameGeometry does not look at the faces, so one is compared here by size and another below
    // by its pixels.
    QCOMPARE(second->face(RIGHT, 7).size(), first->face(RIGHT, 7).size());
    // Read, not rendered again: the file was left as it was.
    QCOMPARE(QFileInfo(cacheFile()).lastModified(), stamp());
    // The second request must not leave a second file beside the first, such as one under another
    // name.
    QCOMPARE(tilesetFiles(cache).size(), 1);
    // What was read draws as what was rendered: compared as painted, premultiplied, since a nearly
    // transparent pixel keeps no more of its colour than that.
    QCOMPARE(second->image(BOTTOM, DECLARED).convertToFormat(QImage::Format_ARGB32_Premultiplied),
             first->image(BOTTOM, DECLARED).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(second->face(LEFT, 30).convertToFormat(QImage::Format_ARGB32_Premultiplied),
             first->face(LEFT, 30).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestTilesetCache::damagedOrForeignFilesAreRenderedAgain_data()
{
    QTest::addColumn<Spoil>("spoil");

    QTest::newRow("newer back design") << Spoil([](const QString&, const QString& back) {
        // The design becomes 60 seconds old while the cache file is stamped an hour old, so the
        // file is older than its source although its contents are intact.
        setModified(back, QDateTime::currentDateTimeUtc().addSecs(-60));
    });
    QTest::newRow("wrong version") << Spoil([](const QString& file, const QString&) {
        QByteArray bytes = contents(file);
        // The version is a big-endian 32-bit number in bytes 0 to 3, so byte 3 is its lowest: 6
        // becomes 5.
        bytes[3] = 5;
        overwrite(file, bytes);
    });
    QTest::newRow("other proportions") << Spoil([](const QString& file, const QString&) {
        QByteArray bytes = contents(file);
        // The second proportion starts at 12, after 4 bytes of version and 8 of the first
        // proportion. A good file holds 1.15 there.
        bytes.replace(12, 8, bigEndianDouble(1.2));
        overwrite(file, bytes);
    });
    QTest::newRow("wrong stored scale") << Spoil([](const QString& file, const QString&) {
        QByteArray bytes = contents(file);
        // The scale starts at 4 + 8 + 8 = 20. The file keeps the name made for scale 1, so name
        // and contents now disagree.
        bytes.replace(20, 8, bigEndianDouble(2.0));
        overwrite(file, bytes);
    });
    QTest::newRow("cut short among the faces") << Spoil([](const QString& file, const QString&) {
        // The header and the first records stay whole, so the damage shows only once reading has
        // gone well into the file.
        overwrite(file, contents(file).left(contents(file).size() * 2 / 3));
    });
    // Nothing is left to read, not even the version.
    QTest::newRow("empty file") << Spoil([](const QString& file, const QString&) { overwrite(file, {}); });
    QTest::newRow("oversized picture") << Spoil([](const QString& file, const QString&) {
        // The first picture replaced by a huge one: refused from its header.
        QByteArray png;
        QDataStream stream(&png, QIODevice::WriteOnly);
        // The same stream version as the tileset's own, so the picture gets the same form: a
        // marker and then a PNG.
        stream.setVersion(QDataStream::Qt_4_5);
        // Sixteen million blank one-bit pixels compress to very little, so the file stays small
        // although the picture is huge.
        QImage huge(4000, 4000, QImage::Format_Mono);
        huge.fill(0);
        stream << huge;
        QByteArray bytes = contents(file);
        // The header ends at byte 28: 4 for the version and three doubles of 8. The huge picture
        // goes in right there, so it is the first one the reader meets.
        overwrite(file, bytes.left(28) + png + bytes.mid(28));
    });
    QTest::newRow("picture one size too large") << Spoil([](const QString& file, const QString&) {
        // A well-formed file whose pictures are all of a foreign set: a scale-1 layout with every
        // lying tile replaced by a picture three pixels wider.
        QByteArray png;
        QDataStream stream(&png, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_5);
        QImage wide(32, 43, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        stream << wide;
        QByteArray bytes = contents(file);
        // Skip the marker and PNG of the first picture (BOTTOM DECLARED) by finding the next record's
        // size fields after its IEND chunk.
        const int end = bytes.indexOf("IEND", 28) + 8;
        // Only this one picture is exchanged. The size fields behind it and the later records stay
        // as they were, so the picture contradicts its own record.
        overwrite(file, bytes.left(28) + png + bytes.mid(end));
    });
    QTest::newRow("garbage") << Spoil([](const QString& file, const QString&) {
        // The first four bytes read as version 0x01010101 and not as 6.
        overwrite(file, QByteArray(5000, '\x01'));
    });
}

void TestTilesetCache::damagedOrForeignFilesAreRenderedAgain()
{
    QFETCH(Spoil, spoil);
    // This request does two things: it gives the set to compare with and writes the file that
    // spoil then damages.
    const auto reference = load();
    const QDateTime designTime = QFileInfo(back).lastModified();
    spoil(cacheFile(), back);
    // Spoiling leaves the file with the present time. Stamping it makes it look fresh and
    // unwritten since, so in the rows that change the file only its contents can be the reason to
    // render again.
    setModified(cacheFile(), stamp());
    const auto again = load();
    QVERIFY(sameGeometry(*reference, *again));
    // Rendered and written anew: a newer file that reads back as a whole set.
    QVERIFY(QFileInfo(cacheFile()).lastModified() > stamp());
    QFile file(cacheFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_4_5);
    // The reading constructor throws on a bad header or record, so getting past this line already
    // says that the new file is well formed.
    const TileImages reread(stream);
    QCOMPARE(stream.status(), QDataStream::Ok);
    QVERIFY(reread.hasLayoutOf(false, 1.0));
    // Undoes the newer time given by the first row. With it left in place, the files stamped in
    // later rows and tests would all count as stale.
    setModified(back, designTime);
}

void TestTilesetCache::plantedSymlinkIsNotFollowed()
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    overwrite(victim, "keep me");
    // Put exactly where load() will write; init has emptied the place.
    QVERIFY(QFile::link(victim, cacheFile()));
    const auto images = load();
    // A rendering written through the link would have replaced these bytes, so the link itself
    // must have given way to a regular file.
    QCOMPARE(contents(victim), QByteArray("keep me"));
    const QFileInfo info(cacheFile());
    QVERIFY(!info.isSymLink());
    QVERIFY(info.isFile());
    QVERIFY(images->hasLayoutOf(false, 1.0));

    // A link to a valid cache file is not read either: it is replaced by a rendering.
    const QString genuine = elsewhere.filePath(QStringLiteral("genuine.dat"));
    // Moves a real cache file out of the folder. QFile::rename falls back to copying when the two
    // folders are on different file systems.
    QVERIFY(QFile::rename(cacheFile(), genuine));
    // Valid and fresh, so the link is the only reason left not to read it.
    setModified(genuine, stamp());
    QVERIFY(QFile::link(genuine, cacheFile()));
    const auto again = load();
    QVERIFY(!QFileInfo(cacheFile()).isSymLink());
    // The target still has its old time, so nothing was written through the link here either.
    QCOMPARE(QFileInfo(genuine).lastModified(), stamp());
}

void TestTilesetCache::oversizedFileIsNotRead_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<qint64>("size");
    // A whole set followed by more bytes than any set at the scale holds; the file is sparse, so
    // the test writes next to nothing.
    QTest::newRow("one byte past a set at scale 1") << 1.0 << maxTilesetFileSize(1.0) + 1;
    QTest::newRow("one byte past a set at scale 2") << 2.0 << maxTilesetFileSize(2.0) + 1;
    // The cast comes before the shift: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    QTest::newRow("2 GB") << 1.0 << (qint64(2) << 30);
}

void TestTilesetCache::oversizedFileIsNotRead()
{
    QFETCH(double, scale);
    QFETCH(qint64, size);
    // The result is not kept; the call is made for the file, which then gets its tail.
    load(scale);
    // What a real set weighs is far within the bound.
    QVERIFY2(QFileInfo(cacheFile(scale)).size() < maxTilesetFileSize(scale) / 4,
             qPrintable(QString::number(QFileInfo(cacheFile(scale)).size())));
    {
        // resize appends zero bytes behind a valid set, so a reader that looked only at the
        // records would find nothing wrong. The inner scope closes the file before its time is
        // set.
        QFile file(cacheFile(scale));
        QVERIFY(file.resize(size));
    }
    setModified(cacheFile(scale), stamp());
    const auto again = load(scale);
    QVERIFY(again->hasLayoutOf(false, scale));
    // Rendered and written anew, without the tail.
    QVERIFY(QFileInfo(cacheFile(scale)).lastModified() > stamp());
    // At least one byte above the bound before, and below it now, so the file was replaced and not
    // merely written over at its start.
    QVERIFY(QFileInfo(cacheFile(scale)).size() < maxTilesetFileSize(scale));
}

void TestTilesetCache::fileOfAnotherUserIsNotRead()
{
    if (::geteuid() != 0)
        QSKIP("only the superuser can give a file to another user");
    load();
    // Fresh and valid, so only the owner is left as a reason to refuse the file.
    setModified(cacheFile(), stamp());
    // Any uid but this process's and the system's.
    QCOMPARE(::chown(QFile::encodeName(cacheFile()).constData(), 4242, 4242), 0);
    const auto again = load();
    QVERIFY(again->hasLayoutOf(false, 1.0));
    const QFileInfo replaced(cacheFile());
    QVERIFY(replaced.lastModified() > stamp());
    // The file now belongs to this process again, so it was replaced by a new one. Writing into
    // the existing file would have kept its owner.
    QCOMPARE(replaced.ownerId(), ::geteuid());
}

void TestTilesetCache::fileNamesDependOnScaleAndContent()
{
    const QString one = tilesetFileName(back, face, 1.0);
    // The name has to be repeatable, or a second request would never find the first one's file.
    QCOMPARE(tilesetFileName(back, face, 1.0), one);
    QVERIFY(tilesetFileName(back, face, 1.03125) != one);
    // Back and face are not interchangeable: the same two files in the other order give another
    // name.
    QVERIFY(tilesetFileName(face, back, 1.0) != one);

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("back.png"));
    QVERIFY(QFile::copy(back, copy));
    // Taken from the copy itself, so the path is the same before and after the change and cannot
    // account for the new name.
    const QString before = tilesetFileName(copy, face, 1.0);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::Append));
    file.write("changed");
    // Closed before the name is asked for again, so that the added bytes have reached the file.
    file.close();
    QVERIFY(tilesetFileName(copy, face, 1.0) != before);

    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("9.9.9"));
    QVERIFY(tilesetFileName(back, face, 1.0) != one);
    // Put back, so the tests that follow run under the version set in initTestCase.
    QCoreApplication::setApplicationVersion(version);
}

void TestTilesetCache::streamRoundTripKeepsEveryEntry()
{
    // Built straight from the designs, without the cache folder, so this test covers the stream
    // format alone.
    const TileImages images(QStringLiteral("resources:/tiles-blank-green.svg"), QStringLiteral("resources:/tiles-fg.svg"),
                            tileHighlightPath(), 1.0);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Writer and reader must agree on this version, because it decides how QImage is stored
        // within the stream.
        out.setVersion(QDataStream::Qt_4_5);
        out << images;
        QCOMPARE(out.status(), QDataStream::Ok);
    }
    // Header: version 6, then the proportions 1.0 and 1.15 and the scale, big-endian.
    QCOMPARE(bytes.left(4), QByteArray::fromHex("00000006"));
    QCOMPARE(bytes.mid(4, 8), bigEndianDouble(1.0));
    QCOMPARE(bytes.mid(12, 8), bigEndianDouble(1.15));
    QCOMPARE(bytes.mid(20, 8), bigEndianDouble(1.0));
    // The first record's picture follows with its marker.
    QCOMPARE(bytes.mid(28, 4), QByteArray::fromHex("00000001"));
    QCOMPARE(bytes.mid(32, 4), QByteArray("\x89PNG"));

    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_5);
    const TileImages read(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader takes up exactly what the writer put out; a field missing on one side would leave
    // bytes over or end in an error.
    QVERIFY(in.atEnd());
    QVERIFY(sameGeometry(images, read));
    QVERIFY(read.hasLayoutOf(true, 1.0));
    for (int o = 0; o < 4; ++o) {
        // A style without a picture still has its place in the set, and comes back as a null
        // picture with an empty size and rectangle.
        QVERIFY(read.image(o, NO_STYLE).isNull());
        QVERIFY(read.size(o, NO_STYLE) == TileSize{});
        QCOMPARE(read.rect(o, NO_STYLE), QRectF());
        QCOMPARE(read.highlight(o).size(), images.highlight(o).size());
        // PNG stores straight alpha, so a premultiplied face has been converted on the way back
        // in.
        QCOMPARE(read.face(o, 41).format(), QImage::Format_ARGB32_Premultiplied);
    }
    QCOMPARE(read.rect(BOTTOM, HAND), QRectF(0, 0, 32, 51));
    QCOMPARE(read.handImage(true).convertToFormat(QImage::Format_ARGB32_Premultiplied),
             images.handImage(true).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestTilesetCache::readerRejectsBadHeaders_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("error");
    const QByteArray one = bigEndianDouble(1.0);
    // Everything but the version is valid, so the message can only come from the version check.
    // The other rows work the same way, each with a single fault.
    QTest::newRow("version 5") << QByteArray::fromHex("00000005") + one + bigEndianDouble(1.15) + one
                               << "Wrong serialized version";
    // Reading from an empty stream yields 0, which is not 6, so this ends with the version message
    // too.
    QTest::newRow("empty") << QByteArray() << "Wrong serialized version";
    QTest::newRow("hand 1.2") << QByteArray::fromHex("00000006") + one + bigEndianDouble(1.2) + one << "Other proportions used";
    QTest::newRow("table 1.1") << QByteArray::fromHex("00000006") + bigEndianDouble(1.1) + bigEndianDouble(1.15) + one
                               << "Other proportions used";
    QTest::newRow("scale 0") << QByteArray::fromHex("00000006") + one + bigEndianDouble(1.15) + bigEndianDouble(0)
                             << "Scale out of range";
    QTest::newRow("scale 1000") << QByteArray::fromHex("00000006") + one + bigEndianDouble(1.15) + bigEndianDouble(1000)
                                << "Scale out of range";
    // The header is valid, but the data stops before the first record.
    QTest::newRow("no pictures") << QByteArray::fromHex("00000006") + one + bigEndianDouble(1.15) + one << "Tileset ends early";
    // The first record: no picture, its size, and a rectangle that no picture could have.
    const QByteArray record = QByteArray::fromHex("00000006") + one + bigEndianDouble(1.15) + one
                              + QByteArray::fromHex("00000000" "00000020" "00000033" "00000020") + bigEndianDouble(0)
                              + bigEndianDouble(0);
    QTest::newRow("rectangle of no number")
        << record + bigEndianDouble(std::numeric_limits<double>::quiet_NaN()) + one << "Rectangle out of range";
    // Here the width is a plain 1.0, so the bad value sits in the last field of the rectangle.
    QTest::newRow("rectangle of infinite height")
        << record + one + bigEndianDouble(std::numeric_limits<double>::infinity()) << "Rectangle out of range";
    QTest::newRow("rectangle far beyond the scale") << record + bigEndianDouble(1e12) + one << "Rectangle out of range";
}

void TestTilesetCache::readerRejectsBadHeaders()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, error);
    QDataStream in(header);
    in.setVersion(QDataStream::Qt_4_5);
    try {
        const TileImages images(in);
        // Reached only if the constructor returns normally, which none of these headers may allow.
        QFAIL("read without error");
    } catch (const std::runtime_error& e) {
        // The wording is compared in full, so a header refused for another reason than the row
        // intends fails the test.
        QCOMPARE(QString::fromLatin1(e.what()), error);
    }
}

void TestTilesetCache::removeCachedTilesetsClearsOnlyCacheFiles()
{
    load();
    // A second scale has a second file name, so there is more than one file to clear.
    load(1.03125);
    overwrite(cache + QStringLiteral("/keep.txt"), "other");
    QCOMPARE(tilesetFiles(cache).size(), 2);
    removeCachedTilesets();
    QCOMPARE(tilesetFiles(cache), QStringList());
    QVERIFY(QFile::exists(cache + QStringLiteral("/keep.txt")));
    // init clears tileset files only, so this one has to be removed by hand.
    QFile::remove(cache + QStringLiteral("/keep.txt"));
}

void TestTilesetCache::nothingIsWrittenElsewhere()
{
    load();
    // This folder belongs to the test alone, so it must be quite empty. The other two hold files
    // of other origin and are searched for tileset files only.
    QCOMPARE(QDir(workingDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(tilesetFiles(QDir::tempPath()), QStringList());
    QCOMPARE(tilesetFiles(designs.path()), QStringList());
}

MAHJONG_TEST_MAIN_GUI(TestTilesetCache)
#include "tst_tileset_cache.moc"
