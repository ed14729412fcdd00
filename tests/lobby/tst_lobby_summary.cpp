// The lobby summary and its player list: the counts, the first four distinct latest logins, names
// that arrive late, hostile names shown as typed and handed back exactly, and the link scheme.
#include "connection_manager_harness.h"
#include "test_main.h"

#include "app/label.h"
#include "game_values/meta_types.h"
#include "lobby/lobby_summary.h"
#include "lobby/player_list.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using mahjong::test::ConnectionManagerHarness;
namespace pp = platform_protocol;

namespace {

// Feeds a lobby summary widget with player names and summaries, and reads back its labels, its
// list of names and the menu requests it emits. The panel joins a connection harness, a player
// database and the widget: names arrive as received packets, summaries through the connection's
// signal or a direct call. The list widget looks names up by player id, so a name may come before
// or after the summary that mentions it. Labels hold rich text, which the tests parse as a
// document to compare what a user would see.
struct Panel
{
    Panel()
    {
        summary.setPlayerDb(&db);
        // This connection lets a test emit the signal on the connection manager and have it reach
        // the widget.
        QObject::connect(&h.cm, &ConnectionManager::lobbySummary, &summary, &LobbySummary::onLobbySummary);
        summary.resize(260, 200);
    }

    // Sends the name as a received packet, so it takes the route through the connection manager to
    // the database and the labels.
    void name(qint32 pid, const QString& name) { h.receive(pp::player_info_packet{pid, name.toStdString(), {}}); }
    PlayerList* list() const { return summary.findChild<PlayerList*>(QStringLiteral("playerList")); }
    QLabel* label(qint32 pid) const { return list()->findChild<QLabel*>(QStringLiteral("playerLabel%1").arg(pid)); }
    // What a label shows: its rich text read as a document.
    QString shown(qint32 pid) const
    {
        QTextDocument document;
        document.setHtml(label(pid)->text());
        return document.toPlainText();
    }
    QList<qint32> listed() const
    {
        QList<qint32> pids;
        auto* layout = list()->findChild<QVBoxLayout*>(QStringLiteral("players"));
        // Walks the layout in order, so the result reflects the order on screen. The id is read
        // from the object name: "playerLabel" has 11 characters, so "playerLabel42" gives 42.
        for (int i = 0; i < layout->count(); ++i)
            pids << layout->itemAt(i)->widget()->objectName().mid(11).toInt();
        return pids;
    }
    QString text(const char* name) const { return summary.findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    ConnectionManagerHarness h;
    XMPPClient xmpp;
    // The database is declared after the two objects it is given and before the widget that uses
    // it, so destruction runs in the opposite, working order.
    PlayerDb db{&h.cm, &xmpp};
    LobbySummary summary;
};

} // namespace

class TestLobbySummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void beforeTheFirstSummaryOnlyTheHeaderShows();
    void summaryShowsCountsAndFourDistinctNames();
    void unknownNameFillsInWhenItArrives();
    void emptyListKeepsTheTitle();
    void hostileNamesShowAsTypedAndComeBackExactly_data();
    void hostileNamesShowAsTypedAndComeBackExactly();
    void linksOfOtherKindsAreIgnored_data();
    void linksOfOtherKindsAreIgnored();
    void nickColourAppliesToLinksMadeAfterwards();
};

void TestLobbySummary::initTestCase()
{
    registerGameValueMetaTypes();
}

void TestLobbySummary::beforeTheFirstSummaryOnlyTheHeaderShows()
{
    Panel p;
    QCOMPARE(p.summary.findChild<ULabel*>(QStringLiteral("lobbySummaryHeaderLabel"))->text(), QStringLiteral("Lobby"));
    // The panel itself is not shown in this test, so isVisible would be false whatever the label's
    // state; isVisibleTo asks whether it would appear along with its parent.
    QVERIFY(!p.summary.findChild<QWidget*>(QStringLiteral("latestLoginsLabel"))->isVisibleTo(&p.summary));
    QVERIFY(p.text("playersOnline").isEmpty());
    QVERIFY(p.text("tablesInPlay").isEmpty());
}

void TestLobbySummary::summaryShowsCountsAndFourDistinctNames()
{
    Panel p;
    for (qint32 pid : {1, 2, 3, 4, 5, 6})
        p.name(pid, QStringLiteral("P%1").arg(pid));
    // Player 2 appears twice and counts once, so the first four distinct ids are 1, 2, 3 and 4; 5
    // and 6 are cut off.
    emit p.h.cm.lobbySummary(lobby_summary_t{120, 15, {1, 2, 2, 3, 4, 5, 6}});
    QCOMPARE(p.text("playersOnline"), QStringLiteral("Players online: 120"));
    QCOMPARE(p.text("tablesInPlay"), QStringLiteral("Tables in play: 15"));
    QVERIFY(p.summary.findChild<QWidget*>(QStringLiteral("latestLoginsLabel"))->isVisibleTo(&p.summary));
    QCOMPARE(p.listed(), QList<qint32>({1, 2, 3, 4}));
    QCOMPARE(p.shown(3), QStringLiteral("P3"));
    // The next summary replaces everything.
    emit p.h.cm.lobbySummary(lobby_summary_t{7, 1, {6}});
    // One name is left from four, so the old labels have to be removed and not merely renamed.
    QCOMPARE(p.listed(), QList<qint32>{6});
    QCOMPARE(p.text("playersOnline"), QStringLiteral("Players online: 7"));
}

void TestLobbySummary::unknownNameFillsInWhenItArrives()
{
    Panel p;
    p.name(1, QStringLiteral("Known"));
    p.summary.onLobbySummary(lobby_summary_t{2, 1, {1, 9}});
    QCOMPARE(p.shown(1), QStringLiteral("Known"));
    // A player without a known name still gets a label, left empty, so the place in the list is
    // kept.
    QVERIFY(p.label(9)->text().isEmpty());
    // No new summary is sent: the packet alone has to fill in the label that is already there.
    p.name(9, QStringLiteral("Late"));
    QCOMPARE(p.shown(9), QStringLiteral("Late"));
}

void TestLobbySummary::emptyListKeepsTheTitle()
{
    Panel p;
    p.name(1, QStringLiteral("A"));
    p.summary.onLobbySummary(lobby_summary_t{2, 1, {1}});
    p.summary.onLobbySummary(lobby_summary_t{2, 1, {}});
    QVERIFY(p.listed().isEmpty());
    // The title stays for an empty list, unlike before the first summary, when it is hidden.
    QVERIFY(p.summary.findChild<QWidget*>(QStringLiteral("latestLoginsLabel"))->isVisibleTo(&p.summary));
}

void TestLobbySummary::hostileNamesShowAsTypedAndComeBackExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("markup") << "<b>Bold</b> & <a href=\"x\">co</a>";
    // In the host part of a URL, what comes before an at sign is read as user information, so an
    // unescaped name would lose its beginning.
    QTest::newRow("at sign") << "ann@example.org";
    // Path clean-up would turn this into "a/c".
    QTest::newRow("slash") << "a/b/../c";
    // Rich text normally folds two spaces into one, so both have to be protected for the name to
    // show as typed.
    QTest::newRow("spaces") << "Mr  Big Wind";
    // Host names are lower-cased when a URL is parsed, which would hand back a different name.
    QTest::newRow("capitals") << "MeiLING";
    // Percent, hash and question mark each have a meaning in a URL, and the quotes could end the
    // link's attribute early.
    QTest::newRow("quote and percent") << "50% \"off\" #1?x=y";
    QTest::newRow("non-Latin") << QString::fromUtf8("麻雀 王");
}

void TestLobbySummary::hostileNamesShowAsTypedAndComeBackExactly()
{
    QFETCH(QString, name);
    Panel p;
    p.name(5, name);
    p.summary.show();
    p.summary.onLobbySummary(lobby_summary_t{1, 1, {5}});
    // Covers what is seen; the signal checks below cover what is handed back, which passes through
    // the link and can go wrong on its own.
    QCOMPARE(p.shown(5), name);
    QSignalSpy fromList(p.list(), &PlayerList::userMenuRequested);
    QSignalSpy fromSummary(&p.summary, &LobbySummary::userMenuRequested);
    // The label's own link, as a click would activate it.
    QTextDocument document;
    document.setHtml(p.label(5)->text());
    // Takes the first fragment of the first block, so the link has to be the first thing in the
    // label's text.
    const QString href = document.begin().begin().fragment().charFormat().anchorHref();
    QVERIFY(href.startsWith(QLatin1String("user://")));
    // Emitting the label's signal takes the place of a mouse click and runs the same handler.
    emit p.label(5)->linkActivated(href);
    QCOMPARE(fromList.size(), 1);
    QCOMPARE(fromList.at(0).at(0).toString(), name);
    // The summary has to pass the list's request on once, with the name unchanged and the cursor
    // position as the place for the menu.
    QCOMPARE(fromSummary.size(), 1);
    QCOMPARE(fromSummary.at(0).at(0).toString(), name);
    QCOMPARE(fromSummary.at(0).at(1).toPoint(), QCursor::pos());
}

void TestLobbySummary::linksOfOtherKindsAreIgnored_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("web") << "https://example.org/";
    // The prefix is matched exactly as the labels write it, in lower case and with both slashes;
    // the next row leaves out the slashes.
    QTest::newRow("scheme in capitals") << "USER://ann";
    QTest::newRow("scheme without slashes") << "user:ann";
    QTest::newRow("file") << "file:///etc/passwd";
}

void TestLobbySummary::linksOfOtherKindsAreIgnored()
{
    QFETCH(QString, link);
    PlayerList list;
    QSignalSpy requests(&list, &PlayerList::userMenuRequested);
    // The handler is called directly, so the list needs neither players nor a database for this
    // test.
    list.onLinkActivated(link);
    QCOMPARE(requests.size(), 0);
}

void TestLobbySummary::nickColourAppliesToLinksMadeAfterwards()
{
    Panel p;
    p.name(1, QStringLiteral("A"));
    p.name(2, QStringLiteral("B"));
    p.list()->setNickColor(QColor(255, 244, 189));
    p.summary.onLobbySummary(lobby_summary_t{2, 1, {1}});
    // The colour is checked in hex form: 255, 244 and 189 are ff, f4 and bd.
    QVERIFY(p.label(1)->text().contains(QLatin1String("#fff4bd")));
    // Set by property name this time. The label that already exists keeps its old colour, since
    // its link text was written when it was made.
    p.list()->setProperty("nickColor", QColor(Qt::red));
    QVERIFY(p.label(1)->text().contains(QLatin1String("#fff4bd")));
    p.summary.onLobbySummary(lobby_summary_t{2, 1, {1, 2}});
    // Player 2 first appears in this summary, so its link is made after the change and takes the
    // new red.
    QVERIFY(p.label(2)->text().contains(QLatin1String("#ff0000")));
}

MAHJONG_TEST_MAIN_WIDGETS(TestLobbySummary)
#include "tst_lobby_summary.moc"
