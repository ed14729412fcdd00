// The friends tab against a private Prosody with the user search component: Alice finds Bob through the tab's
// search dialog and adds him; Bob's client accepts, and he appears in her list and details with the table he
// publishes. Removing him and an old friend takes both out of her list as the server pushes the roster.

#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "prosody_player.h"
#include "prosody_server.h"
#include "roster_fixture.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "chat/friend_search_window.h"
#include "friends/friend_detail_window.h"
#include "friends/friends_window.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"
#include "xmpp_client/xmpp_roster_item.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeWidget>

using mahjong::test::shownNames;
using Player = mahjong::test::ProsodyPlayer;

namespace {

constexpr qint32 alice = 10234;
constexpr qint32 bob = 20411;
constexpr qint32 cho = 20412;

} // namespace

class TestFriendsWindowProsody : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerGameValueMetaTypes();
        setupSearchPaths({});
    }

    void findAddAndRemoveFriends()
    {
        ProsodyServer server;
        for (const qint32 pid : {alice, bob, cho})
            server.addAccount(Player::user(pid), Player::user(pid) + QStringLiteral("-pw"));
        server.addRosterItem(Player::user(alice), {Player::bare(cho), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(Player::user(cho), {Player::bare(alice), QString(), QStringLiteral("both"), {}});
        ProsodyServer::Options options;
        options.playerSearch = true;
        QString error;
        QVERIFY2(server.start(options, &error), qPrintable(error));
        server.setSearchNames({{bob, QStringLiteral("Bob")}, {cho, QStringLiteral("Cho")}});

        Player a(alice);
        a.cm.update_player_name(bob, QStringLiteral("Bob"));
        a.cm.update_player_name(cho, QStringLiteral("Cho"));
        mahjong::test::ConnectionManagerHarness h;
        TableModel tables(&h.cm);
        mahjong::test::connectTableList(h.cm, tables);
        FriendsWindow window(&a.client, &a.roster, &a.db, nullptr);
        window.setTableModel(&tables);
        window.setSearchServiceJid(XMPPJid(QString::fromLatin1(ProsodyServer::searchDomain), {}, {}));
        window.resize(591, 532);
        window.show();
        auto* list = window.findChild<QListView*>(QStringLiteral("friendList"));
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* searchEdit = window.findChild<QLineEdit*>(QStringLiteral("friendSearchEdit"));
        QVERIFY(!searchEdit->isEnabled());

        Player b(bob);
        b.client.addTable(QStringLiteral("101/Regular/4711"));
        QVERIFY(b.logIn(server.port()));
        QVERIFY(a.logIn(server.port()));
        QVERIFY(searchEdit->isEnabled());
        QCOMPARE(shownNames(*list->model()), QStringList{"Cho"});

        // Found through the tab's search dialog and added from it.
        searchEdit->setText(QStringLiteral("Bo"));
        QTest::keyClick(searchEdit, Qt::Key_Return);
        auto* search = window.findChild<FriendSearchWindow*>();
        QVERIFY(search);
        auto* results = search->findChild<QTreeWidget*>(QStringLiteral("resultList"));
        QTRY_COMPARE_WITH_TIMEOUT(results->topLevelItemCount(), 1, 10000);
        results->setCurrentItem(results->topLevelItem(0));
        search->findChild<QPushButton*>(QStringLiteral("addToFriendsButton"))->click();

        // Bob's client accepts; his entry shows up, and his details list the table he publishes.
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(*list->model()), (QStringList{"Bob", "Cho"}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window.findRosterItem(Player::bare(bob))->mostAvailablePresence(), 10000);
        QVERIFY(window.findRosterItem(Player::bare(bob))->subscribeFlags & 1);
        list->setCurrentIndex(list->model()->index(0, 0));
        auto* detail = window.findChild<FriendDetailWindow*>();
        QCOMPARE(detail->playerId(), bob);
        QCOMPARE(detail->findChild<QLabel*>(QStringLiteral("presenceAndStatusLabel"))->text(), QStringLiteral("online"));
        QCOMPARE(mahjong::test::lobbyRequests(h.sent()).constLast(), QStringLiteral("subscribe 101/Regular"));

        // Removed from the details pane; then Cho, an old friend who follows Alice, from the context menu.
        detail->findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(*list->model()), QStringList{"Cho"}, 10000);
        list->setCurrentIndex(list->model()->index(0, 0));
        window.onRemoveAction();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(*list->model()), QStringList{}, 10000);
        // Cho still receives Alice's presence; only her side of the subscription ended.
        QTRY_COMPARE_WITH_TIMEOUT(window.findRosterItem(Player::bare(cho))->subscribeFlags, 2, 10000);
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestFriendsWindowProsody)
#include "tst_friends_window_prosody.moc"
