/*
 * Checks which certificate authorities are loaded and whether a connection ends up trusting them.
 * The first slots load certificates from the built-in paths or from files written to a temporary
 * directory, then the list is merged into an SSL configuration, and finally the merged list
 * becomes the process default and a real TLS connection to a local server is made with it. Two
 * pieces of process-wide state are touched, the "resources" search path and the default SSL
 * configuration, so the order of the slots matters.
 */
#include "event_wait.h"
#include "fake_game_server.h"
#include "recording_connection_ui.h"
#include "test_main.h"

#include "connection/ca_certificates.h"
#include "connection/cm.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

using mahjong::test::RecordingConnectionUi;

namespace {

// Order and extra entries in the list do not matter. An empty wanted list gives true, so a machine
// without system roots passes the checks that use them.
bool containsAll(const QList<QSslCertificate>& list, const QList<QSslCertificate>& wanted)
{
    return std::all_of(wanted.begin(), wanted.end(), [&list](const QSslCertificate& c) { return list.contains(c); });
}

// Returns false if the file cannot be opened or nothing was written. The QFile closes when the
// function returns, so the data is on disk before a caller loads it. Missing parent directories
// are not created.
bool writeTestCa(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(FakeGameServer::testCaCertificate().toPem()) > 0;
}

} // namespace

class TestCaCertificates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtInAuthoritiesAreTheTwoPlaceholders();
    void searchPathCannotReplaceABuiltInAuthority();
    void nothingFoundWarnsAndReturnsEmpty_data();
    void nothingFoundWarnsAndReturnsEmpty();
    void addedAuthoritiesKeepTheSystemRoots();
    // Changes the process's default configuration; runs last.
    void defaultConfigurationReachesTheGameServerSocket();
};

void TestCaCertificates::builtInAuthoritiesAreTheTwoPlaceholders()
{
    QCOMPARE(builtin_ca_certificate_paths(),
             (QStringList{QStringLiteral(":/default/ca-certs/ca-networksolutions.crt"),
                          QStringLiteral(":/default/ca-certs/ca-addtrust.crt")}));
    const QList<QSslCertificate> certificates = load_ca_certificates();
    QCOMPARE(certificates.size(), 2);
    QVERIFY(certificates[0].subjectInfo(QSslCertificate::CommonName).join(QString()).contains(QLatin1String("Network Solutions")));
    QVERIFY(certificates[1].subjectInfo(QSslCertificate::CommonName).join(QString()).contains(QLatin1String("AddTrust")));
    for (const QSslCertificate& certificate : certificates) {
        QVERIFY(certificate.isSelfSigned());
        QVERIFY(certificate.subjectInfo(QSslCertificate::Organization).join(QString()).contains(QLatin1String("placeholder")));
    }
}

void TestCaCertificates::searchPathCannotReplaceABuiltInAuthority()
{
    // A directory given on the command line comes first in the "resources" search path.
    QTemporaryDir dir;
    // Opening a file for writing does not create its directory, so it has to exist before the two
    // files are written.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ca-certs")));
    QVERIFY(writeTestCa(dir.filePath(QStringLiteral("ca-certs/ca-networksolutions.crt"))));
    QVERIFY(writeTestCa(dir.filePath(QStringLiteral("ca-certs/ca-addtrust.crt"))));
    const QStringList saved = QDir::searchPaths(QStringLiteral("resources"));
    QDir::setSearchPaths(QStringLiteral("resources"),
                         {dir.path(), QStringLiteral(":saffrell/"), QStringLiteral(":default/")});
    QVERIFY(QFile::exists(QStringLiteral("resources:/ca-certs/ca-addtrust.crt")));

    const QList<QSslCertificate> certificates = load_ca_certificates();
    // Restored before the checks on the result, because a failing QCOMPARE or QVERIFY returns from
    // the slot at once and would leave the changed path to later slots.
    QDir::setSearchPaths(QStringLiteral("resources"), saved);
    QCOMPARE(certificates.size(), 2);
    // The count alone proves nothing here: two replaced files would also give two certificates.
    // Both planted files hold the test CA, so its absence shows that neither was read.
    QVERIFY(!certificates.contains(FakeGameServer::testCaCertificate()));
}

void TestCaCertificates::nothingFoundWarnsAndReturnsEmpty_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing file") << "missing.crt";
    // The directory holds real.crt, which a loader that expanded wildcards would find through this
    // name.
    QTest::newRow("pattern taken literally") << "*.crt";
}

void TestCaCertificates::nothingFoundWarnsAndReturnsEmpty()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    QVERIFY(writeTestCa(dir.filePath(QStringLiteral("real.crt"))));
    const QStringList paths{dir.filePath(file), QStringLiteral(":/default/ca-certs/missing.crt")};
    // Has to be registered before the call. The slot fails if the warning does not come, and the
    // text must list both paths in order, joined by a comma and a space.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("no ca certs found in ") + paths.join(QStringLiteral(", "))));
    QVERIFY(load_ca_certificates(paths).isEmpty());
}

void TestCaCertificates::addedAuthoritiesKeepTheSystemRoots()
{
    const QList<QSslCertificate> ours = load_ca_certificates();
    const QSslConfiguration configuration = with_ca_certificates(QSslConfiguration::defaultConfiguration(), ours);
    QVERIFY(containsAll(configuration.caCertificates(), ours));
    QVERIFY(containsAll(configuration.caCertificates(), QSslConfiguration::systemCaCertificates()));

    // Adding again adds nothing twice.
    const QSslConfiguration again = with_ca_certificates(configuration, ours);
    // With two authorities in ours, a merge that did not look for duplicates would make the second
    // list two entries longer.
    QCOMPARE(again.caCertificates().size(), configuration.caCertificates().size());
}

// The application's start-up path: the authorities go into the default configuration before the
// connection manager exists, and its socket trusts them with no seam of its own.
void TestCaCertificates::defaultConfigurationReachesTheGameServerSocket()
{
    // Must come before the sockets are created, since a changed default applies to new connections
    // and not to existing ones.
    add_default_ca_certificates(load_ca_certificates() << FakeGameServer::testCaCertificate());
    QSslSocket socket;
    QVERIFY(containsAll(socket.sslConfiguration().caCertificates(), load_ca_certificates()));
    QVERIFY(containsAll(socket.sslConfiguration().caCertificates(), QSslConfiguration::systemCaCertificates()));

    FakeGameServer server(FakeGameServer::Security::Tls);
    QVERIFY(server.start());
    ConnectionManager cm(true);
    RecordingConnectionUi ui;
    cm.setUi(&ui);
    // The spy is attached before connect_to so that the signal cannot be missed.
    QSignalSpy connected(&cm, &ConnectionManager::connected);
    cm.connect_to(QStringLiteral("localhost"), server.port());
    QVERIFY(mahjong::test::waitFor([&] { return connected.count() == 1; }, 10000));
    // A link that is merely connected is not enough: it must be encrypted, and no error may have
    // been reported to the UI on the way.
    QVERIFY(cm.connection().isEncrypted());
    QVERIFY(ui.errors.isEmpty());
}

MAHJONG_TEST_MAIN_CORE(TestCaCertificates)
#include "tst_ca_certificates.moc"
