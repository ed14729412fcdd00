/*
 * Checks the texts for client version and system, and runs the version checker against a local TLS
 * host that serves small XML documents. The rules of the document are tested through check(),
 * which serves one text, runs a fresh checker as a given Mac OS X release and hands back its
 * single outcome. Cases that need something else, such as a silent host or an unknown platform,
 * build their own checker. Expected log lines are announced with ignoreMessage() before the call
 * that causes them; Qt Test fails a test whose announced message never comes.
 */
#include "app/client_version.h"
#include "app/system_info.h"
#include "app/version_checker.h"
#include "event_wait.h"

#include "fake_web_host.h"
#include "settable_clock.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

namespace {

const QByteArray versionsPath = "/client/saffrell/client_versions.xml";

// A versions file with one client of the given version for every Mac OS X release.
QByteArray macFile(const QByteArray& version, const QByteArray& clientAttributes = {})
{
    // The os entry has no version, so it matches whatever release check() poses as. The client
    // stands before the platform because an os entry may refer only to a client that has already
    // been read.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>\n<client id=\"c1\" version=\"" + version
           + "\" url=\"/download/client.dmg\"" + clientAttributes
           + "/>\n<platform base=\"mac\"><os name=\"os x\" clientid=\"c1\"/></platform>\n</versions>\n";
}

// Holds the four arguments of one finished(). The defaults equal what a failed check is expected
// to report: no text, no link, not required.
struct Outcome
{
    VersionCheckerResult result = VersionCheckerResult::Error;
    QString description;
    QUrl link;
    bool required = false;
};

// Records each finished() of a checker.
class FinishedRecorder
{
public:
    explicit FinishedRecorder(VersionChecker& checker)
    {
        // These connections have no receiver object, so they last as long as the checker and not
        // the recorder. No signal may come once the recorder is gone.
        QObject::connect(&checker, &VersionChecker::started, [this] { ++started; });
        QObject::connect(&checker, &VersionChecker::finished,
                         [this](VersionCheckerResult result, const QString& description, const QUrl& link,
                                bool required) { outcomes.push_back({result, description, link, required}); });
    }

    // Waits for the first outcome only, with a limit of 10000 ms. Whether a second one follows has
    // to be checked separately, as check() does.
    bool waitForFinished() { return mahjong::test::waitFor([this] { return !outcomes.empty(); }, 10000); }

    int started = 0;
    std::vector<Outcome> outcomes;
};

} // namespace

class TestVersionChecker : public QObject
{
    Q_OBJECT

    FakeWebHost host{FakeWebHost::Security::Tls};

    // Serves the content, checks as a Mac OS X system of the release and returns the one outcome.
    std::optional<Outcome> check(const QByteArray& content, const QVersionNumber& release = QVersionNumber(10, 4))
    {
        host.serve(versionsPath, content);
        // A new checker for each document, so nothing is left over from an earlier one. The
        // recorder has to be connected before check(), as started() is emitted during that call.
        VersionChecker checker;
        FinishedRecorder recorder(checker);
        checker.setUrl(host.url(QString::fromLatin1(versionsPath)));
        checker.setSystemInfo(macSystemInfo(release));
        checker.check();
        // By now started() must have come exactly once and finished() not at all, because the
        // result may arrive only through the event loop after the load. A wrong count, a result
        // that is too early or none at all gives nullopt, so callers verify the optional before
        // reading it.
        if (recorder.started != 1 || !recorder.outcomes.empty() || !recorder.waitForFinished())
            return std::nullopt;
        // One more pass through the event loop gives a queued second finished() the chance to
        // arrive, so that the size check below can catch it.
        QTest::qWait(0);
        if (recorder.outcomes.size() != 1)
            return std::nullopt;
        return recorder.outcomes.front();
    }

private slots:
    void initTestCase()
    {
        // New connections start from the default configuration, so the checker can reach the fake
        // TLS host without a hook of its own. It has to be set before the first load.
        QSslConfiguration::setDefaultConfiguration(FakeWebHost::clientConfiguration());
        QVERIFY(host.start());
    }

    void clientVersionIsOneNineThree()
    {
        QCOMPARE(clientVersionString(), QStringLiteral("1.9.3"));
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QVERIFY(clientVersion == (version_t{1, 9, 3}));
    }

    void systemTexts_data()
    {
        // The platform travels as an int, so the enum needs no meta-type registration for the test
        // table.
        QTest::addColumn<int>("platform");
        QTest::addColumn<QVersionNumber>("release");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("osVersion");
        QTest::newRow("10.3") << int(platform::MAC) << QVersionNumber(10, 3) << "mac" << "os x" << "10.3";
        // Only the first two parts of the release go into the text: 10.4.11 becomes 10.4.
        QTest::newRow("10.4") << int(platform::MAC) << QVersionNumber(10, 4, 11) << "mac" << "os x" << "10.4";
        QTest::newRow("10.5") << int(platform::MAC) << QVersionNumber(10, 5) << "mac" << "os x" << "10.5";
        // 10.3, 10.4 and 10.5 have texts of their own; the later releases tried here fall back to
        // 10.4, so they are served by entries written for 10.4.
        QTest::newRow("10.6 counts as 10.4") << int(platform::MAC) << QVersionNumber(10, 6) << "mac" << "os x"
                                             << "10.4";
        QTest::newRow("11.3 counts as 10.4") << int(platform::MAC) << QVersionNumber(11, 3) << "mac" << "os x"
                                             << "10.4";
        QTest::newRow("unknown") << int(platform::UNKNOWN) << QVersionNumber() << "" << "" << "";
    }

    void systemTexts()
    {
        QFETCH(int, platform);
        QFETCH(QVersionNumber, release);
        QFETCH(QString, key);
        QFETCH(QString, os);
        QFETCH(QString, osVersion);
        // In front of the double colon the compiler looks only for namespaces and types, so
        // platform::MAC still works although a local int has the same name.
        const system_info_t info = platform == platform::MAC ? macSystemInfo(release) : system_info_t{};
        QCOMPARE(int(info.platform), platform);
        QCOMPARE(platformKey(info.platform), key);
        QCOMPARE(osText(info), os);
        QCOMPARE(osVersionText(info), osVersion);
    }

    void windowsTexts()
    {
        const char* expected[] = {"vista", "xp", "nt", "2000", "2003", "98"};
        // The enumerator is used as index into the array, so the texts must stand in the order of
        // the enum, with VISTA at 0 and no gaps. A value added to the enum needs its text at the
        // same position.
        for (int os = windows_os::VISTA; os <= windows_os::WIN_98; ++os) {
            const system_info_t info{platform::WINDOWS, windows_os::enum_t(os), no_os_version{}};
            QCOMPARE(osText(info), QString::fromLatin1(expected[os]));
            // A Windows system is told apart by its os text alone; its version text stays empty.
            QCOMPARE(osVersionText(info), QString());
        }
        QCOMPARE(platformKey(platform::WINDOWS), QStringLiteral("windows"));
    }

    void thisBuildIsOfTheUnknownPlatform()
    {
        QCOMPARE(currentPlatform(), platform::UNKNOWN);
        // The next test builds on this, as it passes currentSystemInfo() to a checker and expects
        // the route for an unknown platform.
        QVERIFY(currentSystemInfo() == system_info_t{});
    }

    void unknownPlatformFinishesAtOnceWithoutLoading()
    {
        // The host is shared with tests that do load from it, so the count is compared with its
        // value before the check and not with zero.
        const std::size_t before = host.requests().size();
        VersionChecker checker;
        FinishedRecorder recorder(checker);
        checker.setUrl(host.url(QString::fromLatin1(versionsPath)));
        checker.setSystemInfo(currentSystemInfo());
        QTest::ignoreMessage(QtDebugMsg, "won't look for new client version for unknown platform");
        checker.check();
        // Unlike a check that loads, this one has both signals out by the time check() returns, so
        // no waiting is needed here.
        QCOMPARE(recorder.started, 1);
        QCOMPARE(recorder.outcomes.size(), std::size_t(1));
        QCOMPARE(recorder.outcomes.front().result, VersionCheckerResult::NoNewVersion);
        // Leaves 20 ms for a request sent by mistake to reach the host before the count is
        // compared.
        QTest::qWait(20);
        QCOMPARE(host.requests().size(), before);
    }

    void versionsAreComparedPartByPart_data()
    {
        // The column newer tells whether the version is above the client's own 1.9.3. Parts are
        // compared as numbers from the left: 1.10.0 is newer because 10 is above 9, though it
        // would sort lower as text, and 1.8.99 is not, because 8 against 9 decides before the
        // patch is looked at.
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same") << QByteArray("1.9.3") << false;
        QTest::newRow("patch") << QByteArray("1.9.4") << true;
        QTest::newRow("minor") << QByteArray("1.10.0") << true;
        QTest::newRow("major") << QByteArray("2.0.0") << true;
        QTest::newRow("older minor, higher patch") << QByteArray("1.8.99") << false;
        QTest::newRow("zero") << QByteArray("0.0.0") << false;
        QTest::newRow("leading zeros") << QByteArray("01.009.0004") << true;
        // Only the remainder after 65536 counts: 65539 - 65536 = 3 equals the client's own patch,
        // while 65540 - 65536 = 4 is one above it.
        QTest::newRow("low 16 bits: 65539 is 3") << QByteArray("1.9.65539") << false;
        QTest::newRow("low 16 bits: 65540 is 4") << QByteArray("1.9.65540") << true;
    }

    void versionsAreComparedPartByPart()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, newer);
        if (!newer)
            QTest::ignoreMessage(QtDebugMsg, "no new client version found");
        const std::optional<Outcome> outcome = check(macFile(version));
        QVERIFY(outcome);
        QCOMPARE(outcome->result, newer ? VersionCheckerResult::NewVersionFound : VersionCheckerResult::NoNewVersion);
        // The served file does name a url, yet without a newer version neither text nor link may
        // reach the receiver.
        if (!newer) {
            QCOMPARE(outcome->description, QString());
            QCOMPARE(outcome->link, QUrl());
        }
    }

    void newVersionCarriesLinkDescriptionAndRequiredFlag()
    {
        // Qt's debug output puts quotes around strings, hence the escaped quotes in the expected
        // line.
        QTest::ignoreMessage(QtDebugMsg, "checking for new client with config, platform: \"mac\" os: \"os x\" "
                                         "version: \"10.4\"");
        QTest::ignoreMessage(QtDebugMsg, "new client version found");
        // The description is joined in document order. The first element gives the text it refers
        // to and then its own, with the entity decoded to an ampersand. The second drops the
        // comment, keeps the CDATA part with its leading blank and tags as written, and turns the
        // character reference into an exclamation mark.
        const std::optional<Outcome> outcome = check(
            "<versions><clientdescription id=\"d\">Faster tables. </clientdescription>"
            "<client id=\"c1\" version=\"1.9.4\" url=\"/download/client.dmg\" required=\"true\">"
            "<description clientdescriptionid=\"d\">Fixes &amp; more.</description>"
            "<description><!-- note --><![CDATA[ <b>Again</b>]]>&#x21;</description></client>"
            "<platform base=\"mac\"><os name=\"os x\" clientid=\"c1\"/></platform></versions>");
        QVERIFY(outcome);
        QCOMPARE(outcome->result, VersionCheckerResult::NewVersionFound);
        QCOMPARE(outcome->description, QStringLiteral("Faster tables. Fixes & more. <b>Again</b>!"));
        // The url in the file is only a path, so it is resolved against the address the file was
        // loaded from and takes over its https scheme.
        QCOMPARE(outcome->link, host.url(QStringLiteral("/download/client.dmg")));
        QCOMPARE(outcome->link.scheme(), QStringLiteral("https"));
        QVERIFY(outcome->required);
    }

    void linkAndRequiredFlag_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("required");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("isRequired");
        QTest::newRow("own link, required absent")
            << QByteArray("https://downloads.example.com/mac/client-1.9.4.dmg") << QByteArray()
            << "https://downloads.example.com/mac/client-1.9.4.dmg" << false;
        // Only the exact lower-case word true sets the flag. Other values, here True and 1, count
        // as not required and are no error.
        QTest::newRow("required in capitals") << QByteArray("https://d.example/c.dmg") << QByteArray("True")
                                              << "https://d.example/c.dmg" << false;
        QTest::newRow("required as a digit") << QByteArray("https://d.example/c.dmg") << QByteArray("1")
                                             << "https://d.example/c.dmg" << false;
        QTest::newRow("own link kept as written, even an insecure one")
            << QByteArray("http://d.example/c.dmg") << QByteArray("true") << "http://d.example/c.dmg" << true;
        // The host marker is filled in by the test from host.url(). The blank in the path has to
        // come out as %20.
        QTest::newRow("path on the file's host") << QByteArray("/mac/client 1.9.4.dmg") << QByteArray()
                                                 << "{host}/mac/client%201.9.4.dmg" << false;
    }

    void linkAndRequiredFlag()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, required);
        QFETCH(QString, link);
        QFETCH(bool, isRequired);
        link.replace(QStringLiteral("{host}"), host.url(QString()).toString());
        // A null array leaves the attribute out of the document altogether, which is not the same
        // as writing it with an empty value.
        const QByteArray attributes = required.isNull() ? QByteArray() : " required=\"" + required + "\"";
        const std::optional<Outcome> outcome
            = check("<v><client id=\"c\" version=\"1.9.4\" url=\"" + url + "\"" + attributes
                    + "/><platform base=\"mac\"><os name=\"os x\" clientid=\"c\"/></platform></v>");
        QVERIFY(outcome);
        QCOMPARE(outcome->result, VersionCheckerResult::NewVersionFound);
        // Compared in fully encoded form, because QUrl's default text form would show the %20 as a
        // plain blank.
        QCOMPARE(outcome->link.toString(QUrl::FullyEncoded), link);
        QCOMPARE(outcome->required, isRequired);
    }

    void firstMatchingOsEntryDecides_data()
    {
        // The document has two clients: old at 1.9.3, the client's own version, and new at 1.9.4.
        // The result therefore tells where the search ended: found means that the entry for new
        // was used, none means that it was the one for old or that nothing matched.
        QTest::addColumn<QByteArray>("platforms");
        QTest::addColumn<QVersionNumber>("release");
        QTest::addColumn<int>("result");
        const int none = int(VersionCheckerResult::NoNewVersion);
        const int found = int(VersionCheckerResult::NewVersionFound);
        QTest::newRow("os without version matches every version")
            << QByteArray("<platform base=\"mac\"><os name=\"os x\" clientid=\"new\"/></platform>")
            << QVersionNumber(10, 5) << found;
        QTest::newRow("empty version matches every version")
            << QByteArray("<platform base=\"mac\"><os name=\"os x\" version=\"\" clientid=\"new\"/></platform>")
            << QVersionNumber(10, 3) << found;
        QTest::newRow("os of version 10.4 does not match 10.5")
            << QByteArray("<platform base=\"mac\"><os name=\"os x\" version=\"10.4\" clientid=\"new\"/></platform>")
            << QVersionNumber(10, 5) << none;
        QTest::newRow("os of version 10.5 matches 10.5")
            << QByteArray("<platform base=\"mac\"><os name=\"os x\" version=\"10.5\" clientid=\"new\"/></platform>")
            << QVersionNumber(10, 5) << found;
        // The first entry leads to old, which is not newer. The search must stop there with none
        // instead of going on to the entry that would offer an update.
        QTest::newRow("only the first match counts")
            << QByteArray("<platform base=\"mac\"><os name=\"os x\" clientid=\"old\"/>"
                          "<os name=\"os x\" clientid=\"new\"/></platform>")
            << QVersionNumber(10, 4) << none;
        // For 10.4 the first entry fails on its version, the second belongs to the windows base,
        // and the third matches although it stands in a separate platform element.
        QTest::newRow("entries of one base across platform elements")
            << QByteArray("<platform base=\"mac\"><os name=\"os x\" version=\"10.3\" clientid=\"old\"/></platform>"
                          "<platform base=\"windows\"><os name=\"os x\" clientid=\"old\"/></platform>"
                          "<platform base=\"mac\"><os name=\"os x\" clientid=\"new\"/></platform>")
            << QVersionNumber(10, 4) << found;
        QTest::newRow("base in capitals does not match")
            << QByteArray("<platform base=\"Mac\"><os name=\"os x\" clientid=\"new\"/></platform>")
            << QVersionNumber(10, 4) << none;
        QTest::newRow("os name in capitals does not match")
            << QByteArray("<platform base=\"mac\"><os name=\"OS X\" clientid=\"new\"/></platform>")
            << QVersionNumber(10, 4) << none;
        QTest::newRow("no platform element") << QByteArray() << QVersionNumber(10, 4) << none;
        // Inside a platform, the second entry would be a parse error for its empty name and its
        // unknown client id. Outside one it is not examined, so the result is an ordinary none.
        QTest::newRow("os outside a platform is skipped")
            << QByteArray("<os name=\"os x\" clientid=\"new\"/><os name=\"\" clientid=\"missing\"/>")
            << QVersionNumber(10, 4) << none;
        QTest::newRow("os after its platform has ended is skipped")
            << QByteArray("<platform base=\"windows\"></platform><os name=\"os x\" clientid=\"new\"/>")
            << QVersionNumber(10, 4) << none;
        QTest::newRow("elements at any depth, unknown ones skipped")
            << QByteArray("<group><extra a=\"1\"><platform base=\"mac\"><note/><os name=\"os x\" clientid=\"new\"/>"
                          "</platform></extra></group>")
            << QVersionNumber(10, 4) << found;
    }

    void firstMatchingOsEntryDecides()
    {
        QFETCH(QByteArray, platforms);
        QFETCH(QVersionNumber, release);
        QFETCH(int, result);
        const std::optional<Outcome> outcome
            = check("<versions><client id=\"old\" version=\"1.9.3\" url=\"/old.dmg\"/>"
                    "<client id=\"new\" version=\"1.9.4\" url=\"/new.dmg\"/>"
                    + platforms + "</versions>",
                    release);
        QVERIFY(outcome);
        QCOMPARE(int(outcome->result), result);
    }

    void noMatchingOsIsLogged()
    {
        // No matching entry and a matching client that is not newer both report NoNewVersion; only
        // the log line tells them apart.
        QTest::ignoreMessage(QtDebugMsg, "found no matching os for \"mac\" \"os x\" \"10.5\"");
        const std::optional<Outcome> outcome = check(
            "<v><client id=\"c\" version=\"2.0.0\" url=\"/c.dmg\"/>"
            "<platform base=\"mac\"><os name=\"os x\" version=\"10.4\" clientid=\"c\"/></platform></v>",
            QVersionNumber(10, 5));
        QVERIFY(outcome);
        QCOMPARE(outcome->result, VersionCheckerResult::NoNewVersion);
    }

    void brokenRuleIsAParseErrorWithItsLine_data()
    {
        // Each row breaks a rule within a single line, and reason is the exact text that must
        // follow the line number in the log.
        QTest::addColumn<QByteArray>("third");
        QTest::addColumn<QString>("reason");
        // The file's third line; the first two declare the document and open the root.
        const auto row = [](const char* name, const char* third, const char* reason) {
            QTest::newRow(name) << QByteArray(third) << QString::fromLatin1(reason);
        };
        row("client without id", "<client version=\"1.9.4\" url=\"/c\"/>", "id attribute empty or missing");
        row("client with empty id", "<client id=\"\" version=\"1.9.4\" url=\"/c\"/>", "id attribute empty or missing");
        row("duplicate client", "<client id=\"a\" version=\"1.9.4\" url=\"/c\"/><client id=\"a\" version=\"1.9.5\" url=\"/d\"/>",
            "duplicate client id");
        row("version missing", "<client id=\"a\" url=\"/c\"/>", "version attribute empty or missing");
        row("version empty", "<client id=\"a\" version=\"\" url=\"/c\"/>", "version attribute empty or missing");
        // A version is exactly three parts made of digits. The rows from here to the blank try
        // fewer and more parts, an empty part and characters that are not digits, including a sign
        // and a blank, which many number parsers would accept.
        row("two parts", "<client id=\"a\" version=\"1.9\" url=\"/c\"/>", "version attribute invalid");
        row("four parts", "<client id=\"a\" version=\"1.9.4.1\" url=\"/c\"/>", "version attribute invalid");
        row("letter", "<client id=\"a\" version=\"1.9.4b\" url=\"/c\"/>", "version attribute invalid");
        row("empty part", "<client id=\"a\" version=\"1..4\" url=\"/c\"/>", "version attribute invalid");
        row("sign", "<client id=\"a\" version=\"1.+9.4\" url=\"/c\"/>", "version attribute invalid");
        row("blank", "<client id=\"a\" version=\"1.9. 4\" url=\"/c\"/>", "version attribute invalid");
        row("url missing", "<client id=\"a\" version=\"1.9.4\"/>", "url attribute empty or missing");
        row("url empty", "<client id=\"a\" version=\"1.9.4\" url=\"\"/>", "url attribute empty or missing");
        // References look backwards only. The text with this id does exist, but it follows the
        // client, so it is not known when the description is read. The row for an os that refers
        // to a later client shows the same rule.
        row("description refers to a later text",
            "<client id=\"a\" version=\"1.9.4\" url=\"/c\"><description clientdescriptionid=\"d\"/></client>"
            "<clientdescription id=\"d\">x</clientdescription>",
            "client description id not found");
        row("client description without id", "<clientdescription>x</clientdescription>",
            "id attribute empty or missing");
        row("duplicate client description",
            "<clientdescription id=\"d\">x</clientdescription><clientdescription id=\"d\">y</clientdescription>",
            "duplicate client description id");
        // The client id inside is unknown as well, but the base is checked when the platform
        // opens, so its error comes first.
        row("platform without base", "<platform><os name=\"os x\" clientid=\"a\"/></platform>",
            "base attribute empty or missing");
        row("platform with empty base", "<platform base=\"\"/>", "base attribute empty or missing");
        row("os without name", "<platform base=\"mac\"><os clientid=\"a\"/></platform>",
            "name attribute empty or missing");
        // The message writes clientId while the attribute in the document is clientid; the
        // comparison is with the message as logged.
        row("os without client id", "<platform base=\"mac\"><os name=\"os x\"/></platform>",
            "clientId attribute empty or missing");
        row("os refers to a later client",
            "<platform base=\"mac\"><os name=\"os x\" clientid=\"a\"/></platform>"
            "<client id=\"a\" version=\"1.9.4\" url=\"/c\"/>",
            "client id not found");
        // Unknown elements are skipped elsewhere, but within a description or client description
        // only text may stand, so even a formatting tag is an error.
        row("element inside a description",
            "<client id=\"a\" version=\"1.9.4\" url=\"/c\"><description>new <b>!</b></description></client>",
            "Expected character data.");
        row("element inside a client description", "<clientdescription id=\"d\"><p/></clientdescription>",
            "Expected character data.");
        row("tags that do not match", "<client id=\"a\" version=\"1.9.4\" url=\"/c\"></platform>",
            "Opening and ending tag mismatch.");
        row("undeclared entity", "<clientdescription id=\"d\">&x;</clientdescription>",
            "Entity 'x' not declared.");
    }

    void brokenRuleIsAParseErrorWithItsLine()
    {
        QFETCH(QByteArray, third);
        QFETCH(QString, reason);
        // The whole message is compared, so a row also fails if another rule fires first or the
        // line number is wrong.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("parse error near line 3 : ") + reason));
        const std::optional<Outcome> outcome
            = check("<?xml version=\"1.0\"?>\n<versions>\n" + third + "\n</versions>\n");
        QVERIFY(outcome);
        QCOMPARE(outcome->result, VersionCheckerResult::Error);
        // An error hands over nothing from the document, even where a complete client was read
        // before the broken rule, as in the rows with duplicate ids.
        QCOMPARE(outcome->description, QString());
        QCOMPARE(outcome->link, QUrl());
        QVERIFY(!outcome->required);
    }

    void documentEndingEarlyIsAParseError()
    {
        QTest::ignoreMessage(QtWarningMsg, "parse error near line 2 : Premature end of document.");
        const std::optional<Outcome> outcome = check("<versions>\n<client id=\"a\" version=\"1.9.4\" url=\"/c\">");
        QVERIFY(outcome);
        QCOMPARE(outcome->result, VersionCheckerResult::Error);
    }

    void documentTypeDeclarationsAreRefusedQuickly_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Entity l0 is the word lol, and each of l1 to l9 repeats the one before it ten times.
        // Expanding l9 would give 1,000,000,000 copies, or 3,000,000,000 characters, from a
        // document of a few lines.
        QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE versions [\n<!ENTITY l0 \"lol\">\n";
        for (int i = 1; i < 10; ++i)
            laughs += "<!ENTITY l" + QByteArray::number(i) + " \""
                      + QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
        laughs += "]>\n<versions><clientdescription id=\"d\">&l9;</clientdescription></versions>\n";
        QTest::newRow("billion laughs") << laughs;
        // The entity names a local file. The expected message is the one about the declaration,
        // not one about the entity or its use in the text.
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE v [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                          "<v><clientdescription id=\"d\">&x;</clientdescription></v>");
        // No entity is declared here, so the internal subset alone is enough for the refusal. The
        // text is cut from the root element on, because an XML declaration may stand only at the
        // very start of a document.
        QTest::newRow("internal subset without entities")
            << QByteArray("<!DOCTYPE versions [<!ELEMENT versions ANY>]>\n"
                          + macFile("2.0.0").mid(macFile("2.0.0").indexOf("<versions>")));
    }

    void plainDocumentTypeDeclarationIsRead()
    {
        // A declaration without an internal subset is accepted, in contrast to the refused ones.
        // The file's own XML declaration is cut off because the new text already begins with one.
        const QByteArray file = macFile("2.0.0");
        const std::optional<Outcome> outcome =
            check("<?xml version=\"1.0\"?>\n<!DOCTYPE versions>\n" + file.mid(file.indexOf("<versions>")));
        QVERIFY(outcome);
        QCOMPARE(outcome->result, VersionCheckerResult::NewVersionFound);
    }

    void documentTypeDeclarationsAreRefusedQuickly()
    {
        QFETCH(QByteArray, content);
        // The reported line is left open by the pattern; only the reason has to be exact.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^parse error near line \\d+ : document type "
                                                               "declarations are not accepted$")));
        QElapsedTimer timer;
        timer.start();
        const std::optional<Outcome> outcome = check(content);
        // The 2000 ms of real time cover serving, loading and refusing the document. Building the
        // nested entities in full would not fit into that.
        QCOMPARE_LT(timer.elapsed(), 2000);
        QVERIFY(outcome);
        QCOMPARE(outcome->result, VersionCheckerResult::Error);
    }

    void silentHostIsAnErrorAfterTheTimeOut()
    {
        // Takes the connection but never sends a byte, so the TLS handshake gets no answer and
        // only the time-out can end the load.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        SettableClock clock;
        VersionChecker checker(clock);
        FinishedRecorder recorder(checker);
        checker.setUrl(QUrl(QStringLiteral("https://127.0.0.1:%1/client/saffrell/client_versions.xml")
                                .arg(silent.serverPort())));
        checker.setSystemInfo(macSystemInfo(QVersionNumber(10, 4)));
        checker.check();
        // Waits until the connection is there before moving the clock, so that the error can be
        // put down to the time-out and not to a load that never began.
        QVERIFY(mahjong::test::waitFor([&] { return silent.hasPendingConnections(); }, 10000));
        QVERIFY(recorder.outcomes.empty());
        // The checker was given this clock, so a jump by the full time-out replaces the real wait.
        clock.advance(FileLoader::timeoutMs);
        QVERIFY(recorder.waitForFinished());
        QCOMPARE(recorder.outcomes.size(), std::size_t(1));
        QCOMPARE(recorder.outcomes.front().result, VersionCheckerResult::Error);
    }

    void emptyReplyIsAnError()
    {
        // A reply without content has a message of its own and does not count as a parse error,
        // though the result is Error as well.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("got empty reply for ")
                                                    + host.url(QString::fromLatin1(versionsPath)).toString()));
        const std::optional<Outcome> outcome = check(QByteArray());
        QVERIFY(outcome);
        QCOMPARE(outcome->result, VersionCheckerResult::Error);
    }

    void failedLoadIsAnError()
    {
        VersionChecker checker;
        FinishedRecorder recorder(checker);
        // No test here serves this path. The checker is built by hand because check() always
        // serves and asks for versionsPath.
        const QUrl url = host.url(QStringLiteral("/client/saffrell/missing.xml"));
        checker.setUrl(url);
        checker.setSystemInfo(macSystemInfo(QVersionNumber(10, 4)));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Error loading versions xml for ") + url.toString()));
        checker.check();
        QVERIFY(recorder.waitForFinished());
        QCOMPARE(recorder.outcomes.front().result, VersionCheckerResult::Error);
    }

    void receiverMayTakeTheResultOnly()
    {
        host.serve(versionsPath, macFile("1.9.4"));
        VersionChecker checker;
        std::vector<VersionCheckerResult> results;
        // Qt lets a receiver take fewer arguments than the signal carries, so one that needs only
        // the result can leave out description, link and flag.
        connect(&checker, &VersionChecker::finished, this,
                [&results](VersionCheckerResult result) { results.push_back(result); });
        checker.setUrl(host.url(QString::fromLatin1(versionsPath)));
        checker.setSystemInfo(macSystemInfo(QVersionNumber(10, 4)));
        checker.check();
        QVERIFY(mahjong::test::waitFor([&results] { return !results.empty(); }, 10000));
        QCOMPARE(results, std::vector{VersionCheckerResult::NewVersionFound});
    }
};

// Nothing here creates a widget, so the core variant of the main macro is enough.
MAHJONG_TEST_MAIN_CORE(TestVersionChecker)
#include "tst_version_checker.moc"
