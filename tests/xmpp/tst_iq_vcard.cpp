/*
 * Tests how IqVCard and XMPPVCard read, check, hash and write vCard photos. Incoming cases build a
 * vcard-temp document as text, parse it with namespaces on and hand its root element to IqVCard.
 * Outgoing cases construct an IqVCard from an id plus a card or an address, and inspect the XML
 * that writeVCard produces. The two directions meet in the round trip, where written XML is parsed
 * again and must give the same picture and hash. Pictures are generated in memory, apart from one
 * small GIF given as hex and the replies read from a recorded transcript.
 */
#include "image_bytes.h"
#include "test_main.h"
#include "xml_canonical.h"
#include "xmpp_transcript.h"

#include "xmpp/iq_vcard.h"
#include "xmpp/xml_writer.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QImageReader>
#include <QScopeGuard>
#include <QtTest>

using mahjong::test::canonicalXml;
using xmpp::IqVCard;

using mahjong::test::encodedImage;

namespace {

// The sides differ so that swapped width and height would show in the size checks. One pixel is
// half transparent, which PNG keeps and JPEG cannot.
QImage sampleImage()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(200, 30, 40, 255));
    image.setPixel(1, 1, qRgba(0, 0, 255, 128));
    return image;
}

QByteArray sha1(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

// Gives exactly the bytes writeVCard produces, without an enclosing iq element. An empty result
// means nothing was written, which otherTypesWriteNothing relies on.
QByteArray written(const IqVCard& iq)
{
    QByteArray out;
    xmpp::XmlWriter writer(&out);
    iq.writeVCard(writer);
    return out;
}

// The element names no namespace, so it takes vcard-temp from the vCard around it. TYPE and BINVAL
// are both written whatever is passed, so the rows that lack one of them spell the element out by
// hand.
QByteArray photoXml(const QByteArray& type, const QByteArray& data)
{
    return "<PHOTO><TYPE>" + type + "</TYPE><BINVAL>" + data.toBase64() + "</BINVAL></PHOTO>";
}

} // namespace

class TestIqVCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row, so the two names must stay in step.
    void received_data();
    void received();
    void uploadRoundTrip();
    void requestWritesEmptyVCard();
    void uploadWithoutPhoto();
    void otherTypesWriteNothing();
    void hashIsMadeOnceAndMatchesTheSentBytes();
    void requestHasNoPhotoHash();
    void loadPhotoFormats();
    void loadPhotoRefuses_data();
    void loadPhotoRefuses();
    void recordedServerVCards();
    void photoIsDecodedOnlyWhenAskedFor();
};

void TestIqVCard::received_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("hasPhoto");
    // The bytes whose SHA-1 is the expected hash; null when no hash is expected.
    QTest::addColumn<QByteArray>("hashedBytes");

    const QByteArray png = encodedImage(sampleImage(), "PNG");
    const QByteArray jpeg = encodedImage(sampleImage(), "JPG");
    // With no JPEG data the jpeg rows would test an empty photo, so the table stops here instead.
    QVERIFY(!jpeg.isEmpty());
    const QByteArray open = "<vCard xmlns='vcard-temp'><FN>Someone</FN>";
    const QByteArray close = "</vCard>";

    QTest::newRow("no photo") << open + close << false << QByteArray();
    QTest::newRow("png") << open + photoXml("image/png", png) + close << true << png;
    QTest::newRow("jpeg recognised from the data") << open + photoXml("image/jpeg", jpeg) + close << true << jpeg;
    // A photo that cannot be read does not end the search. The expected hash is that of the second
    // element's bytes, so hash and picture must come from the same PHOTO.
    QTest::newRow("first photo unreadable, second used")
        << open + photoXml("image/png", "not an image") + photoXml("image/png", png) + close << true << png;
    QTest::newRow("photo without BINVAL skipped")
        << open + "<PHOTO><TYPE>image/png</TYPE></PHOTO>" + photoXml("image/png", png) + close << true << png;
    QTest::newRow("photo without TYPE skipped")
        << open + "<PHOTO><BINVAL>" + png.toBase64() + "</BINVAL></PHOTO>" + close << false << QByteArray();
    // JPEG bytes labelled image/png give no photo, so this label is binding and the data is not
    // probed for another format.
    QTest::newRow("png type forces the png reader") << open + photoXml("image/png", jpeg) + close << false << QByteArray();
    QTest::newRow("photo of another namespace skipped")
        << open + "<PHOTO xmlns='urn:other'><TYPE>image/png</TYPE><BINVAL>" + png.toBase64() + "</BINVAL></PHOTO>" + close
        << false << QByteArray();
    // Newlines go in at 20, 41, 62 and so on: the step is 21 because each inserted newline shifts
    // the rest by one, leaving lines of 20 characters. The hash must still be that of the
    // unwrapped PNG bytes.
    QByteArray wrapped = png.toBase64();
    for (qsizetype at = 20; at < wrapped.size(); at += 21)
        wrapped.insert(at, '\n');
    QTest::newRow("wrapped base64")
        << open + "<PHOTO><TYPE>image/png</TYPE><BINVAL>" + wrapped + "</BINVAL></PHOTO>" + close << true << png;
}

void TestIqVCard::received()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, hasPhoto);
    QFETCH(QByteArray, hashedBytes);

    QDomDocument document;
    // The second argument turns on namespace processing. Without it the PHOTO in urn:other could
    // not be told from one in vcard-temp by its namespace.
    QVERIFY(document.setContent(xml, true));
    const IqVCard iq(document.documentElement());
    QCOMPARE(iq.type(), 16);
    QVERIFY(iq.vCard());
    QCOMPARE(!iq.photo().isNull(), hasPhoto);
    QCOMPARE(iq.vCard()->photoHash.isNull(), hashedBytes.isNull());
    if (hasPhoto) {
        QCOMPARE(iq.photo().size(), QSize(4, 3));
        // The hash covers the bytes as received, not a new encoding of the decoded picture. The
        // card's field and the accessor must agree on it.
        QCOMPARE(iq.vCard()->photoHash, sha1(hashedBytes));
        QCOMPARE(iq.photoHash(), sha1(hashedBytes));
    } else {
        QVERIFY(iq.photoHash().isNull());
    }
}

void TestIqVCard::uploadRoundTrip()
{
    // A received photo uploaded again: the upload sends PNG bytes, whose hash the presence announces, and
    // reading the upload back gives the same picture and hash.
    const QByteArray jpeg = encodedImage(sampleImage(), "JPG");
    QDomDocument document;
    QVERIFY(document.setContent("<vCard xmlns='vcard-temp'>" + photoXml("image/jpeg", jpeg) + "</vCard>", true));
    const IqVCard received(document.documentElement());

    const IqVCard upload(QStringLiteral("v1"), *received.vCard());
    QCOMPARE(upload.stanzaType, QStringLiteral("set"));
    QVERIFY(upload.to.isNull());
    const QByteArray xml = written(upload);

    QDomDocument back;
    QVERIFY(back.setContent(xml, true));
    // The image is taken from the written XML rather than encoded again, so the hash is compared
    // with what is really sent.
    const QByteArray sent = QByteArray::fromBase64(
        back.documentElement().firstChildElement("PHOTO").firstChildElement("BINVAL").text().toLatin1());
    QVERIFY(sent.startsWith("\x89PNG"));
    QCOMPARE(upload.photoHash(), sha1(sent));
    // The received card had no FN, and the upload still carries FN with the text Unknown and an
    // empty N. The photo's type changes from image/jpeg to image/png along with its bytes.
    QCOMPARE(canonicalXml(xml), canonicalXml("<vCard xmlns='vcard-temp'><FN>Unknown</FN><N/>" + photoXml("image/png", sent)
                                             + "</vCard>"));

    const IqVCard reread(back.documentElement());
    // QImage equality is sensitive to the pixel format, and the PNG and JPEG readers may choose
    // different ones, so the received picture is converted first.
    QCOMPARE(reread.photo(), received.photo().convertToFormat(reread.photo().format()));
    QCOMPARE(reread.photoHash(), upload.photoHash());
}

void TestIqVCard::requestWritesEmptyVCard()
{
    const XMPPJid to(QStringLiteral("d"), QStringLiteral("42"), QString());
    const IqVCard request(QStringLiteral("v2"), to);
    QCOMPARE(request.stanzaType, QStringLiteral("get"));
    QCOMPARE(request.to, to);
    QCOMPARE(request.id, QStringLiteral("v2"));
    QVERIFY(request.from.isNull());
    QVERIFY(!request.vCard());
    // A get carries the bare vCard element, without the FN and N that an upload writes even for an
    // empty card.
    QCOMPARE(canonicalXml(written(request)), canonicalXml("<vCard xmlns='vcard-temp'/>"));
}

void TestIqVCard::uploadWithoutPhoto()
{
    const IqVCard upload(QStringLiteral("v3"), XMPPVCard());
    QCOMPARE(canonicalXml(written(upload)), canonicalXml("<vCard xmlns='vcard-temp'><FN>Unknown</FN><N/></vCard>"));
    QVERIFY(upload.photoHash().isNull());
}

void TestIqVCard::otherTypesWriteNothing()
{
    XMPPVCard card;
    card.setPhoto(sampleImage());
    for (const char* type : {"result", "error"}) {
        // The card holds a photo and the stanza starts as an upload, so only the changed
        // stanzaType can account for the empty output.
        IqVCard iq(QStringLiteral("v4"), card);
        iq.stanzaType = QString::fromLatin1(type);
        QVERIFY2(written(iq).isEmpty(), type);
    }
}

void TestIqVCard::hashIsMadeOnceAndMatchesTheSentBytes()
{
    XMPPVCard card;
    card.setPhoto(sampleImage());
    const IqVCard upload(QStringLiteral("v5"), card);
    // The hash is asked for before anything is written, then again, then after writing. All three
    // answers must be equal, so neither asking nor writing may change it. Its 20 bytes are the raw
    // SHA-1 digest, not hex text.
    const QByteArray hash = upload.photoHash();
    QCOMPARE(hash.size(), 20);
    QCOMPARE(upload.photoHash(), hash);
    const QByteArray xml = written(upload);
    QVERIFY(xml.contains(encodedImage(sampleImage(), "PNG").toBase64()));
    QCOMPARE(upload.photoHash(), hash);
}

void TestIqVCard::requestHasNoPhotoHash()
{
    QVERIFY(IqVCard(QStringLiteral("v6"), XMPPJid()).photoHash().isNull());
    QVERIFY(IqVCard(QStringLiteral("v6"), XMPPJid()).photo().isNull());
}

void TestIqVCard::loadPhotoFormats()
{
    XMPPVCard card;
    // A null format leaves the reader to recognise the data, while "PNG" names the format
    // outright.
    QVERIFY(card.loadPhoto(encodedImage(sampleImage(), "PNG"), nullptr));
    QVERIFY(card.loadPhoto(encodedImage(sampleImage(), "PNG"), "PNG"));
    // The card still holds the photo of the previous call. A failed load has to clear it, leaving
    // neither picture nor hash behind.
    QVERIFY(!card.loadPhoto("garbage", nullptr));
    QVERIFY(card.photo.isNull());
    QVERIFY(card.photoHash.isNull());
}

void TestIqVCard::loadPhotoRefuses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("loaded");

    // The smallest GIF: one pixel, two colours.
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
    QTest::newRow("gif") << gif << true;
    // The same one-pixel frame on a screen far taller or larger than a photo may be: the size told
    // before decoding is the frame's, the picture decoded is the screen's.
    QTest::newRow("gif frame on a tall screen") << QByteArray(gif).replace(6, 4, QByteArray::fromHex("0100015b")) << false;
    // Bytes 6 to 9 of a GIF hold the screen width and height, low byte first. Here 60 ea twice
    // means 60000 by 60000; in the row before, 01 00 and 01 5b mean 1 by 23297.
    QTest::newRow("gif frame on a huge screen") << QByteArray(gif).replace(6, 4, QByteArray::fromHex("60ea60ea")) << false;
    QTest::newRow("jpeg") << encodedImage(sampleImage(), "JPG") << true;
    // This picture has the same small size as the jpeg one that loads, so it is refused for its
    // format; the same goes for xpm and ppm.
    QTest::newRow("bmp") << encodedImage(sampleImage(), "BMP") << false;
    QTest::newRow("xpm") << encodedImage(sampleImage(), "XPM") << false;
    QTest::newRow("ppm") << encodedImage(sampleImage(), "PPM") << false;

    const int edge = XMPPVCard::maxPhotoDimension;
    // One bit per pixel keeps these long pictures small, and each is over the limit by a single
    // pixel on one side only. The fill is needed because a new QImage holds uninitialised pixels.
    QImage wide(edge + 1, 1, QImage::Format_Mono);
    wide.fill(0);
    QImage tall(1, edge + 1, QImage::Format_Mono);
    tall.fill(0);
    QImage largest(edge, 2, QImage::Format_Mono);
    largest.fill(0);
    QTest::newRow("too wide") << encodedImage(wide, "PNG") << false;
    QTest::newRow("too tall") << encodedImage(tall, "PNG") << false;
    QTest::newRow("largest allowed") << encodedImage(largest, "PNG") << true;

    // Valid PNG bytes followed by padding: the size alone refuses it.
    const QByteArray png = encodedImage(sampleImage(), "PNG");
    QTest::newRow("too many bytes") << png + QByteArray(XMPPVCard::maxPhotoBytes - png.size() + 1, '\0') << false;
    // One byte less than the row above, exactly maxPhotoBytes in total. The limit is therefore
    // inclusive, and zeros after the end of the PNG do not stop it from decoding.
    QTest::newRow("padding within the limit") << png + QByteArray(XMPPVCard::maxPhotoBytes - png.size(), '\0') << true;
}

void TestIqVCard::loadPhotoRefuses()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, loaded);
    XMPPVCard card;
    // The card starts with a photo, so a refused load passes only if it removes the old one.
    card.photo = sampleImage();
    QCOMPARE(card.loadPhoto(data, nullptr), loaded);
    QCOMPARE(card.photo.isNull(), !loaded);

    // The same through a received vCard, whatever type it names.
    QDomDocument document;
    QVERIFY(document.setContent("<vCard xmlns='vcard-temp'>" + photoXml("image/jpeg", data) + "</vCard>", true));
    const IqVCard iq(document.documentElement());
    // Every row is labelled image/jpeg here, yet GIF and PNG data still load: unlike image/png,
    // this label does not force a reader. A refused photo must leave no hash either.
    QCOMPARE(iq.photo().isNull(), !loaded);
    QCOMPARE(iq.vCard()->photoHash.isNull(), !loaded);
}

void TestIqVCard::recordedServerVCards()
{
    const mahjong::test::XmppTranscript transcript(QStringLiteral(MAHJONG_TEST_DATA_DIR "/vcard.xml"));
    const QDomElement withPhoto = transcript.payload(QStringLiteral("9"));
    const IqVCard friendCard(withPhoto);
    QCOMPARE(friendCard.photo().size(), QSize(4, 4));
    // The expected hash comes from the recorded BINVAL itself, so the test keeps no digest that
    // would have to follow a change of the recording.
    const QByteArray png = QByteArray::fromBase64(withPhoto.firstChildElement("PHOTO").firstChildElement("BINVAL").text().toLatin1());
    QCOMPARE(friendCard.photoHash(), sha1(png));
    QCOMPARE(friendCard.vCard()->photoHash, sha1(png));

    for (const char* id : {"10", "11"}) {
        const IqVCard empty(transcript.payload(QString::fromLatin1(id)));
        // These replies must still yield a card, only one without a photo. The id is the failure
        // message, telling which reply broke.
        QVERIFY2(empty.vCard() && empty.photo().isNull(), id);
        QVERIFY2(empty.photoHash().isNull(), id);
    }
}

// Parsing keeps the photo as it came; the picture is decoded on the first request for it, once. The image
// reader's allocation limit makes every decode of a large picture visible as its warning.
void TestIqVCard::photoIsDecodedOnlyWhenAskedFor()
{
    // At four bytes a pixel, a square with an edge above 512 needs more than one megabyte, the
    // limit set below. A single colour compresses well, which keeps the encoded data under
    // maxPhotoBytes.
    QImage large(XMPPVCard::maxPhotoDimension, XMPPVCard::maxPhotoDimension, QImage::Format_ARGB32);
    large.fill(qRgba(10, 120, 60, 255));
    const QByteArray png = encodedImage(large, "PNG");
    QVERIFY(png.size() < XMPPVCard::maxPhotoBytes);
    QDomDocument document;
    QVERIFY(document.setContent("<vCard xmlns='vcard-temp'>" + photoXml("image/png", png) + "</vCard>", true));

    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    // The limit is global to the process, and a failing QVERIFY returns early, so a scope guard
    // puts it back for the other tests.
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    // From here a rejected image fails the test, which proves that the constructor on the next
    // line decodes nothing.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Rejecting image")));
    const IqVCard iq(document.documentElement());
    // This excuses one warning and also requires it. The first photo() call uses it up, so a
    // second decode from photoHash() or vCard() would fail the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Rejecting image")));
    QVERIFY(iq.photo().isNull());
    QVERIFY(iq.photoHash().isNull());
    QVERIFY(iq.vCard());
}

MAHJONG_TEST_MAIN_CORE(TestIqVCard)
#include "tst_iq_vcard.moc"
