// The table invitation dialog over a roster fed through the client's signals: who can be invited (presence,
// the tables a friend sits at, friendship, invitations already sent), the plain code-order sort, inviting, the
// texts and sizes of an empty list, and resetting the invitations.

#include "as_the_player.h"
#include "log_capture.h"
#include "marking_translator.h"
#include "rendered_text.h"
#include "roster_fixture.h"
#include "test_main.h"

#include "app/mahjong_application.h"
#include "base/search_paths.h"
#include "chat/table_invite_dialog.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

using mahjong::test::LogCapture;
using mahjong::test::playerJid;
using mahjong::test::RosterFixture;
using mahjong::test::shownNames;

namespace {

// With the lobby path below, the dialog's own table is "101/Regular/7", a path that the candidate
// rows use as well.
constexpr qint32 tableId = 7;
const QString lobbyPath = QStringLiteral("101/Regular");

// A game window stand-in holding the dialog, with handles on the dialog's widgets.
struct Dialog
{
    Dialog(RosterFixture& f, const QString& path = lobbyPath)
        : dialog(tableId, path, &f.roster, &f.playerDb, &window)
    {
        // The window is shown before the dialog is opened in it, since a child widget is not
        // visible while its parent is hidden.
        window.resize(800, 600);
        window.show();
        dialog.showDialog(true);
        // The widgets are found by object name. A renamed widget gives a null pointer here, which
        // the lines below would then use.
        list = dialog.findChild<QTreeView*>(QStringLiteral("playerList"));
        invite = dialog.findChild<QPushButton*>(QStringLiteral("inviteButton"));
        info = dialog.findChild<QLabel*>(QStringLiteral("info"));
        content = info->parentWidget();
        // The tester needs the model of the finished dialog, so it cannot be created with the
        // members and is filled in last.
        tester.emplace(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The names are read from the view's own model, so they are what the player is offered, after
    // filtering and sorting.
    QStringList names() const { return shownNames(*list->model()); }

    void pick(int row) { list->setCurrentIndex(list->model()->index(row, 0)); }

    // The window is the dialog's parent and is declared before it, so the dialog is destroyed
    // first. In the other order the window would delete a child that was not allocated with new.
    QWidget window;
    TableInviteDialog dialog;
    QTreeView* list = nullptr;
    QPushButton* invite = nullptr;
    QLabel* info = nullptr;
    QWidget* content = nullptr;
    // Declared last, the tester goes away before the dialog whose model it watches.
    std::optional<QAbstractItemModelTester> tester;
};

using Tables = QSet<QString>;

} // namespace

class TestTableInviteDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupSearchPaths({}); }

    // One friend, what the roster knows of them, and whether the dialog offers them.
    void candidates_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("state");
        QTest::addColumn<Tables>("tables");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("listed");
        // With this value no presence is sent at all, which is how a friend who has not come
        // online looks to the roster.
        const int none = -1;
        QTest::newRow("online") << 3 << int(XMPPPresence::AVAILABLE) << Tables{} << lobbyPath << true;
        QTest::newRow("away") << 3 << int(XMPPPresence::AWAY) << Tables{} << lobbyPath << true;
        QTest::newRow("chat") << 3 << int(XMPPPresence::CHAT) << Tables{} << lobbyPath << true;
        QTest::newRow("dnd") << 3 << int(XMPPPresence::DND) << Tables{} << lobbyPath << true;
        QTest::newRow("xa") << 3 << int(XMPPPresence::XA) << Tables{} << lobbyPath << true;
        QTest::newRow("offline") << 3 << none << Tables{} << lobbyPath << false;
        // A presence was received here, unlike in the offline row, but an error state does not
        // make the friend available.
        QTest::newRow("error presence") << 3 << int(XMPPPresence::ERROR) << Tables{} << lobbyPath << false;
        QTest::newRow("seated in this lobby") << 3 << int(XMPPPresence::AVAILABLE) << Tables{"101/Regular/12"}
                                              << lobbyPath << false;
        QTest::newRow("seated at this table") << 3 << int(XMPPPresence::AVAILABLE) << Tables{"101/Regular/7"}
                                              << lobbyPath << false;
        // One seat in the lobby is enough to exclude the friend, whatever other tables are
        // published with it.
        QTest::newRow("seated here and elsewhere")
            << 3 << int(XMPPPresence::AVAILABLE) << Tables{"101/Practice/3", "101/Regular/12"} << lobbyPath << false;
        QTest::newRow("seated in another lobby") << 3 << int(XMPPPresence::AVAILABLE) << Tables{"101/Practice/3"}
                                                 << lobbyPath << true;
        // "101/Regular2/4" shares its first characters with the lobby path but is not below it;
        // the path has to be followed by a slash to match.
        QTest::newRow("seated in a sibling lobby") << 3 << int(XMPPPresence::AVAILABLE) << Tables{"101/Regular2/4"}
                                                   << lobbyPath << true;
        // Table "101/9" is one level above the dialog's lobby and so does not count as a seat in
        // it.
        QTest::newRow("seated in a parent lobby") << 3 << int(XMPPPresence::AVAILABLE) << Tables{"101/9"}
                                                  << lobbyPath << true;
        // An empty lobby path covers all tables, so a seat in an unrelated lobby excludes the
        // friend. The next row shows that a friend without a seat is still offered.
        QTest::newRow("empty lobby path, seated anywhere")
            << 3 << int(XMPPPresence::AVAILABLE) << Tables{"202/Other/1"} << QString() << false;
        QTest::newRow("empty lobby path, not seated")
            << 3 << int(XMPPPresence::AVAILABLE) << Tables{} << QString() << true;
        // The friend is online and free, but flags 2 mean a mere follower, who is not offered.
        QTest::newRow("follows the player only") << 2 << int(XMPPPresence::AVAILABLE) << Tables{} << lobbyPath << false;
        QTest::newRow("own request pending") << 4 << int(XMPPPresence::AVAILABLE) << Tables{} << lobbyPath << true;
    }

    void candidates()
    {
        QFETCH(int, flags);
        QFETCH(int, state);
        QFETCH(Tables, tables);
        QFETCH(QString, path);
        QFETCH(bool, listed);
        RosterFixture f;
        Dialog d(f, path);
        LogCapture log;
        f.add(2002, flags, QStringLiteral("Bob"));
        if (state >= 0)
            f.presence(2002, static_cast<XMPPPresence::state_t>(state), QString(), tables);
        // The dialog was built before the friend was added, so the list has to follow the roster's
        // signals and is not simply read once at the start.
        QCOMPARE(d.names(), listed ? QStringList{"Bob"} : QStringList{});
        // The list and the text take turns: one of them is shown, the other hidden. isVisibleTo
        // asks this relative to the dialog, whether or not the window is really on screen.
        QCOMPARE(d.list->isVisibleTo(&d.dialog), listed);
        QCOMPARE(d.info->isVisibleTo(&d.dialog), !listed);
    }

    // Only the most available resource counts: a seat published by a less available one is not seen.
    void mostAvailablePresenceDecides()
    {
        RosterFixture f;
        Dialog d(f);
        f.add(2002, 3, QStringLiteral("Bob"));
        f.presence(2002, XMPPPresence::AVAILABLE, QString(), {}, QStringLiteral("pc"));
        f.presence(2002, XMPPPresence::AWAY, QString(), {"101/Regular/3"}, QStringLiteral("phone"));
        // The phone reports a seat in this lobby, but it is away while the pc is available, so the
        // pc's empty set of tables decides.
        QCOMPARE(d.names(), QStringList{"Bob"});
        // The same resource sends a new presence with a table, which replaces its earlier one and
        // takes Bob off the list.
        f.presence(2002, XMPPPresence::AVAILABLE, QString(), {"101/Regular/3"}, QStringLiteral("pc"));
        QCOMPARE(d.names(), QStringList{});
        // Leaving the table lists the friend again.
        f.presence(2002, XMPPPresence::AVAILABLE, QString(), {}, QStringLiteral("pc"));
        QCOMPARE(d.names(), QStringList{"Bob"});
    }

    void sortedByCharacterCode()
    {
        RosterFixture f;
        Dialog d(f);
        const QStringList names{"bob", "Bob", "alice", "Zed", "émile"};
        for (int i = 0; i < names.size(); ++i) {
            f.add(3000 + i, 1, names.at(i));
            f.presence(3000 + i, XMPPPresence::AVAILABLE);
        }
        // Capitals come before small letters and é after plain ones: B is 0x42, Z 0x5A, a 0x61, b
        // 0x62 and é 0xE9. The friends window sorts by locale instead, so the same names can
        // appear in another order there.
        QCOMPARE(d.names(), (QStringList{"Bob", "Zed", "alice", "bob", "émile"}));
    }

    void inviteTakesTheFriendOff()
    {
        RosterFixture f;
        Dialog d(f);
        f.add(2002, 3, QStringLiteral("Bob"));
        f.add(2003, 3, QStringLiteral("Cho"));
        f.presence(2002, XMPPPresence::AVAILABLE);
        f.presence(2003, XMPPPresence::AWAY);
        // Two friends are listed but no row is current yet, so the button is disabled and there is
        // no friend to invite.
        QVERIFY(!d.invite->isEnabled());
        QVERIFY(!d.dialog.currentFriend());

        QSignalSpy invites(&d.dialog, &TableInviteDialog::invitePlayers);
        d.pick(0);
        QVERIFY(d.invite->isEnabled());
        QCOMPARE(d.dialog.currentFriend()->jid.toString(), playerJid(2002));
        // The view's index belongs to the filtered and sorted list. The source index is the same
        // friend's row in the roster model, which is where indexOf finds him.
        QCOMPARE(d.dialog.currentSourceIndex(), d.dialog.rosterModel()->indexOf(playerJid(2002)));
        d.invite->click();
        QCOMPARE(invites.size(), 1);
        // The signal carries the dialog's table first and then the invited players, one for each
        // click.
        QCOMPARE(invites.at(0).at(0).toInt(), tableId);
        QCOMPARE(invites.at(0).at(1).value<std::vector<qint32>>(), std::vector<qint32>{2002});
        QCOMPARE(d.names(), QStringList{"Cho"});
        QCOMPARE(d.dialog.invitesSent(), 1);

        // Closing and opening again keeps Bob out; so does his coming back online.
        d.dialog.close();
        d.dialog.showDialog(true);
        f.presence(2002, XMPPPresence::CHAT);
        // The new presence makes the filter look at Bob again. He is available and not seated, so
        // what keeps him out is the invitation already sent.
        QCOMPARE(d.names(), QStringList{"Cho"});

        // Cho is the one friend left, so row 0 now means her.
        d.pick(0);
        d.invite->click();
        QCOMPARE(invites.size(), 2);
        QCOMPARE(invites.at(1).at(1).value<std::vector<qint32>>(), std::vector<qint32>{2003});
        QCOMPARE(d.names(), QStringList{});
        QVERIFY(!d.invite->isVisibleTo(&d.dialog));
        // Nothing is current any more: a click (by any route) sends nothing.
        d.dialog.onInviteButtonClicked();
        QCOMPARE(invites.size(), 2);

        d.dialog.resetInvites();
        QCOMPARE(d.dialog.invitesSent(), 0);
        // The reset clears the record of invited players as well as the count. Both friends are
        // still online, Bob as chatty and Cho as away, so both come back at once.
        QCOMPARE(d.names(), (QStringList{"Bob", "Cho"}));
        QVERIFY(d.list->isVisibleTo(&d.dialog));
        QVERIFY(!d.info->isVisibleTo(&d.dialog));
    }

    // A roster address whose node is no number is still invited, as player 0.
    void addressWithoutPlayerId()
    {
        RosterFixture f;
        Dialog d(f);
        // The fixture's add takes a player number, so this contact and its presence are emitted
        // from the client directly.
        emit f.chat.client.rosterUpdate(XMPPJid(QStringLiteral("guest@localhost"), QString(), QString()), 1, false,
                                        QString(), QString());
        emit f.chat.client.presence(
            mahjong::test::rosterPresence(QStringLiteral("guest@localhost/x"), XMPPPresence::AVAILABLE));
        QSignalSpy invites(&d.dialog, &TableInviteDialog::invitePlayers);
        d.pick(0);
        d.invite->click();
        QCOMPARE(invites.size(), 1);
        QCOMPARE(invites.at(0).at(1).value<std::vector<qint32>>(), std::vector<qint32>{0});
    }

    void emptyListTextsAndSizes_data()
    {
        QTest::addColumn<int>("invitations");
        QTest::addColumn<QString>("text");
        QTest::newRow("none sent") << 0 << "No friends to invite available";
        // Nine and ten lie on either side of the limit at which the text changes; eleven shows
        // that it stays changed beyond it.
        QTest::newRow("nine sent") << 9 << "No friends to invite available";
        QTest::newRow("ten sent") << 10 << "No invites left!";
        QTest::newRow("eleven sent") << 11 << "No invites left!";
    }

    void emptyListTextsAndSizes()
    {
        QFETCH(int, invitations);
        QFETCH(QString, text);
        RosterFixture f;
        Dialog d(f);
        // Invitations are not capped: every listed friend can be invited.
        for (int i = 0; i < invitations; ++i) {
            f.add(4000 + i, 1);
            f.presence(4000 + i, XMPPPresence::AVAILABLE);
        }
        QCOMPARE(d.list->model()->rowCount(), invitations);
        if (invitations > 0) {
            QVERIFY(d.list->isVisibleTo(&d.dialog));
            QVERIFY(!d.info->isVisibleTo(&d.dialog));
            // With friends to show, the content may be 250 wide at most. The empty list raises
            // this to 350 and keeps 250 as the minimum, as checked below.
            QCOMPARE(d.content->maximumWidth(), 250);
        }
        QSignalSpy invites(&d.dialog, &TableInviteDialog::invitePlayers);
        for (int i = 0; i < invitations; ++i) {
            // The invited friend leaves the list, so row 0 is a different friend in each round and
            // the loop ends with an empty list.
            d.pick(0);
            d.invite->click();
        }
        QCOMPARE(invites.size(), invitations);
        QCOMPARE(d.info->text(), text);
        QVERIFY(d.info->isVisibleTo(&d.dialog));
        QVERIFY(!d.list->isVisibleTo(&d.dialog));
        QVERIFY(!d.invite->isVisibleTo(&d.dialog));
        QCOMPARE(d.content->maximumWidth(), 350);
        QCOMPARE(d.content->minimumWidth(), 250);
        // Minimum and maximum height are equal, so the empty content keeps a height of 175
        // whichever text it shows.
        QCOMPARE(d.content->minimumHeight(), 175);
        QCOMPARE(d.content->maximumHeight(), 175);
        QCOMPARE(d.content->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(d.content->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Invite friends"));
    }

    void emptyListTextsAreTranslated_data()
    {
        QTest::addColumn<int>("invitations");
        QTest::addColumn<QString>("text");
        QTest::newRow("none sent") << 0 << "<No friends to invite available>";
        QTest::newRow("ten sent") << 10 << "<No invites left!>";
    }

    void emptyListTextsAreTranslated()
    {
        QFETCH(int, invitations);
        QFETCH(QString, text);
        RosterFixture f;
        Dialog d(f);
        for (int i = 0; i < invitations; ++i) {
            f.add(4000 + i, 1);
            f.presence(4000 + i, XMPPPresence::AVAILABLE);
            d.pick(0);
            d.invite->click();
        }
        mahjong::test::MarkingTranslator translator({QStringLiteral("TableInviteDialog")});
        // The translator is installed while the dialog is already open, so the label has to be set
        // again on the language change and not just when the list becomes empty.
        translator.install();
        // The text is kept and compared after the translator is removed. A QCOMPARE that fails
        // leaves the function at once and would otherwise leave the translator installed for the
        // tests that follow.
        const QString shown = d.info->text();
        translator.remove();
        QCOMPARE(shown, text);
    }

    // Opened by the player's click, the dialog starts in its list of friends, as a dialog starts in its first widget:
    // Return there invites the chosen friend (Invite is the default), Space on Invite too, Escape closes it as its
    // close button does.
    void keyboardInvitesAndCloses()
    {
        RosterFixture f;
        // Here the friends are online before the dialog is built, so it opens with two rows. Two
        // are needed, as each of the two keys tested sends one invitation.
        for (const qint32 friendId : {4001, 4002}) {
            f.add(friendId, 1);
            f.presence(friendId, XMPPPresence::AVAILABLE);
        }
        Dialog d(f);
        d.pick(0);
        asThePlayer([&] { d.dialog.takeFocus(); });
        QCOMPARE(d.window.focusWidget(), d.dialog.findChild<QWidget*>(QStringLiteral("playerList")));
        QSignalSpy invites(&d.dialog, &TableInviteDialog::invitePlayers);
        // The key goes to whichever widget has the focus, and not to the button. Sent to the list,
        // Return has to reach the default button through the dialog.
        QTest::keyClick(d.window.focusWidget(), Qt::Key_Return);
        QCOMPARE(invites.size(), 1);
        QVERIFY(d.dialog.isVisible());
        aimAt(d.invite);
        // No row is picked between the two invitations: when the first friend's row goes away, the
        // remaining one has to become current, or Space would send nothing.
        QTest::keyClick(d.window.focusWidget(), Qt::Key_Space);
        QCOMPARE(invites.size(), 2);
        // The second invitation has emptied the list and hidden the button. Escape still has to
        // close the dialog from wherever the focus has gone.
        QTest::keyClick(d.window.focusWidget(), Qt::Key_Escape);
        QVERIFY(!d.dialog.isVisible());
    }

    void filterOverAnotherModelAcceptsAll()
    {
        QStandardItemModel other;
        other.appendRow(new QStandardItem(QStringLiteral("x")));
        LogCapture log;
        // The filter stands alone here, without the dialog. It gets a model that has no roster
        // entries to judge by, so it warns and accepts the row.
        TableInviteFilter filter(lobbyPath, nullptr);
        filter.setSourceModel(&other);
        QCOMPARE(filter.rowCount(), 1);
        QVERIFY(log.contains(QStringLiteral("not FriendsRosterModel")));
    }

    // In the client's style sheet, the names, the button and the empty-list text stand out from their ground.
    void readableInTheClientStyle()
    {
        // The cast holds because main below creates a MahjongApplication; with a plain
        // QApplication it would be invalid.
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
        RosterFixture f;
        Dialog d(f);
        f.add(2002, 3, QStringLiteral("Bamboo Cat"));
        f.presence(2002, XMPPPresence::AVAILABLE);
        // Pending events are handled first, so that layout and style are settled before the
        // widgets are examined.
        QCoreApplication::processEvents();
        QVERIFY(mahjong::test::showsReadableText(d.list->viewport()));
        QVERIFY(mahjong::test::showsReadableText(d.invite));
        // Going offline empties the list, which brings the info text into view; until then there
        // is nothing of it to examine.
        f.presence(2002, XMPPPresence::UNAVAILABLE);
        QCoreApplication::processEvents();
        QVERIFY(mahjong::test::showsReadableText(d.info));
        // The style sheet applies to the whole application, so it is taken off again for the tests
        // that run afterwards.
        qApp->setStyleSheet(QString());
    }

    void availableStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("available");
        // The loop and the comparison rely on the order of the enumeration: the error and
        // unavailable states come before AVAILABLE, and the states from there up to XA count as
        // available.
        for (int state = XMPPPresence::ERROR; state <= XMPPPresence::XA; ++state)
            QTest::addRow("%s", qPrintable(XMPPPresence::presenceStateName(XMPPPresence::state_t(state))))
                << state << (state >= XMPPPresence::AVAILABLE);
    }

    void availableStates()
    {
        QFETCH(int, state);
        QFETCH(bool, available);
        QCOMPARE(TableInviteFilter::isAvailableState(static_cast<XMPPPresence::state_t>(state)), available);
    }
};

// The other friends tests use a ready-made main. This one is written out because the style sheet
// test needs the client's own application class.
int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestTableInviteDialog>(argc, argv);
}

#include "tst_table_invite_dialog.moc"
