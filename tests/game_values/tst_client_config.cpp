/*
 * Checks which values a client configuration reports as unset and how it splits a chat server text
 * into host and port. One test compares a fresh object with one that has three services set. The
 * other is table driven: each row gives an input and the host, port flag and port number expected
 * from it. Each test builds its own objects, so no state carries over.
 */
#include "test_main.h"

#include "game_values/client_config.h"

#include <QtTest>

class TestClientConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    // Qt Test calls the slot with the _data suffix first, then runs chatServer once for each row
    // added there.
    void chatServer_data();
    void chatServer();
};

void TestClientConfig::defaults()
{
    const ClientConfig config;
    QVERIFY(config.xmppServer().isNull());
    QVERIFY(config.conferenceService().isNull());
    QVERIFY(config.lobbyRoom().isNull());
    QVERIFY(config.searchService().isNull());
    QVERIFY(!config.hasConferenceService() && !config.hasLobbyRoom() && !config.hasSearchService());

    ClientConfig set;
    set.setConferenceService(QStringLiteral("conference.h"));
    set.setLobbyRoom(QStringLiteral("lobby@conference.h"));
    set.setSearchService(QStringLiteral("search.h"));
    QVERIFY(set.hasConferenceService() && set.hasLobbyRoom() && set.hasSearchService());
    QCOMPARE(set.searchService(), QStringLiteral("search.h"));
}

void TestClientConfig::chatServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("hasPort");
    QTest::addColumn<int>("port");

    // The defaults below are "game.host" and 5222.
    QTest::newRow("host and port") << "chat.example.org:5223" << "chat.example.org" << true << 5223;
    QTest::newRow("host alone") << "chat.example.org" << "chat.example.org" << false << 5222;
    QTest::newRow("empty") << "" << "game.host" << false << 5222;
    QTest::newRow("null") << QString() << "game.host" << false << 5222;
    QTest::newRow("port without host") << ":5223" << "game.host" << true << 5223;
    // An empty text after the colon counts as no port, so the caller's default applies.
    QTest::newRow("colon without port") << "chat.example.org:" << "chat.example.org" << false << 5222;
    // Any text after the colon counts as a port. One that is no number reads as 0, and the default
    // 5222 is not used.
    QTest::newRow("port not a number") << "chat.example.org:abc" << "chat.example.org" << true << 0;
    // The port is cut to 16 bits: 70000 - 65536 leaves 4464.
    QTest::newRow("port beyond 16 bits") << "h:70000" << "h" << true << 70000 % 65536;
    QTest::newRow("third section ignored") << "h:5223:9" << "h" << true << 5223;
}

void TestClientConfig::chatServer()
{
    QFETCH(QString, server);
    QFETCH(QString, host);
    QFETCH(bool, hasPort);
    QFETCH(int, port);
    ClientConfig config;
    config.setXmppServer(server);
    QCOMPARE(config.xmppHostOrDefault(QStringLiteral("game.host")), host);
    // The expected flag is derived from the host column, so no row may name game.host as its own
    // server.
    QCOMPARE(config.hasXmppHost(), host != QLatin1String("game.host"));
    QCOMPARE(config.hasXmppPort(), hasPort);
    QCOMPARE(int(config.xmppPortOrDefault(5222)), port);
}

MAHJONG_TEST_MAIN_CORE(TestClientConfig)
#include "tst_client_config.moc"
