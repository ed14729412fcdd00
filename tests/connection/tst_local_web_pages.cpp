// The local run's web pages on the loopback web host, fetched as a browser does: every account page
// says it is a demo, the deposit page's form adds demo money to the game service's account (from its
// own page only), the statement and profile show the account with outside text escaped, the game
// service names the pages, and the plain host turns away a TLS client at once.
#include "test_main.h"

#include "event_wait.h"
#include "fake_game_server.h"
#include "fake_web_host.h"
#include "local_game_service.h"
#include "local_web_pages.h"

#include "connection/connection.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>

#include <memory>

namespace pp = platform_protocol;
namespace gp = game_protocol;

namespace {

// Copies of what one request brought back, so checks can run after fetch() has handed the reply to
// deleteLater(). Status stays 0 when no HTTP answer arrived, which no expected status in these
// tests equals.
struct Fetched
{
    int status = 0;
    QByteArray location;
    QString body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

} // namespace

class TestLocalWebPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void accountPagesSayTheyAreDemos_data();
    void accountPagesSayTheyAreDemos();
    void depositAddsDemoMoney();
    void depositRefusals_data();
    void depositRefusals();
    void accountPagesShowTheAccountEscaped();
    void serviceNamesThePages_data();
    void serviceNamesThePages();
    void plainHostTurnsAwayATlsClientAtOnce();

private:
    // A null form makes a GET and a non-null one a POST, so leaving out the argument means a plain
    // page load. An empty origin sends no Origin header at all.
    Fetched fetch(const QString& pathAndQuery, const QByteArray& form = {}, const QByteArray& origin = {});
    // Logs in to the game service as that user through a socket, as the client does.
    bool logIn(const std::string& user);

    QNetworkAccessManager network;
    // The order of these members matters at destruction, which runs in reverse: pages goes before
    // the host and service it was built on, and service before server.
    std::unique_ptr<FakeGameServer> server;
    std::unique_ptr<LocalGameService> service;
    std::unique_ptr<FakeWebHost> host;
    std::unique_ptr<LocalWebPages> pages;
    std::unique_ptr<Connection> client;
    // Filled by the handler that logIn() connects and emptied by init(), so a test sees just the
    // messages of its own connection.
    std::vector<message_t> received;
};

void TestLocalWebPages::init()
{
    // QtTest runs init() before every test and every data row, so the objects of the previous run
    // are still here. They go from the dependent ones down: pages was built on host and service,
    // and service on server, so replacing server first would pull it from under a live service.
    pages.reset();
    client.reset();
    service.reset();
    received.clear();
    server = std::make_unique<FakeGameServer>();
    QVERIFY(server->start());
    service = std::make_unique<LocalGameService>(*server);
    host = std::make_unique<FakeWebHost>();
    QVERIFY(host->start());
    pages = std::make_unique<LocalWebPages>(*host, *service);
    // Redirects are the test's to see.
    network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

Fetched TestLocalWebPages::fetch(const QString& pathAndQuery, const QByteArray& form, const QByteArray& origin)
{
    QNetworkRequest request(host->url(pathAndQuery));
    if (!origin.isEmpty())
        request.setRawHeader("Origin", origin);
    QNetworkReply* reply = nullptr;
    // isNull(), not isEmpty(), tells the two kinds of request apart: QByteArray() is null and
    // gives a GET, while an empty but non-null form would still be posted.
    if (form.isNull()) {
        reply = network.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = network.post(request, form);
    }
    Fetched fetched;
    // On timeout the error is set by hand after abort(), and status keeps its 0, so a QCOMPARE on
    // the status fails instead of the test hanging.
    if (!mahjong::test::waitFor([reply] { return reply->isFinished(); }, 5000)) {
        reply->abort();
        fetched.error = QNetworkReply::TimeoutError;
    } else {
        fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fetched.location = reply->rawHeader("Location");
        fetched.body = QString::fromUtf8(reply->readAll());
        fetched.error = reply->error();
    }
    // Everything needed has been copied into fetched by now; the reply itself is deleted later by
    // the event loop.
    reply->deleteLater();
    return fetched;
}

// Works once per test: it waits for the service's login count to be exactly 1, and init() gives
// each test a fresh service. A second login on the same service would raise the count to 2 and the
// wait would fail.
bool TestLocalWebPages::logIn(const std::string& user)
{
    client = std::make_unique<Connection>();
    // Connected before connectToHost(), so nothing the server sends first can be missed. The
    // message is moved out, which leaves the signal's argument emptied for later handlers.
    connect(client.get(), &Connection::messageReceived, this,
            [this](message_ptr& message) { received.push_back(std::move(*message)); });
    client->connectToHost(QStringLiteral("127.0.0.1"), server->port());
    if (!server->waitForClient())
        return false;
    client->send(finished_frame(pp::login_packet{user, "pw", 2, {}}));
    return mahjong::test::waitFor([this] { return service->logins() == 1; });
}

void TestLocalWebPages::accountPagesSayTheyAreDemos_data()
{
    QTest::addColumn<QString>("redirectPage");
    QTest::addColumn<QString>("title");
    QTest::newRow("deposit") << "DEPOSIT" << "Deposit";
    QTest::newRow("withdraw") << "WITHDRAW" << "Withdraw";
    QTest::newRow("statement") << "STATEMENT" << "Statement";
    QTest::newRow("profile") << "MY_PROFILE" << "My profile";
    QTest::newRow("hand history") << "HAND_HISTORY" << "Hand history";
    QTest::newRow("player protection") << "PLAYER_PROTECTION" << "Player protection";
    QTest::newRow("change password") << "CHANGE_PASSWORD" << "Change password";
    // The client's own default for a page it does not know.
    QTest::newRow("unknown page") << "NO_SUCH_PAGE" << "Deposit";
}

void TestLocalWebPages::accountPagesSayTheyAreDemos()
{
    QFETCH(QString, redirectPage);
    QFETCH(QString, title);
    // No login is needed for these pages: each row asks with a fresh service and still gets the
    // demo balance.
    const Fetched page = fetch(QStringLiteral("/account?clientRedirectPage=%1").arg(redirectPage));
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains(QStringLiteral("Demo page of the local game server")));
    QVERIFY2(page.body.contains(QStringLiteral("<h1>%1</h1>").arg(title)), qPrintable(page.body));
    QVERIFY(page.body.contains(QStringLiteral("Your balance: $50")));
}

void TestLocalWebPages::depositAddsDemoMoney()
{
    // The Origin header a browser sends from the deposit page itself: scheme and host, with no
    // path. The "another site" row of depositRefusals shows the opposite case.
    const QByteArray ownOrigin = "http://" + pages->webHost().toLatin1();
    const Fetched posted = fetch(QStringLiteral("/account/deposit"), "cents=2000", ownOrigin);
    // After a 303 a browser loads the Location with GET, so reloading the result page does not
    // post the deposit again.
    QCOMPARE(posted.status, 303);
    QCOMPARE(posted.location, QByteArray("/account?clientRedirectPage=DEPOSIT&added=2000"));
    // Amounts are in cents: 5000 to start with and 2000 added give 7000, shown below as $70.
    QCOMPARE(service->balance(), LocalGameService::demoBalance + 2000);
    QCOMPARE(service->ledger().back().text, QStringLiteral("Demo deposit"));

    // Follows the redirect by hand. The added=2000 in the address is for display: loading the page
    // leaves the balance at $70 and does not add a second $20.
    const Fetched shown = fetch(QString::fromLatin1(posted.location));
    QVERIFY(shown.body.contains(QStringLiteral("$20 of demo money added")));
    QVERIFY(shown.body.contains(QStringLiteral("Your balance: $70")));
    // The form offers amounts; its page reaches the client's page object where there is one.
    QVERIFY(shown.body.contains(QStringLiteral("<form method=\"post\" action=\"/account/deposit\">")));
    QVERIFY(shown.body.contains(QStringLiteral("client.close()")));
}

void TestLocalWebPages::depositRefusals_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QByteArray>("origin");
    QTest::addColumn<int>("status");
    // The null form makes fetch() send a GET, which this address answers with 405.
    QTest::newRow("not a form") << QByteArray() << QByteArray() << 405;
    QTest::newRow("another site") << QByteArray("cents=2000") << QByteArray("http://evil.example") << 403;
    // This row and those below send no Origin header, so it is the amount that gets them refused
    // with 400, not the 403 of the row above.
    QTest::newRow("nothing") << QByteArray("cents=0") << QByteArray() << 400;
    // One cent above 100000, to pin the upper side of the range; "cents=0" pins the lower side.
    QTest::newRow("too much") << QByteArray("cents=100001") << QByteArray() << 400;
    QTest::newRow("not a number") << QByteArray("cents=lots") << QByteArray() << 400;
    QTest::newRow("no amount") << QByteArray("x=1") << QByteArray() << 400;
}

void TestLocalWebPages::depositRefusals()
{
    QFETCH(QByteArray, form);
    QFETCH(QByteArray, origin);
    QFETCH(int, status);
    QCOMPARE(fetch(QStringLiteral("/account/deposit"), form, origin).status, status);
    // A refusal must leave no trace: neither the balance nor the ledger may change, whatever the
    // status was.
    QCOMPARE(service->balance(), LocalGameService::demoBalance);
    QVERIFY(service->ledger().empty());
}

void TestLocalWebPages::accountPagesShowTheAccountEscaped()
{
    // The user name comes from the client, so it is outside text; markup in it must reach the page
    // as characters, not as tags.
    QVERIFY(logIn("<b>ann</b>"));
    const Fetched profile = fetch(QStringLiteral("/account?clientRedirectPage=MY_PROFILE"));
    QVERIFY2(profile.body.contains(QStringLiteral("&lt;b&gt;ann&lt;/b&gt;")), qPrintable(profile.body));
    // The escaped form appearing once is not enough: the raw name must not appear anywhere else on
    // the page either.
    QVERIFY(!profile.body.contains(QStringLiteral("<b>ann</b>")));
    QVERIFY(profile.body.contains(QStringLiteral("Player id: %1").arg(LocalGameService::firstPlayerId)));

    // Deposits straight into the service, without the web form. 5000 + 1234 = 6234 cents, so the
    // statement shows the entry as $12.34 and the balance as $62.34.
    QVERIFY(service->deposit(1234));
    const Fetched statement = fetch(QStringLiteral("/account?clientRedirectPage=STATEMENT"));
    QVERIFY(statement.body.contains(QStringLiteral("Demo deposit")));
    QVERIFY(statement.body.contains(QStringLiteral("$12.34")));
    QVERIFY(statement.body.contains(QStringLiteral("$62.34")));
    // The hand history holds the tables' money only.
    const Fetched history = fetch(QStringLiteral("/account?clientRedirectPage=HAND_HISTORY"));
    QVERIFY(!history.body.contains(QStringLiteral("Demo deposit")));
    QVERIFY(history.body.contains(QStringLiteral("Nothing yet.")));
}

void TestLocalWebPages::serviceNamesThePages_data()
{
    // Held as int for the data table and narrowed to std::uint8_t when the query is built, so page
    // numbers here must stay below 256.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");
    QTest::newRow("account") << 1 << "http://{host}/account" << "Deposit";
    QTest::newRow("support") << 5 << "http://{host}/support?_Target=internal" << "Support";
    QTest::newRow("help") << 6 << "http://{host}/help.html?_Target=internal" << "Rules and help";
    QTest::newRow("Riichi rules") << 9 << "http://{host}/about_rules.html?_Target=internal" << "Rules and help";
    // The client's built-in pages.
    QTest::newRow("welcome") << 3 << "" << "";
}

void TestLocalWebPages::serviceNamesThePages()
{
    QFETCH(int, page);
    QFETCH(QString, url);
    QFETCH(QString, title);
    QVERIFY(logIn("ann"));
    // The query is a complete frame of its own, carried as the message of a transport packet. The
    // 4 is the sequence number that the answer must repeat.
    client->send(finished_frame(pp::service_transport_packet{
        LocalGameService::firstPlayerId, 4, "com.orvelle.mahjong.login.PlayerDB", 1,
        finished_frame(gp::query_web_page{static_cast<std::uint8_t>(page), 2})}));
    // Login may bring other messages first, so the wait looks at the newest one and tests its
    // first element, the class id. The received message starts there, with no length in front.
    QVERIFY(mahjong::test::waitFor([this] {
        return !received.empty() && received.back().front() == pp::service_transport_packet::class_id;
    }));
    styx_istream in(received.back());
    pp::service_transport_packet answer;
    in >> answer;
    QCOMPARE(answer.seq, 4);
    message_t inner = answer.message;
    // Unlike the outer message, the inner one still carries its length, which has to go before the
    // page can be read.
    remove_length(inner);
    styx_istream pageIn(inner);
    gp::web_page named;
    pageIn >> named;
    QCOMPARE(QString::fromStdString(named.url), url);
    if (url.isEmpty())
        return;
    // The page is there, at the address the client makes of it with this host.
    const QUrl expanded(QString(url).replace(QStringLiteral("{host}"), pages->webHost()));
    // fetch() puts the host in front itself, so only path and query are passed on, such as
    // "/support?_Target=internal". The hasQuery() test keeps a bare "/account" from gaining a "?".
    const Fetched fetched = fetch(expanded.path() + (expanded.hasQuery() ? QLatin1Char('?') + expanded.query() : QString()));
    QCOMPARE(fetched.status, 200);
    QVERIFY(fetched.body.contains(QStringLiteral("<h1>%1</h1>").arg(title)));
}

void TestLocalWebPages::plainHostTurnsAwayATlsClientAtOnce()
{
    // The client's version check asks the web host over https.
    QUrl url = host->url(QStringLiteral("/client/saffrell/client_versions.xml"));
    // Changes the scheme but keeps the plain host's port, so the TLS handshake goes to a listener
    // that expects HTTP.
    url.setScheme(QStringLiteral("https"));
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    // The reply has to end by itself within the limit; a host that kept waiting for a readable
    // request would leave the client hanging.
    QVERIFY(mahjong::test::waitFor([reply] { return reply->isFinished(); }, 5000));
    QVERIFY(reply->error() != QNetworkReply::NoError);
    // The handshake bytes must not be recorded as a request.
    QVERIFY(host->requests().empty());
    reply->deleteLater();
}

MAHJONG_TEST_MAIN_CORE(TestLocalWebPages)
#include "tst_local_web_pages.moc"
