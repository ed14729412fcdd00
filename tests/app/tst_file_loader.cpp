/*
 * Runs FileLoader against a local fake web host, a silent TCP server and files in a temporary
 * directory. Each test attaches LoadSpies to a loader, sets the URL, calls load() and waits in the
 * event loop for a result. The rule checked throughout is that load() itself reports no result:
 * started comes at once, then exactly one of succeeded or failed later. The time-out tests pass in
 * a SettableClock, so that time moves only when they advance it.
 */
#include "app/file_loader.h"
#include "event_wait.h"

#include "fake_web_host.h"
#include "settable_clock.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>

namespace {

const QByteArray serverInfo = "<?xml version=\"1.0\"?>\n<info><downtime><server-down message=\"1\"/></downtime></info>\n";

// Has to be created before load(), since started is emitted during that call and a later spy would
// miss it.
struct LoadSpies
{
    explicit LoadSpies(FileLoader& loader)
        : started(&loader, &FileLoader::started)
        , failed(&loader, &FileLoader::failed)
        , succeeded(&loader, &FileLoader::succeeded)
    {
    }

    // Returns on either outcome, so a wrong failure shows up in the counts at once instead of
    // after 10 seconds. It counts all results since the spies were made, which makes it unfit to
    // wait for a second load.
    bool waitForResult() { return mahjong::test::waitFor([this] { return failed.size() + succeeded.size() > 0; }, 10000); }

    QSignalSpy started;
    QSignalSpy failed;
    QSignalSpy succeeded;
};

} // namespace

class TestFileLoader : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files;

    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = files->filePath(name);
        QFile file(path);
        // Aborts the run, because the QtTest checks return without a value and can't be used in a
        // function that returns a path. The file is closed on leaving, so the content is on disk
        // before a loader opens it.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        // Set as the default before any loader connects, so that the TLS rows accept the fake
        // host's certificate without the loader knowing about the test.
        QSslConfiguration::setDefaultConfiguration(FakeWebHost::clientConfiguration());
        files = std::make_unique<QTemporaryDir>();
        QVERIFY(files->isValid());
    }

    void okAnswerDeliversTheWholeBody_data()
    {
        QTest::addColumn<FakeWebHost::Security>("security");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("http") << FakeWebHost::Security::Plain << serverInfo;
        QTest::newRow("https") << FakeWebHost::Security::Tls << serverInfo;
        // An empty body is still a success; the loader must not take "no data" for a failure.
        QTest::newRow("https, empty body") << FakeWebHost::Security::Tls << QByteArray();
        // The limit is inclusive: maxSize bytes pass here, and maxSize + 1 fails in
        // networkFailuresFail.
        QTest::newRow("http, body of exactly the maximum size")
            << FakeWebHost::Security::Plain << QByteArray(FileLoader::maxSize, 'x');
    }

    void okAnswerDeliversTheWholeBody()
    {
        QFETCH(FakeWebHost::Security, security);
        QFETCH(QByteArray, body);
        FakeWebHost host(security);
        QVERIFY(host.start());
        host.serve("/client/server_info.xml", body);

        FileLoader loader;
        LoadSpies spies(loader);
        loader.setUrl(host.url(QStringLiteral("/client/server_info.xml")));
        loader.load();
        QCOMPARE(spies.started.size(), 1);
        // Neither outcome may be reported from inside load(), so that a caller can finish its own
        // work first.
        QCOMPARE(spies.succeeded.size() + spies.failed.size(), 0);

        QVERIFY(spies.waitForResult());
        QCOMPARE(spies.failed.size(), 0);
        QCOMPARE(spies.succeeded.size(), 1);
        // The first emission's first argument, which is the body.
        QCOMPARE(spies.succeeded.first().first().toByteArray(), body);
        QCOMPARE(host.requestTargets(), QByteArrayList{"/client/server_info.xml"});
        QCOMPARE(host.requests().front().method, QByteArray("GET"));
        QVERIFY2(host.errors().isEmpty(), qPrintable(host.errors().join(u'\n')));
    }

    void otherStatusFailsWithoutFollowing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("301") << 301 << QByteArray("Moved Permanently");
        QTest::newRow("302") << 302 << QByteArray("Found");
        QTest::newRow("404") << 404 << QByteArray("Not Found");
        QTest::newRow("500") << 500 << QByteArray("Internal Server Error");
        // A success code in HTTP, yet it must fail here: being in the 200 range is not enough.
        QTest::newRow("204") << 204 << QByteArray("No Content");
    }

    void otherStatusFailsWithoutFollowing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        FakeWebHost host(FakeWebHost::Security::Tls);
        QVERIFY(host.start());
        // A valid file waits at the redirect's target, so a loader that followed it would succeed
        // and a second request target would be recorded.
        host.serve("/elsewhere.xml", serverInfo);
        FakeWebHost::Response response;
        response.status = status;
        response.reason = reason;
        // Sent with all the codes, not only the redirects, so that no status makes the loader go
        // elsewhere.
        response.headers = {{"Location", host.url(QStringLiteral("/elsewhere.xml")).toEncoded()}};
        // HTTP allows no body with a 204 answer.
        response.body = status == 204 ? QByteArray() : QByteArray("not here");
        host.route("/client/server_info.xml", response);

        FileLoader loader;
        LoadSpies spies(loader);
        loader.setUrl(host.url(QStringLiteral("/client/server_info.xml")));
        // Has to be registered before load(). QtTest also fails the test if the message never
        // comes, so this checks the wording as well, for example: failed: 404 "Not Found".
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("failed: %1 \"%2\"").arg(status).arg(reason)));
        loader.load();
        QVERIFY(spies.waitForResult());
        QCOMPARE(spies.failed.size(), 1);
        QCOMPARE(spies.succeeded.size(), 0);
        QCOMPARE(host.requestTargets(), QByteArrayList{"/client/server_info.xml"});
    }

    void onlyTheEscapedPathIsRequested_data()
    {
        QTest::addColumn<QString>("pathAndQuery");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("query dropped") << QStringLiteral("/client/saffrell/client_versions.xml?user=me&x=1")
                                       << QByteArray("/client/saffrell/client_versions.xml");
        // Decoding would change the request: %23 would turn into "#" and %20 into a space, which
        // separates the parts of an HTTP request line.
        QTest::newRow("escaped characters stay escaped")
            << QStringLiteral("/client/server%20info%23.xml") << QByteArray("/client/server%20info%23.xml");
        QTest::newRow("fragment dropped") << QStringLiteral("/info.xml#top") << QByteArray("/info.xml");
    }

    void onlyTheEscapedPathIsRequested()
    {
        QFETCH(QString, pathAndQuery);
        QFETCH(QByteArray, target);
        FakeWebHost host;
        QVERIFY(host.start());
        FileLoader loader;
        LoadSpies spies(loader);
        loader.setUrl(host.url(pathAndQuery));
        // No route was set up, because the outcome doesn't matter here; the wait only makes sure
        // that the exchange is over before the target is compared.
        loader.load();
        QVERIFY(spies.waitForResult());
        QCOMPARE(host.requestTargets(), QByteArrayList{target});
    }

    void networkFailuresFail_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("certificate of an untrusted CA") << 0;
        QTest::newRow("connection refused") << 1;
        QTest::newRow("body cut short") << 2;
        QTest::newRow("body over the maximum size") << 3;
    }

    void networkFailuresFail()
    {
        QFETCH(int, kind);
        FakeWebHost host(kind == 0 ? FakeWebHost::Security::TlsUntrustedCa : FakeWebHost::Security::Plain);
        QVERIFY(host.start());
        // Taken while the host is still listening, so for "connection refused" it names a port
        // that was open a moment ago and is closed below.
        QUrl url = host.url(QStringLiteral("/file.xml"));
        if (kind == 1)
            host.close();
        FakeWebHost::Response response;
        response.body = kind == 3 ? QByteArray(FileLoader::maxSize + 1, 'x') : serverInfo;
        // Promises 100 bytes more than are sent. The loader must not hand over the shorter body as
        // if it were complete.
        if (kind == 2)
            response.declaredLength = response.body.size() + 100;
        host.route("/file.xml", response);

        FileLoader loader;
        LoadSpies spies(loader);
        loader.setUrl(url);
        loader.load();
        // Even a failure has to wait for the event loop, just like a success.
        QCOMPARE(spies.failed.size(), 0);
        QVERIFY(spies.waitForResult());
        QCOMPARE(spies.failed.size(), 1);
        QCOMPARE(spies.succeeded.size(), 0);
    }

    void localFileResultArrivesAfterLoadReturns_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("file scheme") << QStringLiteral("file") << serverInfo << true;
        QTest::newRow("no scheme") << QStringLiteral("plain") << serverInfo << true;
        QTest::newRow("escaped name") << QStringLiteral("file") << serverInfo << true;
        QTest::newRow("empty file") << QStringLiteral("file") << QByteArray() << true;
        QTest::newRow("missing file") << QStringLiteral("file") << QByteArray() << false;
        QTest::newRow("missing, no scheme") << QStringLiteral("plain") << QByteArray() << false;
        QTest::newRow("over the maximum size")
            << QStringLiteral("file") << QByteArray(FileLoader::maxSize + 1, 'x') << true;
    }

    void localFileResultArrivesAfterLoadReturns()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        // The row's name makes each file name unique, so a "missing" row can't find a file written
        // by another row. The spaces also make every row check that a file URL is turned back into
        // the right path.
        const QString name = QStringLiteral("server info %1.xml").arg(QTest::currentDataTag());
        const QString path = exists ? writeFile(name, content) : files->filePath(name);
        // QUrl(path) has no scheme, and the loader must treat that as a local file too; the check
        // below makes sure the two forms really differ.
        const QUrl url = form == QLatin1String("file") ? QUrl::fromLocalFile(path) : QUrl(path);
        QCOMPARE(url.scheme(), form == QLatin1String("file") ? QStringLiteral("file") : QString());

        FileLoader loader;
        LoadSpies spies(loader);
        loader.setUrl(url);
        loader.load();
        QCOMPARE(spies.started.size(), 1);
        QCOMPARE(spies.succeeded.size() + spies.failed.size(), 0);
        QVERIFY(spies.waitForResult());

        // An existing empty file is a success with an empty body, while a missing file fails,
        // although both rows carry the same empty content.
        const bool ok = exists && content.size() <= FileLoader::maxSize;
        QCOMPARE(spies.succeeded.size(), ok ? 1 : 0);
        QCOMPARE(spies.failed.size(), ok ? 0 : 1);
        if (ok)
            QCOMPARE(spies.succeeded.first().first().toByteArray(), content);
    }

    // A host that takes the connection and never answers would hold the start-up for ever.
    void silentHostFailsAfterTheTimeOut_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("http") << QStringLiteral("http");
        QTest::newRow("https, handshake never answered") << QStringLiteral("https");
    }

    void silentHostFailsAfterTheTimeOut()
    {
        QFETCH(QString, scheme);
        QTcpServer silent;
        // The system completes the TCP connection by itself. Nothing here ever reads or answers,
        // so only the time-out can end the load.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        SettableClock clock;
        FileLoader loader(clock);
        LoadSpies spies(loader);
        loader.setUrl(QUrl(QStringLiteral("%1://127.0.0.1:%2/info.xml").arg(scheme).arg(silent.serverPort())));
        loader.load();
        // Waits until the connection has arrived, so that the time-out is tested during the
        // exchange and not before it began.
        QVERIFY(mahjong::test::waitFor([&] { return silent.hasPendingConnections(); }, 10000));
        // One millisecond short of the limit nothing may be reported. The short real wait gives a
        // premature failure the chance to show up before the last millisecond is added.
        clock.advance(FileLoader::timeoutMs - 1);
        QTest::qWait(20);
        QCOMPARE(spies.failed.size() + spies.succeeded.size(), 0);
        clock.advance(1);
        QVERIFY(spies.waitForResult());
        QCOMPARE(spies.failed.size(), 1);
        QCOMPARE(spies.succeeded.size(), 0);
        // A timer left running could report a second failure later on.
        QVERIFY(clock.pendingTimers().empty());
    }

    void answerInTimeStopsTheTimeOut()
    {
        FakeWebHost host;
        QVERIFY(host.start());
        host.serve("/info.xml", serverInfo);
        SettableClock clock;
        FileLoader loader(clock);
        LoadSpies spies(loader);
        loader.setUrl(host.url(QStringLiteral("/info.xml")));
        loader.load();
        QVERIFY(spies.waitForResult());
        QVERIFY(clock.pendingTimers().empty());
        // Passes the full limit after the success: a time-out that was not cancelled would now add
        // a failure to it.
        clock.advance(FileLoader::timeoutMs);
        QCOMPARE(spies.succeeded.size(), 1);
        QCOMPARE(spies.failed.size(), 0);
    }

    // Only a regular file is read: opening a FIFO would wait for a writer before the event loop runs.
    void localFileThatIsNoRegularFileFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("directory") << QStringLiteral("directory");
        QTest::newRow("device") << QStringLiteral("device");
    }

    void localFileThatIsNoRegularFileFails()
    {
        QFETCH(QString, kind);
        QString path;
        if (kind == QLatin1String("fifo")) {
            path = files->filePath(QStringLiteral("server_info.fifo"));
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == QLatin1String("directory")) {
            // The temporary directory itself, which exists but can't be read as a file.
            path = files->path();
        } else {
            // Reading this device never reaches an end, so it must be refused by its type.
            path = QStringLiteral("/dev/zero");
        }
        FileLoader loader;
        LoadSpies spies(loader);
        loader.setUrl(QUrl::fromLocalFile(path));
        loader.load();
        QVERIFY(spies.waitForResult());
        QCOMPARE(spies.failed.size(), 1);
        QCOMPARE(spies.succeeded.size(), 0);
    }

    void aSecondLoadStartsFromAnEmptyBuffer_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("http") << false;
        QTest::newRow("local file") << true;
    }

    void aSecondLoadStartsFromAnEmptyBuffer()
    {
        QFETCH(bool, local);
        FakeWebHost host;
        QVERIFY(host.start());
        host.serve("/info.xml", serverInfo);
        FileLoader loader;
        LoadSpies spies(loader);
        loader.setUrl(local ? QUrl::fromLocalFile(writeFile(QStringLiteral("again.xml"), serverInfo))
                            : host.url(QStringLiteral("/info.xml")));
        loader.load();
        QVERIFY(spies.waitForResult());
        // Loads again from the same URL without setting it anew. If the first body were still in
        // the buffer, the second result would hold serverInfo twice.
        loader.load();
        // waitForResult() would return right away because of the first result, so this waits for
        // the count of 2.
        QVERIFY(mahjong::test::waitFor([&] { return spies.succeeded.size() == 2; }, 10000));
        QCOMPARE(spies.succeeded.at(1).first().toByteArray(), serverInfo);
        QCOMPARE(spies.failed.size(), 0);
    }

    void aLoadOvertakenByAnotherReportsOnlyOnce_data()
    {
        QTest::addColumn<bool>("firstLocal");
        QTest::newRow("local file, then http") << true;
        QTest::newRow("http held part way, then http") << false;
    }

    void aLoadOvertakenByAnotherReportsOnlyOnce()
    {
        QFETCH(bool, firstLocal);
        FakeWebHost host;
        QVERIFY(host.start());
        host.serve("/second.xml", "second");
        FakeWebHost::Response held;
        held.body = "first, held";
        // Keeps the answer unfinished, so the first load is still in progress when the second one
        // starts.
        held.holdAfter = 3;
        host.route("/first.xml", held);

        FileLoader loader;
        LoadSpies spies(loader);
        loader.setUrl(firstLocal ? QUrl::fromLocalFile(writeFile(QStringLiteral("first.xml"), "first"))
                                 : host.url(QStringLiteral("/first.xml")));
        loader.load();
        if (!firstLocal)
            QVERIFY(host.waitForHeld());
        loader.setUrl(host.url(QStringLiteral("/second.xml")));
        loader.load();
        QCOMPARE(spies.failed.size(), 0);
        QVERIFY(spies.waitForResult());
        // Let the overtaken exchange end too, so that a late report of it would show.
        host.release();
        QTest::qWait(50);
        // Both loads announce their start, but the overtaken one ends silently: neither its body
        // nor a failure may reach the caller, who would take it for the result of the second URL.
        QCOMPARE(spies.started.size(), 2);
        QCOMPARE(spies.failed.size(), 0);
        QCOMPARE(spies.succeeded.size(), 1);
        QCOMPARE(spies.succeeded.first().first().toByteArray(), QByteArray("second"));
    }
};

MAHJONG_TEST_MAIN_CORE(TestFileLoader)
#include "tst_file_loader.moc"
