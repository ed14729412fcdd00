#include "xmpp/xmpp_vcard.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool acceptedFormat(const QByteArray& format)
{
    return format == "png" || format == "jpeg" || format == "gif";
}

} // namespace

bool XMPPVCard::loadPhoto(const QByteArray& data, const char* format)
{
    photo = QImage();
    if (data.size() > maxPhotoBytes)
        return false;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With a format given, that reader is used whatever the data claims to be.
    reader.setDecideFormatFromContent(format == nullptr);
    if (!acceptedFormat(reader.format().toLower()))
        return false;
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxPhotoDimension || size.height() > maxPhotoDimension)
        return false;
    return reader.read(&photo) && !photo.isNull();
}
