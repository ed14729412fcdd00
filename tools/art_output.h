#pragma once
// What the art generators share: a transparent canvas, writing a PNG into the output folder, and
// the one argument every generator takes, the resource folder to write into.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <optional>

namespace art {

inline QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

inline bool save(const QImage& image, const QDir& dir, const QString& name)
{
    if (image.save(dir.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

// The existing folder named by the only argument; nothing (after a message) otherwise.
inline std::optional<QDir> outputFolder(int argc, char** argv, const char* tool)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder>\n", tool);
        return std::nullopt;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return std::nullopt;
    }
    return dir;
}

} // namespace art
