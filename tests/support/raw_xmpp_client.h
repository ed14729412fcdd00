#pragma once
// A bare-bones XMPP client for tests against a real server: it logs in (STARTTLS with the test CA,
// SASL PLAIN, resource binding) and then sends whatever bytes a test gives it, hostile ones
// included, and keeps every byte the server sends on the current stream. It parses nothing beyond
// what the login needs, so the bytes can go to a reader under test unchanged.

#include <QByteArray>
#include <QSslSocket>
#include <QString>

class RawXmppClient
{
public:
    struct Login
    {
        quint16 port = 0;
        QString user;
        QString password;
        QString resource = QStringLiteral("raw");
        bool tls = true;
    };

    RawXmppClient();

    // Connects to 127.0.0.1 and logs in; false with a reason when a step fails or times out.
    bool login(const Login& login, QString* error = nullptr);
    // The bound full JID.
    const QString& jid() const { return boundJid; }

    void send(const QByteArray& xml);
    // Waits up to timeoutMs until the bytes of this stream contain `text` at or after `from`.
    bool waitFor(const QByteArray& text, qsizetype from = 0, int timeoutMs = 5000);
    // Every byte received on the current stream, from its header on.
    const QByteArray& streamBytes() const { return received; }
    bool isConnected() const { return socket.state() == QAbstractSocket::ConnectedState; }

private:
    // Sends a new stream header and waits for the server's features.
    bool openStream(QString* error);

    QSslSocket socket;
    QByteArray received;
    QString boundJid;
};
