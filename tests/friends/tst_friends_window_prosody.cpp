// The friends tab against a private Prosody with the user search component: Alice finds Bob through the tab's
// search dialog and adds him; Bob's client accepts, and he appears in her list and details with the table he
// publishes. Removing him and an old friend takes both out of her list as the server pushes the roster. A
// friend's status of any length is shown cut, and a roster of thousands of friends is listed, or said to be
// missing when even the server's own replies may not be that large.

#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "prosody_player.h"
#include "prosody_server.h"
#include "raw_xmpp_client.h"
#include "roster_fixture.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "chat/friend_search_window.h"
#include "chat/friends_roster_model.h"
#include "friends/friend_detail_window.h"
#include "friends/friends_window.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"
#include "xmpp/stream_dom_reader.h"
#include "xmpp_client/xmpp_roster_item.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

using mahjong::test::shownNames;
using Player = mahjong::test::ProsodyPlayer;

namespace {

constexpr qint32 alice = 10234;
constexpr qint32 bob = 20411;
constexpr qint32 cho = 20412;
constexpr qint32 mallory = 66613;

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

    // Mallory, Alice's friend, writes a status of 200,000 characters by hand. Alice hovers over her row and
    // clicks it: the tooltip and the details show the status cut, and the hover answers at once.
    void longStatusIsShownCut()
    {
        ProsodyServer server;
        for (const qint32 pid : {alice, mallory})
            server.addAccount(Player::user(pid), Player::user(pid) + QStringLiteral("-pw"));
        server.addRosterItem(Player::user(alice), {Player::bare(mallory), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(Player::user(mallory), {Player::bare(alice), QString(), QStringLiteral("both"), {}});
        QString error;
        QVERIFY2(server.start({}, &error), qPrintable(error));

        Player a(alice);
        a.cm.update_player_name(mallory, QStringLiteral("Mallory"));
        FriendsWindow window(&a.client, &a.roster, &a.db, nullptr);
        window.resize(591, 532);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QListView*>(QStringLiteral("friendList"));
        QVERIFY(a.logIn(server.port()));
        RawXmppClient m;
        QVERIFY2(m.login({server.port(), Player::user(mallory), Player::user(mallory) + QStringLiteral("-pw")}, &error),
                 qPrintable(error));
        const QString status = QStringLiteral("riichi ").repeated(200000 / 7);
        m.send("<presence><status>" + status.toUtf8() + "</status></presence>");
        QTRY_VERIFY_WITH_TIMEOUT(window.findRosterItem(Player::bare(mallory))
                                     && window.findRosterItem(Player::bare(mallory))->mostAvailablePresence()
                                     && window.findRosterItem(Player::bare(mallory))->mostAvailablePresence()->status() == status,
                                 10000);

        const QString cut = status.left(maxShownStatusLength) + QChar(0x2026);
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QHelpEvent hover(QEvent::ToolTip, row.center(), list->viewport()->mapToGlobal(row.center()));
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(list->viewport(), &hover);
        const qint64 hoverMs = timer.elapsed();
        QVERIFY(QToolTip::isVisible());
        QTextDocument tip;
        tip.setHtml(QToolTip::text());
        QCOMPARE(tip.toPlainText(), QStringLiteral("Mallory is online with status \"%1\"").arg(cut));
        qInfo().noquote() << QStringLiteral("The hover took %1 ms (sanitized tree)").arg(hoverMs);
        QToolTip::hideText();

        list->setCurrentIndex(list->model()->index(0, 0));
        auto* details = window.findChild<FriendDetailWindow*>();
        QCOMPARE(details->playerId(), mallory);
        QCOMPARE(details->findChild<QLabel*>(QStringLiteral("presenceAndStatusLabel"))->text(),
                 QStringLiteral("Online with status \"%1\"").arg(cut));
    }

    void largeRosterIsListed_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("loads");
        // About 1.9 MB of roster: more than another player's stanza may be, well within the own server's bound.
        QTest::newRow("15,000 friends, over a peer's bound") << 15000 << 40 << true;
        // About 4.8 MB: more than even the own server's stanza may be.
        QTest::newRow("5,000 friends, over the server's bound") << 5000 << 900 << false;
    }

    // Alice's friends come from the server as one roster reply. A roster larger than anything another player
    // may send is listed; one that is too large even for the server's own replies is dropped with a log line
    // naming its sender, and the friends tab says that the list could not be loaded.
    void largeRosterIsListed()
    {
        QFETCH(int, contacts);
        QFETCH(int, nameLength);
        QFETCH(bool, loads);
        ProsodyServer server;
        server.addAccount(Player::user(alice), Player::user(alice) + QStringLiteral("-pw"));
        QList<ProsodyServer::RosterItem> items;
        items.reserve(contacts);
        for (int i = 0; i < contacts; ++i) {
            const qint32 pid = 100000 + i;
            // Real accounts that let Alice see them, so that the server answers her probes without touching her
            // roster.
            server.addAccount(Player::user(pid), QStringLiteral("pw"));
            server.addRosterItem(Player::user(pid), {Player::bare(alice), QString(), QStringLiteral("from"), {}});
            const QString name = QStringLiteral("Friend %1 ").arg(pid).leftJustified(nameLength, u'x');
            items << ProsodyServer::RosterItem{Player::bare(pid), name, QStringLiteral("to"), {QStringLiteral("Mahjong friends")}};
        }
        server.addRosterItems(Player::user(alice), items);
        QString error;
        QVERIFY2(server.start({}, &error), qPrintable(error));

        Player a(alice);
        FriendsWindow window(&a.client, &a.roster, &a.db, nullptr);
        window.resize(591, 532);
        window.show();
        auto* list = window.findChild<QListView*>(QStringLiteral("friendList"));
        auto* notice = window.findChild<QLabel*>(QStringLiteral("rosterNotice"));
        QVERIFY(!notice->isVisible());
        if (loads) {
            QTest::failOnWarning(QRegularExpression(QStringLiteral("^Dropped|^Request roster error")));
        } else {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Dropped a malformed iq without sender: <iq> dropped: "
                                                                   "element larger than %1 bytes$")
                                                        .arg(xmpp::StreamDomReader::maxOwnIqSize)));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Request roster error$")));
        }
        a.client.login(Player::user(alice), Player::user(alice) + QStringLiteral("-pw"));
        a.client.connectToHost(QStringLiteral("localhost"), server.port(), XMPPClient::TlsRequired);
        if (loads) {
            QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), contacts, 60000);
            QCOMPARE(a.roster.rowCount(), contacts);
            QVERIFY(!notice->isVisible());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 60000);
            QCOMPARE(notice->text(), QStringLiteral("Your friends list could not be loaded from the chat server."));
            QCOMPARE(list->model()->rowCount(), 0);
            QCOMPARE(a.client.state(), int(XMPPClient::Ready));
        }
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestFriendsWindowProsody)
#include "tst_friends_window_prosody.moc"
