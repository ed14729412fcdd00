// The friends models over a roster fed through the client's signals: screen names from the player directory,
// icons and tooltips per subscription and presence, the friends filter, locale-aware dynamic sorting, a row
// refreshed and re-sorted when its name arrives, and names and statuses that carry markup.

#include "log_capture.h"
#include "roster_fixture.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "chat/friends_roster_model.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextDocument>

using mahjong::test::LogCapture;
using mahjong::test::playerJid;
using mahjong::test::RosterFixture;
using mahjong::test::rosterPresence;
using mahjong::test::shownNames;

namespace {

// Images of different formats do not compare equal even when they look the same, so this and
// iconFile convert to one common format.
QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture is loaded unscaled. It equals the result of imageOf only if the file has the size at
// which the icon is rendered there.
QImage iconFile(const QString& name)
{
    return QImage(QStringLiteral("resources:xmpp_%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What a rich tooltip shows.
QString shownText(const QString& html)
{
    // Parsing undoes escapes and drops tags. Text that was escaped properly comes back as it was
    // written, while unescaped markup disappears from the result, so a comparison with the
    // original text tells the two apart.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

using Fixture = RosterFixture;

// The friends window's chain, sorted on column 0.
struct FriendsChain
{
    // The testers are members with initializers, so they exist before this body runs and also
    // watch the source model being set and the first sort.
    explicit FriendsChain(Fixture& f)
        : names(&f.roster, &f.playerDb, nullptr)
        , friends(nullptr)
    {
        friends.setSourceModel(&names);
        // A sort proxy keeps the source order until sort is called once. After that it keeps
        // itself sorted as rows arrive or change, which the tests below depend on.
        friends.sort(0, Qt::AscendingOrder);
    }

    // The order of the members matters: the filter reads from names and the testers point to both
    // models, so the models are declared first and destroyed last.
    FriendsRosterModel names;
    FriendsFilter friends;
    QAbstractItemModelTester namesTester{&names, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester friendsTester{&friends, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

using Presences = QList<XMPPPresence>;

} // namespace

class TestFriendsRosterModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The icons are loaded through the "resources:" search path, so the paths have to be set
        // up before the first test.
        setupSearchPaths({});
        // Case and accents are ignored as in the user's language, not ordered by character code.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void availabilityWords_data()
    {
        // The states are given as plain numbers, which ties the test to the numeric values of the
        // enumeration as well as to the words.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("capitalize");
        QTest::addColumn<QString>("text");
        QTest::newRow("error") << 0 << false << "<unknown availability>";
        QTest::newRow("unavailable") << 1 << false << "offline";
        QTest::newRow("available") << 2 << false << "online";
        QTest::newRow("available, capitalized") << 2 << true << "Online";
        QTest::newRow("away") << 3 << false << "away";
        QTest::newRow("chat") << 4 << false << "talkative";
        QTest::newRow("dnd") << 5 << true << "Busy";
        // Extended away has no word of its own and reads like away; in the list the icon tells
        // them apart.
        QTest::newRow("xa") << 6 << false << "away";
        QTest::newRow("outside the states") << 9 << false << "<unknown availability>";
        // The fallback text for an unknown state ignores the request for a capital letter.
        QTest::newRow("outside, capitalized") << 9 << true << "<unknown availability>";
    }

    void availabilityWords()
    {
        QFETCH(int, state);
        QFETCH(bool, capitalize);
        QFETCH(QString, text);
        // The cast lets a number outside the enumeration through, so the rows with 9 reach the
        // fallback.
        QCOMPARE(availabilityText(static_cast<XMPPPresence::state_t>(state), capitalize), text);
    }

    // One contact per row: its flags and presences, and what the friends list makes of it.
    void iconTooltipAndFilter_data()
    {
        // The flags are bits: 1 means the player sees the contact's presence, 2 the contact sees
        // the player's, 4 the player's own request is pending. So 3 is both directions and 6 a
        // pending request to someone who already follows the player.
        QTest::addColumn<int>("flags");
        QTest::addColumn<Presences>("presences");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("listed");
        const QString b = playerJid(2002);
        // The icon goes by the subscription first: without bit 1 or 4 it stays "unknown" even for
        // a contact who is online, while the tooltip still tells the presence.
        QTest::newRow("from only") << 2 << Presences{rosterPresence(b + "/pc", XMPPPresence::AVAILABLE)} << "unknown"
                                   << "Bob is online" << false;
        QTest::newRow("none") << 0 << Presences{} << "unknown" << "Bob is offline" << false;
        // Bit 4 alone is enough for a place in the list and for the offline icon instead of the
        // unknown one.
        QTest::newRow("none, own request pending")
            << 4 << Presences{} << "not_available" << "Bob is offline" << true;
        QTest::newRow("to, no presence") << 1 << Presences{} << "not_available" << "Bob is offline" << true;
        QTest::newRow("both, available") << 3 << Presences{rosterPresence(b + "/pc", XMPPPresence::AVAILABLE)} << "available"
                                         << "Bob is online" << true;
        QTest::newRow("to, away") << 1 << Presences{rosterPresence(b + "/pc", XMPPPresence::AWAY)} << "away"
                                  << "Bob is away" << true;
        QTest::newRow("to, xa") << 1 << Presences{rosterPresence(b + "/pc", XMPPPresence::XA)} << "extended_away"
                                << "Bob is away" << true;
        // Busy shares its icon with offline, so the tooltip is what tells the two apart.
        QTest::newRow("to, dnd") << 1 << Presences{rosterPresence(b + "/pc", XMPPPresence::DND)} << "not_available"
                                 << "Bob is busy" << true;
        QTest::newRow("to, chat") << 1 << Presences{rosterPresence(b + "/pc", XMPPPresence::CHAT)} << "available"
                                  << "Bob is talkative" << true;
        // The percent sign in the status has to come through unchanged, although the tooltip is
        // put together from several texts.
        QTest::newRow("available with status")
            << 3 << Presences{rosterPresence(b + "/pc", XMPPPresence::AVAILABLE, "at the 20% table")} << "available"
            << "Bob is online with status \"at the 20% table\"" << true;
        // The less available resource reports first here. The later, more available one takes over
        // both the state and the status, so "sleeping" must not show up.
        QTest::newRow("most available resource counts")
            << 3
            << Presences{rosterPresence(b + "/phone", XMPPPresence::XA, "sleeping"),
                         rosterPresence(b + "/pc", XMPPPresence::AVAILABLE, "playing")}
            << "available" << "Bob is online with status \"playing\"" << true;
        // The second presence is from the same resource and cancels the first. The contact falls
        // back to offline but keeps its row.
        QTest::newRow("resource gone")
            << 3
            << Presences{rosterPresence(b + "/pc", XMPPPresence::AVAILABLE), rosterPresence(b + "/pc", XMPPPresence::UNAVAILABLE)}
            << "not_available" << "Bob is offline" << true;
        QTest::newRow("pending and from") << 6 << Presences{} << "not_available" << "Bob is offline" << true;
    }

    void iconTooltipAndFilter()
    {
        QFETCH(int, flags);
        QFETCH(Presences, presences);
        QFETCH(QString, icon);
        QFETCH(QString, tooltip);
        QFETCH(bool, listed);
        Fixture f;
        FriendsChain chain(f);
        f.add(2002, flags, QStringLiteral("Bob"));
        // The presences are emitted in the order of the data row, straight from the client object.
        // No event loop runs before the checks, so the models have to follow synchronously.
        for (const XMPPPresence& p : presences)
            emit f.chat.client.presence(p);

        // The row is taken from the names model, because a contact that is not listed has no row
        // in the filter.
        const QModelIndex row = chain.names.index(0, 0);
        QCOMPARE(row.data(Qt::DisplayRole).toString(), QStringLiteral("Bob"));
        QCOMPARE(imageOf(row.data(Qt::DecorationRole).value<QIcon>()), iconFile(icon));
        const QString html = row.data(Qt::ToolTipRole).toString();
        // A tooltip widget guesses the format from the text. If this guess came out as plain text,
        // the player would see the tags and escapes themselves.
        QVERIFY(Qt::mightBeRichText(html));
        QCOMPARE(shownText(html), tooltip);
        QCOMPARE(chain.friends.rowCount(), listed ? 1 : 0);
    }

    void markupShowsLiterally()
    {
        Fixture f;
        FriendsChain chain(f);
        // The display role has to return the name raw, since a view draws it as plain text. The
        // tooltip is rich text and needs the same name escaped.
        f.add(2002, 3, QStringLiteral("<b>Bob</b> & co"));
        // The status holds three traps: a tag, an entity that must stay readable as "&amp;", and
        // "%1", which would be replaced if the tooltip were filled by one arg() call after
        // another.
        f.presence(2002, XMPPPresence::AVAILABLE, QStringLiteral("<img src=x> &amp; %1"));
        const QModelIndex row = chain.friends.index(0, 0);
        QCOMPARE(row.data().toString(), QStringLiteral("<b>Bob</b> & co"));
        QCOMPARE(shownText(row.data(Qt::ToolTipRole).toString()),
                 QStringLiteral("<b>Bob</b> & co is online with status \"<img src=x> &amp; %1\""));
    }

    void namesOnlyHasNoIconOrTooltip()
    {
        Fixture f;
        // The last argument asks for names only. The friend gets a presence with a status below,
        // so the missing icon and tooltip come from this mode and not from a lack of data.
        FriendsRosterModel names(&f.roster, &f.playerDb, nullptr, true);
        QAbstractItemModelTester tester(&names, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.add(2002, 3, QStringLiteral("Bob"));
        f.presence(2002, XMPPPresence::AVAILABLE, QStringLiteral("hi"));
        const QModelIndex row = names.index(0, 0);
        QCOMPARE(row.data().toString(), QStringLiteral("Bob"));
        QVERIFY(!row.data(Qt::DecorationRole).isValid());
        QVERIFY(!row.data(Qt::ToolTipRole).isValid());
        QVERIFY(!names.data(QModelIndex(), Qt::DisplayRole).isValid());
    }

    void friendCount()
    {
        Fixture f;
        QCOMPARE(FriendsFilter::friendCount(&f.roster), 0);
        f.add(2001, 1);
        f.add(2002, 2);
        f.add(2003, 4);
        // Flags 1 and 4 count and flag 2 does not, which makes 2 of the three contacts. The
        // contact with flags 3 brings it to 3, because its bit 1 is set.
        QCOMPARE(FriendsFilter::friendCount(&f.roster), 2);
        f.add(2004, 3);
        QCOMPARE(FriendsFilter::friendCount(&f.roster), 3);
    }

    void isFriend_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("isFriend");
        // The loop runs through all combinations of the three bits. Just 0 and 2 are no friends;
        // 6, for instance, is one because bit 4 is set.
        for (int flags = 0; flags < 8; ++flags)
            QTest::addRow("flags %d", flags) << flags << ((flags & 1) || (flags & 4));
    }

    void isFriend()
    {
        QFETCH(int, flags);
        QFETCH(bool, isFriend);
        QCOMPARE(FriendsFilter::isFriend(flags), isFriend);
    }

    void proxyLookups()
    {
        Fixture f;
        f.add(2001, 3);
        f.add(2002, 3);
        XMPPRosterModelProxy proxy(&f.roster, nullptr);
        proxy.sort(0, Qt::DescendingOrder);
        // Descending by address, 2002 is in row 0 and 2001 in row 1. The lookup is made with a
        // full address and still finds the contact, whose entry has the bare one.
        QCOMPARE(proxy.indexOf(playerJid(2001) + "/pc").row(), 1);
        QCOMPARE(proxy.itemAt(proxy.index(0, 0))->jid.toString(), playerJid(2002));
        QCOMPARE(proxy.findItem(playerJid(2001))->jid.toString(), playerJid(2001));
        // An unknown address or an invalid index gives a null item or an invalid index, so callers
        // have to check before using the result.
        QVERIFY(!proxy.findItem(playerJid(2009)));
        QVERIFY(!proxy.indexOf(playerJid(2009)).isValid());
        QVERIFY(!proxy.itemAt(QModelIndex()));
        // An index of another model is no row of this one.
        QVERIFY(!proxy.itemAt(f.roster.index(0, 0)));
    }

    void sortedInTheUsersLocale()
    {
        Fixture f;
        FriendsChain chain(f);
        f.add(2001, 1, QStringLiteral("zhang"));
        f.add(2002, 1, QStringLiteral("Émile"));
        f.add(2003, 1, QStringLiteral("alice"));
        f.add(2004, 1, QStringLiteral("Bob"));
        f.add(2005, 2, QStringLiteral("Aaron"));
        // By character code "Bob" would come before "alice" and "Émile" after "zhang". Aaron would
        // be first in either order but only follows the player, so he is filtered out.
        QCOMPARE(shownNames(chain.friends), (QStringList{"alice", "Bob", "Émile", "zhang"}));
    }

    // The contacts of one roster reply reach the sorted list in one insertion, sorted and filtered, with
    // names learnt during the reply.
    void rosterReplyIsOneInsertionOfTheSortedList()
    {
        Fixture f;
        FriendsChain chain(f);
        QSignalSpy inserted(&chain.friends, &QAbstractItemModel::rowsInserted);
        // These signals stand for one roster reply: the old contacts are dropped, and the new ones
        // are collected between the begin and the end of the batch.
        emit f.chat.client.rosterReset();
        emit f.chat.client.rosterBatchBegin();
        f.add(2001, 1, QStringLiteral("zhang"));
        f.add(2002, 2, QStringLiteral("Aaron"));
        f.add(2003, 4, QStringLiteral("Bob"));
        f.add(2004, 3);
        // The name arrives while the batch is still open, so the contact must enter the list as
        // "alice" and not under its placeholder.
        f.cm.update_player_name(2004, QStringLiteral("alice"));
        // Nothing may show before the batch ends; otherwise a long roster would be inserted and
        // sorted row by row.
        QCOMPARE(chain.friends.rowCount(), 0);
        emit f.chat.client.rosterBatchEnd();
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(shownNames(chain.friends), (QStringList{"alice", "Bob", "zhang"}));
    }

    // A name that arrives after the row moves it to its place, with row-level signals only.
    void lateNameResorts()
    {
        Fixture f;
        FriendsChain chain(f);
        f.add(2001, 1, QStringLiteral("Mei"));
        f.add(2002, 1, QStringLiteral("Ren"));
        // No name is given, so the placeholder "player-2003" takes part in the sort and lands
        // between Mei and Ren.
        f.add(2003, 1);
        QCOMPARE(shownNames(chain.friends), (QStringList{"Mei", "player-2003", "Ren"}));

        // The spies are created after the rows are filled in, so they count just what the late
        // name causes.
        QSignalSpy resets(&chain.friends, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&chain.names, &QAbstractItemModel::dataChanged);
        f.cm.update_player_name(2003, QStringLiteral("Aiko"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), chain.names.indexOf(playerJid(2003)));
        QCOMPARE(shownNames(chain.friends), (QStringList{"Aiko", "Mei", "Ren"}));
        // A reset would make attached views lose their selection and current row. The row has to
        // move without one.
        QCOMPARE(resets.size(), 0);

        // Someone outside the roster refreshes nothing.
        f.cm.update_player_name(2999, QStringLiteral("Stranger"));
        QCOMPARE(changed.size(), 1);
    }

    // A contact leaving, the roster starting over in another order and names learnt after both: each
    // name stays with its contact.
    void namesStayWithTheirContacts()
    {
        Fixture f;
        FriendsChain chain(f);
        f.add(2001, 1, QStringLiteral("Mei"));
        f.add(2002, 1, QStringLiteral("Ren"));
        f.add(2003, 1, QStringLiteral("Aiko"));
        QCOMPARE(shownNames(chain.names), (QStringList{"Mei", "Ren", "Aiko"}));
        f.remove(2001);
        // The first row is gone and the others move up by one. A name still tied to the old row
        // number would now show Mei in Ren's place.
        QCOMPARE(shownNames(chain.names), (QStringList{"Ren", "Aiko"}));
        f.cm.update_player_name(2003, QStringLiteral("Yui"));
        QCOMPARE(shownNames(chain.names), (QStringList{"Ren", "Yui"}));
        QCOMPARE(shownNames(chain.friends), (QStringList{"Ren", "Yui"}));

        // The roster starts over with the contacts in reverse order and added without names. What
        // they show then has to come from the directory by player, including the later "Yui", and
        // not from what the rows held before.
        emit f.chat.client.rosterReset();
        f.add(2003, 1);
        f.add(2002, 1);
        f.add(2001, 1);
        QCOMPARE(shownNames(chain.names), (QStringList{"Yui", "Ren", "Mei"}));
        f.cm.update_player_name(2002, QStringLiteral("Sora"));
        QCOMPARE(shownNames(chain.names), (QStringList{"Yui", "Sora", "Mei"}));
        QCOMPARE(shownNames(chain.friends), (QStringList{"Mei", "Sora", "Yui"}));
    }

    // Names are kept by row: rows put in another order take their names with them.
    void namesFollowReorderedRows()
    {
        Fixture f;
        FriendsChain chain(f);
        f.add(2001, 1, QStringLiteral("Mei"));
        f.add(2002, 1, QStringLiteral("Ren"));
        f.add(2003, 1, QStringLiteral("Aiko"));
        QCOMPARE(shownNames(chain.names), (QStringList{"Mei", "Ren", "Aiko"}));
        // By address, the last contact first.
        chain.names.sort(0, Qt::DescendingOrder);
        QCOMPARE(shownNames(chain.names), (QStringList{"Aiko", "Ren", "Mei"}));
        // The names model is now ordered by address, from 2003 down to 2001. The friends list on
        // top of it sorts by shown name itself and keeps its order.
        QCOMPARE(shownNames(chain.friends), (QStringList{"Aiko", "Mei", "Ren"}));
        f.cm.update_player_name(2002, QStringLiteral("Sora"));
        QCOMPARE(shownNames(chain.names), (QStringList{"Aiko", "Sora", "Mei"}));
        QCOMPARE(shownNames(chain.friends), (QStringList{"Aiko", "Mei", "Sora"}));
    }

    // The filter reads each row's own entry, also after the names model has hidden rows of its own and before
    // anything has read the rows again (no model tester here: it reads every row on each change).
    void filterReadsTheEntryOfItsRow()
    {
        Fixture f;
        FriendsRosterModel names(&f.roster, &f.playerDb, nullptr);
        FriendsFilter friends(nullptr);
        friends.setSourceModel(&names);
        friends.sort(0, Qt::AscendingOrder);
        f.add(2001, 1, QStringLiteral("Mei"));
        f.add(2002, 1, QStringLiteral("Ren"));
        f.add(2003, 1, QStringLiteral("Aiko"));
        QCOMPARE(shownNames(friends), (QStringList{"Aiko", "Mei", "Ren"}));
        // The expression is matched against the address, not the name. It hides 2001, so Ren is in
        // row 0 of the names model but still in row 1 of the roster.
        names.setFilterRegularExpression(QStringLiteral("^200[23]@"));
        // Ren now only follows the player.
        f.add(2002, 2);
        // Reading the roster with the names model's row number would fetch Mei's entry for Ren,
        // whose flags 1 would keep him listed. The same slip would judge Aiko by Ren's flags 2 and
        // drop her.
        QCOMPARE(shownNames(friends), (QStringList{"Aiko"}));
    }

    // A name learnt while the chat connection is down (no server domain to build the address from) still
    // replaces the placeholder.
    void nameLearntWhileDisconnected()
    {
        // The objects are declared in the order in which they refer to each other, so the client
        // and the connection manager outlive the models that use them.
        XMPPClient client;
        ConnectionManager cm(false);
        PlayerDb playerDb(&cm, &client);
        XMPPRosterModel roster(&client);
        FriendsRosterModel names(&roster, &playerDb, nullptr);
        // The signal alone creates the row; no connection is needed for that. Flags 1 make the
        // contact one whose presence the player sees.
        emit client.rosterUpdate(XMPPJid(playerJid(2002), QString(), QString()), 1, false, QString(), QString());
        QCOMPARE(names.index(0, 0).data().toString(), QStringLiteral("player-2002"));
        cm.update_player_name(2002, QStringLiteral("Bob"));
        QCOMPARE(names.index(0, 0).data().toString(), QStringLiteral("Bob"));
    }

    // Friendship and presence changes move rows in and out of the list as they happen.
    void filterFollowsTheRoster()
    {
        Fixture f;
        FriendsChain chain(f);
        f.add(2001, 1, QStringLiteral("Mei"));
        f.add(2002, 2, QStringLiteral("Ren"));
        QCOMPARE(shownNames(chain.friends), (QStringList{"Mei"}));
        // Adding a contact that is already there updates its flags. Bit 1 is now set, so Ren
        // enters the list without a new roster row.
        f.add(2002, 3);
        QCOMPARE(shownNames(chain.friends), (QStringList{"Mei", "Ren"}));
        f.remove(2001);
        QCOMPARE(shownNames(chain.friends), (QStringList{"Ren"}));
        f.add(2001, 2);
        // Mei is back in the roster, but with flags 2 she merely follows the player, so the list
        // does not change.
        QCOMPARE(shownNames(chain.friends), (QStringList{"Ren"}));
    }

    void filterOverAnotherModelAcceptsAll()
    {
        QStandardItemModel other;
        other.appendRow(new QStandardItem(QStringLiteral("x")));
        other.appendRow(new QStandardItem(QStringLiteral("y")));
        // The capture has to be in place before the source model is set, so that the warning about
        // a foreign model is not missed.
        LogCapture log;
        FriendsFilter friends(nullptr);
        friends.setSourceModel(&other);
        // The filter cannot find roster entries in a foreign model, so it lets the rows through
        // instead of hiding them.
        QCOMPARE(friends.rowCount(), 2);
        QVERIFY(log.contains(QStringLiteral("not XMPPRosterModelProxy")));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestFriendsRosterModel)
#include "tst_friends_roster_model.moc"
