// The friends tab over a roster fed through the chat client's signals, on a client logged in at the scripted
// peer: the friends listed by name, the stanzas that adding and removing send for each subscription state,
// the context menu, the search dialog and controls, the detail pane following the current friend, and the
// rows kept still under a resting pointer.

#include "as_the_player.h"
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "log_capture.h"
#include "pointer_on_list.h"
#include "rendered_text.h"
#include "roster_fixture.h"
#include "settable_clock.h"
#include "test_main.h"
#include "xml_canonical.h"

#include "app/mahjong_application.h"
#include "app/mahjong_dialog.h"
#include "base/search_paths.h"
#include "chat/friend_search_window.h"
#include "friends/friend_detail_window.h"
#include "friends/friend_list_view.h"
#include "lobby/resting_pointer.h"
#include "friends/friends_window.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"
#include "xmpp_client/xmpp_roster_item.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>

#include <optional>

using mahjong::test::canonicalXml;
using mahjong::test::LogCapture;
using mahjong::test::playerJid;
using mahjong::test::RosterFixture;

namespace {

// The ids stay fixed while the shown names vary: several tests list cho as "Ann" and dan as "Cyd",
// to make the order by name differ from the order of adding.
constexpr int bob = 2002;
constexpr int cho = 2003;
constexpr int dan = 2004;

// Setting this address makes the search available; a default XMPPJid() takes it away again.
const XMPPJid service(QStringLiteral("search.localhost"), QString(), QString());

// The bare address as an XMPPJid, for calls such as addFriend and for comparing with an entry's
// jid; playerJid gives the same address as text.
XMPPJid jidOf(int pid)
{
    return XMPPJid(playerJid(pid), QString(), QString());
}

// The expected presence stanza, brought into canonical form so that it can be compared as text
// with what sentDuring returns. The vCard update element is part of what the client sends in these
// stanzas.
QString subscriptionXml(const char* type, int pid)
{
    return canonicalXml("<presence xmlns='jabber:client' to='" + playerJid(pid).toUtf8() + "' type='" + type
                        + "'><x xmlns='vcard-temp:x:update'/></presence>");
}

// The expected request that deletes a roster entry. Its id is the literal "ID", because sentDuring
// puts that in place of the real one, and the item carries an empty name element.
QString rosterRemovalXml(int pid)
{
    return canonicalXml("<iq xmlns='jabber:client' type='set' id='ID'><query xmlns='jabber:iq:roster'><item jid='"
                        + playerJid(pid).toUtf8() + "' subscription='remove'><name/></item></query></iq>");
}

// A shown friends tab over its own roster and logged-in client. Tests change the roster through f,
// act on the window, and read the results from the list, the detail pane or the stanzas that
// sentDuring collects.
struct Tab
{
    // Shown at a fixed size, so that rows have rectangles in the viewport for the clicks and
    // context menus to aim at.
    Tab()
    {
        window.resize(591, 532);
        window.show();
    }

    // What the client sends while `action` runs, in canonical form with request ids as "ID".
    template <typename Action>
    QStringList sentDuring(Action action)
    {
        // Whatever the client sent before (presence, roster and picture requests) is in first.
        if (!f.chat.roundTrip())
            return {QStringLiteral("<no round trip>")};
        // Counted after the first round trip, so that anything still under way from earlier is not
        // taken for the action's.
        const qsizetype before = f.chat.peer.elementsAfterLogin().size();
        action();
        // A second round trip closes the interval. Stanzas arrive in the order they were sent, so
        // once this one is through, whatever the action sent has reached the peer as well.
        if (!f.chat.roundTrip())
            return {QStringLiteral("<no round trip>")};
        QList<QDomElement> sent = f.chat.peer.elementsAfterLogin().mid(before);
        // The last element is the closing round trip itself, not something the action sent.
        sent.removeLast();
        QStringList texts;
        for (QDomElement e : sent) {
            // Request ids differ from call to call, so they become "ID". Stanzas without an id,
            // such as the subscription presences, stay without one.
            if (e.hasAttribute(QStringLiteral("id")))
                e.setAttribute(QStringLiteral("id"), QStringLiteral("ID"));
            texts << ScriptedXmppPeer::canonical(e);
        }
        return texts;
    }

    // Finds the row by the name the player directory has for the id at this moment, so it still
    // works after a rename but needs the names in a test to be distinct. A player who is not
    // listed gives an invalid index.
    QModelIndex rowOf(int pid) const
    {
        QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data().toString() == f.playerDb.screennameForJid(jidOf(pid)))
                return index;
        }
        return {};
    }

    // Makes the friend current without a mouse click, so the pointer plays no part. For a player
    // who is not listed, the invalid index leaves nobody current.
    void select(int pid) { list()->setCurrentIndex(rowOf(pid)); }

    // Ann, Bob and Cyd listed, the list timed by the clock.
    FriendListView* threeFriends(SettableClock& clock)
    {
        // Listed by name, these are cho as Ann in row 0, bob in row 1 and dan as Cyd in row 2.
        f.add(bob, 3, QStringLiteral("Bob"));
        f.add(cho, 1, QStringLiteral("Ann"));
        f.add(dan, 3, QStringLiteral("Cyd"));
        auto* friends = static_cast<FriendListView*>(list());
        // From here on the list's settling and reaction times pass only when the test advances the
        // clock, not with real time.
        friends->setClock(clock);
        return friends;
    }

    // Calls the slot directly, with a position in the coordinates of the list's viewport. It
    // returns while the menu is still open, so the caller closes it; the result is null when no
    // menu came up.
    QMenu* openMenuAt(const QPoint& pos)
    {
        window.onFriendListContextMenu(pos);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Like the lookups after it, this goes by object name and gives null if the widget is renamed.
    QListView* list() const { return window.findChild<QListView*>(QStringLiteral("friendList")); }
    FriendDetailWindow* detail() const { return window.findChild<FriendDetailWindow*>(QStringLiteral("friendDetail")); }
    QLabel* detailLabel(const char* name) const { return detail()->findChild<QLabel*>(QString::fromLatin1(name)); }
    QLineEdit* searchEdit() const { return window.findChild<QLineEdit*>(QStringLiteral("friendSearchEdit")); }
    QPushButton* searchButton() const { return window.findChild<QPushButton*>(QStringLiteral("searchButton")); }
    // The two controls always go together: "on", "off", or "mixed" when they do not.
    QString searchControls() const
    {
        // A state of its own, so that a test expecting "on" or "off" also fails when just one of
        // the two controls has followed.
        if (searchEdit()->isEnabled() != searchButton()->isEnabled())
            return QStringLiteral("mixed");
        return searchEdit()->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
    }

    // Declared first and so destroyed last: the window below holds pointers to this client, roster
    // and player directory.
    RosterFixture f;
    FriendsWindow window{&f.chat.client, &f.roster, &f.playerDb, nullptr};
    // Watches the list's model throughout each test and turns a breach of the model rules, such as
    // a row change that was not announced, into a test failure. It stays with the model the list
    // had at construction.
    QAbstractItemModelTester tester{list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

// Nearly all tests start from a fresh Tab, whose client is already logged in.
// searchControlsFollowTheConnection builds its window by hand instead, because it needs the time
// before the login.
class TestFriendsWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; the windows built later rely on the registered types and
    // the search paths.
    void initTestCase()
    {
        registerGameValueMetaTypes();
        setupSearchPaths({});
    }

    // Listed are the entries with bit 1 or bit 4 set: here 3, 1 and 4. Flags 2, somebody who only
    // follows the player, and 0 stay out. The rows come by name, although Bob was added before
    // Ann.
    void listsFriendsByName()
    {
        Tab t;
        t.f.add(bob, 3, QStringLiteral("Bob"));
        t.f.add(cho, 1, QStringLiteral("Ann"));
        t.f.add(dan, 4, QStringLiteral("Cyd"));
        t.f.add(2005, 2, QStringLiteral("Follower"));
        t.f.add(2006, 0, QStringLiteral("Nobody"));
        QCOMPARE(mahjong::test::shownNames(*t.list()->model()), (QStringList{"Ann", "Bob", "Cyd"}));
        // Cyd remains in the roster with flags 0, but his row goes.
        t.f.add(dan, 0);
        QCOMPARE(mahjong::test::shownNames(*t.list()->model()), (QStringList{"Ann", "Bob"}));
    }

    // A friend whose name changes, or who is a friend no more, keeps his row while the pointer rests on the
    // list; once it has been elsewhere for the settling time the list is sorted and filtered again.
    void restingPointerKeepsTheFriendsInPlace()
    {
        Tab t;
        SettableClock clock;
        FriendListView* list = t.threeFriends(clock);
        mahjong::test::pointerEnters(list->viewport());
        // Two changes that would each move rows: "Zoe" belongs at the end and dan is a friend no
        // more. With the pointer on the list the new name appears in the old row and Cyd stays.
        t.f.add(cho, 1, QStringLiteral("Zoe"));
        t.f.add(dan, 0);
        QCOMPARE(mahjong::test::shownNames(*list->model()), (QStringList{"Zoe", "Bob", "Cyd"}));
        // Time spent with the pointer on the list does not count, not even a whole minute; the
        // settling time starts when it leaves.
        clock.advance(60 * 1000);
        mahjong::test::pointerLeaves(list->viewport());
        // One millisecond short of the settling time nothing has moved. The next one brings both
        // pending changes at once: Zoe goes below Bob and Cyd disappears.
        clock.advance(RestingPointer::settleMs - 1);
        QCOMPARE(mahjong::test::shownNames(*list->model()), (QStringList{"Zoe", "Bob", "Cyd"}));
        clock.advance(1);
        QCOMPARE(mahjong::test::shownNames(*list->model()), (QStringList{"Bob", "Zoe"}));
    }

    // A click sooner after a name moved its friend than the player reacts selects the friend he saw there,
    // and the detail pane shows that one.
    void clickSoonAfterASortSelectsTheFriendSeen()
    {
        Tab t;
        SettableClock clock;
        FriendListView* list = t.threeFriends(clock);
        // Taken before the rename: this is the place where cho stands as Ann.
        const QPoint top = list->visualRect(list->model()->index(0, 0)).center();
        // The pointer is not on the list, so the rows are sorted at once. Cho goes from the first
        // row to the last, and Bob now stands at the remembered place.
        t.f.add(cho, 1, QStringLiteral("Dee"));
        QCOMPARE(mahjong::test::shownNames(*list->model()), (QStringList{"Bob", "Cyd", "Dee"}));
        // Just 30 ms between the move and the click, too little for the player to have seen it, so
        // the click counts for cho and not for Bob, who is under the pointer by then.
        clock.advance(30);
        mahjong::test::pointerEnters(list->viewport(), top);
        mahjong::test::clickAt(list->viewport(), top);
        QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("Dee"));
        // The selection has to agree with the current row; otherwise the highlight would be on one
        // friend and the detail pane on another.
        QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{list->currentIndex()});
        QCOMPARE(t.detailLabel("nameLabel")->text(), QStringLiteral("Dee"));
    }

    // The lookup covers the whole roster and not just the listed friends, takes an address with or
    // without a resource such as "/pc", and gives null for somebody unknown.
    void findRosterItem()
    {
        Tab t;
        t.f.add(bob, 3, QStringLiteral("Bob"));
        t.f.add(2005, 2, QStringLiteral("Follower"));
        QCOMPARE(t.window.findRosterItem(playerJid(bob))->jid, jidOf(bob));
        QCOMPARE(t.window.findRosterItem(playerJid(bob) + QStringLiteral("/pc"))->jid, jidOf(bob));
        // Not a friend, but in the roster: the main window tells friends apart by the flags.
        QCOMPARE(t.window.findRosterItem(playerJid(2005))->subscribeFlags, 2);
        QCOMPARE(t.window.findRosterItem(playerJid(2999)), nullptr);
    }

    // The Tab's client is logged in throughout, so here the address alone decides.
    void searchControlsFollowTheServiceAddress()
    {
        Tab t;
        QCOMPARE(t.searchControls(), QStringLiteral("off"));
        t.window.setSearchServiceJid(service);
        QCOMPARE(t.searchControls(), QStringLiteral("on"));
        t.window.setSearchServiceJid(XMPPJid());
        QCOMPARE(t.searchControls(), QStringLiteral("off"));
        // The same address again changes nothing, even where the controls disagree with it.
        t.searchEdit()->setEnabled(true);
        t.searchButton()->setEnabled(true);
        t.window.setSearchServiceJid(XMPPJid());
        QCOMPARE(t.searchControls(), QStringLiteral("on"));
    }

    // The controls need both a service address and a connection. The test gives and takes each of
    // them in turn, and checks that an address set while offline is kept for the next login.
    void searchControlsFollowTheConnection()
    {
        LoggedInClient chat;
        ConnectionManager cm(false);
        PlayerDb db(&cm, &chat.client);
        XMPPRosterModel roster(&chat.client);
        FriendsWindow window(&chat.client, &roster, &db, nullptr);
        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("friendSearchEdit"));
        auto* button = window.findChild<QPushButton*>(QStringLiteral("searchButton"));
        window.setSearchServiceJid(service);
        // The address is known but nobody has logged in yet.
        QVERIFY(!edit->isEnabled() && !button->isEnabled());
        QVERIFY(chat.logIn());
        QVERIFY(edit->isEnabled() && button->isEnabled());
        chat.peer.disconnectClient();
        QVERIFY(chat.waitForState(XMPPClient::Disconnected));
        QVERIFY(!edit->isEnabled() && !button->isEnabled());
        // Learnt while offline: used at the next connection.
        window.setSearchServiceJid(XMPPJid(QStringLiteral("users.localhost"), QString(), QString()));
        QVERIFY(!edit->isEnabled());
        QVERIFY(chat.logIn());
        QVERIFY(edit->isEnabled() && button->isEnabled());
        chat.peer.disconnectClient();
        QVERIFY(chat.waitForState(XMPPClient::Disconnected));
        QVERIFY(!edit->isEnabled() && !button->isEnabled());
        // Withdrawn while offline: this time the login must not bring the controls back.
        window.setSearchServiceJid(XMPPJid());
        QVERIFY(chat.logIn());
        QVERIFY(!edit->isEnabled() && !button->isEnabled());
    }

    // Flags of -1 mean that Bob is not in the roster. A request goes out only when neither bit 1
    // nor bit 4 is set: 2 and 0 send one, while 6, which is 4 and 2, does not, because a request
    // is already waiting.
    void addFriend_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("sends");
        // No roster entry stands in the way in this row, so nothing but the address being the
        // player's own can hold the request back.
        QTest::newRow("own bare address") << QStringLiteral("10234@localhost") << -1 << false;
        QTest::newRow("friend, both") << playerJid(bob) << 3 << false;
        QTest::newRow("friend, to") << playerJid(bob) << 1 << false;
        QTest::newRow("request pending") << playerJid(bob) << 4 << false;
        QTest::newRow("follower, from") << playerJid(bob) << 2 << true;
        QTest::newRow("follower with request pending") << playerJid(bob) << 6 << false;
        QTest::newRow("in the roster, none") << playerJid(bob) << 0 << true;
        QTest::newRow("not in the roster") << playerJid(bob) << -1 << true;
    }

    // The expected stanza can name Bob in every case, since the one row with another address sends
    // nothing.
    void addFriend()
    {
        QFETCH(QString, jid);
        QFETCH(int, flags);
        QFETCH(bool, sends);
        Tab t;
        if (flags >= 0)
            t.f.add(bob, flags, QStringLiteral("Bob"));
        const QStringList sent = t.sentDuring([&] { t.window.addFriend(XMPPJid(jid, QString(), QString())); });
        QCOMPARE(sent, sends ? QStringList{subscriptionXml("subscribe", bob)} : QStringList{});
        // Nothing changes locally: the list follows the server's roster push.
        QCOMPARE(t.window.findRosterItem(playerJid(bob)) ? t.window.findRosterItem(playerJid(bob))->subscribeFlags : -1,
                 flags);
    }

    // Bit 2 decides. Where it is set (3, 6, 7) the friend also follows the player, so only the
    // player's own side is ended with an unsubscribe and the entry stays. Without it (1, 4, 5)
    // nothing is left to keep, and the whole entry is deleted from the roster.
    void remove_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("unsubscribes");
        QTest::newRow("both") << 3 << true;
        QTest::newRow("to") << 1 << false;
        QTest::newRow("request pending") << 4 << false;
        QTest::newRow("to, request pending") << 5 << false;
        QTest::newRow("from, request pending") << 6 << true;
        QTest::newRow("both, request pending") << 7 << true;
    }

    // The detail pane's Remove and the context menu's entry do the same, without asking.
    void remove()
    {
        QFETCH(int, flags);
        QFETCH(bool, unsubscribes);
        Tab t;
        t.f.add(cho, 3, QStringLiteral("Ann"));
        t.f.add(bob, flags, QStringLiteral("Bob"));
        const QString expected = unsubscribes ? subscriptionXml("unsubscribe", bob) : rosterRemovalXml(bob);
        t.select(bob);
        QCOMPARE(t.sentDuring([&] { t.detail()->findChild<QPushButton*>(QStringLiteral("removeButton"))->click(); }),
                 QStringList{expected});
        // Makes Ann current again, so that the menu has to make Bob current itself before its
        // entry can act on him.
        t.select(cho);
        QMenu* menu = t.openMenuAt(t.list()->visualRect(t.rowOf(bob)).center());
        QVERIFY(menu);
        QCOMPARE(t.detail()->playerId(), bob);
        // A disabled entry does nothing.
        QCOMPARE(t.sentDuring([&] { menu->actions().at(0)->trigger(); }),
                 menu->actions().at(0)->isEnabled() ? QStringList{expected} : QStringList{});
        menu->close();
        // Neither way touches the local entry, which would change only with an answer from the
        // server.
        QCOMPARE(t.window.findRosterItem(playerJid(bob))->subscribeFlags, flags);
    }

    void removeWithoutCurrentFriendSendsNothing()
    {
        Tab t;
        t.f.add(bob, 3, QStringLiteral("Bob"));
        QVERIFY(!t.list()->currentIndex().isValid());
        // The list makes its first row current when it takes the focus.
        QCOMPARE(t.sentDuring([&] {
            // Cleared inside the action, because the round trip before it runs the event loop,
            // where the list can take the focus and make Bob current. Then the removal would have
            // somebody to act on.
            t.list()->selectionModel()->clearCurrentIndex();
            t.window.onRemoveAction();
        }),
                 QStringList{});
        QCOMPARE(t.detail()->playerId(), -1);
    }

    // Of these flags only 6 disables the entry: the friend follows the player and the player's own
    // request is pending. With 4 alone, or with 7, it can be used.
    void contextMenu_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("removable");
        QTest::newRow("to") << 1 << true;
        QTest::newRow("both") << 3 << true;
        QTest::newRow("request pending") << 4 << true;
        QTest::newRow("to, request pending") << 5 << true;
        QTest::newRow("from, request pending") << 6 << false;
        QTest::newRow("both, request pending") << 7 << true;
    }

    void contextMenu()
    {
        QFETCH(int, flags);
        QFETCH(bool, removable);
        Tab t;
        t.f.add(cho, 3, QStringLiteral("Ann"));
        t.f.add(bob, flags, QStringLiteral("Bob"));
        // Another friend is current first, so the checks below show that opening the menu moves
        // both the current row and the detail pane to the friend under the pointer.
        t.select(cho);
        QMenu* menu = t.openMenuAt(t.list()->visualRect(t.rowOf(bob)).center());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Remove"));
        QCOMPARE(menu->actions().at(0)->isEnabled(), removable);
        QCOMPARE(t.list()->currentIndex(), t.rowOf(bob));
        QCOMPARE(t.detailLabel("nameLabel")->text(), QStringLiteral("Bob"));
        menu->close();
    }

    void contextMenuBelowTheRowsDoesNotOpen()
    {
        Tab t;
        t.f.add(bob, 3, QStringLiteral("Bob"));
        // With a single row at the top, a point five pixels above the viewport's lower edge is on
        // no row. No menu may open, and nobody may become current.
        QVERIFY(!t.openMenuAt(QPoint(5, t.list()->viewport()->height() - 5)));
        QVERIFY(!t.list()->currentIndex().isValid());
    }

    void searchDialogOpensOnce()
    {
        Tab t;
        t.window.setSearchServiceJid(service);
        const auto searches = [&] { return t.window.findChildren<FriendSearchWindow*>(); };
        // An empty search text opens nothing.
        t.searchEdit()->clear();
        t.searchButton()->click();
        QVERIFY(searches().isEmpty());

        t.searchEdit()->setText(QStringLiteral("Bo"));
        t.searchButton()->click();
        QCOMPARE(searches().size(), 1);
        FriendSearchWindow* search = searches().at(0);
        // The search window sits inside a dialog, and that dialog is a child of the tab rather
        // than a window of its own, so its position below is relative to the tab.
        auto* dialog = qobject_cast<MahjongDialog*>(search->parentWidget());
        QVERIFY(dialog && dialog->parentWidget() == &t.window && dialog->isVisible());
        QCOMPARE(search->findChild<QLineEdit*>(QStringLiteral("searchInput"))->text(), QStringLiteral("Bo"));
        QCOMPARE(dialog->pos(), QPoint((t.window.width() - dialog->width()) / 2, (t.window.height() - dialog->height()) / 2));
        t.window.resize(800, 700);
        // Centred again after the resize. The check is repeated for a while, because the move may
        // need events to be processed first.
        QTRY_COMPARE(dialog->pos(), QPoint((800 - dialog->width()) / 2, (700 - dialog->height()) / 2));

        // Another search while it is open: the open one keeps its text.
        t.searchEdit()->setText(QStringLiteral("Cho"));
        QTest::keyClick(t.searchEdit(), Qt::Key_Return);
        // The second and third of the three ways to search: the button was used above, then Return
        // in the field, and now a direct call.
        t.window.searchFriend(QStringLiteral("Dan"));
        QCOMPARE(searches().size(), 1);
        QCOMPARE(search->findChild<QLineEdit*>(QStringLiteral("searchInput"))->text(), QStringLiteral("Bo"));

        // A pick adds the friend and leaves the dialog open.
        QCOMPARE(t.sentDuring([&] { emit search->selectedJid(jidOf(dan)); }), QStringList{subscriptionXml("subscribe", dan)});
        QVERIFY(dialog->isVisible());

        // The pointer becomes null when the dialog is really deleted and not just hidden, which
        // may happen a little after the click.
        QPointer<MahjongDialog> closed(dialog);
        search->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        QTRY_VERIFY(closed.isNull());
        // With the first dialog gone, a new one may open. It takes "Cho", which stayed in the
        // search field all the while.
        QTest::keyClick(t.searchEdit(), Qt::Key_Return);
        QCOMPARE(searches().size(), 1);
        QCOMPARE(searches().at(0)->findChild<QLineEdit*>(QStringLiteral("searchInput"))->text(), QStringLiteral("Cho"));
    }

    // The user's search opens the dialog with the keyboard in it: Escape closes it as its Close button does,
    // and the typing goes back to the search field.
    void searchDialogClosesOnEscape()
    {
        Tab t;
        t.window.setSearchServiceJid(service);
        aimAt(t.searchEdit());
        t.searchEdit()->setText(QStringLiteral("Bo"));
        QTest::keyClick(t.searchEdit(), Qt::Key_Return);
        auto* search = t.window.findChild<FriendSearchWindow*>();
        QVERIFY(search);
        QPointer<MahjongDialog> dialog(qobject_cast<MahjongDialog*>(search->parentWidget()));
        // focusWidget() of the top-level window names the widget that has the focus within it,
        // even if the platform has not made the window active, so the test does not depend on a
        // window manager.
        QVERIFY(dialog->isAncestorOf(t.window.window()->focusWidget()));
        QTest::keyClick(t.window.window()->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
        // After the dialog is deleted the focus must not be lost, or land on some other widget of
        // the tab.
        QCOMPARE(t.window.window()->focusWidget(), t.searchEdit());
    }

    // Changes of the shown friend's row refresh the pane; changes of other rows leave it alone.
    void detailPaneFollowsTheCurrentRow()
    {
        Tab t;
        t.f.add(bob, 3, QStringLiteral("Bob"));
        t.f.add(cho, 3, QStringLiteral("Cho"));
        QCOMPARE(t.detail()->playerId(), -1);
        t.select(bob);
        QCOMPARE(t.detail()->playerId(), bob);
        QCOMPARE(t.detailLabel("presenceAndStatusLabel")->text(), QStringLiteral("offline"));

        // A text the pane would not set itself. It survives as long as the pane is not refreshed,
        // so it shows that Cho's new name and presence leave the pane alone, and that Bob's new
        // name does not.
        t.detailLabel("nameLabel")->setText(QStringLiteral("marker"));
        t.f.cm.update_player_name(cho, QStringLiteral("Aiko"));
        t.f.presence(cho, XMPPPresence::AWAY);
        QCOMPARE(t.detailLabel("nameLabel")->text(), QStringLiteral("marker"));

        t.f.cm.update_player_name(bob, QStringLiteral("Bobby"));
        QCOMPARE(t.detailLabel("nameLabel")->text(), QStringLiteral("Bobby"));
        // The status must come through letter by letter: "%1" is not a placeholder here and the
        // tags are not markup.
        t.f.presence(bob, XMPPPresence::AVAILABLE, QStringLiteral("<b>%1 & co</b>"));
        QCOMPARE(t.detailLabel("presenceAndStatusLabel")->text(), QStringLiteral("Online with status \"<b>%1 & co</b>\""));
        QCOMPARE(t.detailLabel("presenceAndStatusLabel")->textFormat(), Qt::PlainText);

        // The friend drops out of the list: nobody is current and the pane is empty.
        t.f.add(bob, 2);
        // The expectation comes from the list itself. Should the view make the remaining row
        // current, the pane has to show Cho; with no current row it has to be empty.
        QCOMPARE(t.detail()->playerId(), t.list()->currentIndex().isValid() ? cho : -1);
    }

    void joinAndWatchAreRelayed()
    {
        // Declared before the Tab, so that the table model outlives the window that was given it.
        // This connection is separate from the one inside the Tab's roster fixture.
        mahjong::test::ConnectionManagerHarness h;
        TableModel tables(&h.cm);
        mahjong::test::connectTableList(h.cm, tables);
        Tab t;
        t.window.setTableModel(&tables);
        t.f.add(bob, 3, QStringLiteral("Bob"));
        t.f.presence(bob, XMPPPresence::AVAILABLE, QString(), {"101/Regular/4711"});
        t.select(bob);
        // Choosing the friend is enough to ask for the lobby of his table. The buttons need a
        // card, so the table is announced before they are clicked.
        QCOMPARE(mahjong::test::lobbyRequests(h.sent()), QStringList{"subscribe 101/Regular"});
        mahjong::test::TableSample table;
        table.id = 4711;
        table.path = "101/Regular";
        h.receive(table.snapshot());
        // Spies on the tab and not on the detail pane: the pane's signals have to be passed on
        // with the table id unchanged.
        QSignalSpy joins(&t.window, &FriendsWindow::joinTable);
        QSignalSpy watches(&t.window, &FriendsWindow::watchTable);
        t.detail()->findChild<QPushButton*>(QStringLiteral("joinButton"))->click();
        t.detail()->findChild<QPushButton*>(QStringLiteral("watchButton"))->click();
        QCOMPARE(joins.size(), 1);
        QCOMPARE(joins.at(0).at(0).toInt(), 4711);
        QCOMPARE(watches.size(), 1);
        QCOMPARE(watches.at(0).at(0).toInt(), 4711);
    }

    // A list model that is not the window's own chain: the roster operations do nothing.
    void foreignModelChain()
    {
        Tab t;
        t.f.add(bob, 3, QStringLiteral("Bob"));
        QStringListModel names({QStringLiteral("Bob")});
        // From here on the list shows a model that does not lead back to the roster, although its
        // one row bears the name of a real friend.
        t.list()->setModel(&names);
        t.list()->setCurrentIndex(names.index(0));
        LogCapture log;
        QCOMPARE(t.sentDuring([&] {
            t.window.addFriend(jidOf(cho));
            t.window.onRemoveAction();
        }),
                 QStringList{});
        QVERIFY(log.contains(QStringLiteral("no source model")));
        // Bob is still in the roster. The lookup goes through the list's model and therefore finds
        // nobody.
        QCOMPARE(t.window.findRosterItem(playerJid(bob)), nullptr);
        QVERIFY(!t.openMenuAt(t.list()->visualRect(names.index(0)).center()));
    }

    // The notice of a roster that did not come shows until a roster comes.
    void rosterNoticeFollowsTheRoster()
    {
        Tab t;
        auto* notice = t.window.findChild<QLabel*>(QStringLiteral("rosterNotice"));
        QVERIFY(!notice->isVisible());
        // The client's signals are emitted by hand, so the notice can be tested without a server
        // that withholds the roster.
        emit t.f.chat.client.rosterUnavailable();
        QVERIFY(notice->isVisible());
        emit t.f.chat.client.rosterReset();
        QVERIFY(!notice->isVisible());
    }

    void languageChange()
    {
        Tab t;
        auto* label = t.window.findChild<QLabel*>(QStringLiteral("label"));
        // Overwritten first, so that the right texts afterwards prove that the event set them anew
        // and they were not just left over.
        label->setText(QStringLiteral("stale"));
        t.searchButton()->setText(QStringLiteral("stale"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&t.window, &change);
        QCOMPARE(label->text(), QStringLiteral("Add friends and see when they are online!"));
        QCOMPARE(t.searchButton()->text(), QStringLiteral("Find friend"));
        QCOMPARE(t.window.findChild<QGroupBox*>(QStringLiteral("friendListGroup"))->title(), QStringLiteral("Friends"));
        QCOMPARE(t.window.findChild<QGroupBox*>(QStringLiteral("friendDetailBox"))->title(),
                 QStringLiteral("Friend Details"));
        // Without a name this takes the first action found below the window, so the test relies on
        // that being Remove.
        const QAction* remove = t.window.findChild<QAction*>();
        QCOMPARE(remove->text(), QStringLiteral("Remove"));
        QCOMPARE(remove->toolTip(), QStringLiteral("Remove user from list"));
    }

    // One row for each button that acts on the shown friend or his table, since each has to look
    // inactive by itself.
    void emptyCardButtonsLookInactive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Remove") << "removeButton";
        QTest::newRow("Join") << "joinButton";
        QTest::newRow("Watch") << "watchButton";
    }

    // Friends listed and none chosen: the card shows nobody, and its buttons look as inactive as they are,
    // unlike those of the card of a friend at a table.
    void emptyCardButtonsLookInactive()
    {
        QFETCH(QString, button);
        // Applies to the whole application until the reset at the end, and has to be loaded before
        // the images are taken.
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
        mahjong::test::ConnectionManagerHarness h;
        TableModel tables(&h.cm);
        mahjong::test::connectTableList(h.cm, tables);
        Tab t;
        t.window.setTableModel(&tables);
        t.f.add(bob, 3, QStringLiteral("Bob"));
        t.f.presence(bob, XMPPPresence::AVAILABLE, QString(), {"101/Regular/4711"});
        t.f.add(cho, 3, QStringLiteral("Cho"));
        // Waits until the window is on screen, so that the images are taken from a window that is
        // laid out and styled.
        QVERIFY(QTest::qWaitForWindowExposed(&t.window));
        // The list makes its first row current when it takes the keyboard; on the tab it need not have it.
        t.list()->setCurrentIndex(QModelIndex());
        QCOMPARE(t.detail()->playerId(), -1);
        auto* shown = t.detail()->findChild<QPushButton*>(button);
        QVERIFY(!shown->isEnabled());
        // The reference for the comparisons below: the enabled button must differ from it, and the
        // button disabled again must match it pixel by pixel.
        const QImage inactive = shown->grab().toImage();
        QVERIFY(mahjong::test::showsReadableText(shown));
        const QString dir = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        // Saved for people to look at; no check reads it.
        t.window.grab().save(dir + QStringLiteral("/friends_none_chosen.png"));

        t.select(bob);
        mahjong::test::TableSample table;
        table.id = 4711;
        table.path = "101/Regular";
        h.receive(table.snapshot());
        // Join and Watch depend on the card that the snapshot has just brought, so the check has
        // to wait until after it; Remove needs only the chosen friend.
        QVERIFY(shown->isEnabled());
        QVERIFY(shown->grab().toImage() != inactive);
        t.list()->setCurrentIndex(QModelIndex());
        QVERIFY(!shown->isEnabled());
        QCOMPARE(shown->grab().toImage(), inactive);
        qApp->setStyleSheet(QString());
    }

    void readableInTheClientStyle()
    {
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
        Tab t;
        t.window.setSearchServiceJid(service);
        t.f.add(bob, 3, QStringLiteral("Bob"));
        t.select(bob);
        // Brings up the roster notice, which is otherwise hidden, so that its text can be checked
        // with the others.
        emit t.f.chat.client.rosterUnavailable();
        QCoreApplication::processEvents();
        for (const char* name : {"label", "rosterNotice", "searchButton", "nameLabel", "presenceAndStatusLabel", "removeButton"})
            QVERIFY2(mahjong::test::showsReadableText(t.window.findChild<QWidget*>(QString::fromLatin1(name))), name);
        // The names in the list.
        QVERIFY(mahjong::test::showsReadableText(t.list()->viewport(), 12, 160));
        qApp->setStyleSheet(QString());
    }
};

// readableInTheClientStyle and emptyCardButtonsLookInactive cast qApp to MahjongApplication
// without a check, so the application has to be of this type.
int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestFriendsWindow>(argc, argv);
}

#include "tst_friends_window.moc"
