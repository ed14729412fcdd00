// Fuzzes the checks of a photo another user puts in a vCard: the encoded bytes are read as the
// client reads them, with the format named by the first byte (none, PNG, JPEG or GIF). A photo is
// either refused and left null, or decoded within the size limits.

#include "seed_check.h"

#include "xmpp/xmpp_vcard.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the end of the process runs no application shutdown behind the statics.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    if (size == 0) {
        refusals.refuse("no format byte");
        return 0;
    }
    static const char* const formats[] = {nullptr, "png", "jpeg", "gif"};
    const char* format = formats[data[0] % 4];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    XMPPVCard vCard;
    const bool loaded = vCard.loadPhoto(bytes, format);
    if (loaded != !vCard.photo.isNull())
        std::abort();
    if (!loaded)
        refusals.refuse("the photo");
    if (loaded
        && (vCard.photo.width() > XMPPVCard::maxPhotoDimension || vCard.photo.height() > XMPPVCard::maxPhotoDimension))
        std::abort();
    return 0;
}
