// The login of XMPPClient against the scripted peer: STARTTLS by policy and the plain-text seam, the SASL
// PLAIN payload, binding and session, and every way the login fails.

#include "logged_in_client.h"
#include "test_main.h"
#include "xml_canonical.h"

#include <QHostAddress>
#include <QMetaMethod>
#include <QNetworkInterface>
#include <QSignalSpy>

using mahjong::test::canonicalXml;

namespace {

const QString saslNs = QStringLiteral("urn:ietf:params:xml:ns:xmpp-sasl");

// Shortens the recorded elements to their local names. An iq also gets the name of its first
// child, so a bind request reads "iq:bind" and can be told from "iq:session"; an iq without a
// child stays "iq".
QStringList names(const QList<QDomElement>& elements)
{
    QStringList result;
    for (const QDomElement& element : elements) {
        QString name = element.localName();
        const QDomElement child = element.firstChildElement();
        if (name == u"iq" && !child.isNull())
            name += QLatin1Char(':') + child.localName();
        result << name;
    }
    return result;
}

} // namespace

// The tests look at both ends: the state and signals of the client, and the elements, payloads and
// unencrypted bytes the peer has recorded. Signals and states change through the event loop, so
// most comparisons that follow network traffic wait for their value first.
class TestXmppClientLogin : public QObject
{
    Q_OBJECT

private slots:
    void interfaceOrder()
    {
        // methodOffset() skips what is inherited from QObject, so the list holds the class's own
        // methods in declaration order, with moc putting signals before slots. A method that is
        // added, renamed or moved makes this test fail until the list follows.
        const QMetaObject& meta = XMPPClient::staticMetaObject;
        QStringList methods;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            methods << QString::fromLatin1(meta.method(i).name());
        QCOMPARE(methods, QStringList({"connected", "disconnected", "socketError", "xmppError", "vCardReceived",
                                       "vCardReceivedError", "uploadVCardOk", "uploadVCardError", "messageReceived",
                                       "rosterReset", "rosterUpdate", "authorizationRequestReceived",
                                       "conferenceJID", "conferenceRooms", "presence", "requestSearchFormResult",
                                       "requestSearchFormError", "searchReport", "searchError", "connectionEnded", "vCardRetryLater",
                                       "rosterUnavailable", "socketConnected",
                                       "socketReadyRead", "socketDisconnected", "onSocketError", "socketEncrypted",
                                       "socketSslErrors"}));
        // The numeric values are fixed as well, since states and policies also travel as plain
        // int, as in the comparisons with state() below. A new enumerator put in between would
        // shift them.
        QCOMPARE(int(XMPPClient::Ready), 5);
        QCOMPARE(int(XMPPClient::Closing), 6);
        QCOMPARE(int(XMPPClient::TlsNever), 2);
        QCOMPARE(int(XMPPClient::AuthRetry), 3);
    }

    void loginOverStartTls_data()
    {
        QTest::addColumn<int>("session");
        QTest::addColumn<bool>("emptySessionResult");
        QTest::addColumn<QStringList>("expected");
        // Every login begins with these three elements. The rows differ in what follows: a
        // required session adds its own request before the presence, while an optional or absent
        // one goes straight to the presence.
        const QStringList common{"starttls", "auth", "iq:bind"};
        QTest::newRow("session answered with an empty result")
            << int(ScriptedXmppPeer::Session::Required) << true << common + QStringList{"iq:session", "presence"};
        QTest::newRow("session answered with its payload")
            << int(ScriptedXmppPeer::Session::Required) << false << common + QStringList{"iq:session", "presence"};
        QTest::newRow("optional session skipped") << int(ScriptedXmppPeer::Session::Optional) << true
                                                  << common + QStringList{"presence"};
        QTest::newRow("no session offered") << int(ScriptedXmppPeer::Session::None) << true
                                            << common + QStringList{"presence"};
    }

    void loginOverStartTls()
    {
        QFETCH(int, session);
        QFETCH(bool, emptySessionResult);
        QFETCH(QStringList, expected);
        ScriptedXmppPeer::Login login;
        login.session = ScriptedXmppPeer::Session(session);
        login.emptySessionResult = emptySessionResult;
        LoggedInClient fixture(login);
        XMPPClient& client = fixture.client;
        // With the seam off this policy cannot fall back to plain text, so reaching Ready already
        // means that TLS was used.
        client.setPlaintextLoopbackAllowed(false);

        // The spies and the slot have to be in place before logIn(), because connected() is
        // emitted during it.
        QSignalSpy connected(&client, &XMPPClient::connected);
        QSignalSpy errors(&client, &XMPPClient::xmppError);
        // A change made on connected() goes into the first presence only if connected() comes before it.
        connect(&client, &XMPPClient::connected, &client,
                [&] { client.setUserPresence(XMPPPresence::AWAY, QStringLiteral("at a table")); });
        QVERIFY(fixture.logIn(XMPPClient::TlsWhenOffered));
        QCOMPARE(connected.size(), 1);
        QVERIFY(errors.isEmpty());
        QCOMPARE(client.jid().toString(), QStringLiteral("10234@localhost/desk"));
        QCOMPARE(client.serverJid().toString(), QStringLiteral("localhost"));

        QVERIFY(fixture.peer.waitForElements(expected.size()));
        // The peer may have recorded more by now, so just the expected beginning is compared.
        QCOMPARE(names(fixture.peer.elements()).mid(0, expected.size()), expected);
        QVERIFY(fixture.peer.encrypted());
        // Opened, restarted after TLS, restarted after SASL.
        QCOMPARE(fixture.peer.streams(), 3);
        // The presence is the last expected element: index 4 with a session request, index 3
        // without one.
        const QDomElement firstPresence = fixture.peer.elements().at(expected.size() - 1);
        QCOMPARE(firstPresence.firstChildElement(QStringLiteral("show")).text(), QStringLiteral("away"));
        // Bind asks for no resource and carries id 1; the session request id 2.
        const QDomElement bind = fixture.peer.elements().at(2);
        QCOMPARE(bind.attribute(QStringLiteral("id")), QStringLiteral("1"));
        // The child of the iq is the bind element, and it has no child of its own, so no resource
        // is named. The "desk" in the jid above therefore comes from the server's answer.
        QVERIFY(bind.firstChildElement().firstChildElement().isNull());
        // plainBytes() holds what reached the peer unencrypted. The word must be missing there
        // although the peer did receive an auth element, as the list above shows.
        QVERIFY(!fixture.peer.plainBytes().contains("auth"));
    }

    void saslPlainPayload_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("payload");
        // The payload contains NUL bytes, so its length is given: 6 for "PLAIN:", 1, 5, 1 and 2
        // make 15. The literal is split after the first NUL because "\010" would be read as one
        // octal escape and swallow the first two digits of the user.
        QTest::newRow("numeric id") << QStringLiteral("10234") << QStringLiteral("pw")
                                    << QByteArray("PLAIN:\0" "10234\0" "pw", 15);
        // The umlaut is one QChar but two bytes in UTF-8, so the password counts 5 bytes and the
        // total is 6 + 1 + 5 + 1 + 5 = 18.
        QTest::newRow("non-ASCII in UTF-8") << QStringLiteral("10234") << QStringLiteral("p\u00e4ss")
                                            << QByteArray("PLAIN:\0" "10234\0" "p\xc3\xa4ss", 18);
        // With nothing to send, the two separators remain: 6 + 2 = 8 bytes. The client does not
        // refuse empty credentials itself but leaves the decision to the server.
        QTest::newRow("empty credentials") << QString() << QString() << QByteArray("PLAIN:\0\0", 8);
    }

    void saslPlainPayload()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, payload);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn(XMPPClient::TlsRequired, user, password));
        // Comparing the whole list also shows that the credentials were sent exactly once.
        QCOMPARE(fixture.peer.authPayloads(), QByteArrayList{payload});
    }

    // What each policy does with each server, with the loopback seam on and off.
    void tlsPolicies_data()
    {
        QTest::addColumn<bool>("offerTls");
        QTest::addColumn<bool>("tlsRequired");
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("loopbackSeam");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("encrypted");

        // Each success row has an empty failure text and says whether the login was encrypted; for
        // a failure row the last column is not looked at. The seam is set against the policy in
        // several rows, to show which of the two decides.
        const QString tlsRequired = QStringLiteral("stream_error, code: 13, what: TLS required");
        QTest::newRow("required, offered") << true << false << int(XMPPClient::TlsRequired) << false << QString() << true;
        // The seam is on here and still does not help: a policy that requires TLS is not weakened
        // by it.
        QTest::newRow("required, not offered") << false << false << int(XMPPClient::TlsRequired) << true << tlsRequired
                                               << false;
        QTest::newRow("when offered, offered") << true << false << int(XMPPClient::TlsWhenOffered) << true << QString()
                                               << true;
        // This row and the next differ in the seam alone. With it the login goes on in plain text,
        // without it the same server is refused.
        QTest::newRow("when offered, not offered, seam on")
            << false << false << int(XMPPClient::TlsWhenOffered) << true << QString() << false;
        QTest::newRow("when offered, not offered, seam off")
            << false << false << int(XMPPClient::TlsWhenOffered) << false << tlsRequired << false;
        QTest::newRow("never, offered, seam on") << true << false << int(XMPPClient::TlsNever) << true << QString()
                                                 << false;
        // Client and server contradict each other here, so the login fails with a text of its own
        // instead of giving way to the server.
        QTest::newRow("never, required by the server")
            << true << true << int(XMPPClient::TlsNever) << true
            << QStringLiteral("stream_error, code: 13, what: won't use TLS") << false;
        // Without the seam plain text is not permitted, so TLS is used in spite of the policy. If
        // the server offers none either, as in the next row, the login fails.
        QTest::newRow("never, offered, seam off uses TLS")
            << true << false << int(XMPPClient::TlsNever) << false << QString() << true;
        QTest::newRow("never, not offered, seam off") << false << false << int(XMPPClient::TlsNever) << false
                                                      << tlsRequired << false;
        // A policy value outside the enum does not stop the login: with the seam on and no TLS
        // offered it goes through unencrypted.
        QTest::newRow("unknown policy, seam on") << false << false << 7 << true << QString() << false;
    }

    void tlsPolicies()
    {
        QFETCH(bool, offerTls);
        QFETCH(bool, tlsRequired);
        QFETCH(int, policy);
        QFETCH(bool, loopbackSeam);
        QFETCH(QString, failure);
        QFETCH(bool, encrypted);
        ScriptedXmppPeer::Login login;
        login.offerTls = offerTls;
        login.tlsRequired = tlsRequired;
        LoggedInClient fixture(login);
        fixture.client.setPlaintextLoopbackAllowed(loopbackSeam);
        QSignalSpy errors(&fixture.client, &XMPPClient::xmppError);

        // start() is used in place of logIn() because some rows are meant to fail; the waiting for
        // Ready or for the error follows separately.
        QVERIFY(fixture.start(policy));
        if (failure.isEmpty()) {
            QVERIFY(fixture.waitForState(XMPPClient::Ready));
            QCOMPARE(fixture.peer.encrypted(), encrypted);
            QVERIFY(errors.isEmpty());
            return;
        }
        // The error is reported first and the state reaches Disconnected after the stream has been
        // closed, so the two are awaited in this order.
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 5000);
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QCOMPARE(errors.at(0).at(0).value<XMPPClient::XMPPError>(), XMPPClient::ConnectionFailed);
        QCOMPARE(errors.at(0).at(1).toString(), failure);
        // A refusal has to come before the credentials leave the client, so the peer must have
        // neither a decoded payload nor an auth element in its unencrypted bytes.
        QVERIFY(fixture.peer.authPayloads().isEmpty());
        QVERIFY(!fixture.peer.plainBytes().contains("<auth"));
        // The client tells the server why it leaves: the last element the peer received is the
        // stream error.
        const QString streamError = ScriptedXmppPeer::canonical(fixture.peer.elements().constLast());
        QVERIFY2(streamError.contains(QStringLiteral("policy-violation")), qPrintable(streamError));
    }

    // The seam is for a server on this machine only: a peer on another address never gets a password in clear.
    void noPlainTextToNonLoopbackPeer()
    {
        // Any IPv4 address of this machine outside the loopback range will do; the loop keeps the
        // last one found. A machine without one cannot run the test and skips it.
        QHostAddress external;
        for (const QHostAddress& address : QNetworkInterface::allAddresses())
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                external = address;
        if (external.isNull())
            QSKIP("no non-loopback address on this machine");
        ScriptedXmppPeer::Login login;
        login.offerTls = false;
        ScriptedXmppPeer peer(login);
        // Port 0 lets the system pick a free port, which peer.port() then reports.
        QVERIFY(peer.listen(external, 0));
        SettableClock clock;
        XMPPClient client(nullptr, clock);
        client.setPlaintextLoopbackAllowed(true);
        QSignalSpy errors(&client, &XMPPClient::xmppError);
        client.login(QStringLiteral("10234"), QStringLiteral("secret"));
        // The peer runs on this machine but is reached through its external address. It is refused
        // although the seam is on, so the address of the connection decides and not the machine.
        client.connectToHost(external.toString(), peer.port(), XMPPClient::TlsWhenOffered);
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), int(XMPPClient::Disconnected), 5000);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("stream_error, code: 13, what: TLS required"));
        QVERIFY(!peer.plainBytes().contains("auth"));
        QVERIFY(peer.authPayloads().isEmpty());
    }

    void untrustedCertificate()
    {
        ScriptedXmppPeer peer;
        QVERIFY(peer.start());
        SettableClock clock;
        // This client is built by hand and gets no CA certificate, so the peer's certificate
        // cannot be verified and the handshake fails.
        XMPPClient client(nullptr, clock);
        QSignalSpy errors(&client, &XMPPClient::xmppError);
        QSignalSpy disconnected(&client, &XMPPClient::disconnected);
        client.login(QStringLiteral("10234"), QStringLiteral("secret"));
        client.connectToHost(QStringLiteral("localhost"), peer.port(), XMPPClient::TlsRequired);
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), int(XMPPClient::Disconnected), 5000);
        // The number of errors is left open; the first one has to name the certificate problem and
        // carry a text.
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.at(0).at(0).value<XMPPClient::XMPPError>(), XMPPClient::SslErrors);
        QVERIFY(!errors.at(0).at(1).toString().isEmpty());
        QVERIFY(peer.authPayloads().isEmpty());
        // disconnected() is not emitted when the handshake fails, whereas the failures in
        // loginFailures() emit it once. Callers cannot rely on it alone to learn that a login has
        // ended.
        QVERIFY(disconnected.isEmpty());
    }

    void loginFailures_data()
    {
        QTest::addColumn<QStringList>("mechanisms");
        QTest::addColumn<bool>("bind");
        QTest::addColumn<QByteArray>("bindReply");
        QTest::addColumn<QByteArray>("sessionReply");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("condition");

        // An empty reply leaves the peer's normal answer in place, so a row scripts just the step
        // that is to fail. In a scripted reply the peer puts the id of the request in place of
        // {id}.
        const QStringList plain{QStringLiteral("PLAIN")};
        QTest::newRow("no PLAIN") << QStringList{QStringLiteral("SCRAM-SHA-1")} << true << QByteArray() << QByteArray()
                                  << QStringLiteral("stream_error, code: 13, what: PLAIN auth required")
                                  << QStringLiteral("policy-violation");
        QTest::newRow("no binding") << plain << false << QByteArray() << QByteArray()
                                    << QStringLiteral("stream_error, code: 13, what: bind feature required")
                                    << QStringLiteral("policy-violation");
        // A server may repeat the request's payload in its error or leave it out. This row and the
        // next expect the same outcome for both forms, so the client must not depend on the bind
        // element being there.
        QTest::newRow("bind refused")
            << plain << true
            << QByteArray("<iq type='error' id='{id}'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
                          "<error type='cancel'><not-allowed xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>")
            << QByteArray() << QStringLiteral("stream_error, code: 19, what: bind failed")
            << QStringLiteral("undefined-condition");
        QTest::newRow("bind refused without payload")
            << plain << true
            << QByteArray("<iq type='error' id='{id}'><error type='cancel'>"
                          "<not-allowed xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>")
            << QByteArray() << QStringLiteral("stream_error, code: 19, what: bind failed")
            << QStringLiteral("undefined-condition");
        QTest::newRow("session refused")
            << plain << true << QByteArray()
            << QByteArray("<iq type='error' id='{id}'><error type='wait'>"
                          "<internal-server-error xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>")
            << QStringLiteral("stream_error, code: 19, what: session failed") << QStringLiteral("undefined-condition");
        // A message arrives where the bind result is due. Before the login is complete this ends
        // the stream, and the description has nothing after "what: ".
        QTest::newRow("message before login")
            << plain << true << QByteArray("<message from='a@localhost' type='chat'><body>hi</body></message>")
            << QByteArray() << QStringLiteral("stream_error, code: 12, what: ") << QStringLiteral("not-authorized");
    }

    void loginFailures()
    {
        QFETCH(QStringList, mechanisms);
        QFETCH(bool, bind);
        QFETCH(QByteArray, bindReply);
        QFETCH(QByteArray, sessionReply);
        QFETCH(QString, description);
        QFETCH(QString, condition);
        ScriptedXmppPeer::Login login;
        login.mechanisms = mechanisms;
        login.bind = bind;
        login.bindReply = bindReply;
        login.sessionReply = sessionReply;
        LoggedInClient fixture(login);
        QSignalSpy errors(&fixture.client, &XMPPClient::xmppError);
        QSignalSpy connected(&fixture.client, &XMPPClient::connected);
        QSignalSpy disconnected(&fixture.client, &XMPPClient::disconnected);

        QVERIFY(fixture.start());
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 5000);
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QCOMPARE(errors.at(0).at(0).value<XMPPClient::XMPPError>(), XMPPClient::ConnectionFailed);
        QCOMPARE(errors.at(0).at(1).toString(), description);
        // connected() has to stay silent even when binding worked and just the session failed, so
        // a listener may take it as the end of a complete login.
        QVERIFY(connected.isEmpty());
        // Closed from Closing: the state left was 6.
        QCOMPARE(disconnected.size(), 1);
        // The stream error is the last thing the client sends, and its first child names the
        // condition.
        const QDomElement last = fixture.peer.elements().constLast();
        QCOMPARE(last.localName(), QStringLiteral("error"));
        QCOMPARE(last.firstChildElement().localName(), condition);
    }

    // A bind or session reply of another type is answered, and the login waits on.
    void bindReplyOfWrongType()
    {
        ScriptedXmppPeer::Login login;
        // A bind payload with type set is a request and not a result, so it must not count as the
        // answer even though it carries the right id.
        login.bindReply = "<iq type='set' id='{id}'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></iq>";
        LoggedInClient fixture(login);
        QVERIFY(fixture.start());
        // The first three elements are starttls, auth and the bind request; the fourth, at index
        // 3, is the client's answer to the odd reply.
        QVERIFY(fixture.peer.waitForElements(4));
        QCOMPARE(ScriptedXmppPeer::canonical(fixture.peer.elements().at(3)),
                 canonicalXml("<iq xmlns='jabber:client' type='error' id='1'><error type='wait'>"
                              "<unexpected-request xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>"));
        // The client is still waiting for a proper bind result; the wrong reply neither completed
        // the login nor ended it.
        QCOMPARE(fixture.client.state(), int(XMPPClient::Binding));
    }

    void saslFailures_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("retryable");
        // The flag separates failures that other credentials may cure from those that end the
        // login at once.
        QTest::newRow("not-authorized") << QStringLiteral("not-authorized") << true;
        QTest::newRow("temporary-auth-failure") << QStringLiteral("temporary-auth-failure") << true;
        QTest::newRow("invalid-authzid") << QStringLiteral("invalid-authzid") << true;
        QTest::newRow("aborted") << QStringLiteral("aborted") << false;
        QTest::newRow("invalid-mechanism") << QStringLiteral("invalid-mechanism") << false;
        QTest::newRow("mechanism-too-weak") << QStringLiteral("mechanism-too-weak") << false;
    }

    void saslFailures()
    {
        QFETCH(QString, condition);
        QFETCH(bool, retryable);
        ScriptedXmppPeer::Login login;
        // One scripted reply is used up by the first attempt. The second attempt then gets the
        // normal success, which lets the retry below reach Ready.
        login.authReplies << "<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><" + condition.toUtf8() + "/></failure>";
        LoggedInClient fixture(login);
        QSignalSpy errors(&fixture.client, &XMPPClient::xmppError);
        QSignalSpy disconnected(&fixture.client, &XMPPClient::disconnected);
        QVERIFY(fixture.start(XMPPClient::TlsRequired, QStringLiteral("10234"), QStringLiteral("wrong")));
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 5000);
        if (retryable) {
            QCOMPARE(errors.at(0).at(0).value<XMPPClient::XMPPError>(), XMPPClient::AuthRetry);
            QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("retry auth"));
            // The connection stays open after a retryable failure, and the state shows that the
            // client is waiting for credentials.
            QCOMPARE(fixture.client.state(), int(XMPPClient::Authenticating));
            // Calling login() again in this state sends the new credentials on the same stream; no
            // connectToHost() is needed. That is why the peer lists both payloads, the wrong one
            // first.
            fixture.client.login(QStringLiteral("10234"), QStringLiteral("right"));
            QVERIFY(fixture.waitForState(XMPPClient::Ready));
            QCOMPARE(fixture.peer.authPayloads(), QByteArrayList({QByteArray("PLAIN:\0" "10234\0" "wrong", 18),
                                                                  QByteArray("PLAIN:\0" "10234\0" "right", 18)}));
            // A late timeout of the finished wait changes nothing.
            fixture.clock.advance(XMPPClient::authRetryTimeout);
            QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
        } else {
            QCOMPARE(errors.at(0).at(0).value<XMPPClient::XMPPError>(), XMPPClient::ConnectionFailed);
            QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("PLAIN auth failed"));
            // Without a retry the client closes by itself, and disconnected() is emitted once.
            QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
            QCOMPARE(disconnected.size(), 1);
        }
    }

    // Nobody sends new credentials: after the bounded wait the stream is closed.
    void retryWaitEnds()
    {
        ScriptedXmppPeer::Login login;
        login.authReplies << "<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><not-authorized/></failure>";
        LoggedInClient fixture(login);
        QSignalSpy errors(&fixture.client, &XMPPClient::xmppError);
        QVERIFY(fixture.start());
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 5000);
        // The clock moves just by these calls, so the limit can be tested exactly: one unit before
        // it the client still waits, and with the last unit the wait is over.
        fixture.clock.advance(XMPPClient::authRetryTimeout - 1);
        QCOMPARE(fixture.client.state(), int(XMPPClient::Authenticating));
        fixture.clock.advance(1);
        // The state is read directly after advance(), so the timeout has to act within that call.
        // The closing itself needs the peer and is awaited below.
        QCOMPARE(fixture.client.state(), int(XMPPClient::Closing));
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QVERIFY(fixture.peer.waitForDisconnect());
    }

    void connectWhileConnectedIsIgnored()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        // Port 1 differs from the port in use, so a client that acted on the call would leave
        // Ready. The unchanged number of streams shows that the old connection was not restarted
        // either.
        fixture.client.connectToHost(QStringLiteral("localhost"), 1, XMPPClient::TlsRequired);
        QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
        QCOMPARE(fixture.peer.streams(), 3);
    }

    void refusedConnection()
    {
        SettableClock clock;
        XMPPClient client(nullptr, clock);
        QSignalSpy socketErrors(&client, &XMPPClient::socketError);
        QSignalSpy disconnected(&client, &XMPPClient::disconnected);
        // Listening and closing again yields a port number on which nobody answers, without
        // relying on a fixed one.
        QTcpServer unused;
        QVERIFY(unused.listen(QHostAddress::LocalHost));
        const quint16 port = unused.serverPort();
        unused.close();
        client.connectToHost(QStringLiteral("127.0.0.1"), port, XMPPClient::TlsRequired);
        // The refusal is not reported from within connectToHost(); it arrives later through the
        // event loop.
        QCOMPARE(client.state(), int(XMPPClient::Connecting));
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), int(XMPPClient::Disconnected), 5000);
        // A connection that never came about is reported by socketError() alone, with the reason
        // given by the socket; disconnected() stays silent because no stream had been open.
        QCOMPARE(socketErrors.size(), 1);
        QCOMPARE(socketErrors.at(0).at(0).value<QAbstractSocket::SocketError>(), QAbstractSocket::ConnectionRefusedError);
        QVERIFY(disconnected.isEmpty());
    }

    void disconnectWhileConnecting()
    {
        SettableClock clock;
        XMPPClient client(nullptr, clock);
        QSignalSpy disconnected(&client, &XMPPClient::disconnected);
        // Names under .invalid are reserved and do not resolve, so the attempt cannot succeed on
        // any network.
        client.connectToHost(QStringLiteral("host.invalid"), 5222, XMPPClient::TlsRequired);
        // There is no stream to close yet, so the state is Disconnected as soon as the call
        // returns, without passing through Closing.
        client.disconnectFromHost();
        QCOMPARE(client.state(), int(XMPPClient::Disconnected));
        QVERIFY(disconnected.isEmpty());
    }

    void disconnectFromReady()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy disconnected(&fixture.client, &XMPPClient::disconnected);
        fixture.client.disconnectFromHost();
        // From Ready the stream is closed in an orderly way: the call returns in Closing, and
        // Disconnected follows through the event loop.
        QCOMPARE(fixture.client.state(), int(XMPPClient::Closing));
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QCOMPARE(disconnected.size(), 1);
        QVERIFY(fixture.peer.waitForDisconnect());
        // The jid stays until the next binding.
        QCOMPARE(fixture.client.jid().toString(), QStringLiteral("10234@localhost/desk"));
    }

    void destroyedWhileConnected()
    {
        // The fixture is held by pointer so that it can be destroyed in the middle of the test,
        // while the counter and the spy still exist to be read.
        auto fixture = std::make_unique<LoggedInClient>();
        QVERIFY(fixture->logIn());
        int calls = 0;
        // The handler waits for an iq with this id, which the test does not send. It holds a
        // reference to calls, so calls has to live at least as long as the client.
        fixture->client.registerIqHandler(QStringLiteral("77"), [&](const xmpp::Iq*) { ++calls; });
        QSignalSpy disconnected(&fixture->client, &XMPPClient::disconnected);
        // Destroying a connected client must neither call waiting handlers nor emit
        // disconnected(), since a receiver would then be working with an object that is half gone.
        fixture.reset();
        QCOMPARE(calls, 0);
        QVERIFY(disconnected.isEmpty());
    }
};

MAHJONG_TEST_MAIN_CORE(TestXmppClientLogin)
#include "tst_xmpp_client_login.moc"
