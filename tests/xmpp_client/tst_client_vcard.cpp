// The vCard extension of XMPPClient against the scripted peer: requests and their answers, uploads and the
// photo hash that the following presences announce.

#include "logged_in_client.h"
#include "image_bytes.h"
#include "test_main.h"

#include <QCryptographicHash>
#include <QSignalSpy>

using mahjong::test::encodedImage;

namespace {

// A small opaque picture with one odd pixel away from the centre, so that a flipped or shifted
// copy would not compare equal. The format is the one the upload test converts to before it
// compares.
QImage sampleImage()
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(qRgba(20, 120, 60, 255));
    image.setPixel(2, 1, qRgba(250, 250, 0, 255));
    return image;
}

QByteArray vCardWithPhoto(const QByteArray& png)
{
    // The picture's bytes travel as base64 text in BINVAL, next to their type.
    return "<vCard xmlns='vcard-temp'><PHOTO><TYPE>image/png</TYPE><BINVAL>" + png.toBase64()
           + "</BINVAL></PHOTO></vCard>";
}

// Answers each vCard iq with the reply stored for its type ("get" or "set"); {id} and {to} are filled in.
void answerVCards(LoggedInClient& fixture, QMap<QString, QByteArray>* replies)
{
    // The map is captured by pointer and read when an iq arrives, so it has to outlive the traffic
    // of the test.
    fixture.peer.setAnswer([replies](const QDomElement& iq) -> QByteArray {
        const QDomElement payload = iq.firstChildElement();
        // Anything but an iq with a vCard payload gets no reply from here.
        if (iq.localName() != u"iq" || payload.namespaceURI() != u"vcard-temp")
            return {};
        // A type without a stored reply gives an empty array, which stays empty through the
        // replacements. value() returns a copy, so the stored template keeps its placeholders.
        QByteArray reply = replies->value(iq.attribute(QStringLiteral("type")));
        return reply.replace("{id}", iq.attribute(QStringLiteral("id")).toUtf8())
            .replace("{to}", iq.attribute(QStringLiteral("to")).toUtf8());
    });
}

const XMPPJid friendJid(QStringLiteral("localhost"), QStringLiteral("20411"), QString());

} // namespace

// Each test sets the replies before logging in and then follows the client's signals and the
// elements the peer received.
class TestClientVCard : public QObject
{
    Q_OBJECT

private slots:
    // Covers both sides of the ready state: a client that has started but not finished its login,
    // and one that has just been told to disconnect.
    void requestsNeedAReadyClient()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.start());
        // Guards the two checks below, which would mean nothing if the login were already
        // complete.
        QVERIFY(fixture.client.state() != XMPPClient::Ready);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, fixture.client.requestVCard(friendJid));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, fixture.client.uploadVCard(XMPPVCard()));
        QVERIFY(fixture.waitForState(XMPPClient::Ready));
        // Written out instead of using the macro because the text of the exception is checked too.
        // The request follows the disconnect at once, without a wait in between.
        try {
            fixture.client.disconnectFromHost();
            fixture.client.requestVCard(friendJid);
            QFAIL("no exception");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("not connected"));
        }
        // A refused call must not leave anything on the wire either, so the peer may not have seen
        // a single vCard.
        for (const QDomElement& element : fixture.peer.elements())
            QVERIFY(element.firstChildElement(QStringLiteral("vCard")).isNull());
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("received");
        QTest::addColumn<bool>("hasPhoto");

        // With {to} as the sender, the answer comes from the address that was asked, which is what
        // makes it acceptable.
        const QByteArray head = "<iq type='result' id='{id}' from='{to}'>";
        QTest::newRow("with photo") << head + vCardWithPhoto(encodedImage(sampleImage(), "PNG")) + "</iq>" << true << true;
        // A vCard without a photo is a valid answer: it is received, with a null picture.
        QTest::newRow("without photo") << head + "<vCard xmlns='vcard-temp'><FN>x</FN></vCard></iq>" << true << false;
        // The error repeats the vCard element, so the client has to go by the type of the iq and
        // not by the payload it finds.
        QTest::newRow("error reply")
            << QByteArray("<iq type='error' id='{id}' from='{to}'><vCard xmlns='vcard-temp'/><error type='cancel'>"
                          "<item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>")
            << false << false;
    }

    void answers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, received);
        QFETCH(bool, hasPhoto);
        LoggedInClient fixture;
        QMap<QString, QByteArray> replies{{QStringLiteral("get"), reply}};
        answerVCards(fixture, &replies);
        QVERIFY(fixture.logIn());
        QSignalSpy cards(&fixture.client, &XMPPClient::vCardReceived);
        QSignalSpy errors(&fixture.client, &XMPPClient::vCardReceivedError);
        fixture.client.requestVCard(friendJid);
        // Waits for either outcome; the next line then tells whether it was the right one.
        QTRY_COMPARE(cards.size() + errors.size(), 1);
        QCOMPARE(cards.size(), received ? 1 : 0);
        // The request follows the login's presence, so it is the last of the two elements.
        const QDomElement request = fixture.sentAfterLogin(2).constLast();
        QCOMPARE(request.attribute(QStringLiteral("to")), friendJid.toString());
        QCOMPARE(request.attribute(QStringLiteral("type")), QStringLiteral("get"));
        if (received) {
            QCOMPARE(cards.at(0).at(0).value<XMPPJid>(), friendJid);
            const auto card = cards.at(0).at(1).value<XMPPVCard>();
            QCOMPARE(!card.photo.isNull(), hasPhoto);
            // The hash is the SHA-1 of the PNG bytes as they were received, before decoding. The
            // expected value encodes the sample again and relies on the encoder giving the same
            // bytes for the same picture.
            if (hasPhoto)
                QCOMPARE(card.photoHash, QCryptographicHash::hash(encodedImage(sampleImage(), "PNG"), QCryptographicHash::Sha1));
        } else {
            // The address asked for, so that the caller can tell which request failed.
            QCOMPARE(errors.at(0).at(0).value<XMPPJid>(), friendJid);
        }
    }

    // The server answers a request for the own vCard without a sender: it is the own account's.
    void ownVCardWithoutSender()
    {
        LoggedInClient fixture;
        QMap<QString, QByteArray> replies{
            {QStringLiteral("get"), "<iq type='result' id='{id}'>" + vCardWithPhoto(encodedImage(sampleImage(), "PNG")) + "</iq>"}};
        answerVCards(fixture, &replies);
        QVERIFY(fixture.logIn());
        QSignalSpy cards(&fixture.client, &XMPPClient::vCardReceived);
        // The request and the signal both use the address without its resource, since a vCard
        // belongs to the account and not to one connection.
        const XMPPJid own = fixture.client.jid().bare();
        fixture.client.requestVCard(own);
        QTRY_COMPARE(cards.size(), 1);
        QCOMPARE(cards.at(0).at(0).value<XMPPJid>(), own);
        QVERIFY(!cards.at(0).at(1).value<XMPPVCard>().photo.isNull());
    }

    // The answer has the right id but comes from another address than the one asked, so the id
    // alone must not be enough.
    void answerFromSomeoneElseIsNotTaken()
    {
        LoggedInClient fixture;
        QMap<QString, QByteArray> replies{
            {QStringLiteral("get"), "<iq type='result' id='{id}' from='666@localhost'>" + vCardWithPhoto(encodedImage(sampleImage(), "PNG"))
                                        + "</iq>"}};
        answerVCards(fixture, &replies);
        QVERIFY(fixture.logIn());
        QSignalSpy cards(&fixture.client, &XMPPClient::vCardReceived);
        QSignalSpy errors(&fixture.client, &XMPPClient::vCardReceivedError);
        fixture.client.requestVCard(friendJid);
        // Makes sure that the request has reached the peer, and so triggered the wrong answer,
        // before the connection is cut.
        QVERIFY(fixture.peer.waitForElements(fixture.peer.elements().size() + 1));
        // The request is still open after the foreign answer, and the lost connection is what ends
        // it. The single error shows that it was pending until then.
        fixture.peer.disconnectClient();
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(cards.size(), 0);
    }

    // Sender and id are right here and only the payload is of the wrong kind, which raises
    // xmppError instead of vCardReceivedError.
    void wrongElementEndsTheStream()
    {
        LoggedInClient fixture;
        QMap<QString, QByteArray> replies{
            {QStringLiteral("get"), "<iq type='result' id='{id}' from='{to}'><query xmlns='jabber:iq:roster'/></iq>"}};
        answerVCards(fixture, &replies);
        QVERIFY(fixture.logIn());
        QSignalSpy failures(&fixture.client, &XMPPClient::xmppError);
        fixture.client.requestVCard(friendJid);
        QTRY_COMPARE(failures.size(), 1);
        QVERIFY(failures.at(0).at(1).toString().contains(QStringLiteral("Expected vCard")));
    }

    void uploadSendsThePngOnceAndAnnouncesItsHash_data()
    {
        QTest::addColumn<QImage>("photo");
        QTest::newRow("photo") << sampleImage();
        // A null picture stands for uploading a vCard that has no photo.
        QTest::newRow("no photo") << QImage();
    }

    void uploadSendsThePngOnceAndAnnouncesItsHash()
    {
        QFETCH(QImage, photo);
        LoggedInClient fixture;
        QMap<QString, QByteArray> replies{{QStringLiteral("set"), "<iq type='result' id='{id}'/>"}};
        answerVCards(fixture, &replies);
        QVERIFY(fixture.logIn());
        QSignalSpy ok(&fixture.client, &XMPPClient::uploadVCardOk);
        XMPPVCard card;
        // The photo is set in both rows, with a null picture in the second.
        card.setPhoto(photo);
        fixture.client.uploadVCard(card);
        QTRY_COMPARE(ok.size(), 1);

        // After the login's presence: the upload, then the presence with the new hash.
        const QList<QDomElement> sent = fixture.sentAfterLogin(3);
        // A fourth wait is not needed to see the order: the presence with the hash must come
        // directly behind the upload.
        QCOMPARE(sent.size(), 3);
        const QDomElement upload = sent.at(1);
        // Without a "to" the vCard is addressed to the own account.
        QVERIFY(upload.attribute(QStringLiteral("to")).isEmpty());
        const QDomElement binval = upload.firstChildElement().firstChildElement(QStringLiteral("PHOTO"))
                                       .firstChildElement(QStringLiteral("BINVAL"));
        const QDomElement announced = sent.at(2).firstChildElement(QStringLiteral("x")).firstChildElement(QStringLiteral("photo"));
        // No photo means that there is no BINVAL in the upload and no hash text in the presence.
        if (photo.isNull()) {
            QVERIFY(binval.isNull());
            QVERIFY(announced.text().isEmpty());
        } else {
            // The hash is checked against the bytes that were really sent, not against a fresh
            // encoding of the picture.
            const QByteArray png = QByteArray::fromBase64(binval.text().toLatin1());
            // A decoded PNG may come back in another pixel format, and pictures in different
            // formats do not compare equal.
            QCOMPARE(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32), photo);
            // The presence carries the SHA-1 as lower-case hex, 40 characters for its 20 bytes.
            QCOMPARE(announced.text().toLatin1(), QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
        }
    }

    void refusedUploadKeepsTheOldHash()
    {
        LoggedInClient fixture;
        QMap<QString, QByteArray> replies{
            {QStringLiteral("set"), "<iq type='error' id='{id}'><error type='auth'>"
                                    "<forbidden xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>"}};
        answerVCards(fixture, &replies);
        const QByteArray oldHash = QCryptographicHash::hash("old", QCryptographicHash::Sha1);
        // Stored before the login, as the hash the client starts out with.
        fixture.client.storePhotoHash(oldHash);
        QVERIFY(fixture.logIn());
        QSignalSpy failed(&fixture.client, &XMPPClient::uploadVCardError);
        XMPPVCard card;
        card.setPhoto(sampleImage());
        fixture.client.uploadVCard(card);
        QTRY_COMPARE(failed.size(), 1);
        // The refusal itself gives no presence to look at, so a change of the user's status brings
        // one out.
        fixture.client.setUserPresence(XMPPPresence::AWAY, QString());
        // The order is the login's presence, the upload, then this one. A presence sent because of
        // the refused upload would take the third place and show another hash.
        const QDomElement presence = fixture.sentAfterLogin(3).constLast();
        QCOMPARE(presence.localName(), QStringLiteral("presence"));
        QCOMPARE(presence.firstChildElement(QStringLiteral("x")).firstChildElement(QStringLiteral("photo")).text().toLatin1(),
                 oldHash.toHex());
    }
};

MAHJONG_TEST_MAIN_GUI(TestClientVCard)
#include "tst_client_vcard.moc"
