// The friend details against a private Prosody: the tables Bob's own client publishes in its presence reach
// Alice's roster, and her details pane subscribes their lobbies and lists them; Bob leaving a table drops it.

#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "prosody_player.h"
#include "prosody_server.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "friends/compact_table_item.h"
#include "friends/compact_table_view.h"
#include "friends/friend_detail_window.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::lobbyRequests;
using mahjong::test::TableSample;

namespace {

constexpr qint32 alice = 10234;
constexpr qint32 bob = 20411;

QString user(qint32 pid)
{
    return mahjong::test::ProsodyPlayer::user(pid);
}

QString bare(qint32 pid)
{
    return mahjong::test::ProsodyPlayer::bare(pid);
}

using Player = mahjong::test::ProsodyPlayer;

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
        for (const qint32 pid : {alice, bob})
            server.addAccount(user(pid), user(pid) + QStringLiteral("-pw"));
        server.addRosterItem(user(alice), {bare(bob), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(user(bob), {bare(alice), QString(), QStringLiteral("both"), {}});
        QString error;
        QVERIFY2(server.start({}, &error), qPrintable(error));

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

        // Bob leaves one table; the friends window shows the entry again with its new presence.
        b.client.removeTable(QStringLiteral("101/Practice/815"));
        QTRY_COMPARE_WITH_TIMEOUT(a.roster.findItem(bare(bob))->mostAvailablePresence()->tables().size(), 1, 10000);
        details.setRosterItem(*a.roster.findItem(bare(bob)));
        // Both lobbies are given back before the remaining one is asked for again, and the server sends its
        // tables anew.
        requests = lobbyRequests(h.sent()).mid(2);
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.constLast(), QStringLiteral("subscribe 101/Regular"));
        requests.removeLast();
        requests.sort();
        QCOMPARE(requests, (QStringList{"unsubscribe 101/Practice", "unsubscribe 101/Regular"}));
        TableSample t;
        t.id = 4711;
        t.path = "101/Regular";
        h.receive(t.snapshot());
        QCOMPARE(list->cards().size(), 1);
        QCOMPARE(list->cards().at(0)->tableId(), 4711);
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestFriendDetailsProsody)
#include "tst_friend_details_prosody.moc"
