#pragma once
// A scripted XMPP server on loopback for what a real server will not send: replies in odd states, wrong-kind
// and forged replies, cyclic discovery trees, malformed XML and stream errors.
//
// It serves one client at a time; once that client has gone, the next connection logs in afresh. By default
// it answers the login by itself (stream headers, features, STARTTLS with the test CA's certificate for
// localhost, SASL PLAIN, binding, session) as the Login options say; every element the client sends is
// recorded as a DOM element, and elements the login does not use go to the test's answer function, whose
// bytes are sent back. A test may also send any bytes at any moment.

#include <QByteArray>
#include <QByteArrayList>
#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>
#include <memory>

namespace xmpp {
class StreamDomReader;
}

enum class ScriptedXmppPeerSession {
    None,
    Required,
    Optional,
};

// How the scripted peer answers the login.
struct ScriptedXmppPeerLogin
{
    bool offerTls = true;
    bool tlsRequired = false;
    QStringList mechanisms{QStringLiteral("PLAIN")};
    bool bind = true;
    ScriptedXmppPeerSession session = ScriptedXmppPeerSession::Required;
    // Standard servers answer the session request with an empty result.
    bool emptySessionResult = true;
    QString domain = QStringLiteral("localhost");
    QString boundJid = QStringLiteral("10234@localhost/desk");
    // Sent in place of the usual bind and session results when set; "{id}" stands for the request's id.
    QByteArray bindReply;
    QByteArray sessionReply;
    // Sent in place of success to the first auth elements, one each; success after them.
    QByteArrayList authReplies;
};

class ScriptedXmppPeer : public QTcpServer
{
    Q_OBJECT

public:
    using Session = ScriptedXmppPeerSession;
    using Login = ScriptedXmppPeerLogin;

    explicit ScriptedXmppPeer(Login login = Login(), QObject* parent = nullptr);
    ~ScriptedXmppPeer() override;

    // Listens on 127.0.0.1 on a free port.
    bool start();
    quint16 port() const { return serverPort(); }

    // Every element the client sent, in order, over all its stream restarts.
    const QList<QDomElement>& elements() const { return received; }
    // The elements sent since the login completed (bound, and the session answered when there was one).
    QList<QDomElement> elementsAfterLogin() const { return received.mid(loginElements); }
    // The stream headers the client has sent, one per stream (re)start.
    int streams() const { return streamCount; }
    // The decoded payloads of the SASL auth elements, with their mechanism first ("PLAIN:<bytes>").
    const QByteArrayList& authPayloads() const { return auths; }
    bool loggedIn() const { return loginDone; }
    bool encrypted() const { return client && client->isEncrypted(); }
    bool hasClient() const { return client; }
    // Everything received in clear text before TLS, for checks that no secret crossed it.
    const QByteArray& plainBytes() const { return clearText; }

    // Bounded waits that keep the event loop running; false on timeout.
    bool waitForElements(int count, int timeoutMs = 5000);
    bool waitForLogin(int timeoutMs = 5000);
    bool waitForDisconnect(int timeoutMs = 5000);

    using Answer = std::function<QByteArray(const QDomElement&)>;
    // Called for every element the login does not use; the bytes it returns are sent back.
    void setAnswer(Answer answer) { answerFunction = std::move(answer); }

    void sendRaw(const QByteArray& bytes);
    void disconnectClient();

    // The element as text with namespaces spelled out, prefixes, quoting and attribute order ignored: the
    // form of mahjong::test::canonicalXml, so that it compares with an expected XML text.
    static QString canonical(const QDomElement& element);

private:
    void incomingConnection(qintptr descriptor) override;
    void readClient();
    void handleElement(const QDomElement& element);
    bool handleLoginElement(const QDomElement& element);
    void sendHeaderAndFeatures();

    Login login;
    QPointer<QSslSocket> client;
    std::unique_ptr<xmpp::StreamDomReader> reader;
    QList<QDomElement> received;
    qsizetype loginElements = 0;
    QByteArrayList auths;
    QByteArray clearText;
    bool authenticated = false;
    bool loginDone = false;
    int streamCount = 0;
    Answer answerFunction;
};
