/*
 * Finds a ready tile set on disk or renders one and stores it. The file name is a hash of the
 * source paths, their contents, the scale and the program version, so a change in any of them
 * leads to another file. The installed folder is tried before the user's cache, and a file that
 * fails a check counts as absent, so a bad cache costs a new rendering and not an error. Writer
 * and reader share a fixed field order, and the header reader and the size limit rely on it too,
 * so these four must change together.
 */
#include "graphics/tileset_cache.h"

#include "game_values/orientation.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// removeCachedTilesets() builds its search pattern from the same two strings, so files written
// under another prefix or suffix would be left behind.
const QString filePrefix = QStringLiteral("tileset_0x");
const QString fileSuffix = QStringLiteral(".dat");

// Scales a set may be stored at; the largest tile picture is under 80 pixels a side at scale 1.
constexpr double maxScale = 8.0;

int maxPictureSide(double scale)
{
    // The two extra pixels leave room for rounding: scale 1 allows 82 and scale 1.5 allows 122.
    // Both the picture reader and the file size limit use this bound.
    return static_cast<int>(std::ceil(80 * scale)) + 2;
}

// Only files of the user (or of the system, for the sets installed beside the program) are read,
// and only when they are not larger than a set at the scale can be: a planted or grown file is
// never decoded, nor read at all.
bool isTrustedTilesetFile(const QFile& file, double scale)
{
    // Asking the open descriptor rather than the path describes the very file that will be read,
    // even if the path is replaced meanwhile. The file must therefore be open already.
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return false;
    return info.st_size <= maxTilesetFileSize(scale);
}

void prepare(QDataStream& stream)
{
    // Qt's encoding of values depends on the stream version, so reader and writer both fix it
    // here; changing either setting makes existing files unreadable.
    stream.setVersion(QDataStream::Qt_4_5);
    stream.setByteOrder(QDataStream::BigEndian);
}

void requireOk(const QDataStream& stream)
{
    // QDataStream does not throw on a short read but sets a status and yields zeros, so values
    // must not be used before this check.
    if (stream.status() != QDataStream::Ok)
        throw std::runtime_error("Tileset ends early");
}

// A picture of the cache format; its size is checked in the PNG header before anything is decoded.
QImage readPicture(QDataStream& stream, int maxSide)
{
    qint32 marker = 0;
    // This follows Qt's own encoding of a QImage: 0 stands for a null image with nothing after it,
    // 1 for a PNG that follows.
    stream >> marker;
    requireOk(stream);
    if (marker == 0)
        return {};
    if (marker != 1)
        throw std::runtime_error("Bad picture marker");
    // The PNG is taken straight from the stream's device, so the next field is read from where the
    // reader stopped. Format detection is off, which leaves the PNG decoder as the only one used.
    QImageReader reader(stream.device(), "png");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide)
        throw std::runtime_error("Picture out of bounds");
    QImage image = reader.read();
    if (image.isNull() || image.size() != size) {
        stream.setStatus(QDataStream::ReadCorruptData);
        throw std::runtime_error("Corrupt picture");
    }
    // QPainter draws premultiplied images fastest, so the conversion is done once here and not at
    // every paint.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QByteArray contentDigest(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A file that cannot be opened adds the digest of no data, so a name can still be formed.
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return hash.result();
}

bool isFresh(const QFileInfo& cacheFile, const QStringList& sources)
{
    const QDateTime written = cacheFile.lastModified();
    for (const QString& source : sources) {
        const QFileInfo info(source);
        // A file built into the program has no time of its own; its content is in the file name.
        if (!info.isNativePath())
            continue;
        const QDateTime modified = info.lastModified();
        // Equal times count as fresh, and a source without a valid time is passed over. One source
        // changed after the cache was written is enough to reject it.
        if (modified.isValid() && written < modified)
            return false;
    }
    return true;
}

// The scale stored in a cache file's header, or NaN when the header is not of this format.
double storedScale(QFile& file)
{
    // This reads the first 28 bytes, a 4-byte version and three 8-byte numbers, and leaves the
    // file positioned there, so the caller has to seek back to 0.
    QDataStream stream(&file);
    prepare(stream);
    qint32 version = 0;
    double table = 0, hand = 0, scale = 0;
    stream >> version >> table >> hand >> scale;
    // NaN differs from every number, itself included, so the caller's comparison with the wanted
    // scale rejects a bad header without a separate test.
    if (stream.status() != QDataStream::Ok || version != TILESET_CACHE_VERSION)
        return std::nan("");
    return scale;
}

TileImages* readTileset(const QString& path, const QStringList& sources, bool svgBacks, double scale)
{
    // Every failure below returns null, which tells the caller to try the next folder or to
    // render. On success the caller owns the set.
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink() || !info.isFile() || !isFresh(info, sources))
        return nullptr;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well. It comes before the size limit, which is computed from the scale.
    if (!(scale > 0 && scale <= maxScale))
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !isTrustedTilesetFile(file, scale))
        return nullptr;
    // Rejecting a foreign scale first also bounds every picture read below.
    if (storedScale(file) != scale || !file.seek(0))
        return nullptr;
    QDataStream stream(&file);
    prepare(stream);
    try {
        // The unique_ptr frees a half-read set when parsing throws; ownership is released only
        // after the stream status and the layout have been checked.
        auto images = std::make_unique<TileImages>(stream);
        if (stream.status() == QDataStream::Ok && images->hasLayoutOf(svgBacks, scale))
            return images.release();
    } catch (const std::exception&) {
    }
    return nullptr;
}

bool writeTileset(const QString& path, const TileImages& images)
{
    // QSaveFile writes through a symbolic link to its target; a link planted here is removed instead.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a reader sees the
    // old file or the complete new one, and a failed write leaves the old one untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&file);
    prepare(stream);
    stream << images;
    if (stream.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool isSvgPath(const QString& path)
{
    return QFileInfo(path).suffix() == QLatin1String("svg");
}

} // namespace

QString tileHighlightPath()
{
    // Rendering, the freshness test and the file name all take the path from here, so they refer
    // to the same picture.
    return QStringLiteral("resources:/tile-highlights-red.png");
}

QDataStream& operator<<(QDataStream& stream, const TileImages& images)
{
    // These are the 28 header bytes that storedScale() reads on its own, so the scale must stay
    // directly after the two proportions.
    stream << qint32(TILESET_CACHE_VERSION) << TileImages::TABLE_TILE_PROPORTION << TileImages::HAND_TILE_PROPORTION
           << images.scale_;
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s) {
            const TileSize& size = images.sizes_[o][s];
            const QRectF& r = images.rects_[o][s];
            // Each record is a picture followed by 44 bytes, three 4-byte integers and four 8-byte
            // doubles, which maxTilesetFileSize() counts as recordFields.
            stream << images.images_[o][s] << qint32(size.width) << qint32(size.height) << qint32(size.depth) << r.x()
                   << r.y() << r.width() << r.height();
        }
    }
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (const QImage& face : images.faces_[o])
            stream << face;
        stream << images.highlights_[o];
    }
    for (const QImage& face : images.handFaces_)
        stream << face;
    return stream << images.handImage_ << images.handHighlightImage_;
}

QDataStream& operator>>(QDataStream& stream, TileImages& images)
{
    // Reads the fields in the order operator<< writes them. A throw leaves the object partly
    // filled, so the caller has to discard it.
    qint32 version = 0;
    stream >> version;
    if (version != TILESET_CACHE_VERSION)
        throw std::runtime_error("Wrong serialized version");
    double table = 0, hand = 0;
    stream >> table >> hand;
    // Exact comparison works because doubles are stored bit for bit; a set made with other
    // proportions would not fit the current geometry.
    if (table != TileImages::TABLE_TILE_PROPORTION || hand != TileImages::HAND_TILE_PROPORTION)
        throw std::runtime_error("Other proportions used");
    double scale = 0;
    stream >> scale;
    requireOk(stream);
    // The scale sets the bound for all pictures below, so it is limited before maxPictureSide()
    // multiplies it and converts the result to int.
    if (!(scale > 0 && scale <= maxScale))
        throw std::runtime_error("Scale out of range");
    images.scale_ = scale;
    const int maxSide = maxPictureSide(scale);
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (int s = 0; s < TILE_STYLE_COUNT; ++s) {
            images.images_[o][s] = readPicture(stream, maxSide);
            qint32 width = 0, height = 0, depth = 0;
            double x = 0, y = 0, w = 0, h = 0;
            stream >> width >> height >> depth >> x >> y >> w >> h;
            requireOk(stream);
            // Rectangles become pixel sizes: a value no picture of the scale has could not be rounded.
            for (const double value : {x, y, w, h})
                if (!std::isfinite(value) || std::abs(value) > 4.0 * maxSide)
                    throw std::runtime_error("Rectangle out of range");
            images.sizes_[o][s] = {width, height, depth};
            images.rects_[o][s] = QRectF(x, y, w, h);
        }
    }
    for (int o = 0; o < ORIENTATION_COUNT; ++o) {
        for (QImage& face : images.faces_[o])
            face = readPicture(stream, maxSide);
        images.highlights_[o] = readPicture(stream, maxSide);
    }
    for (QImage& face : images.handFaces_)
        face = readPicture(stream, maxSide);
    images.handImage_ = readPicture(stream, maxSide);
    images.handHighlightImage_ = readPicture(stream, maxSide);
    // The mask is not in the file, so it is cleared and not left over from earlier contents. The
    // hand rectangle and the shadows are not stored either and are set up last, once all pictures
    // and rectangles are in place.
    images.handMaskImage_ = QImage();
    images.setHandRect();
    images.updateShadows();
    return stream;
}

QString tilesetFileName(const QString& blankPath, const QString& facePath, double scale)
{
    QByteArray key;
    {
        // The key has its own fixed stream settings, separate from prepare(). They are part of the
        // name, so changing them would make every existing file unfindable.
        QDataStream stream(&key, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_2);
        stream.setByteOrder(QDataStream::LittleEndian);
        stream << blankPath << facePath << scale;
    }
    key += QCoreApplication::applicationVersion().toUtf8();
    // The zero byte ends the version text, whose length varies, before the digests of 32 bytes
    // each.
    key += '\0';
    for (const QString& source : {blankPath, facePath, tileHighlightPath()})
        key += contentDigest(source);
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    // The first four bytes form the number, highest first: 0a 1b 2c 3d gives
    // "tileset_0x0a1b2c3d.dat". The cast to quint8 stops a signed char such as 0xff from spreading
    // ones into the higher bits.
    const quint32 hash = (quint32(quint8(digest[0])) << 24) | (quint32(quint8(digest[1])) << 16)
                         | (quint32(quint8(digest[2])) << 8) | quint32(quint8(digest[3]));
    return filePrefix + QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0')) + fileSuffix;
}

qint64 maxTilesetFileSize(double scale)
{
    // The header, the records' fixed fields and every picture as a PNG of the largest side that did
    // not compress at all: 8-bit RGBA rows with their filter bytes, deflate's and the chunks'
    // framing, and room for the small chunks beside.
    constexpr qint64 pictures = ORIENTATION_COUNT * TILE_STYLE_COUNT + ORIENTATION_COUNT * (TILE_FACE_COUNT + 1)
                                + TILE_FACE_COUNT + 2;
    constexpr qint64 header = 4 + 3 * 8;
    constexpr qint64 recordFields = ORIENTATION_COUNT * TILE_STYLE_COUNT * (3 * 4 + 4 * 8);
    // At scale 1 the side is 82, so rows is 82 × 329 = 26978 and one picture may take 31499 bytes.
    // With 256 pictures, 28 header bytes and 1760 bytes of record fields the limit is 8065532.
    const qint64 side = maxPictureSide(scale);
    const qint64 rows = side * (1 + 4 * side);
    const qint64 picture = 4 + rows + rows / 64 + 4096;
    return header + recordFields + pictures * picture;
}

QString tilesetCacheFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // An empty result at any point here means there is no usable cache, and callers then neither
    // read nor write one.
    if (base.isEmpty())
        return {};
    const QString folder = base + QStringLiteral("/tilesets");
    const QFileInfo info(folder);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return {};
    if (!QDir().mkpath(folder))
        return {};
    // Set on each call, so a folder that already existed with wider permissions is narrowed to its
    // owner too.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString installedTilesetFolder()
{
    // Qt needs an application object to know the program's folder; without one only the user's
    // cache is searched.
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tilesets");
}

TileImages* loadOrRenderTileImages(const QString& blankPath, const QString& facePath, double scale)
{
    const QString name = tilesetFileName(blankPath, facePath, scale);
    const QStringList sources{blankPath, facePath, tileHighlightPath()};
    const bool svgBacks = isSvgPath(blankPath);
    const QString installed = installedTilesetFolder();
    const QString cache = tilesetCacheFolder();
    for (const QString& folder : {installed, cache}) {
        // An empty folder is skipped, since joining it with the name would give a path in the root
        // directory.
        if (folder.isEmpty())
            continue;
        if (TileImages* images = readTileset(folder + QLatin1Char('/') + name, sources, svgBacks, scale))
            return images;
    }
    auto* images = new TileImages(blankPath, facePath, tileHighlightPath(), scale);
    // The result is ignored because the set in memory is complete; a failed write only means
    // rendering again next time. The installed folder is not written here.
    if (!cache.isEmpty())
        writeTileset(cache + QLatin1Char('/') + name, *images);
    return images;
}

bool generateTilesetCaches(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // One file is written for each pair of back and face, so 2 backs and 3 faces give 6, all at
    // scale 1. A failed write does not stop the others.
    bool ok = true;
    for (const TileGraphicsResource& back : TileGraphics::tileBlanks()) {
        for (const TileGraphicsResource& face : TileGraphics::tileFaces()) {
            // This may return a set already on disk instead of rendering, and a newly rendered one
            // also lands in the user's cache.
            const std::unique_ptr<TileImages> images(loadOrRenderTileImages(back.path, face.path, 1.0));
            ok &= writeTileset(folder + QLatin1Char('/') + tilesetFileName(back.path, face.path, 1.0), *images);
        }
    }
    return ok;
}

void removeCachedTilesets()
{
    const QString folder = tilesetCacheFolder();
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    // Only names of the cache's own pattern in the user's folder are removed; other files there
    // and the installed sets stay.
    const QStringList names = dir.entryList({filePrefix + QStringLiteral("*") + fileSuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        dir.remove(name);
}
