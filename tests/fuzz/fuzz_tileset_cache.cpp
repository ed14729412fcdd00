// Fuzzes the tile-set cache reader: the input is a cache file as the loader opens it (stream
// version 11, big-endian). A bad file is refused with the reader's error, never anything else;
// a file it reads is then checked as the loader checks it before trusting it, and its own tile's
// mask is built, as the first table to show it would.

#include "seed_check.h"

#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"

#include <QBuffer>
#include <QDataStream>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the end of the process runs no application shutdown behind the statics.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_4_7);
    stream.setByteOrder(QDataStream::BigEndian);
    fuzz::Refusals refusals;
    std::unique_ptr<TileImages> images;
    try {
        images = std::make_unique<TileImages>(stream);
    } catch (const std::runtime_error& error) {
        refusals.refuse(error.what());
        return 0;
    }
    (void)images->hasLayoutOf(true, images->scale());
    (void)images->hasLayoutOf(false, images->scale());
    (void)images->handMask();
    return 0;
}
