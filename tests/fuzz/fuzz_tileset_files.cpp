// Fuzzes how the tile-set loader chooses its cache file and reads its header: the input's bytes are
// planted in the per-user cache folder under the name the loader looks for, and a set is asked for.
// The first byte says how the file is planted and what is asked:
//   bits 0-1  a regular file; a symbolic link to another file that holds the bytes; a folder; nothing
//   bit 2     the file is older than the designs
//   bit 3     the scale: 0.25 or 0.5
//   bit 4     the back design: a picture or a drawing (SVG)
// The loader must always give a set of the asked layout; a file it does not take is replaced by the
// set it renders, and a link planted in its place is never followed: the file behind it keeps its
// bytes. A file the loader takes plays; every other planted file is refused.

#include "seed_check.h"

#include "base/search_paths.h"
#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Designs
{
    QString pictureBack;
    QString drawingBack;
    QString face;
    QString victim;
};

// Every time of this target: the designs are an hour older than a fresh file.
const QDateTime designTime = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);

Designs* designs = nullptr;

void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        std::abort();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The cache folder and the designs live in a folder of this process, removed when it ends.
    static QTemporaryDir home;
    if (!home.isValid())
        std::abort();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    // Never destroyed: the end of the process runs no application shutdown behind the statics.
    new QGuiApplication(*argc, *argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.9.3"));
    setupSearchPaths({});
    // Designs on disk, so that they have times of their own.
    static Designs files{home.filePath(QStringLiteral("back.png")), home.filePath(QStringLiteral("back.svg")),
                         home.filePath(QStringLiteral("face.png")), home.filePath(QStringLiteral("victim"))};
    designs = &files;
    if (!QFile::copy(QStringLiteral("resources:/tiles-blank-default.png"), designs->pictureBack)
        || !QFile::copy(QStringLiteral("resources:/tiles-blank-green.svg"), designs->drawingBack)
        || !QFile::copy(QStringLiteral("resources:/tiles-fg.png"), designs->face))
        std::abort();
    for (const QString& path : {designs->pictureBack, designs->drawingBack, designs->face}) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        setModified(path, designTime);
    }
    if (tilesetCacheFolder().isEmpty())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    if (size == 0) {
        refusals.refuse("no first byte");
        return 0;
    }
    const int placement = data[0] & 3;
    const bool stale = data[0] & 4;
    const double scale = data[0] & 8 ? 0.5 : 0.25;
    const bool drawingBack = data[0] & 16;
    const QString& back = drawingBack ? designs->drawingBack : designs->pictureBack;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    removeCachedTilesets();
    const QString path = tilesetCacheFolder() + QLatin1Char('/') + tilesetFileName(back, designs->face, scale);
    QDir().rmdir(path);
    QFile::remove(designs->victim);
    const QDateTime planted = stale ? designTime.addSecs(-3600) : designTime.addSecs(3600);
    switch (placement) {
    case 0:
        if (!write(path, bytes))
            std::abort();
        setModified(path, planted);
        break;
    case 1:
        if (!write(designs->victim, bytes) || !QFile::link(designs->victim, path))
            std::abort();
        setModified(designs->victim, planted);
        break;
    case 2:
        if (!QDir().mkdir(path))
            std::abort();
        break;
    default:
        break;
    }

    const std::unique_ptr<TileImages> images(loadOrRenderTileImages(back, designs->face, scale));
    if (!images || !images->hasLayoutOf(drawingBack, scale))
        std::abort();

    const QFileInfo after(path);
    switch (placement) {
    case 0:
        if (contents(path) != bytes)
            refusals.refuse("the planted file");
        break;
    case 1:
        // Never followed: the linked file keeps its bytes, and the link is replaced.
        if (contents(designs->victim) != bytes || after.isSymLink())
            std::abort();
        refusals.refuse("the planted link");
        break;
    case 2:
        refusals.refuse("the planted folder");
        break;
    default:
        // A rendered set is written where the loader will find it next time.
        if (!after.isFile() || after.isSymLink())
            std::abort();
        break;
    }
    return 0;
}
