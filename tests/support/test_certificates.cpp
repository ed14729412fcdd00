/*
 * Reads PEM files by name from the folder compiled in as MAHJONG_TEST_CERT_DIR and turns them into
 * Qt certificates, keys and a client configuration. A server identity is the base name of two
 * files, one .pem and one .key; a file that cannot be opened ends the process through qFatal.
 */
#include "test_certificates.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>

namespace test_certificates {

QString filePath(const QString& name)
{
    return QStringLiteral(MAHJONG_TEST_CERT_DIR "/") + name;
}

namespace {

QByteArray readCertificateFile(const QString& name)
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test certificate file %s", qPrintable(file.fileName()));
    return file.readAll();
}

} // namespace

QSslCertificate caCertificate()
{
    return QSslCertificate(readCertificateFile(QStringLiteral("ca.pem")), QSsl::Pem);
}

QSslConfiguration clientConfiguration()
{
    // Works on a copy, so the added CA does not reach the process-wide default.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(caCertificate());
    return configuration;
}

QSslCertificate serverCertificate(const QString& identity)
{
    return QSslCertificate(readCertificateFile(identity + QStringLiteral(".pem")), QSsl::Pem);
}

void useServerIdentity(QSslSocket& socket, const QString& identity)
{
    socket.setLocalCertificate(serverCertificate(identity));
    // QSsl::Ec has to match the algorithm of the key file, or the QSslKey comes out null.
    socket.setPrivateKey(QSslKey(readCertificateFile(identity + QStringLiteral(".key")), QSsl::Ec, QSsl::Pem));
}

} // namespace test_certificates
