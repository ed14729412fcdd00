#include "xmpp/xmpp_vcard.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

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
    // The size told before decoding is not always the picture's: a GIF's first frame may be smaller
    // than its screen, which the decoder allocates. Bound the allocation too, and check the result.
    const int photoLimitMb = static_cast<int>((qint64(maxPhotoDimension) * maxPhotoDimension * 4 * 2) >> 20);
    const int processLimitMb = QImageReader::allocationLimit();
    reader.setAllocationLimit(processLimitMb > 0 ? std::min(processLimitMb, photoLimitMb) : photoLimitMb);
    if (!reader.read(&photo) || photo.width() > maxPhotoDimension || photo.height() > maxPhotoDimension) {
        photo = QImage();
        return false;
    }
    return !photo.isNull();
}
