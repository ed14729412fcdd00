// The URL templates of the web host's files: "{host}" and "{sku}" filled in, everything else kept.
#include "test_main.h"

#include "app/expand_url_template.h"

#include <QtTest>

// Table-driven: expands() runs once per row of expands_data() and compares the whole resulting
// QUrl.
class TestExpandUrlTemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void expands_data();
    void expands();
};

void TestExpandUrlTemplate::expands_data()
{
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("webHost");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("server information file") << QStringLiteral("https://{host}/client/server_info.xml")
                                              << QStringLiteral("www.jadewick.example")
                                              << QUrl(QStringLiteral("https://www.jadewick.example/client/server_info.xml"));
    // Only the host is passed to expandUrlTemplate. The value for "{sku}" comes from the program
    // itself, so the expected URLs spell it out, and a change of it has to be repeated in these
    // rows.
    QTest::newRow("client versions file") << QStringLiteral("https://{host}/client/{sku}/client_versions.xml")
                                           << QStringLiteral("game.example")
                                           << QUrl(QStringLiteral("https://game.example/client/saffrell/client_versions.xml"));
    // Both placeholders occur twice, so replacing just the first of each would leave braces behind
    // and fail.
    QTest::newRow("every occurrence") << QStringLiteral("https://{host}/{sku}/{host}/{sku}.xml") << QStringLiteral("h")
                                       << QUrl(QStringLiteral("https://h/saffrell/h/saffrell.xml"));
    // The host "h" is passed but must not show up: a template may point to a local file and ignore
    // the web host altogether.
    QTest::newRow("without placeholders") << QStringLiteral("file:///tmp/server_info.xml") << QStringLiteral("h")
                                           << QUrl(QStringLiteral("file:///tmp/server_info.xml"));
    // The server name is fixed in the template, so "h" must not replace it.
    QTest::newRow("only sku") << QStringLiteral("http://fixed.example/{sku}.xml") << QStringLiteral("h")
                               << QUrl(QStringLiteral("http://fixed.example/saffrell.xml"));
    QTest::newRow("placeholders are case-sensitive") << QStringLiteral("https://{HOST}/x.xml") << QStringLiteral("h")
                                                      << QUrl(QStringLiteral("https://{HOST}/x.xml"));
}

void TestExpandUrlTemplate::expands()
{
    QFETCH(QString, urlTemplate);
    QFETCH(QString, webHost);
    QFETCH(QUrl, expected);
    // The expected side is parsed by QUrl too, so the comparison is between URLs, not their
    // spelling.
    QCOMPARE(expandUrlTemplate(urlTemplate, webHost), expected);
}

MAHJONG_TEST_MAIN_CORE(TestExpandUrlTemplate)
#include "tst_expand_url_template.moc"
