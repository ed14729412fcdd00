#include "web_engine_environment.h"

#include "test_certificates.h"
#include "test_main.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QSslKey>
#include <QtGlobal>

#include <unistd.h>

// The engine's own code frees some objects through a base of another size; that is Chromium's
// business, not the client's, and would stop every test that starts the engine.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace mahjong::test {

void prepareWebEngineProcess()
{
    isolateProcess();
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // The allow-list takes base64 SHA-256 digests of certificates' SubjectPublicKeyInfo.
    const QByteArray publicKey = test_certificates::serverCertificate(QStringLiteral("server")).publicKey().toDer();
    const QByteArray digest = QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).toBase64();
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.isEmpty())
        flags += ' ';
    flags += "--disable-gpu --ignore-certificate-errors-spki-list=" + digest;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace mahjong::test
