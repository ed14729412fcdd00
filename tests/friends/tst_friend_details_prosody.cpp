// The friend details against a private Prosody: the tables Bob's own client publishes in its presence reach
// Alice's roster, and her details pane subscribes their lobbies and lists them; Bob leaving a table drops it.
// A hostile friend's raw presence with paths that name no lobby, or with thousands of them, is shown and
// clicked while the lobby page keeps its own subscription.

#include "connection_manager_harness.h"
#include "fake_game_server.h"
#include "game_server_link.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "prosody_player.h"
#include "prosody_server.h"
#include "raw_xmpp_client.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "friends/compact_table_item.h"
#include "friends/compact_table_view.h"
#include "friends/friend_detail_window.h"
#include "friends/friends_window.h"
#include "game_values/meta_types.h"
#include "lobby/lobby_model.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::lobbyRequests;
using mahjong::test::lobbyRequestsReceived;
using mahjong::test::TableSample;

namespace {

constexpr qint32 alice = 10234;
constexpr qint32 bob = 20411;
constexpr qint32 mallory = 66613;

// A presence publishing these table paths, as any client can send it.
QByteArray tablesPresence(const QStringList& paths)
{
    QByteArray xml = "<presence><tables xmlns='http://jadewick.com/protocol/tablepresence'>";
    for (const QString& path : paths)
        xml += "<path>" + path.toHtmlEscaped().toUtf8() + "</path>";
    return xml + "</tables></presence>";
}

// Clicks the row of the list that shows this name.
bool clickRow(QListView* list, const QString& name)
{
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    const QModelIndex index = found.constFirst();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return list->currentIndex() == index;
}

QString user(qint32 pid)
{
    return mahjong::test::ProsodyPlayer::user(pid);
}

QString bare(qint32 pid)
{
    return mahjong::test::ProsodyPlayer::bare(pid);
}

using Player = mahjong::test::ProsodyPlayer;

// Starts the server with the two players' accounts, each in the other's roster.
bool startWithFriends(ProsodyServer& server, qint32 one, qint32 other)
{
    for (const qint32 pid : {one, other})
        server.addAccount(user(pid), user(pid) + QStringLiteral("-pw"));
    server.addRosterItem(user(one), {bare(other), QString(), QStringLiteral("both"), {}});
    server.addRosterItem(user(other), {bare(one), QString(), QStringLiteral("both"), {}});
    QString error;
    if (!server.start({}, &error)) {
        qWarning().noquote() << error;
        return false;
    }
    return true;
}

} // namespace

class TestFriendDetailsProsody : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerGameValueMetaTypes();
        setupSearchPaths({});
    }

    void publishedSeatsBecomeCards()
    {
        ProsodyServer server;
        QVERIFY(startWithFriends(server, alice, bob));

        Player a(alice);
        QVERIFY(a.logIn(server.port()));
        ConnectionManagerHarness h;
        TableModel tables(&h.cm);
        mahjong::test::connectTableList(h.cm, tables);
        FriendDetailWindow details;
        details.setPlayerDb(&a.db);
        details.setTableModel(&tables);
        auto* list = details.findChild<CompactTableView*>(QStringLiteral("tableListView"));

        Player b(bob);
        b.client.addTable(QStringLiteral("101/Regular/4711"));
        b.client.addTable(QStringLiteral("101/Practice/815"));
        QVERIFY(b.logIn(server.port()));
        QTRY_VERIFY_WITH_TIMEOUT(a.roster.findItem(bare(bob)) && a.roster.findItem(bare(bob))->mostAvailablePresence()
                                     && a.roster.findItem(bare(bob))->mostAvailablePresence()->tables().size() == 2,
                                 10000);
        details.setRosterItem(*a.roster.findItem(bare(bob)));
        QStringList requests = lobbyRequests(h.sent());
        requests.sort();
        QCOMPARE(requests, (QStringList{"subscribe 101/Practice", "subscribe 101/Regular"}));
        for (const auto& [id, path] : {std::pair{4711, "101/Regular"}, std::pair{815, "101/Practice"}}) {
            TableSample t;
            t.id = id;
            t.path = path;
            h.receive(t.snapshot());
        }
        QCOMPARE(list->cards().size(), 2);
        QCOMPARE(details.findChild<QLabel*>(QStringLiteral("presenceAndStatusLabel"))->text(), QStringLiteral("online"));

        // Bob leaves one table; the friends window shows the entry again with its new presence. Only the lobby
        // he left is given back; the other one keeps its tables.
        b.client.removeTable(QStringLiteral("101/Practice/815"));
        QTRY_COMPARE_WITH_TIMEOUT(a.roster.findItem(bare(bob))->mostAvailablePresence()->tables().size(), 1, 10000);
        details.setRosterItem(*a.roster.findItem(bare(bob)));
        QCOMPARE(lobbyRequests(h.sent()).mid(2), QStringList{"unsubscribe 101/Practice"});
        QCOMPARE(list->cards().size(), 1);
        QCOMPARE(list->cards().at(0)->tableId(), 4711);
    }

    // Mallory, whose details Alice has open, moves from table to table of one lobby many times, then to a table
    // of another lobby. The game server hears of her first lobby once, and then only of the new lobby and the
    // return of the old one.
    void tableMovesCostNoFrames()
    {
        ProsodyServer server;
        QVERIFY(startWithFriends(server, alice, mallory));
        QString error;

        FakeGameServer game;
        ConnectionManager cm(false);
        QVERIFY(mahjong::test::connectThroughVersionCheck(game, cm));
        TableModel tables(&cm);
        mahjong::test::connectTableList(cm, tables);

        Player a(alice);
        a.cm.update_player_name(mallory, QStringLiteral("Mallory"));
        FriendsWindow window(&a.client, &a.roster, &a.db, nullptr);
        window.setTableModel(&tables);
        window.resize(591, 532);
        window.show();
        auto* list = window.findChild<QListView*>(QStringLiteral("friendList"));
        QVERIFY(a.logIn(server.port()));

        RawXmppClient m;
        QVERIFY2(m.login({server.port(), user(mallory), user(mallory) + QStringLiteral("-pw")}, &error), qPrintable(error));
        const auto publishes = [&](const QString& path) {
            const XMPPRosterItem* item = a.roster.findItem(bare(mallory));
            return item && item->mostAvailablePresence() && item->mostAvailablePresence()->tables() == QSet{path};
        };
        m.send(tablesPresence({QStringLiteral("101/Regular/1")}));
        QTRY_VERIFY_WITH_TIMEOUT(publishes(QStringLiteral("101/Regular/1")), 10000);
        QVERIFY(clickRow(list, QStringLiteral("Mallory")));
        QTRY_COMPARE_WITH_TIMEOUT(lobbyRequestsReceived(game.receivedFrames()), QStringList{"subscribe 101/Regular"}, 5000);

        constexpr int moves = 500;
        for (int table = 2; table <= moves; ++table)
            m.send(tablesPresence({QStringLiteral("101/Regular/%1").arg(table)}));
        m.send(tablesPresence({QStringLiteral("101/Practice/9")}));
        QTRY_VERIFY_WITH_TIMEOUT(publishes(QStringLiteral("101/Practice/9")), 20000);
        // The last two are the last frames sent, so none came before them unseen.
        const QStringList expected{"subscribe 101/Regular", "unsubscribe 101/Regular", "subscribe 101/Practice"};
        const auto lastTwo = [&] {
            const QStringList requests = lobbyRequestsReceived(game.receivedFrames());
            return requests.mid(requests.size() - 2);
        };
        QTRY_COMPARE_WITH_TIMEOUT(lastTwo(), expected.mid(1), 10000);
        const QStringList requests = lobbyRequestsReceived(game.receivedFrames());
        QVERIFY2(requests == expected, qPrintable(QStringLiteral("%1 lobby requests").arg(requests.size())));
        QCOMPARE(window.findChild<FriendDetailWindow*>()->playerId(), mallory);
    }

    void hostileFriendIsShownAndClicked_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("maxSubscribes");
        QTest::newRow("evil/5") << QStringList{"evil/5"} << 0;
        QTest::newRow("101/5") << QStringList{"101/5"} << 0;
        QTest::newRow("4711") << QStringList{"4711"} << 0;
        QTest::newRow("x/y/1") << QStringList{"x/y/1"} << 0;
        QTest::newRow("empty") << QStringList{""} << 0;
        // Short paths, so that the presence stays under the server's stanza size limit.
        QStringList flood;
        for (int i = 0; i < 10000; ++i)
            flood << QStringLiteral("1/%1/%2").arg(i, 0, 36).arg(i);
        QTest::newRow("10,000 valid tables") << flood << FriendDetailWindow::maxTables;
    }

    // Mallory is Alice's friend and writes her presence by hand. Alice's friends tab shows her and Alice
    // clicks her, before and after the hostile presence arrives; the client stays up, the lobby page's
    // "101/Regular" stays subscribed, and tearing the tab down gives back exactly what it took.
    void hostileFriendIsShownAndClicked()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, maxSubscribes);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("can't unsubscribe|unbalanced|Handling an XMPP element failed")));

        ProsodyServer server;
        QVERIFY(startWithFriends(server, alice, mallory));
        QString error;

        Player a(alice);
        a.cm.update_player_name(mallory, QStringLiteral("Mallory"));
        ConnectionManagerHarness h;
        TableModel tables(&h.cm);
        mahjong::test::connectTableList(h.cm, tables);
        LobbyModel lobbyPage;
        lobbyPage.setSourceModel(&tables);
        lobbyPage.setPath(QStringLiteral("101/Regular"));
        {
            FriendsWindow window(&a.client, &a.roster, &a.db, nullptr);
            window.setTableModel(&tables);
            window.resize(591, 532);
            window.show();
            auto* list = window.findChild<QListView*>(QStringLiteral("friendList"));
            auto* detail = window.findChild<FriendDetailWindow*>();
            QVERIFY(a.logIn(server.port()));

            RawXmppClient m;
            QVERIFY2(m.login({server.port(), user(mallory), user(mallory) + QStringLiteral("-pw")}, &error), qPrintable(error));
            const auto publishes = [&](const QStringList& published) {
                const XMPPRosterItem* item = a.roster.findItem(bare(mallory));
                return item && item->mostAvailablePresence()
                       && item->mostAvailablePresence()->tables() == QSet<QString>(published.cbegin(), published.cend());
            };
            m.send(tablesPresence({QStringLiteral("101/Regular/7")}));
            QTRY_VERIFY_WITH_TIMEOUT(publishes({QStringLiteral("101/Regular/7")}), 10000);
            QVERIFY(clickRow(list, QStringLiteral("Mallory")));
            QCOMPARE(detail->playerId(), mallory);

            // The hostile presence arrives while she is shown; then she is clicked again.
            m.send(tablesPresence(paths));
            QTRY_VERIFY_WITH_TIMEOUT(publishes(paths), 10000);
            list->setCurrentIndex(QModelIndex());
            QCOMPARE(detail->playerId(), -1);
            QVERIFY(clickRow(list, QStringLiteral("Mallory")));
            QCOMPARE(detail->playerId(), mallory);
            QCOMPARE(a.client.state(), int(XMPPClient::Ready));

            // The page's lobby, then at most the cap for each of the two times her tables were shown.
            const QStringList requests = lobbyRequests(h.sent());
            QCOMPARE(requests.constFirst(), QStringLiteral("subscribe 101/Regular"));
            const qsizetype subscribes = requests.filter(QRegularExpression(QStringLiteral("^subscribe "))).size();
            QVERIFY2(subscribes <= 1 + 2 * maxSubscribes, qPrintable(QString::number(subscribes)));
        }
        // Only what the tab took went back; the lobby page still holds its lobby.
        const QStringList requests = lobbyRequests(h.sent());
        QVERIFY(!requests.contains(QStringLiteral("unsubscribe 101/Regular")));
        QCOMPARE(requests.filter(QRegularExpression(QStringLiteral("^subscribe "))).size(),
                 requests.filter(QRegularExpression(QStringLiteral("^unsubscribe "))).size() + 1);
        lobbyPage.setPath(QString());
        QCOMPARE(lobbyRequests(h.sent()).constLast(), QStringLiteral("unsubscribe 101/Regular"));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestFriendDetailsProsody)
#include "tst_friend_details_prosody.moc"
