// The friends lists against a private Prosody with the real client, roster model and player directory: the
// friends chain of the friends window, the invitation candidates from the presences that friends' clients
// publish, and the friend search through the search component.

#include "base/search_paths.h"
#include "chat/friend_search_window.h"
#include "chat/friends_roster_model.h"
#include "chat/table_invite_dialog.h"
#include "connection/cm.h"
#include "player_db/player_db.h"
#include "prosody_player.h"
#include "prosody_server.h"
#include "roster_fixture.h"
#include "test_main.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTreeView>
#include <QTreeWidget>

using mahjong::test::shownNames;

namespace {

// The numbers serve as account names, as roster addresses and as the placeholder for a player
// whose name is not known: Dave shows as "player-40622" until the directory learns his name.
constexpr qint32 alice = 10234;
constexpr qint32 bob = 20411;
constexpr qint32 carol = 30517;
constexpr qint32 dave = 40622;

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

class TestFriendsProsody : public QObject
{
    Q_OBJECT

private:
    // Alice's roster: Bob both ways, Carol only follows her, her own request to Dave is unanswered.
    bool startServer(ProsodyServer& server, const ProsodyServer::Options& options = {})
    {
        // The accounts are added first, then the roster items that refer to them, and the server
        // is started last, once its data is complete.
        for (const qint32 pid : {alice, bob, carol, dave})
            server.addAccount(user(pid), user(pid) + QStringLiteral("-pw"));
        // A subscription is stored with each of its two owners and the halves have to agree: Bob's
        // "both" on Alice's side is matched by "both" on his, Carol's "from" by her own "to". Dave
        // gets no item of his own, since he has not answered.
        server.addRosterItem(user(alice), {bare(bob), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(user(alice), {bare(carol), QString(), QStringLiteral("from"), {}});
        // The trailing true marks the unanswered request. It is what makes Dave a friend for the
        // list in spite of the subscription "none".
        server.addRosterItem(user(alice), {bare(dave), QString(), QStringLiteral("none"), {}, true});
        server.addRosterItem(user(bob), {bare(alice), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(user(carol), {bare(alice), QString(), QStringLiteral("to"), {}});
        QString error;
        // A failed start is logged and reported as false, and the QVERIFY around each call then
        // ends that test before a client tries to log in.
        if (!server.start(options, &error)) {
            qWarning().noquote() << error;
            return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        setupSearchPaths({});
        // The expected orders below hold under English collation, so the locale is pinned instead
        // of taken from the machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void friendsChainListsFriendsByName()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(alice);
        // Bob's and Carol's names are in the directory before the roster arrives. Dave's is left
        // out on purpose, to get a placeholder row first.
        a.cm.update_player_name(bob, QStringLiteral("zhou"));
        a.cm.update_player_name(carol, QStringLiteral("Carol"));
        FriendsRosterModel names(&a.roster, &a.db, nullptr);
        FriendsFilter friends(nullptr);
        friends.setSourceModel(&names);
        friends.sort(0, Qt::AscendingOrder);
        // The testers are attached before the login, so they also check the signals with which the
        // roster fills both models, not just the finished state.
        QAbstractItemModelTester namesTester(&names, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester friendsTester(&friends, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(a.logIn(server.port()));

        // All three contacts have a row, but the friend count is 2: Bob by his subscription and
        // Dave by the pending request. Nothing is polled here, so logIn has to return with the
        // roster already loaded.
        QCOMPARE(a.roster.rowCount(), 3);
        QCOMPARE(FriendsFilter::friendCount(&a.roster), 2);
        // Carol only follows Alice and is left out; Dave's name is not known yet, a placeholder stands in.
        QCOMPARE(shownNames(friends), (QStringList{QStringLiteral("player-%1").arg(dave), "zhou"}));
        // Row 0 is Dave's because "player-40622" sorts before "zhou".
        const QModelIndex daveRow = friends.index(0, 0);
        // QIcon has no equality operator, so both icons are rendered at 16 pixels and compared as
        // images. A pending contact without presence has the same icon as an offline friend.
        QCOMPARE(daveRow.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage(),
                 QIcon(QStringLiteral("resources:xmpp_not_available.png")).pixmap(16).toImage());

        // The name arrives and moves Dave's row.
        a.cm.update_player_name(dave, QStringLiteral("Dmitri"));
        // The name comes from the local directory and not from the server, so the new order has to
        // be there at once, without waiting. "zhou" stays in row 1, which the tooltip check below
        // relies on.
        QCOMPARE(shownNames(friends), (QStringList{"Dmitri", "zhou"}));

        // Bob comes online with a status; his row follows.
        Player b(bob);
        QVERIFY(b.logIn(server.port()));
        // The status carries tags on purpose: put into the tooltip unescaped, they would turn into
        // formatting and be missing from the plain text compared below.
        b.client.setUserPresence(XMPPPresence::DND, QStringLiteral("<i>in a hand</i>"));
        // The expression is evaluated again and again while waiting. If the item is not found,
        // ERROR stands in for its state, which avoids a null pointer and cannot be mistaken for
        // DND.
        QTRY_COMPARE_WITH_TIMEOUT(a.roster.findItem(bare(bob)) ? a.roster.findItem(bare(bob))->availability()
                                                                : XMPPPresence::ERROR,
                                  XMPPPresence::DND, 10000);
        QTextDocument tooltip;
        tooltip.setHtml(friends.index(1, 0).data(Qt::ToolTipRole).toString());
        QCOMPARE(tooltip.toPlainText(), QStringLiteral("zhou is busy with status \"<i>in a hand</i>\""));

        // Going offline keeps the friend listed.
        b.client.disconnectFromHost();
        // No null check is needed by now: the wait above has found the item, and going offline
        // must not remove it.
        QTRY_COMPARE_WITH_TIMEOUT(a.roster.findItem(bare(bob))->availability(), XMPPPresence::UNAVAILABLE, 10000);
        QCOMPARE(shownNames(friends), (QStringList{"Dmitri", "zhou"}));
    }
    // Bob's client publishes his seats; Alice's invitation list follows them. Carol, who only follows Alice, is
    // never offered.
    void invitationsFollowPublishedSeats()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(alice);
        a.cm.update_player_name(bob, QStringLiteral("Bob"));
        a.cm.update_player_name(carol, QStringLiteral("Carol"));
        QVERIFY(a.logIn(server.port()));
        QWidget gameWindow;
        // The dialog is built after the login, so it has to take over a roster that is already
        // filled. It starts empty because none of the friends is online.
        TableInviteDialog dialog(7, QStringLiteral("101/Regular"), &a.roster, &a.db, &gameWindow);
        QAbstractItemModel* candidates = dialog.findChild<QTreeView*>(QStringLiteral("playerList"))->model();
        QAbstractItemModelTester tester(candidates, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(shownNames(*candidates), QStringList{});

        Player c(carol);
        // Carol logs in before Bob, so the wait below for a list of exactly "Bob" would fail if
        // she were offered as well.
        QVERIFY(c.logIn(server.port()));
        Player b(bob);
        // This seat is in another lobby than the dialog's 101/Regular and must not keep Bob off
        // the list.
        b.client.addTable(QStringLiteral("101/Practice/3"));
        QVERIFY(b.logIn(server.port()));
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(*candidates), QStringList{"Bob"}, 10000);

        // Table 12 is not the dialog's table 7, but it is in the same lobby, and that is enough to
        // take Bob off.
        b.client.addTable(QStringLiteral("101/Regular/12"));
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(*candidates), QStringList{}, 10000);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("info"))->text(), QStringLiteral("No friends to invite available"));
        b.client.removeTable(QStringLiteral("101/Regular/12"));
        // "101/Regular2/4" begins with the same characters as "101/Regular" but belongs to another
        // lobby. A prefix test without the following slash would keep Bob hidden here.
        b.client.addTable(QStringLiteral("101/Regular2/4"));
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(*candidates), QStringList{"Bob"}, 10000);

        QSignalSpy invites(&dialog, &TableInviteDialog::invitePlayers);
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("playerList"));
        // The index comes from the view's own model, as setCurrentIndex requires. The button then
        // invites the current row.
        list->setCurrentIndex(candidates->index(0, 0));
        dialog.findChild<QPushButton*>(QStringLiteral("inviteButton"))->click();
        QCOMPARE(invites.size(), 1);
        QCOMPARE(invites.at(0).at(1).value<std::vector<qint32>>(), std::vector<qint32>{bob});
        // Bob leaves the list as a direct result of the click, with no answer from the server
        // needed, so the check does not poll.
        QCOMPARE(shownNames(*candidates), QStringList{});
    }

    // A search asked for before the form arrives goes out with it; the component's rows are listed by name and
    // a pick emits the user's address.
    void friendSearchThroughTheComponent()
    {
        ProsodyServer server;
        ProsodyServer::Options options;
        // The option has to be set before startServer, which passes the options on to the server's
        // start.
        options.playerSearch = true;
        QVERIFY(startServer(server, options));
        server.setSearchNames({{bob, QStringLiteral("Bob")}, {carol, QStringLiteral("Carola")},
                               {dave, QStringLiteral("Dmitri")}});
        Player a(alice);
        FriendSearchWindow window(&a.client, XMPPJid(QString::fromLatin1(ProsodyServer::searchDomain), {}, {}));
        window.show();
        // The match ignores case and may be anywhere in the name: "O" finds Bob and Carola but not
        // Dmitri, which gives the two users expected below.
        window.setSearchText(QStringLiteral("O"));
        window.startSearch();
        auto* results = window.findChild<QTreeWidget*>(QStringLiteral("resultList"));
        auto* status = window.findChild<QLabel*>(QStringLiteral("statusLabel"));
        QVERIFY(a.logIn(server.port()));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("2 user(s) found"), 10000);
        QCOMPARE(results->topLevelItem(0)->text(0), QStringLiteral("Bob"));
        QCOMPARE(results->topLevelItem(1)->text(0), QStringLiteral("Carola"));

        QSignalSpy picked(&window, &FriendSearchWindow::selectedJid);
        // visualItemRect gives viewport coordinates, so the mouse events have to go to the
        // viewport and not to the tree widget around it.
        const QPoint carolaAt = results->visualItemRect(results->topLevelItem(1)).center();
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, carolaAt);
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, carolaAt);
        // The click and the double click on the same row add up to a single pick, and picking
        // leaves the window open.
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.at(0).at(0).value<XMPPJid>().toString(), bare(carol));
        QVERIFY(window.isVisible());

        // A search with no match.
        window.setSearchText(QStringLiteral("xyz"));
        window.findChild<QPushButton*>(QStringLiteral("searchButton"))->click();
        // The text still reads "2 user(s) found" from the first search, so waiting for the 0
        // cannot succeed on an old result.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("0 user(s) found"), 10000);
        QCOMPARE(results->topLevelItemCount(), 0);
    }
};

// The test class has Q_OBJECT and is defined in a .cpp, so the moc output is included at the end,
// where the class is known.
MAHJONG_TEST_MAIN_WIDGETS(TestFriendsProsody)
#include "tst_friends_prosody.moc"
