#pragma once
// An XMPPClient beside a scripted peer, logged in over STARTTLS (or as the options say), with a test clock.

#include "scripted_xmpp_peer.h"
#include "settable_clock.h"
#include "test_certificates.h"
#include "xmpp_client/xmpp_client.h"
#include "event_wait.h"

#include <QDomElement>
#include <QTest>

#include <algorithm>

class LoggedInClient
{
public:
    explicit LoggedInClient(ScriptedXmppPeer::Login login = ScriptedXmppPeer::Login())
        : peer(std::move(login))
    {
        client.setCaCertificates({test_certificates::caCertificate()});
        client.setPlaintextLoopbackAllowed(true);
    }

    // Starts the login with the given credentials and policy.
    bool start(int tlsPolicy = XMPPClient::TlsRequired, const QString& user = QStringLiteral("10234"),
               const QString& password = QStringLiteral("pw"))
    {
        if (!peer.isListening() && !peer.start())
            return false;
        client.login(user, password);
        client.connectToHost(QStringLiteral("localhost"), peer.port(), tlsPolicy);
        return true;
    }

    // The same; true once the client is Ready.
    bool logIn(int tlsPolicy = XMPPClient::TlsRequired, const QString& user = QStringLiteral("10234"),
               const QString& password = QStringLiteral("pw"))
    {
        return start(tlsPolicy, user, password) && waitForState(XMPPClient::Ready);
    }

    // The elements the client sent after its login, once there are at least `count`.
    QList<QDomElement> sentAfterLogin(int count)
    {
        // A short list after the wait is the failure the caller reports.
        (void)mahjong::test::waitFor([&] { return peer.elementsAfterLogin().size() >= count; }, 5000);
        return peer.elementsAfterLogin();
    }

    // Canonical text of the last element the client sent, once it has sent `count` after its login.
    QString lastSent(int count)
    {
        const QList<QDomElement> sent = sentAfterLogin(count);
        return sent.size() < count ? QStringLiteral("<nothing sent>") : ScriptedXmppPeer::canonical(sent.at(count - 1));
    }

    // Sends the bytes (if any), then an IQ the client answers with an error, and waits for that answer: by
    // then the client has handled everything sent before it.
    bool roundTrip(const QByteArray& bytes = {})
    {
        const QString id = QStringLiteral("round-trip-%1").arg(++roundTrips);
        peer.sendRaw(bytes + "<iq type='get' from='localhost' id='" + id.toUtf8() + "'><probe xmlns='urn:test:round-trip'/></iq>");
        return mahjong::test::waitFor(
            [&] {
                const QList<QDomElement>& sent = peer.elements();
                return std::any_of(sent.cbegin(), sent.cend(),
                                   [&](const QDomElement& e) { return e.attribute(QStringLiteral("id")) == id; });
            },
            5000);
    }

    bool waitForState(int state, int timeoutMs = 5000)
    {
        return mahjong::test::waitFor([&] { return client.state() == state; }, timeoutMs);
    }

    ScriptedXmppPeer peer;
    SettableClock clock;
    int roundTrips = 0;
    XMPPClient client{nullptr, clock};
};
