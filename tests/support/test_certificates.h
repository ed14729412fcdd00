#pragma once
// The throw-away TLS material that openssl makes in the build tree for the loopback servers.

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

class QSslSocket;

namespace test_certificates {

// The full path of one file of that material, "server.pem" say, for servers that read files.
QString filePath(const QString& name);

// The CA that signs the trusted server certificates.
QSslCertificate caCertificate();

// The default client configuration plus trust in the test CA.
QSslConfiguration clientConfiguration();

// The certificate of one identity (see useServerIdentity).
QSslCertificate serverCertificate(const QString& identity);

// Gives a server-side socket the certificate and key of one identity: "server" (signed by the
// test CA), "untrusted-server" (signed by a CA no client trusts) or "wrong-name-server" (signed by
// the test CA for another host name).
void useServerIdentity(QSslSocket& socket, const QString& identity);

} // namespace test_certificates
