/*
 * Checks how ServerInfo turns a downloaded XML file into a downtime message, a plain "no downtime"
 * or an error. Most tests serve a document from one TLS host shared by the whole class, load it
 * with a fresh ServerInfo and let a recorder write down its signals as text. The recorded list is
 * then compared with the full expected sequence, so order and repetition count as well as content.
 * The remaining tests cover failed loads, a host that never answers, and a second load on the same
 * object.
 */
#include "app/server_info.h"
#include "event_wait.h"

#include "fake_web_host.h"
#include "settable_clock.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QStringList>

namespace {

// Expected for message code 1; the other text is expected for codes 2 and -1.
const QString maintenance = QStringLiteral("Server is down for maintenance");
const QString unknownReasons = QStringLiteral("Server is down for unknown reasons");

// Builds a document of less than a kilobyte whose entities grow tenfold per level: lol1 is ten
// times "lol", lol2 a hundred times, and lol9 a billion times, about three billion characters. Its
// message code is 1, so a reader that let it through would announce maintenance instead of an
// error.
QByteArray billionLaughs()
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE info [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        doc += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        // The first level refers to the base entity, which has no number: i = 1 gives "&lol;", i =
        // 2 gives "&lol1;".
        for (int j = 0; j < 10; ++j)
            doc += "&lol" + (i == 1 ? QByteArray() : QByteArray::number(i - 1)) + ";";
        doc += "\">\n";
    }
    doc += "]>\n<info><downtime><server-down message=\"1\">&lol9;</server-down></downtime></info>\n";
    return doc;
}

// Records every signal of a ServerInfo as text, in the order they come.
class ServerInfoRecorder
{
public:
    // The connections belong to info and capture this recorder by address, so the recorder must
    // not be copied or moved, and info must not emit once it is gone.
    explicit ServerInfoRecorder(ServerInfo& info)
    {
        QObject::connect(&info, &ServerInfo::loadStarted, [this] { events << QStringLiteral("started"); });
        QObject::connect(&info, &ServerInfo::downtimeFound,
                         [this](const QString& message) { events << QStringLiteral("downtime: ") + message; });
        QObject::connect(&info, &ServerInfo::loadFinishedWithoutDowntime, [this](bool error) {
            // The bool is formatted as a number, giving "error 0" or "error 1"; the expected lists
            // below rely on the same text.
            events << QStringLiteral("no downtime, error %1").arg(error);
        });
        QObject::connect(&info, &ServerInfo::loadFinished, [this](bool error) {
            events << QStringLiteral("finished, error %1").arg(error);
        });
    }

    // Counts the finished events recorded since the list was last cleared, so it returns true at
    // once if enough are already there. False means the wait ran out.
    bool waitForFinished(int count = 1)
    {
        return mahjong::test::waitFor([this, count] { return events.filter(QStringLiteral("finished")).size() >= count; },
                               10000);
    }

    QStringList events;
};

// A downtime load still finishes with error 0, and the "no downtime" signal must not appear.
QStringList downtimeEvents(const QString& message)
{
    return {QStringLiteral("started"), QStringLiteral("downtime: ") + message, QStringLiteral("finished, error 0")};
}

// Both closing signals must carry the same error flag, with "no downtime" coming first.
QStringList noDowntimeEvents(bool error)
{
    return {QStringLiteral("started"), QStringLiteral("no downtime, error %1").arg(error),
            QStringLiteral("finished, error %1").arg(error)};
}

} // namespace

class TestServerInfo : public QObject
{
    Q_OBJECT

    FakeWebHost host{FakeWebHost::Security::Tls};

    // Serves the content under a fixed path, replacing what an earlier call put there, and returns
    // the events of one complete load. A load that never finishes gives a list that equals no
    // expected one, so the comparison fails with a readable reason.
    QStringList loadFile(const QByteArray& content)
    {
        host.serve("/client/server_info.xml", content);
        ServerInfo info;
        ServerInfoRecorder recorder(info);
        info.setUrl(host.url(QStringLiteral("/client/server_info.xml")));
        info.load();
        if (!recorder.waitForFinished())
            return {QStringLiteral("timed out")};
        return recorder.events;
    }

private slots:
    // Runs before all other slots, including the data functions, which need a started host to
    // build their URLs. The TLS default has to be in place before the first request is made.
    void initTestCase()
    {
        QSslConfiguration::setDefaultConfiguration(FakeWebHost::clientConfiguration());
        QVERIFY(host.start());
    }

    // Rows compare whole event lists. Together they fix the choice of element: one whose sku is
    // "saffrell" comes first, otherwise the first without a sku attribute, and the same rule
    // applies to downtime and then to server-down inside it.
    void fileIsReadByTheEditionRule_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("events");

        // A missing down attribute counts as down.
        QTest::newRow("maintenance, down by default")
            << QByteArray("<info><downtime><server-down message=\"1\"/></downtime></info>") << downtimeEvents(maintenance);
        QTest::newRow("down written as true")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info>\n <downtime>\n  <server-down down=\"true\" "
                          "message=\"1\">text is ignored</server-down>\n </downtime>\n</info>\n")
            << downtimeEvents(maintenance);
        QTest::newRow("code 2") << QByteArray("<info><downtime><server-down message=\"2\"/></downtime></info>")
                                << downtimeEvents(unknownReasons);
        QTest::newRow("negative code") << QByteArray("<info><downtime><server-down message=\"-1\"/></downtime></info>")
                                       << downtimeEvents(unknownReasons);
        QTest::newRow("no server-down") << QByteArray("<info><downtime/></info>") << noDowntimeEvents(false);
        QTest::newRow("no downtime at all") << QByteArray("<info/>") << noDowntimeEvents(false);
        QTest::newRow("down false")
            << QByteArray("<info><downtime><server-down down=\"false\" message=\"1\"/></downtime></info>")
            << noDowntimeEvents(false);
        // Once the attribute is present, an empty value does not fall back to the default.
        QTest::newRow("down empty")
            << QByteArray("<info><downtime><server-down down=\"\" message=\"1\"/></downtime></info>")
            << noDowntimeEvents(false);
        QTest::newRow("down in capitals")
            << QByteArray("<info><downtime><server-down down=\"TRUE\" message=\"1\"/></downtime></info>")
            << noDowntimeEvents(false);
        // A missing or unreadable code means no downtime, yet the load itself is not an error.
        QTest::newRow("message missing") << QByteArray("<info><downtime><server-down/></downtime></info>")
                                         << noDowntimeEvents(false);
        QTest::newRow("message not a number")
            << QByteArray("<info><downtime><server-down message=\"soon\"/></downtime></info>")
            << noDowntimeEvents(false);
        // Code 0 announces nothing, and the choice is final: the reader does not go back to the
        // earlier element with code 1.
        QTest::newRow("the edition's downtime wins over an earlier one without sku")
            << QByteArray("<info><downtime><server-down message=\"1\"/></downtime>"
                          "<downtime sku=\"saffrell\"><server-down message=\"0\"/></downtime></info>")
            << noDowntimeEvents(false);
        QTest::newRow("the edition's downtime is used when it announces one")
            << QByteArray("<info><downtime/><downtime sku=\"saffrell\"><server-down message=\"2\"/></downtime></info>")
            << downtimeEvents(unknownReasons);
        // The element for "other" is skipped and the first of the two without sku is taken, so
        // code 1 wins over code 2.
        QTest::newRow("first downtime without sku is used")
            << QByteArray("<info><downtime sku=\"other\"><server-down message=\"2\"/></downtime>"
                          "<downtime><server-down message=\"1\"/></downtime>"
                          "<downtime><server-down message=\"2\"/></downtime></info>")
            << downtimeEvents(maintenance);
        // An empty sku counts as another edition, not as a missing attribute.
        QTest::newRow("only other editions")
            << QByteArray("<info><downtime sku=\"other\"><server-down message=\"1\"/></downtime>"
                          "<downtime sku=\"\"><server-down message=\"1\"/></downtime></info>")
            << noDowntimeEvents(false);
        QTest::newRow("server-down by the edition rule too")
            << QByteArray("<info><downtime><server-down message=\"2\"/>"
                          "<server-down sku=\"saffrell\" message=\"1\"/></downtime></info>")
            << downtimeEvents(maintenance);
        // The sku is compared with case, so the capital S makes this another edition.
        QTest::newRow("server-down of another edition only")
            << QByteArray("<info><downtime><server-down sku=\"Saffrell\" message=\"1\"/></downtime></info>")
            << noDowntimeEvents(false);
        // Only direct children are searched, here below the root and in the next row below
        // downtime.
        QTest::newRow("downtime nested deeper")
            << QByteArray("<info><any><downtime><server-down message=\"1\"/></downtime></any></info>")
            << noDowntimeEvents(false);
        QTest::newRow("server-down nested deeper")
            << QByteArray("<info><downtime><any><server-down message=\"1\"/></any></downtime></info>")
            << noDowntimeEvents(false);
        // The root is never a candidate itself; the search starts with its children.
        QTest::newRow("root named downtime")
            << QByteArray("<downtime><server-down message=\"1\"/></downtime>") << noDowntimeEvents(false);
        QTest::newRow("prefixed names are other names")
            << QByteArray("<info xmlns:x=\"urn:x\"><x:downtime><server-down message=\"1\"/></x:downtime></info>")
            << noDowntimeEvents(false);
        // The root's name is not checked, and an undeclared prefix is not an error.
        QTest::newRow("prefixes need no declaration")
            << QByteArray("<x:info><downtime><server-down message=\"1\"/></downtime></x:info>")
            << downtimeEvents(maintenance);
        // The byte E9 followed by "=" is not valid UTF-8, so this document parses only if the
        // declared encoding is honoured.
        QTest::newRow("another encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><info \xe9=\"\xe9\"><downtime>"
                          "<server-down message=\"1\"/></downtime></info>")
            << downtimeEvents(maintenance);
        // The fault comes after a usable server-down start tag; the error must still win, and no
        // downtime may be announced from a partly read file.
        QTest::newRow("not well-formed")
            << QByteArray("<info><downtime><server-down message=\"1\"></downtime></info>") << noDowntimeEvents(true);
        QTest::newRow("content after the root")
            << QByteArray("<info><downtime><server-down message=\"1\"/></downtime></info><more/>")
            << noDowntimeEvents(true);
        QTest::newRow("empty reply") << QByteArray() << noDowntimeEvents(true);
        // A bare document type is accepted, whereas the next row shows that an internal subset is
        // refused even when it declares no entities.
        QTest::newRow("plain document type declaration")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE info>\n<info><downtime><server-down message=\"1\"/>"
                          "</downtime></info>")
            << downtimeEvents(maintenance);
        QTest::newRow("internal subset without entities")
            << QByteArray("<!DOCTYPE info [ <!ELEMENT info ANY> ]><info><downtime><server-down message=\"1\"/>"
                          "</downtime></info>")
            << noDowntimeEvents(true);
        QTest::newRow("undeclared entity")
            << QByteArray("<info><downtime><server-down message=\"1\">&x;</server-down></downtime></info>")
            << noDowntimeEvents(true);
        QTest::newRow("billion laughs") << billionLaughs() << noDowntimeEvents(true);
    }

    void fileIsReadByTheEditionRule()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, events);
        QCOMPARE(loadFile(content), events);
    }

    // The data row above checks only the outcome. Here the whole load, request included, must end
    // within two seconds, which expanding the entities would be likely to exceed.
    void billionLaughsIsRejectedQuickly()
    {
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(loadFile(billionLaughs()), noDowntimeEvents(true));
        QCOMPARE_LT(timer.elapsed(), 2000);
    }

    void failedLoadReportsAnErrorAndNoDowntime_data()
    {
        QTest::addColumn<QUrl>("url");
        // No test serves this path, so the host has nothing to return for it.
        QTest::newRow("404") << host.url(QStringLiteral("/client/missing.xml"));
        QTest::newRow("missing local file") << QUrl::fromLocalFile(QStringLiteral("/nonexistent/server_info.xml"));
    }

    void failedLoadReportsAnErrorAndNoDowntime()
    {
        QFETCH(QUrl, url);
        ServerInfo info;
        ServerInfoRecorder recorder(info);
        info.setUrl(url);
        info.load();
        // Checked before the event loop runs again: even a missing local file must not report its
        // failure from inside load(), so callers see only the start at this point.
        QCOMPARE(recorder.events, QStringList{QStringLiteral("started")});
        QVERIFY(recorder.waitForFinished());
        QCOMPARE(recorder.events, noDowntimeEvents(true));
    }

    // The server listens but never replies, so the TLS handshake stays open and only the time-out
    // can end the load. The settable clock stands in for real waiting.
    void silentHostEndsTheLoadWithAnErrorAfterTheTimeOut()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        SettableClock clock;
        ServerInfo info(clock);
        ServerInfoRecorder recorder(info);
        info.setUrl(QUrl(QStringLiteral("https://127.0.0.1:%1/client/server_info.xml").arg(silent.serverPort())));
        info.load();
        // The connection must have arrived before the clock moves, so that the time-out hits a
        // load already under way.
        QVERIFY(mahjong::test::waitFor([&] { return silent.hasPendingConnections(); }, 10000));
        // Advancing by exactly the limit must be enough to trigger it.
        clock.advance(FileLoader::timeoutMs);
        QVERIFY(recorder.waitForFinished());
        QCOMPARE(recorder.events, noDowntimeEvents(true));
    }

    // Uses one ServerInfo for two loads, unlike the other tests, so a message kept from the first
    // would show up in the second.
    void aNewLoadForgetsTheLastDowntime()
    {
        host.serve("/client/server_info.xml", "<info><downtime><server-down message=\"1\"/></downtime></info>");
        ServerInfo info;
        ServerInfoRecorder recorder(info);
        info.setUrl(host.url(QStringLiteral("/client/server_info.xml")));
        info.load();
        QVERIFY(recorder.waitForFinished());
        host.serve("/client/server_info.xml", "<info/>");
        // Without clearing, the finished event of the first load would satisfy the next wait
        // immediately, and the final comparison would also see the old events.
        recorder.events.clear();
        info.load();
        QVERIFY(recorder.waitForFinished());
        QCOMPARE(recorder.events, noDowntimeEvents(false));
    }
};

MAHJONG_TEST_MAIN_CORE(TestServerInfo)
#include "tst_server_info.moc"
