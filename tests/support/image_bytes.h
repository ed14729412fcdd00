#pragma once
// An image encoded in a file format, as it travels in a vCard photo.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace mahjong::test {

inline QByteArray encodedImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace mahjong::test
