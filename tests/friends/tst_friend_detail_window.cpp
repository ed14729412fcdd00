// The friend details over a roster fed through the chat client's signals and a table list fed by table frames:
// the friend's table paths turned into subscriptions and cards, the presence line, Join, Watch and double
// click, the avatar, switching friends and clearing.

#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "rendered_text.h"
#include "roster_fixture.h"
#include "test_main.h"

#include "app/mahjong_application.h"
#include "base/search_paths.h"
#include "friends/compact_table_item.h"
#include "friends/compact_table_view.h"
#include "friends/friend_detail_window.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::lobbyRequests;
using mahjong::test::RosterFixture;
using mahjong::test::TableSample;

namespace {

// playerJid turns these ids into roster addresses and playerId() reports them back, so the two
// must differ for a test to tell whose details are shown.
constexpr int bob = 2002;
constexpr int cho = 2003;

// The window between a roster and a table list, neither of which moves by itself: a test changes
// the roster through f, hands the entry over with show, and lets tables appear with announce. What
// the window asks of the server is read back with requests.
struct Details
{
    // setPlayerDb has to come before any show, since setRosterItem throws without it. Both friends
    // start with flags 3 and no presence, so they are offline and at no table until a test calls
    // f.presence.
    Details()
    {
        mahjong::test::connectTableList(h.cm, tables);
        window.setPlayerDb(&f.playerDb);
        window.setTableModel(&tables);
        window.resize(300, 400);
        window.show();
        f.add(bob, 3, QStringLiteral("Bob"));
        f.add(cho, 3, QStringLiteral("Cho"));
    }

    // Receives one table's snapshot as if the server had sent it, whether or not its lobby is
    // subscribed. A card follows only if the shown friend's presence also names that table.
    void announce(int id, const std::string& path)
    {
        TableSample t;
        t.id = id;
        t.path = path;
        h.receive(t.snapshot());
    }

    // Hands over the entry as it is now, so a test calls this again after changing the friend's
    // presence. The player must be in the roster, because the result of findItem is dereferenced.
    void show(int pid) { window.setRosterItem(*f.roster.findItem(mahjong::test::playerJid(pid))); }

    // The ids in the order of the list, so that comparing them checks the order of the cards as
    // well as which ones exist.
    QList<int> cards() const
    {
        QList<int> ids;
        for (const CompactTableItem* c : list()->cards())
            ids << c->tableId();
        return ids;
    }

    // The widgets are looked up by object name, here and in the two methods below. A renamed
    // widget gives a null pointer, which label and most tests dereference at once.
    CompactTableView* list() const { return window.findChild<CompactTableView*>(QStringLiteral("tableListView")); }
    QString label(const char* name) const { return window.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QPushButton* button(const char* name) const { return window.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // The whole history since the harness was made, not just what is new: asking twice gives the
    // same requests again, so tests compare complete lists.
    QStringList requests() const { return lobbyRequests(h.sent()); }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // window goes while the table model, the connection and the player directory it was given
    // still exist.
    RosterFixture f;
    ConnectionManagerHarness h;
    TableModel tables{&h.cm};
    FriendDetailWindow window;
};

using Tables = QSet<QString>;

} // namespace

// The tests build their own window and roster, so no subscription or selection carries over from
// one to the next. The application's style sheet is shared, and the test that loads it also takes
// it away.
class TestFriendDetailWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so types and search paths are set up before
    // any window exists.
    void initTestCase()
    {
        registerGameValueMetaTypes();
        setupSearchPaths({});
    }

    void tablesOfTwoLobbies()
    {
        Details d;
        d.f.presence(bob, XMPPPresence::AVAILABLE, QString(), {"101/Regular/4711", "101/Practice/815"});
        d.show(bob);
        // Sorted because the tables come as a set: the check is which lobbies are asked for, not
        // in which order.
        QStringList subscribed = d.requests();
        subscribed.sort();
        QCOMPARE(subscribed, (QStringList{"subscribe 101/Practice", "subscribe 101/Regular"}));
        // A subscription alone makes no card; the cards wait for the tables themselves.
        QCOMPARE(d.cards(), QList<int>{});
        d.announce(4711, "101/Regular");
        // In a subscribed lobby, but not among Bob's tables, so it must get no card.
        d.announce(999, "101/Regular");
        d.announce(815, "101/Practice");
        // The later arrival stands first: 815 came after 4711. The selection stays with 4711, the
        // first card there was.
        QCOMPARE(d.cards(), (QList<int>{815, 4711}));
        QCOMPARE(d.list()->selectedTableId(), 4711);
        QCOMPARE(d.window.playerId(), bob);
        QCOMPARE(d.label("nameLabel"), QStringLiteral("Bob"));
        QCOMPARE(d.window.windowTitle(), QStringLiteral("Friend details for Bob"));
        QVERIFY(d.button("removeButton")->isEnabled());
        QVERIFY(!d.window.findChild<QLabel*>(QStringLiteral("avatarLabel"))->pixmap().isNull());
    }

    // Two tables in one lobby hold it twice: it goes back to the server only when both are given back.
    void twoTablesInOneLobby()
    {
        Details d;
        d.f.presence(bob, XMPPPresence::AVAILABLE, QString(), {"101/Regular/1", "101/Regular/2"});
        d.show(bob);
        QCOMPARE(d.requests(), QStringList{"subscribe 101/Regular"});
        // Takes away one of the window's two holds from outside. The count goes from 2 to 1 and no
        // frame is sent; had the window subscribed just once, the lobby would be given back here.
        d.tables.unsubscribe(QStringLiteral("101/Regular"));
        QCOMPARE(d.requests(), QStringList{"subscribe 101/Regular"});
        // Puts the borrowed hold back, so that the two returns made by clear bring the count from
        // 2 to 0 and send exactly one frame.
        d.tables.subscribe(QStringLiteral("101/Regular"));
        d.window.clear();
        QCOMPARE(d.requests(), (QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular"}));
    }

    // Each row pairs the paths in Bob's presence with the lobby requests they may cause. A path
    // whose last part is no number is dropped alone: beside "101/Regular/abc", the good
    // "101/Practice/7" still gets its subscription.
    void pathsThatAreNoTables_data()
    {
        QTest::addColumn<Tables>("tables");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("not a number") << Tables{"101/Regular/abc"} << QStringList{};
        QTest::newRow("one good, one bad") << Tables{"101/Regular/abc", "101/Practice/7"}
                                           << QStringList{"subscribe 101/Practice"};
        QTest::newRow("ends in a slash") << Tables{"101/Regular/"} << QStringList{};
        QTest::newRow("no presence tables") << Tables{} << QStringList{};
    }

    // Bad paths cost the friend his tables, not his details: Remove stays enabled, so he is still
    // shown.
    void pathsThatAreNoTables()
    {
        QFETCH(Tables, tables);
        QFETCH(QStringList, requests);
        Details d;
        d.f.presence(bob, XMPPPresence::AVAILABLE, QString(), tables);
        d.show(bob);
        QCOMPARE(d.requests(), requests);
        QVERIFY(d.button("removeButton")->isEnabled());
    }

    // Another player writes these paths: one that names no lobby never reaches the table list, a flood of
    // tables costs a bounded number of subscriptions, and the same set again costs none.
    void hostilePaths_data()
    {
        QTest::addColumn<Tables>("tables");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("lobby path without a game id") << Tables{"evil/5"} << QStringList{};
        QTest::newRow("game id without a lobby") << Tables{"101/5"} << QStringList{};
        QTest::newRow("table id alone") << Tables{"4711"} << QStringList{};
        // Three parts like a good path, but the first is "x" where a good one has a number such as
        // 101.
        QTest::newRow("game id not a number") << Tables{"x/y/1"} << QStringList{};
        QTest::newRow("empty") << Tables{""} << QStringList{};
        QTest::newRow("bad beside good") << Tables{"evil/5", "101/Regular/7", "4711"}
                                         << QStringList{"subscribe 101/Regular"};
        // Every table has a lobby of its own, so none shares a subscription. The lobby number is
        // padded to five digits, as in "101/L00007/7", which makes text order and number order the
        // same.
        Tables flood;
        QStringList firstLobbies;
        for (int i = 0; i < 10000; ++i)
            flood << QStringLiteral("101/L%1/%2").arg(i, 5, 10, QLatin1Char('0')).arg(i);
        // Of the 10,000 tables the first maxTables in sorted order are expected. The iteration
        // order of a set must not decide which tables are kept, or this row would change from run
        // to run.
        for (int i = 0; i < FriendDetailWindow::maxTables; ++i)
            firstLobbies << QStringLiteral("subscribe 101/L%1").arg(i, 5, 10, QLatin1Char('0'));
        QTest::newRow("10,000 tables") << flood << firstLobbies;
    }

    void hostilePaths()
    {
        QFETCH(Tables, tables);
        QFETCH(QStringList, requests);
        // Turns a matching log message into a failure, so giving back a lobby that was not held is
        // noticed even where the requests look right.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("can't unsubscribe")));
        Details d;
        d.f.presence(bob, XMPPPresence::AVAILABLE, QString(), tables);
        d.show(bob);
        QCOMPARE(d.requests(), requests);
        d.show(bob);
        QCOMPARE(d.requests(), requests);
        d.window.clear();
        // Each subscription is given back once: one request grows to two, and where nothing was
        // asked for the history stays empty.
        QCOMPARE(d.requests().size(), 2 * requests.size());
    }

    // An unchanged set keeps the cards and the selection; a changed one rebuilds them.
    void unchangedTablesStay()
    {
        Details d;
        d.f.presence(bob, XMPPPresence::AVAILABLE, QString(), {"101/Regular/41", "101/Regular/42"});
        d.show(bob);
        d.announce(41, "101/Regular");
        d.announce(42, "101/Regular");
        // Card 0 is 42, the later arrival, while 41 was selected as the first. After the click the
        // selection is no longer the one a rebuilt list would start with, so a rebuild would show.
        QTest::mouseClick(d.list()->cards().at(0), Qt::LeftButton);
        QCOMPARE(d.list()->selectedTableId(), 42);
        // The same two tables in another order, with a new state and status: the set is equal, so
        // the cards stay, yet the presence line must still change.
        d.f.presence(bob, XMPPPresence::AWAY, QStringLiteral("lunch"), {"101/Regular/42", "101/Regular/41"});
        d.show(bob);
        QCOMPARE(d.requests(), QStringList{"subscribe 101/Regular"});
        QCOMPARE(d.list()->selectedTableId(), 42);
        QCOMPARE(d.label("presenceAndStatusLabel"), QStringLiteral("Away with status \"lunch\""));
    }

    // The flags are bits: 1 and 2 are the two directions of a subscription and 4 is a pending
    // request. The line is filled when 1 or 4 is set; with 2 alone it is empty even though a
    // presence is there.
    void presenceLines_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("line");
        const int offline = -1;
        QTest::newRow("offline") << 3 << offline << QString() << "offline";
        QTest::newRow("online") << 3 << int(XMPPPresence::AVAILABLE) << QString() << "online";
        QTest::newRow("away with status") << 1 << int(XMPPPresence::AWAY) << "lunch" << "Away with status \"lunch\"";
        QTest::newRow("pending request") << 4 << offline << QString() << "offline";
        QTest::newRow("no friend") << 2 << int(XMPPPresence::AVAILABLE) << "hi" << "";
        // The status is another player's text. Its "%1" must not be taken for a placeholder when
        // the line is put together, nor its "<b>" for markup.
        QTest::newRow("markup and placeholders in the status")
            << 3 << int(XMPPPresence::DND) << "<b>%1</b> & %2" << "Busy with status \"<b>%1</b> & %2\"";
    }

    // Adding Bob again replaces the flags 3 the constructor gave him. A negative state means that
    // no presence is fed at all, which is what offline is.
    void presenceLines()
    {
        QFETCH(int, flags);
        QFETCH(int, state);
        QFETCH(QString, status);
        QFETCH(QString, line);
        Details d;
        d.f.add(bob, flags);
        if (state >= 0)
            d.f.presence(bob, static_cast<XMPPPresence::state_t>(state), status, {"101/Regular/5"});
        d.show(bob);
        QCOMPARE(d.label("presenceAndStatusLabel"), line);
        QCOMPARE(d.window.findChild<QLabel*>(QStringLiteral("presenceAndStatusLabel"))->textFormat(), Qt::PlainText);
        // The tables are listed whatever the subscription.
        QCOMPARE(d.requests(), state >= 0 ? QStringList{"subscribe 101/Regular"} : QStringList{});
    }

    void joinWatchAndDoubleClick()
    {
        Details d;
        QSignalSpy joins(&d.window, &FriendDetailWindow::joinTable);
        QSignalSpy watches(&d.window, &FriendDetailWindow::watchTable);
        QSignalSpy removes(&d.window, &FriendDetailWindow::removeClicked);
        // Without a card to act on, both are off.
        QVERIFY(!d.button("joinButton")->isEnabled());
        QVERIFY(!d.button("watchButton")->isEnabled());
        // A click on a disabled button emits nothing, so neither signal may have been counted.
        d.button("joinButton")->click();
        d.button("watchButton")->click();
        QCOMPARE(joins.size() + watches.size(), 0);

        d.f.presence(bob, XMPPPresence::AVAILABLE, QString(), {"101/Regular/41", "101/Regular/42"});
        d.show(bob);
        // Bob's tables are known by now, but none has been announced, so there is still no card to
        // act on.
        QVERIFY(!d.button("joinButton")->isEnabled());
        d.announce(41, "101/Regular");
        QVERIFY(d.button("joinButton")->isEnabled());
        QVERIFY(d.button("watchButton")->isEnabled());
        d.announce(42, "101/Regular");
        // Both buttons act on the selected card. That is still 41, although 42 has arrived since
        // and stands above it.
        d.button("joinButton")->click();
        d.button("watchButton")->click();
        QCOMPARE(joins.size(), 1);
        QCOMPARE(joins.at(0).at(0).toInt(), 41);
        QCOMPARE(watches.size(), 1);
        QCOMPARE(watches.at(0).at(0).toInt(), 41);

        CompactTableItem* card42 = d.list()->cards().at(0);
        QCOMPARE(card42->tableId(), 42);
        // A double click joins the card under the pointer, not the one selected before, and moves
        // the selection from 41 to 42.
        QTest::mouseDClick(card42, Qt::LeftButton);
        QCOMPARE(joins.size(), 2);
        QCOMPARE(joins.at(1).at(0).toInt(), 42);
        QCOMPARE(d.list()->selectedTableId(), 42);

        d.button("removeButton")->click();
        QCOMPARE(removes.size(), 1);
    }

    // Switching friends gives the first friend's lobbies back before the second's are asked for.
    void switchingFriends()
    {
        Details d;
        d.f.presence(bob, XMPPPresence::AVAILABLE, QString(), {"101/Regular/41"});
        d.f.presence(cho, XMPPPresence::AVAILABLE, QString(), {"101/Practice/7"});
        d.show(bob);
        d.announce(41, "101/Regular");
        QCOMPARE(d.cards(), QList<int>{41});
        d.show(cho);
        QCOMPARE(d.requests(),
                 (QStringList{"subscribe 101/Regular", "unsubscribe 101/Regular", "subscribe 101/Practice"}));
        // Bob's table is announced again after the switch. It is not one of Cho's, so it must not
        // come back as a card.
        d.announce(41, "101/Regular");
        d.announce(7, "101/Practice");
        QCOMPARE(d.cards(), QList<int>{7});
        QCOMPARE(d.label("nameLabel"), QStringLiteral("Cho"));

        d.window.clear();
        QCOMPARE(d.requests().constLast(), QStringLiteral("unsubscribe 101/Practice"));
        QCOMPARE(d.cards(), QList<int>{});
        // -1 is the id while nobody is shown.
        QCOMPARE(d.window.playerId(), -1);
        QVERIFY(d.label("nameLabel").isEmpty());
        QVERIFY(d.label("presenceAndStatusLabel").isEmpty());
        QVERIFY(!d.button("removeButton")->isEnabled());
    }

    void avatarUpdates()
    {
        Details d;
        auto* avatar = d.window.findChild<QLabel*>(QStringLiteral("avatarLabel"));
        d.show(bob);
        // Emptied by hand, so that a picture in the label afterwards can only come from the update
        // signal: one for Cho must leave it empty, one for Bob must fill it, and after clear Bob's
        // must be ignored too.
        avatar->clear();
        emit d.f.playerDb.playerPictureUpdate(cho);
        QVERIFY(avatar->pixmap().isNull());
        emit d.f.playerDb.playerPictureUpdate(bob);
        QVERIFY(!avatar->pixmap().isNull());
        d.window.clear();
        emit d.f.playerDb.playerPictureUpdate(bob);
        QVERIFY(avatar->pixmap().isNull());
    }

    // Without setPlayerDb the call throws before the window takes the player over, so playerId
    // stays at -1 instead of naming a friend who is half shown.
    void needsAPlayerDirectory()
    {
        RosterFixture f;
        f.add(bob, 3);
        FriendDetailWindow window;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, window.setRosterItem(*f.roster.findItem(mahjong::test::playerJid(bob))));
        QCOMPARE(window.playerId(), -1);
    }

    // The icon gets its picture even while hidden, so displayStatusIcon(true) can reveal it
    // without the entry being set again.
    void presenceIconStaysHiddenUnlessAsked()
    {
        Details d;
        d.show(bob);
        auto* icon = d.window.findChild<QLabel*>(QStringLiteral("presenceIconLabel"));
        QVERIFY(!icon->isVisibleTo(&d.window));
        QVERIFY(!icon->pixmap().isNull());
        d.window.displayStatusIcon(true);
        QVERIFY(icon->isVisibleTo(&d.window));
    }

    // In the client's style sheet, the name, the presence line, the captions and a card's texts stand out.
    void readableInTheClientStyle()
    {
        // The cast holds because main creates a MahjongApplication. The style sheet applies to the
        // whole application, hence the reset at the end, which lets later tests run unstyled.
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
        Details d;
        d.f.presence(bob, XMPPPresence::AWAY, QStringLiteral("back soon"), {"101/Regular/41"});
        d.show(bob);
        d.announce(41, "101/Regular");
        QCoreApplication::processEvents();
        for (const char* name : {"nameLabel", "presenceAndStatusLabel", "playerIsSeatedLabel", "joinButton", "removeButton"})
            QVERIFY2(mahjong::test::showsReadableText(d.window.findChild<QWidget*>(QString::fromLatin1(name))), name);
        CompactTableItem* card = d.list()->cards().at(0);
        for (const char* name : {"rulesLabel", "tableRulesGametype", "tableSpeed"})
            QVERIFY2(mahjong::test::showsReadableText(card->findChild<QWidget*>(QString::fromLatin1(name))), name);
        qApp->setStyleSheet(QString());
    }

    // sendEvent delivers the event before it returns, so the texts can be checked at once. The
    // captions are set anew and the title goes back to the general one, while the name, which is
    // data and not a translated text, has to survive.
    void languageChange()
    {
        Details d;
        d.show(bob);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&d.window, &change);
        QCOMPARE(d.window.windowTitle(), QStringLiteral("Friend Details"));
        QCOMPARE(d.label("playerIsSeatedLabel"), QStringLiteral("Player is seated at:"));
        QCOMPARE(d.label("nameLabel"), QStringLiteral("Bob"));
    }
};

// The application type matters beyond its style sheets: readableInTheClientStyle casts qApp to it
// without a check.
int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestFriendDetailWindow>(argc, argv);
}

#include "tst_friend_detail_window.moc"
