#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>

// The part of a vCard (XEP-0054) this client uses: the avatar photo and its hash (XEP-0153).
class XMPPVCard
{
public:
    void setPhoto(const QImage& image) { photo = image; }
    // Reads the photo from encoded bytes; a null format lets the image loader recognise the data. True when
    // the result is a picture.
    bool loadPhoto(const QByteArray& data, const char* format);

    QImage photo;
    // SHA-1 (20 raw bytes) of the photo's bytes as they travel in the vCard; null when unknown.
    QByteArray photoHash;
};

Q_DECLARE_METATYPE(XMPPVCard)
