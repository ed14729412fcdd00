#include "xmpp/xmpp_vcard.h"

bool XMPPVCard::loadPhoto(const QByteArray& data, const char* format)
{
    photo = QImage::fromData(data, format);
    return !photo.isNull();
}
