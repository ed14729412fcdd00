// The bridge object's meta-object and its checks of page origins and values, without a page.
#include "main_window/javascript_interface.h"
#include "main_window/web_origins.h"
#include "test_main.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

// Pins down the contract of the bridge object in three parts: the exact shape of its meta-object,
// the silence of its slots when it was built with a null page, and the accept or refuse decisions
// of its origin, URL and value checks. Qt Test runs the slot ending in _data first and then the
// slot of the same name once for each row it added, so a pair must keep matching names and column
// names. The trusted web host is state outside the bridge, shared by the whole process, so a row
// sets it before it asks about a URL. The bridges are locals of their test function and carry
// nothing from one test to the next.
class TstJavascriptInterface : public QObject
{
    Q_OBJECT

private slots:
    void metaObjectOrder();
    void propertiesAreReadOnly();
    void callsWithoutPageAreDropped();
    void trustedOrigins_data();
    void trustedOrigins();
    void secureUrls_data();
    void secureUrls();
    void values_data();
    void values();
};

// Compares by position, not by lookup, so reordering two declarations in the bridge fails here
// even if both still exist. A default argument would fail too, because moc then registers an
// extra, shorter overload.
void TstJavascriptInterface::metaObjectOrder()
{
    const QMetaObject& meta = JavascriptInterface::staticMetaObject;
    // Signals precede slots because moc writes them in that order. The parameter names are
    // compared as well, so the spelling "adress" has to match the header letter for letter.
    const QList<std::tuple<QMetaMethod::MethodType, QByteArray, QByteArrayList>> expected{
        {QMetaMethod::Signal, "onDisplayTab(QString)", {"tab"}},
        {QMetaMethod::Signal, "onJoinTable(QString)", {"adress"}},
        {QMetaMethod::Signal, "onLaunchBrowser(QString)", {"adress"}},
        // moc writes qint32 as int.
        {QMetaMethod::Signal, "onDisplayTournament(int)", {"persistentId"}},
        {QMetaMethod::Signal, "onClose()", {}},
        {QMetaMethod::Signal, "closeEvent()", {}},
        {QMetaMethod::Slot, "displayTab(QString)", {"tab"}},
        {QMetaMethod::Slot, "joinTable(QString)", {"adress"}},
        {QMetaMethod::Slot, "launchBrowser(QString)", {"adress"}},
        {QMetaMethod::Slot, "displayTournament(int)", {"persistentId"}},
        {QMetaMethod::Slot, "close()", {}},
    };
    // The offset skips the methods inherited from the base class, leaving 6 signals and 5 slots.
    // The count is checked before the loop because the loop walks only the expected entries and
    // would never notice a twelfth method.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Positions are relative to the offset: i = 0 is onDisplayTab and i = 6 is displayTab, the
        // first slot.
        const QMetaMethod method = meta.method(meta.methodOffset() + i);
        const auto& [type, signature, names] = expected[i];
        QCOMPARE(method.methodType(), type);
        QCOMPARE(method.methodSignature(), signature);
        QCOMPARE(method.parameterNames(), names);
        QCOMPARE(method.access(), QMetaMethod::Public);
    }
}

void TstJavascriptInterface::propertiesAreReadOnly()
{
    const QMetaObject& meta = JavascriptInterface::staticMetaObject;
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 2);
    const QByteArrayList names{"isDebug", "mahjongHost"};
    for (int i = 0; i < 2; ++i) {
        const QMetaProperty property = meta.property(meta.propertyOffset() + i);
        QCOMPARE(property.name(), names[i]);
        QVERIFY(property.isReadable());
        QVERIFY(!property.isWritable());
        QVERIFY(property.isScriptable());
        QVERIFY(property.isStored());
    }

    // The flags above come from the static meta-object alone; an instance is needed from here on
    // to read values through the property system.
    JavascriptInterface bridge(nullptr);
    QCOMPARE(bridge.property("isDebug").toBool(), false);
    QCOMPARE(bridge.property("mahjongHost").toString(), QString());
    // The C++ setter is the way in. It works although the property has no writer, and the new
    // value shows at once through the property.
    bridge.setMahjongHost(QStringLiteral("game.example"));
    QCOMPARE(bridge.property("mahjongHost").toString(), QStringLiteral("game.example"));
    // A false result alone would prove little, since setProperty also returns false when it
    // creates a dynamic property for an unknown name. Reading the host back shows that the old
    // value survived.
    QVERIFY(!bridge.setProperty("mahjongHost", QStringLiteral("other")));
    QCOMPARE(bridge.mahjongHost(), QStringLiteral("game.example"));
}

// With a null page a call must end in a warning and emit no signal. Only displayTab and close are
// exercised, one with an argument and one without.
void TstJavascriptInterface::callsWithoutPageAreDropped()
{
    JavascriptInterface bridge(nullptr);
    QSignalSpy tabs(&bridge, &JavascriptInterface::onDisplayTab);
    QSignalSpy closes(&bridge, &JavascriptInterface::onClose);
    // Both expectations must be registered before the calls. They also act as checks: Qt Test
    // fails the function if an expected message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("displayTab dropped: untrusted page"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("close dropped: untrusted page"));
    bridge.displayTab(QStringLiteral("lobby"));
    bridge.close();
    QCOMPARE(tabs.count(), 0);
    QCOMPARE(closes.count(), 0);
}

void TstJavascriptInterface::trustedOrigins_data()
{
    QTest::addColumn<QString>("webHost");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("built-in page") << "www.jadewick.example" << "localwww:/welcome.html" << true;
    QTest::newRow("web host over https") << "www.jadewick.example" << "https://www.jadewick.example/a.html" << true;
    // QUrl lowercases the host while parsing, so the capitals are gone before the comparison.
    QTest::newRow("host name in capitals") << "www.jadewick.example" << "https://WWW.Jadewick.example/" << true;
    QTest::newRow("web host over http") << "www.jadewick.example" << "http://www.jadewick.example/a.html" << false;
    QTest::newRow("other host") << "www.jadewick.example" << "https://evil.example/a.html" << false;
    // The host must match as a whole: a subdomain of the configured name does not count.
    QTest::newRow("suffix of the host") << "jadewick.example" << "https://www.jadewick.example/" << false;
    // A host configured without a port stands for the default port of the scheme, so 8443 is
    // refused here and accepted in the next row, where the setting names it.
    QTest::newRow("other port") << "www.jadewick.example" << "https://www.jadewick.example:8443/" << false;
    QTest::newRow("host with port") << "www.jadewick.example:8443" << "https://www.jadewick.example:8443/" << true;
    // Plain http is accepted for a loopback host, unlike the web host above, but the port must
    // still agree: 8080 passes and 8081 does not.
    QTest::newRow("loopback over http") << "127.0.0.1:8080" << "http://127.0.0.1:8080/page.html" << true;
    QTest::newRow("loopback other port") << "127.0.0.1:8080" << "http://127.0.0.1:8081/page.html" << false;
    QTest::newRow("loopback over https") << "localhost:8443" << "https://localhost:8443/" << true;
    QTest::newRow("loopback default port") << "127.0.0.1" << "http://127.0.0.1/" << true;
    QTest::newRow("no web host") << "" << "https://www.jadewick.example/" << false;
    QTest::newRow("file") << "www.jadewick.example" << "file:///etc/passwd" << false;
    QTest::newRow("about:blank") << "www.jadewick.example" << "about:blank" << false;
    QTest::newRow("data") << "www.jadewick.example" << "data:text/html,x" << false;
    QTest::newRow("empty") << "www.jadewick.example" << "" << false;
}

void TstJavascriptInterface::trustedOrigins()
{
    QFETCH(QString, webHost);
    QFETCH(QString, url);
    QFETCH(bool, trusted);
    // isTrustedPageOrigin takes only the URL, so the host has to be in place before the call.
    setTrustedWebHost(webHost);
    QCOMPARE(isTrustedPageOrigin(QUrl(url)), trusted);
    setTrustedWebHost({});
}

void TstJavascriptInterface::secureUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("secure");
    QTest::newRow("http of another host") << "http://www.jadewick.example/help.html#deposit"
                                          << "https://www.jadewick.example/help.html#deposit";
    // An explicit port 80 has to go along with the scheme; kept, it would send https to the port
    // of plain http. Port 8080 in the next row is no default and stays, so only the scheme changes
    // there.
    QTest::newRow("port 80 goes") << "http://www.jadewick.example:80/a" << "https://www.jadewick.example/a";
    QTest::newRow("other port stays") << "http://www.jadewick.example:8080/a" << "https://www.jadewick.example:8080/a";
    QTest::newRow("https") << "https://www.jadewick.example/a" << "https://www.jadewick.example/a";
    // Loopback addresses keep http, with or without a port and in IPv4, IPv6 or name form.
    QTest::newRow("loopback address") << "http://127.0.0.1:4000/a" << "http://127.0.0.1:4000/a";
    QTest::newRow("localhost") << "http://localhost/a" << "http://localhost/a";
    QTest::newRow("IPv6 loopback") << "http://[::1]:4000/a" << "http://[::1]:4000/a";
    QTest::newRow("built-in page") << "localwww:/welcome.html" << "localwww:/welcome.html";
    QTest::newRow("about:blank") << "about:blank" << "about:blank";
}

void TstJavascriptInterface::secureUrls()
{
    QFETCH(QString, url);
    QFETCH(QString, secure);
    // Both sides are compared as QUrl, so the port and the fragment count as parsed parts and not
    // as text.
    QCOMPARE(secureWebUrl(QUrl(url)), QUrl(secure));
}

void TstJavascriptInterface::values_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    for (const char* tab : {"welcome", "lobby", "tournament", "preferences", "friends", "howto"})
        QTest::addRow("tab %s", tab) << "tab" << tab << true;
    // Tab names are matched with case, so "Lobby" is not "lobby".
    QTest::newRow("tab in capitals") << "tab" << "Lobby" << false;
    QTest::newRow("tab unknown") << "tab" << "quickseat" << false;
    QTest::newRow("tab empty") << "tab" << "" << false;
    QTest::newRow("path practice") << "path" << "/Practice/Riichi/4/" << true;
    QTest::newRow("path regular") << "path" << "/Regular/ForFun/Riichi/Express/4/" << true;
    // A path needs a slash at both ends and at least one segment between them, which is why "/"
    // alone is refused further down.
    QTest::newRow("path without closing slash") << "path" << "/Practice/Riichi/4" << false;
    QTest::newRow("path without opening slash") << "path" << "Practice/Riichi/4/" << false;
    QTest::newRow("path empty segment") << "path" << "/Practice//4/" << false;
    QTest::newRow("path dot dot") << "path" << "/Practice/../4/" << false;
    QTest::newRow("path with space") << "path" << "/Practice/Riichi 4/" << false;
    QTest::newRow("path with query") << "path" << "/Practice/?x=1/" << false;
    QTest::newRow("path root") << "path" << "/" << false;
    QTest::newRow("path with hyphen") << "path" << "/Regular/Classic-single/4/" << true;
    // Dots are allowed inside a segment, as in "v1.2", but a segment made only of dots is refused
    // whatever its length: ".", ".." and "..." all fail.
    QTest::newRow("path with dot") << "path" << "/Regular/v1.2/4/" << true;
    QTest::newRow("path of dots") << "path" << "/Practice/.../4/" << false;
    QTest::newRow("path single dot") << "path" << "/Practice/./4/" << false;
    // A pattern that ends in a plain $ would let this through, because $ also matches just before
    // a final line break.
    QTest::newRow("path with final line break") << "path" << "/Practice/Riichi/4/\n" << false;
    QTest::newRow("path with line break inside") << "path" << "/Practice/\nRiichi/4/" << false;
    QTest::newRow("link my account") << "link" << "client://my-account" << true;
    QTest::newRow("link help with host") << "link" << "http://{host}/help.html" << true;
    QTest::newRow("link https") << "link" << "https://www.jadewick.example/" << true;
    // The scheme is matched with case: the same address in lower case would begin like an accepted
    // link.
    QTest::newRow("link in capitals") << "link" << "HTTP://www.jadewick.example/" << false;
    QTest::newRow("link file") << "link" << "file:///etc/passwd" << false;
    QTest::newRow("link javascript") << "link" << "javascript:alert(1)" << false;
    // The prefix is well formed and 10 characters long, so the total of 3010 is what gets this
    // link refused.
    QTest::newRow("link too long") << "link" << "https://x/" + QString(3000, QLatin1Char('a')) << false;
}

// The three checks are static, so no bridge is built. Whatever is neither "tab" nor "path" goes to
// the link check, so a misspelled kind in a row would silently test links.
void TstJavascriptInterface::values()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    if (kind == QLatin1String("tab"))
        QCOMPARE(JavascriptInterface::isKnownTab(value), accepted);
    else if (kind == QLatin1String("path"))
        QCOMPARE(JavascriptInterface::isLobbyPath(value), accepted);
    else
        QCOMPARE(JavascriptInterface::isBrowserLink(value), accepted);
}

MAHJONG_TEST_MAIN_CORE(TstJavascriptInterface)
#include "tst_javascript_interface.moc"
