// The reading loop and routing of XMPPClient once Ready: IQ replies to their handlers (from the right sender
// only), messages and presences to their signals, answers to what the client cannot use, and the end of the
// stream in its several ways.

#include "logged_in_client.h"
#include "test_main.h"
#include "xml_canonical.h"
#include "xmpp/condition_names.h"
#include "xmpp/iq.h"
#include "xmpp/stream_dom_reader.h"

#include <QRegularExpression>
#include <QSignalSpy>

using mahjong::test::canonicalXml;

namespace {

// The answer to a request the client does not serve and to a reply whose id or sender matches no
// pending request. It carries no addressee. The id is inserted without escaping, so it must be
// plain text.
QString featureNotImplemented(const QString& id)
{
    return canonicalXml("<iq xmlns='jabber:client' type='error' id='" + id.toUtf8()
                        + "'><error type='cancel'><feature-not-implemented "
                          "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
}

} // namespace

// Each test logs in, has the peer send raw bytes and looks at signals, handlers and the elements
// the client sends back. Where nothing is expected to happen, a harmless stanza follows the one
// under test: stanzas are handled in order, so once its effect shows, the earlier one is done
// with. Positions of sent elements count from the login presence, which is the first.
class TestXmppClientRouting : public QObject
{
    Q_OBJECT

private slots:
    // One write holds two whole messages and the start of a third, cut inside an attribute value.
    // The two must be delivered without waiting for the rest.
    void stanzasInOneReadAndSplit()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy messages(&fixture.client, &XMPPClient::messageReceived);
        fixture.peer.sendRaw("<message from='a@localhost/x' type='chat'><body>one</body></message>"
                             "<message from='a@localhost/x' type='chat'><body>two</body></message><message from='a");
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, 5000);
        QCOMPARE(messages.at(0).at(0).value<XMPPMessage>().body(), QStringLiteral("one"));
        QCOMPARE(messages.at(1).at(0).value<XMPPMessage>().body(), QStringLiteral("two"));
        // Completes the cut value: "a" from the first write and "@localhost/x" from this one must
        // be joined into one sender.
        fixture.peer.sendRaw("@localhost/x' type='chat'><body>three</body></message>");
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 3, 5000);
        QCOMPARE(messages.at(2).at(0).value<XMPPMessage>().from().toString(), QStringLiteral("a@localhost/x"));
    }

    // The second message serves as the marker. One signal with the body "after" shows that the
    // error message was handled and not passed on.
    void messageWithErrorIsDropped()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy messages(&fixture.client, &XMPPClient::messageReceived);
        fixture.peer.sendRaw("<message from='a@localhost/x' type='error'><body>x</body><error type='cancel'>"
                             "<item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></message>"
                             "<message from='a@localhost/x' type='chat'><body>after</body></message>");
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 5000);
        QCOMPARE(messages.at(0).at(0).value<XMPPMessage>().body(), QStringLiteral("after"));
    }

    // Which reply reaches the handler of a request, by the request's addressee and the reply's sender.
    void replyMatching_data()
    {
        // A null text, not just an empty one, means that the attribute is left out: a request
        // without addressee goes to the own account, and a reply without sender comes from the
        // server on its behalf.
        QTest::addColumn<QString>("requestTo");
        QTest::addColumn<QString>("replyFrom");
        QTest::addColumn<bool>("counts");
        QTest::newRow("from the addressee") << "conference.localhost" << "conference.localhost" << true;
        QTest::newRow("forged by a user") << "conference.localhost" << "mallory@localhost/x" << false;
        QTest::newRow("forged without sender") << "conference.localhost" << QString() << false;
        // For a request without addressee three senders count: none, the own bare JID
        // 10234@localhost, and the server's domain. Another user of the same server does not.
        QTest::newRow("own account, no sender") << QString() << QString() << true;
        QTest::newRow("own account, bare jid") << QString() << "10234@localhost" << true;
        QTest::newRow("own account, server") << QString() << "localhost" << true;
        QTest::newRow("own account, another user") << QString() << "mallory@localhost" << false;
        // RFC 6120, 8.1.2.1: the server answers for the account without a sender.
        QTest::newRow("own bare jid, no sender") << "10234@localhost" << QString() << true;
        QTest::newRow("own bare jid, bare jid") << "10234@localhost" << "10234@localhost" << true;
        // Stricter than for a request without addressee: once the own bare JID is named, a reply
        // sent in the name of the server's domain no longer counts.
        QTest::newRow("own bare jid, server") << "10234@localhost" << "localhost" << false;
        QTest::newRow("another user, no sender") << "20411@localhost" << QString() << false;
    }

    void replyMatching()
    {
        QFETCH(QString, requestTo);
        QFETCH(QString, replyFrom);
        QFETCH(bool, counts);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QList<QString> replies;
        // The id comes from the client's own counter, so it cannot collide with one the login
        // used.
        xmpp::Iq request(fixture.client.nextId(), requestTo.isNull() ? XMPPJid() : XMPPJid(requestTo, {}, {}),
                         QStringLiteral("get"));
        fixture.client.send(request);
        // The text "null" would show that the handler was called because the connection ended and
        // not because of a reply.
        fixture.client.registerIqHandler(request.id, [&](const xmpp::Iq* iq) {
            replies << (iq ? iq->stanzaType : QStringLiteral("null"));
        });
        const QByteArray from = replyFrom.isNull() ? QByteArray() : " from='" + replyFrom.toUtf8() + "'";
        const QByteArray reply = "<iq type='result' id='" + request.id.toUtf8() + "'" + from + "/>";
        fixture.peer.sendRaw(reply);
        // Both kinds of row end in the same state for the check below: exactly one reply that
        // nobody waits for. In a counting row it is the repetition, as the first reply used up the
        // handler; in the others it is the first reply itself.
        if (counts) {
            QTRY_COMPARE_WITH_TIMEOUT(replies, QList<QString>{QStringLiteral("result")}, 5000);
            // The entry is gone: the same reply again is an unknown id.
            fixture.peer.sendRaw(reply);
        }
        // The third element, after the login presence and the request. Seeing it also proves that
        // the reply has been handled, so the number of handler calls can be checked next.
        QCOMPARE(fixture.lastSent(3), featureNotImplemented(request.id));
        QCOMPARE(replies.size(), counts ? 1 : 0);
        QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
        // The second reply is of type error, so the recorded text tells it from the first one,
        // which was a result. It is sent from the request's own addressee, or without sender if
        // there was none.
        if (!counts) {
            // The forged reply left the request pending: the real one still arrives.
            fixture.peer.sendRaw("<iq type='error' id='" + request.id.toUtf8() + "'"
                                 + (requestTo.isNull() ? QByteArray() : " from='" + requestTo.toUtf8() + "'")
                                 + "><error type='cancel'><item-not-found "
                                   "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
            QTRY_COMPARE_WITH_TIMEOUT(replies, QList<QString>{QStringLiteral("error")}, 5000);
        }
    }

    // A reply too large to read ends its request all the same, as an error to wait on, when its start tag says
    // it comes from where the request went; from anybody else it changes nothing. A request too large to read
    // is refused.
    void unreadStanzaEndsItsRequest_data()
    {
        QTest::addColumn<QString>("requestTo");
        QTest::addColumn<QByteArray>("startTag");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("handled");
        QTest::addColumn<QByteArray>("answer");
        // One and a half times the bound for a single element, so the stanza is well past it. The
        // own account's replies are measured against a bound of their own, hence the second size.
        const qsizetype peerSize = 3 * xmpp::StreamDomReader::maxElementSize / 2;
        // The stanza is filled with items of 49 bytes, and the division rounds down by up to 48
        // bytes. The extra 1000 keeps it above the bound all the same.
        const qsizetype ownSize = xmpp::StreamDomReader::maxOwnIqSize + 1000;
        // Type of stanza, type of error and condition, in the form the handler below writes them.
        // The handler receives an error reply made by the client, not null, and "wait" marks it as
        // one that may be tried again.
        const QString refusal = QStringLiteral("error wait resource-constraint");
        QTest::newRow("reply from the addressee") << "conference.localhost"
                                                  << QByteArray("<iq type='result' id='%1' from='conference.localhost'>")
                                                  << peerSize << refusal << QByteArray();
        // A null text for handled means that the handler must not be called: the start tag was
        // read, and its sender is not the one asked.
        QTest::newRow("reply forged by a user") << "conference.localhost"
                                                << QByteArray("<iq type='result' id='%1' from='mallory@localhost/x'>")
                                                << peerSize << QString() << QByteArray();
        QTest::newRow("own account's reply beyond its bound") << QString() << QByteArray("<iq type='result' id='%1'>")
                                                              << ownSize << refusal << QByteArray();
        // The start tag has an id of its own instead of %1, as a request does not refer to
        // anything the client sent. It is the one row where the peer is owed an answer, and the
        // answer repeats that id.
        QTest::newRow("request of a user") << "conference.localhost"
                                           << QByteArray("<iq type='get' id='big-1' from='mallory@localhost/x'>") << peerSize
                                           << QString()
                                           << QByteArray("<iq xmlns='jabber:client' type='error' id='big-1'><error "
                                                         "type='modify'><bad-request xmlns='urn:ietf:params:xml:ns:xmpp-"
                                                         "stanzas'/></error></iq>");
    }

    void unreadStanzaEndsItsRequest()
    {
        QFETCH(QString, requestTo);
        QFETCH(QByteArray, startTag);
        QFETCH(qsizetype, size);
        QFETCH(QString, handled);
        QFETCH(QByteArray, answer);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QStringList replies;
        xmpp::Iq request(fixture.client.nextId(), requestTo.isNull() ? XMPPJid() : XMPPJid(requestTo, {}, {}),
                         QStringLiteral("get"));
        fixture.client.send(request);
        fixture.client.registerIqHandler(request.id, [&](const xmpp::Iq* iq) {
            replies << (iq ? QStringLiteral("%1 %2 %3")
                                 .arg(iq->stanzaType, QLatin1String(xmpp::stanzaErrorTypeName(iq->errorType)),
                                      QLatin1String(xmpp::stanzaErrorConditionName(iq->errorCondition)))
                           : QStringLiteral("null"));
        });
        const QByteArray item = "<item jid='12345@localhost' subscription='both'/>";
        // Must come before the stanza is sent. It also demands the warning: the test fails if no
        // message of this form is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Dropped a malformed iq .*: <iq> dropped: ")));
        // The stanza is complete and well formed, so its size is the one reason for refusing it.
        // The round trip then shows that the stream can still be read behind the skipped content.
        QVERIFY(fixture.roundTrip(QString::fromLatin1(startTag).arg(request.id).toLatin1() + "<query xmlns='jabber:iq:roster'>"
                                  + item.repeated(size / item.size()) + "</query></iq>"));
        // isNull() separates "not called" from a call with some text. One entry and no more also
        // rules out a second call for the same request.
        QCOMPARE(replies, handled.isNull() ? QStringList() : QStringList{handled});
        QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
        // The own presence, the request, then the answer to the stanza if any, and to the round trip.
        const QList<QDomElement> sent = fixture.peer.elementsAfterLogin();
        // A dropped reply is not answered, not even a forged one. This differs from a forged reply
        // of normal size, which replyMatching() sees answered with feature-not-implemented.
        QCOMPARE(sent.size(), answer.isEmpty() ? 3 : 4);
        if (!answer.isEmpty())
            QCOMPARE(ScriptedXmppPeer::canonical(sent.at(2)), canonicalXml(answer));
    }

    // The client does not answer discovery requests itself, so another user's query gets the same
    // refusal as any request it cannot serve, under the id of the request.
    void requestFromAnotherUserIsRefused()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        fixture.peer.sendRaw("<iq type='get' id='q7' from='a@localhost/x'>"
                             "<query xmlns='http://jabber.org/protocol/disco#info'/></iq>");
        QCOMPARE(fixture.lastSent(2), featureNotImplemented(QStringLiteral("q7")));
    }

    // A push has no sender because it comes from the server for the own account. It is
    // acknowledged with an empty result of the same id, where other requests are refused.
    void rosterPushIsAcknowledged()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        fixture.peer.sendRaw("<iq type='set' id='push1'><query xmlns='jabber:iq:roster'>"
                             "<item jid='a@localhost' subscription='both'/></query></iq>");
        QCOMPARE(fixture.lastSent(2), canonicalXml("<iq xmlns='jabber:client' type='result' id='push1'/>"));
    }

    // Each row gives the number of presence() signals, the number of authorization requests and
    // whether the client sends something back. No type raises both signals.
    void presencesByType_data()
    {
        QTest::addColumn<QByteArray>("stanza");
        QTest::addColumn<int>("presences");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("answered");
        // An empty type leaves the attribute out, which is how a presence says "available".
        const auto presence = [](const QByteArray& type, const QByteArray& content = QByteArray()) {
            const QByteArray attribute = type.isEmpty() ? QByteArray() : " type='" + type + "'";
            return "<presence from='friend@localhost/desk'" + attribute + ">" + content + "</presence>";
        };
        QTest::newRow("available") << presence({}) << 1 << 0 << false;
        QTest::newRow("unavailable") << presence("unavailable") << 1 << 0 << false;
        // An error presence is passed on like an available one, unlike a message of type error,
        // which is dropped.
        QTest::newRow("error") << presence("error", "<error type='cancel'><item-not-found "
                                                    "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>")
                               << 1 << 0 << false;
        // Raises the request signal and nothing is sent: the client leaves the decision to whoever
        // receives the signal.
        QTest::newRow("subscribe") << presence("subscribe") << 0 << 1 << false;
        // This and the two rows after it are consumed silently, with neither a signal nor an
        // answer.
        QTest::newRow("subscribed") << presence("subscribed") << 0 << 0 << false;
        QTest::newRow("unsubscribe") << presence("unsubscribe") << 0 << 0 << false;
        QTest::newRow("unsubscribed") << presence("unsubscribed") << 0 << 0 << false;
        // The one type with an answer: the client sends its current presence again.
        QTest::newRow("probe") << presence("probe") << 0 << 0 << true;
    }

    void presencesByType()
    {
        QFETCH(QByteArray, stanza);
        QFETCH(int, presences);
        QFETCH(int, requests);
        QFETCH(bool, answered);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        // Makes the client send a second presence, so that the answer to a probe can be compared
        // with the latest one and not with that of the login.
        fixture.client.addTable(QStringLiteral("/lobby/1/7"));
        QSignalSpy presenceSpy(&fixture.client, &XMPPClient::presence);
        QSignalSpy requestSpy(&fixture.client, &XMPPClient::authorizationRequestReceived);
        QSignalSpy messages(&fixture.client, &XMPPClient::messageReceived);
        // A message after the presence tells when the presence has been handled.
        fixture.peer.sendRaw(stanza + "<message from='a@localhost' type='chat'><body>x</body></message>");
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 5000);
        QCOMPARE(presenceSpy.size(), presences);
        QCOMPARE(requestSpy.size(), requests);
        // The JID is passed on with its resource, "/desk", just as it stood in the stanza.
        if (requests)
            QCOMPARE(requestSpy.at(0).at(0).value<XMPPJid>().toString(), QStringLiteral("friend@localhost/desk"));
        if (presences)
            QCOMPARE(presenceSpy.at(0).at(0).value<XMPPPresence>().from().toString(),
                     QStringLiteral("friend@localhost/desk"));
        // Login presence, presence after addTable, and the answer to the probe.
        const QList<QDomElement> sent = fixture.sentAfterLogin(answered ? 3 : 2);
        // Checks the exact number, so an answer to a type that should have none would be noticed
        // here.
        QCOMPARE(sent.size(), answered ? 3 : 2);
        // Index 1 is the presence sent by addTable(), index 2 the answer. They must be equal in
        // content.
        if (answered)
            QCOMPARE(ScriptedXmppPeer::canonical(sent.at(2)), ScriptedXmppPeer::canonical(sent.at(1)));
    }

    // Another entity's broken stanza is dropped; the stream and the next stanza are unharmed.
    void malformedStanzas_data()
    {
        // An answer is expected for a request only, since its sender is waiting for one. Broken
        // presences are dropped without a word.
        QTest::addColumn<QByteArray>("stanza");
        QTest::addColumn<QString>("answer");
        QTest::newRow("presence with a bad show")
            << QByteArray("<presence from='friend@localhost/desk'><show>sleeping</show></presence>") << QString();
        QTest::newRow("presence with a bad priority")
            << QByteArray("<presence from='friend@localhost/desk'><priority>x</priority></presence>") << QString();
        // The part before the @ has 1100 bytes, beyond the 1023 that a JID allows, so the sender
        // cannot be parsed. The id can still be read, and the refusal carries it without an
        // addressee.
        QTest::newRow("request with an over-long sender")
            << "<iq type='get' id='m1' from='" + QByteArray(1100, 'a') + "@localhost'><query xmlns='urn:x'/></iq>"
            << canonicalXml("<iq xmlns='jabber:client' type='error' id='m1'><error type='modify'>"
                            "<bad-request xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
    }

    void malformedStanzas()
    {
        QFETCH(QByteArray, stanza);
        QFETCH(QString, answer);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy presences(&fixture.client, &XMPPClient::presence);
        QSignalSpy messages(&fixture.client, &XMPPClient::messageReceived);
        QSignalSpy errors(&fixture.client, &XMPPClient::xmppError);
        // The message behind the broken stanza must arrive, which shows both that the stream goes
        // on and that the broken stanza has been dealt with.
        fixture.peer.sendRaw(stanza + "<message from='a@localhost' type='chat'><body>x</body></message>");
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 5000);
        QVERIFY(presences.isEmpty());
        QVERIFY(errors.isEmpty());
        QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
        // With an answer there are two elements, the login presence and the refusal; without one
        // the login presence stays alone.
        if (!answer.isEmpty())
            QCOMPARE(fixture.lastSent(2), answer);
        else
            QCOMPARE(fixture.sentAfterLogin(1).size(), 1);
    }

    // Faults of the stream itself end it.
    void streamFaults_data()
    {
        // The description is compared as a beginning only, because the parser's own wording may
        // follow it. An empty answer means that no stream error is expected from the client.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("answer");
        QTest::newRow("not well formed")
            << QByteArray("<message><body>x</bod></message>") << QStringLiteral("stream_parse_error, code: 23, what: ")
            << QStringLiteral("xml-not-well-formed");
        // Well formed, but neither message, presence nor iq. Such an element is at home in the
        // login and is a fault once the client is Ready.
        QTest::newRow("non-stanza element")
            << QByteArray("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>")
            << QStringLiteral("stream_error, code: 19, what: unexpected non-stanza stream element")
            << QStringLiteral("undefined-condition");
        // The text sent by the server becomes the description as it is, without a code in front.
        // The fault was declared by the server, so no error is expected in return.
        QTest::newRow("server stream error")
            << QByteArray("<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                          "<text xmlns='urn:ietf:params:xml:ns:xmpp-streams'>Replaced by new connection</text>"
                          "</stream:error>")
            << QStringLiteral("Replaced by new connection") << QString();
    }

    void streamFaults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, description);
        QFETCH(QString, answer);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy errors(&fixture.client, &XMPPClient::xmppError);
        QSignalSpy disconnected(&fixture.client, &XMPPClient::disconnected);
        fixture.peer.sendRaw(bytes);
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 5000);
        QCOMPARE(errors.at(0).at(0).value<XMPPClient::XMPPError>(), XMPPClient::ConnectionFailed);
        // Prints the whole description on failure, which a bare check of the beginning would hide.
        QVERIFY2(errors.at(0).at(1).toString().startsWith(description), qPrintable(errors.at(0).at(1).toString()));
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        // One fault must lead to one disconnected(), even though both the error and the closing of
        // the connection end the stream.
        QCOMPARE(disconnected.size(), 1);
        if (!answer.isEmpty()) {
            // The stream error has to be the last element the peer received, with the condition as
            // its first child.
            const QDomElement last = fixture.peer.elements().constLast();
            QCOMPARE(last.localName(), QStringLiteral("error"));
            QCOMPARE(last.firstChildElement().localName(), answer);
        }
    }

    // An orderly end by the server: the closing tag alone takes the client to Disconnected, with a
    // single signal.
    void serverClosesItsStream()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy disconnected(&fixture.client, &XMPPClient::disconnected);
        fixture.peer.sendRaw("</stream:stream>");
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QCOMPARE(disconnected.size(), 1);
    }

    // Pending handlers get null in the order of their ids as texts, before disconnected().
    void connectionLost()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QStringList events;
        // Chosen so that the two orders differ: as numbers 3 comes before 12, as texts "12" comes
        // before "3" because '1' sorts before '3'. They are also registered in the opposite order
        // to the one expected.
        for (const QString& id : {QStringLiteral("3"), QStringLiteral("12")}) {
            // No request is sent for these ids, so registering is enough to be told of the end.
            // The id is captured by value, as the loop variable is gone when the handler runs.
            fixture.client.registerIqHandler(id, [&events, id, &fixture](const xmpp::Iq* iq) {
                events << id + (iq ? QStringLiteral(":reply") : QStringLiteral(":null"));
                // The handlers run before the state changes, so code in them still sees a client
                // that is Ready although its connection has gone.
                QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
                // Registered during the cleanup: dropped with the rest.
                fixture.client.registerIqHandler(QStringLiteral("99"), [&events](const xmpp::Iq*) { events << "99"; });
            });
        }
        // Writes into the same list as the handlers, which makes the order between them and the
        // signal part of the comparison.
        connect(&fixture.client, &XMPPClient::disconnected, &fixture.client, [&] { events << "disconnected"; });
        fixture.peer.disconnectClient();
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        // Neither handler's "99" appears, so the cleanup does not call what was registered while
        // it was running.
        QCOMPARE(events, QStringList({"12:null", "3:null", "disconnected"}));
    }

    void sendWhileClosing()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        // Makes sure that the login presence has reached the peer before the count is taken.
        // Arriving later, it would look like something sent during closing.
        QCOMPARE(fixture.sentAfterLogin(1).size(), 1);
        const qsizetype before = fixture.peer.elements().size();
        fixture.client.disconnectFromHost();
        // Neither this call nor the next may throw, and nothing of either may reach the peer.
        // After disconnectFromHost() they are dropped quietly.
        fixture.client.send(xmpp::Iq(fixture.client.nextId(), XMPPJid(), QStringLiteral("get")));
        fixture.client.subscribe(XMPPJid(QStringLiteral("a@localhost"), {}, {}), false);
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QCOMPARE(fixture.peer.elements().size(), before);
    }

    void idsCountOnAcrossConnections()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        // Bind took 1 and the session 2.
        QCOMPARE(fixture.client.nextId(), QStringLiteral("3"));
        fixture.client.disconnectFromHost();
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QVERIFY(fixture.peer.waitForDisconnect());
        fixture.peer.close();
        // Used for its peer alone, as a second server. Its own client stays unconnected, and the
        // first fixture's client logs in there.
        LoggedInClient second;
        QVERIFY(second.peer.start());
        fixture.client.connectToHost(QStringLiteral("localhost"), second.peer.port(), XMPPClient::TlsRequired);
        QVERIFY(second.peer.waitForLogin());
        // The first id given out on the new connection is 4 and not 1, so the counter belongs to
        // the client and not to the connection. A late reply to an old id therefore cannot match a
        // new request.
        QCOMPARE(second.peer.elements().at(2).attribute(QStringLiteral("id")), QStringLiteral("4"));
    }
};

MAHJONG_TEST_MAIN_CORE(TestXmppClientRouting)
#include "tst_xmpp_client_routing.moc"
