#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>

// The part of a vCard (XEP-0054) this client uses: the avatar photo and its hash (XEP-0153).
class XMPPVCard
{
public:
    void setPhoto(const QImage& image) { photo = image; }
    // Photos come from other users: only these formats are decoded, and both the encoded size and the
    // picture's dimensions are checked before anything is decoded.
    static constexpr qsizetype maxPhotoBytes = 256 * 1024;
    static constexpr int maxPhotoDimension = 2048;

    // Reads the photo from encoded bytes; a null format lets the image loader recognise the data. True when
    // the result is a picture: PNG, JPEG or GIF within the limits above. Anything else leaves a null photo.
    bool loadPhoto(const QByteArray& data, const char* format);

    QImage photo;
    // SHA-1 (20 raw bytes) of the photo's bytes as they travel in the vCard; null when unknown.
    QByteArray photoHash;
};

Q_DECLARE_METATYPE(XMPPVCard)
