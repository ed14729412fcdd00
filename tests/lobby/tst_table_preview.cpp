// The table preview: a selection in the lobby fills it from the table list and asks who is seated;
// it follows the table's notifications after the list; Join and Watch for valid ids; and its row
// of seats, which keeps players in their seats, closes gaps, and fills in late names and pictures.
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "shipped_translation.h"
#include "test_main.h"

#include "app/label.h"
#include "base/search_paths.h"
#include "game_values/meta_types.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "lobby/table_preview.h"
#include "lobby/table_preview_player_widget.h"
#include "lobby/table_preview_players_widget.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::TableSample;
namespace pp = platform_protocol;

namespace {

using Names = QStringList;

// Players with known names, by id.
const std::map<qint32, std::string> knownPlayers{{11, "Ann"}, {12, "Bo"}, {13, "Cy"}, {14, "Di"}, {15, "Ed"}};

// Wires a preview to a lobby controller, a player database and the harness's connection manager.
// Tests push packets in through h.receive() or emit signals on h.cm, then read the outcome from
// the child widgets and from the frames in h.sent().
struct Panel
{
    Panel()
    {
        // Names are delivered before any seat is filled, so players 11 to 15 show their names at
        // once. An id outside knownPlayers, such as 77, has no name until a test sends one.
        for (const auto& [pid, name] : knownPlayers)
            h.receive(pp::player_info_packet{pid, name, {}});
        // The subscription is made before the preview gets the model, and so before any test adds
        // a table.
        controller.tableModel()->subscribe(QStringLiteral("101/Regular"));
        preview.setTableModel(controller.tableModel());
        preview.setConnectionManager(&h.cm);
        preview.setPlayerDb(&db);
        preview.resize(260, 400);
    }

    void add(const TableSample& table) { h.receive(table.snapshot()); }
    // Counts over everything sent since the panel was built, so tests compare running totals: a
    // selection that asks nothing leaves the number as it was. The byte at index 4 of each frame
    // is compared with the query's class id.
    int seatedQueries() const
    {
        int count = 0;
        for (const auto& frame : h.sent())
            count += frame.at(4) == pp::table_seated_query_packet::class_id;
        return count;
    }
    // The lookup is not checked for null, so renaming a label in the preview crashes the tests
    // that read it instead of failing a comparison.
    QString text(const char* name) const { return preview.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // isVisibleTo() tells whether the child would be visible if the preview were, so the tests
    // need not show the panel. Plain isVisible() would be false for everything until show().
    bool shows(const char* name) const { return preview.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&preview); }
    TablePreviewPlayersWidget* seats() const { return preview.findChild<TablePreviewPlayersWidget*>(QStringLiteral("players")); }
    // Reads the names from the widgets in seat order, so it checks what the row displays and not
    // just the ids it stores. An unoccupied seat appears as "(empty)".
    Names seatNames() const
    {
        Names names;
        for (const auto& seat : seats()->seats())
            names << seat.widget->screenName();
        return names;
    }

    // The order of these members matters. The controller and the database take the address of
    // h.cm, and the database that of xmpp, so those come first. The preview holds pointers to the
    // model and the database, so it comes last and is destroyed first.
    ConnectionManagerHarness h;
    LobbyController controller{&h.cm};
    XMPPClient xmpp;
    PlayerDb db{&h.cm, &xmpp};
    TablePreview preview;
};

// The base table, which tests copy and change one field at a time. A wind round count of 1 with
// game type 0 gives the "Single hand" and "3-5 min" texts expected below.
TableSample moneyTable()
{
    TableSample t;
    t.id = 7;
    t.name = "Jade Hall";
    t.ruleset = 2;
    t.gameType = 0;
    t.windRounds = 1;
    t.bet = 2000;
    t.fee = 100;
    return t;
}

} // namespace

// QtTest runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name. Tests that need a panel build their own, so no
// table, seat or query count carries over from one test or row to the next.
class TestTablePreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test, so the registered types and search paths are
    // in place for every panel.
    void initTestCase();
    void startsWithNoTable();
    void selectionFillsThePanelAndAsksWhoIsSeated();
    void sameTableTwiceAsksOnce();
    void unknownTableShowsNoTableAndAsksNothing();
    void updateOfThePreviewedTableRefreshes();
    void placeBonusesByCount_data();
    void placeBonusesByCount();
    void duration_data();
    void duration();
    void gameLengthInJapanese_data();
    void gameLengthInJapanese();
    void removedTableIsForgottenAndShownAgainWhenItReturns();
    void joinAndWatchOnlyForValidIds();
    void contentMinimumHeightIsTheContainers();
    void seatRows_data();
    void seatRows();
    void lateNameAndPicture();
    void seatCountRebuildsOnlyOnAChange();
};

void TestTablePreview::initTestCase()
{
    registerGameValueMetaTypes();
    setupSearchPaths({});
}

void TestTablePreview::startsWithNoTable()
{
    Panel p;
    // With no table chosen the id is -1, not 0.
    QCOMPARE(p.preview.tableId(), -1);
    QCOMPARE(p.text("tablePreviewHeaderLabel"), QStringLiteral("Table"));
    QVERIFY(p.shows("chooseInfoContainer"));
    QVERIFY(!p.shows("contentContainer"));
}

void TestTablePreview::selectionFillsThePanelAndAsksWhoIsSeated()
{
    Panel p;
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    QCOMPARE(p.seatedQueries(), 1);
    QVERIFY(!p.shows("chooseInfoContainer"));
    QVERIFY(p.shows("contentContainer"));
    QCOMPARE(p.text("rulesGameTypeBuyInLabel"), QStringLiteral("EMA Riichi - Single hand"));
    // These two amounts are only checked for being filled in, so a change in how they are
    // formatted does not break this test.
    QVERIFY(!p.text("buyInValue").isEmpty());
    QVERIFY(!p.text("maxWinValue").isEmpty());
    QCOMPARE(p.text("durationValue"), QStringLiteral("3-5 min"));
    QVERIFY(p.shows("joinButton"));
    QVERIFY(p.shows("watchButton"));
    QCOMPARE(p.seats()->seatCount(), 4);
    QCOMPARE(p.seatNames(), Names({"(empty)", "(empty)", "(empty)", "(empty)"}));
    // The signal is emitted directly, which skips the packet decoding. Listing 12 before 11 shows
    // that new players are seated in list order, not sorted by id.
    emit p.h.cm.tableSeated(7, {12, 11});
    QCOMPARE(p.seatNames(), Names({"Bo", "Ann", "(empty)", "(empty)"}));
    // Another table's seats change nothing here.
    emit p.h.cm.tableSeated(8, {13});
    QCOMPARE(p.seatNames(), Names({"Bo", "Ann", "(empty)", "(empty)"}));
}

void TestTablePreview::sameTableTwiceAsksOnce()
{
    Panel p;
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    // Selecting the table already on show must not send a second query.
    p.preview.onPreviewTable(7);
    QCOMPARE(p.seatedQueries(), 1);
}

void TestTablePreview::unknownTableShowsNoTableAndAsksNothing()
{
    Panel p;
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    // Table 99 is not in the list, so the panel drops table 7 and returns to its prompt. The total
    // stays at 1 because no query goes out for an unknown id.
    p.preview.onPreviewTable(99);
    QCOMPARE(p.seatedQueries(), 1);
    QVERIFY(p.shows("chooseInfoContainer"));
    QCOMPARE(p.text("tablePreviewHeaderLabel"), QStringLiteral("Table"));
}

void TestTablePreview::updateOfThePreviewedTableRefreshes()
{
    Panel p;
    p.add(moneyTable());
    TableSample other = moneyTable();
    other.id = 8;
    p.add(other);
    p.preview.onPreviewTable(7);
    // The list has applied the change before the panel reads the table again.
    TableSample fuller = moneyTable();
    // The changed ruleset makes the refresh visible: the label goes from "EMA Riichi" to
    // "Classic".
    fuller.ruleset = 0;
    p.add(fuller);
    // A new snapshot of the previewed table asks again who is seated, as does the update packet
    // below, so the total goes from 1 to 2 and then 3.
    QCOMPARE(p.seatedQueries(), 2);
    QCOMPARE(p.text("rulesGameTypeBuyInLabel"), QStringLiteral("Classic - Single hand"));
    p.h.receive(pp::table_update_list_packet{{pp::table_update_packet{7, 3, {}, {}}}});
    QCOMPARE(p.seatedQueries(), 3);
    // Both kinds of notification for table 8 must leave the total at 3, although that table is in
    // the list too.
    p.h.receive(pp::table_update_list_packet{{pp::table_update_packet{8, 3, {}, {}}}});
    p.add(other);
    QCOMPARE(p.seatedQueries(), 3);
}

void TestTablePreview::placeBonusesByCount_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QList<int>>("bonuses");
    QTest::addColumn<QList<bool>>("shown");
    QTest::newRow("no bonus") << 4 << QList<int>{} << QList<bool>{};
    QTest::newRow("four seats") << 4 << QList<int>{500, 100, -200, -400} << QList<bool>{true, true, true, true};
    // Second place has a bonus of 0 and is still shown, so the number of seats decides which
    // places appear, not the amounts. Only the fourth place is hidden.
    QTest::newRow("three seats") << 3 << QList<int>{400, 0, -400} << QList<bool>{true, true, true, false};
    // A first amount of 0 hides the whole container, even though the later places have amounts. An
    // empty "shown" list stands for a hidden container.
    QTest::newRow("first place without a bonus") << 4 << QList<int>{0, 300, -300} << QList<bool>{};
}

void TestTablePreview::placeBonusesByCount()
{
    QFETCH(int, capacity);
    QFETCH(QList<int>, bonuses);
    QFETCH(QList<bool>, shown);
    Panel p;
    TableSample table = moneyTable();
    table.capacity = capacity;
    pp::table_snapshot_packet snapshot = table.snapshot();
    // With no bonuses the parameter is left out entirely, which is a different case from sending
    // zeros.
    if (!bonuses.isEmpty()) {
        QStringList amounts;
        for (int amount : bonuses)
            amounts << QString::number(amount);
        // The parameter is always sent with four amounts, whatever the capacity: 400, 0, -400
        // becomes "[400,0,-400,0]".
        while (amounts.size() < 4)
            amounts << QStringLiteral("0");
        snapshot.params.push_back(
            mahjong::test::textParam("BONUS_TABLE", ("[" + amounts.join(u',') + "]").toStdString()));
    }
    p.h.receive(snapshot);
    // Confirms the hand-built snapshot was accepted, so a malformed parameter fails here and not
    // in the visibility checks below.
    QCOMPARE(p.h.exceptions.size(), 0u);
    p.preview.onPreviewTable(7);
    // The dummy is visible and keeps its minimum height of 70 with or without bonuses.
    QVERIFY(p.shows("placeBonusContainerHeightDummy"));
    QCOMPARE(p.preview.findChild<QWidget*>(QStringLiteral("placeBonusContainerHeightDummy"))->minimumHeight(), 70);
    QCOMPARE(p.shows("placeBonusContainer"), !shown.isEmpty());
    for (int place = 0; place < shown.size(); ++place) {
        QCOMPARE(p.shows(qPrintable(QStringLiteral("placeBonusLabel%1").arg(place + 1))), shown.at(place));
        QCOMPARE(p.shows(qPrintable(QStringLiteral("placeBonus%1").arg(place + 1))), shown.at(place));
    }
    QCOMPARE(p.seats()->seatCount(), capacity);
}

void TestTablePreview::duration_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<int>("windRounds");
    QTest::addColumn<QString>("text");
    QTest::newRow("single hand") << 0 << 1 << "3-5 min";
    // For this game type each wind round counts 15 to 20 minutes, so four rounds give 60-80.
    QTest::newRow("east only") << 2 << 1 << "15-20 min";
    QTest::newRow("full game") << 2 << 4 << "60-80 min";
    // A tournament has no duration text even when its round count is known.
    QTest::newRow("tournament") << 1 << 4 << "";
    // An unknown length (-1) and zero rounds both give an empty text, not a negative or "0-0"
    // range.
    QTest::newRow("full game of unknown length") << 2 << -1 << "";
    QTest::newRow("full game of no rounds") << 2 << 0 << "";
    // 2147483647 rounds times 15 and 20 no longer fit in 32 bits, so the product has to be
    // computed in a wider type.
    QTest::newRow("full game of the most rounds") << 2 << std::numeric_limits<int>::max()
                                                  << "32212254705-42949672940 min";
}

void TestTablePreview::duration()
{
    QFETCH(int, gameType);
    QFETCH(int, windRounds);
    QFETCH(QString, text);
    TableInfo info;
    // The row holds a plain int, which is cast here. durationText() needs only the table info, so
    // no panel is built.
    info.gameType = GameType::enum_t(gameType);
    info.windRounds = windRounds;
    QCOMPARE(TablePreview::durationText(info), text);
}

void TestTablePreview::gameLengthInJapanese_data()
{
    QTest::addColumn<int>("windRounds");
    QTest::addColumn<QString>("text");
    // The name of the game length depends on the round count: four rounds and two rounds have
    // different words in Japanese.
    QTest::newRow("four rounds") << 4 << "EMA リーチ麻雀 - 一荘戦";
    QTest::newRow("two rounds") << 2 << "EMA リーチ麻雀 - 東南戦";
}

void TestTablePreview::gameLengthInJapanese()
{
    QFETCH(int, windRounds);
    // Created before the panel, so the translation is already loaded when the panel makes its
    // texts.
    const mahjong::test::ShippedTranslation japanese(QStringLiteral("ja"));
    QVERIFY(japanese.isLoaded());
    Panel p;
    TableSample t = moneyTable();
    t.gameType = 2;
    t.windRounds = windRounds;
    p.add(t);
    p.preview.onPreviewTable(7);
    QTEST(p.text("rulesGameTypeBuyInLabel"), "text");
}

void TestTablePreview::removedTableIsForgottenAndShownAgainWhenItReturns()
{
    Panel p;
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    // Removal must also clear the remembered id. Otherwise selecting table 7 again could count as
    // the same table and leave the prompt up.
    p.h.receive(pp::table_removed_packet{7});
    QVERIFY(p.shows("chooseInfoContainer"));
    QCOMPARE(p.text("tablePreviewHeaderLabel"), QStringLiteral("Table"));
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    QVERIFY(p.shows("contentContainer"));
    // Two queries in total, one for each time the table was shown.
    QCOMPARE(p.seatedQueries(), 2);
}

void TestTablePreview::joinAndWatchOnlyForValidIds()
{
    Panel p;
    QSignalSpy joins(&p.preview, &TablePreview::joinTable);
    QSignalSpy watches(&p.preview, &TablePreview::watchTable);
    // Called directly while no table is chosen, when the id is -1. Neither slot may emit anything,
    // and an id of 0 must not join either.
    p.preview.on_joinButton_clicked();
    p.preview.on_watchButton_clicked();
    p.preview.onPreviewTable(0);
    p.preview.on_joinButton_clicked();
    QCOMPARE(joins.size() + watches.size(), 0);
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    // The clicks below go through the real buttons, which have to be visible to receive them.
    p.preview.show();
    QTest::mouseClick(p.preview.findChild<QPushButton*>(QStringLiteral("joinButton")), Qt::LeftButton);
    QTest::mouseClick(p.preview.findChild<QPushButton*>(QStringLiteral("watchButton")), Qt::LeftButton);
    // Exactly one signal for one click, so a slot connected twice would fail here.
    QCOMPARE(joins.size(), 1);
    QCOMPARE(joins.at(0).at(0).toInt(), 7);
    QCOMPARE(watches.size(), 1);
    QCOMPARE(watches.at(0).at(0).toInt(), 7);
}

void TestTablePreview::contentMinimumHeightIsTheContainers()
{
    Panel p;
    p.preview.setProperty("contentMinimumHeight", 276);
    // Checking the container matters because setProperty() with an undeclared name would just
    // create a dynamic property, and reading that back would succeed by itself.
    QCOMPARE(p.preview.findChild<QWidget*>(QStringLiteral("contentContainer"))->minimumHeight(), 276);
    QCOMPARE(p.preview.property("contentMinimumHeight").toInt(), 276);
}

void TestTablePreview::seatRows_data()
{
    QTest::addColumn<QList<std::vector<qint32>>>("lists");
    QTest::addColumn<Names>("names");
    // The seat each player of the first list keeps to the end: its widget still shows that player.
    QTest::addColumn<QList<qint32>>("stayingInTheirWidget");
    using L = std::vector<qint32>;
    QTest::newRow("join") << QList<L>{{11, 12}, {11, 12, 13}} << Names{"Ann", "Bo", "Cy", "(empty)"}
                          << QList<qint32>{11, 12};
    QTest::newRow("leave last") << QList<L>{{11, 12, 13}, {11, 12}} << Names{"Ann", "Bo", "(empty)", "(empty)"}
                                << QList<qint32>{11, 12};
    QTest::newRow("leave middle") << QList<L>{{11, 12, 13}, {11, 13}} << Names{"Ann", "Cy", "(empty)", "(empty)"}
                                  << QList<qint32>{11, 13};
    // Player 12 leaves the middle seat, 13 moves up to close the gap, and 14 takes the next free
    // seat.
    QTest::newRow("leave middle, one joins") << QList<L>{{11, 12, 13}, {11, 13, 14}}
                                             << Names{"Ann", "Cy", "Di", "(empty)"} << QList<qint32>{11, 13};
    // The list puts 14 first, but 12 and 13 stay ahead because seated players keep their order and
    // a joiner goes behind them.
    QTest::newRow("leave first, joiner listed first") << QList<L>{{11, 12, 13}, {14, 12, 13}}
                                                      << Names{"Bo", "Cy", "Di", "(empty)"} << QList<qint32>{12, 13};
    QTest::newRow("everybody leaves") << QList<L>{{11, 12}, {}} << Names{"(empty)", "(empty)", "(empty)", "(empty)"}
                                      << QList<qint32>{};
    // The repeated 11 takes one seat, and 12 gets the one right after it.
    QTest::newRow("listed twice") << QList<L>{{11, 11, 12}} << Names{"Ann", "Bo", "(empty)", "(empty)"}
                                  << QList<qint32>{};
    // Five players do not fit in four seats. The list is ignored as a whole, not cut to its first
    // four, so 13 and 14 do not appear.
    QTest::newRow("more players than seats") << QList<L>{{11, 12}, {11, 12, 13, 14, 15}}
                                             << Names{"Ann", "Bo", "(empty)", "(empty)"} << QList<qint32>{11, 12};
}

void TestTablePreview::seatRows()
{
    QFETCH(QList<std::vector<qint32>>, lists);
    QFETCH(Names, names);
    QFETCH(QList<qint32>, stayingInTheirWidget);
    Panel p;
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    // Records which widget showed each player after the first list. Empty seats share the id -1,
    // so only the first of them is stored, which does no harm because only real ids are looked up.
    std::map<qint32, const TablePreviewPlayerWidget*> firstWidgets;
    for (const std::vector<qint32>& list : lists) {
        // The expected warning has to be announced before the emit. QtTest also fails the test if
        // the warning never comes.
        if (list.size() > 4)
            QTest::ignoreMessage(QtWarningMsg, "more players than seats in table preview");
        emit p.h.cm.tableSeated(7, list);
        if (firstWidgets.empty())
            for (const auto& seat : p.seats()->seats())
                firstWidgets.emplace(seat.pid, seat.widget.get());
    }
    QCOMPARE(p.seatNames(), names);
    // Occupied seats first, each listed player once.
    bool emptySeen = false;
    // Once an empty seat has been passed, no occupied one may follow.
    for (const auto& seat : p.seats()->seats()) {
        emptySeen |= seat.pid == -1;
        QVERIFY(seat.pid == -1 || !emptySeen);
    }
    for (qint32 pid : stayingInTheirWidget) {
        const auto seat = std::find_if(p.seats()->seats().begin(), p.seats()->seats().end(),
                                       [pid](const auto& s) { return s.pid == pid; });
        QVERIFY(seat != p.seats()->seats().end());
        // Compares the widget itself, not the name: when 12 leaves, the widget of 13 must move
        // with its player and not be refilled from a neighbour.
        QCOMPARE(seat->widget.get(), firstWidgets.at(pid));
    }
    // The row's layout shows the seats in the same order.
    auto* layout = p.seats()->findChild<QHBoxLayout*>(QStringLiteral("layout"));
    // Widgets can move between seats, so the layout has to be reordered along with the seat list,
    // or the screen would show a different order from seats().
    for (int i = 0; i < p.seats()->seatCount(); ++i)
        QCOMPARE(layout->itemAt(i)->widget(), p.seats()->seats().at(std::size_t(i)).widget.get());
}

void TestTablePreview::lateNameAndPicture()
{
    Panel p;
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    emit p.h.cm.tableSeated(7, {11});
    // No picture cached: a seat that was empty shows the default avatar of the player.
    const QImage first = p.seats()->seats().front().widget->picture().toImage();
    QCOMPARE(first, PlayerDb::defaultPicture(11).toImage());
    emit p.h.cm.tableSeated(7, {77});
    // Until a name arrives, the seat shows a placeholder made from the id.
    QCOMPARE(p.seatNames().front(), QStringLiteral("player-77"));
    // A seat that showed another player keeps that picture until the new one arrives.
    QCOMPARE(p.seats()->seats().front().widget->picture().toImage(), first);
    // Names come from other players, so markup in them must appear literally. The label has to be
    // plain text, or "<b>Zed</b>" would be drawn as a bold Zed.
    p.h.receive(pp::player_info_packet{77, "<b>Zed</b>", {}});
    QCOMPARE(p.seatNames().front(), QStringLiteral("<b>Zed</b>"));
    QCOMPARE(p.seats()->seats().front().widget->findChild<ULabel*>()->textFormat(), Qt::PlainText);
    // No picture was stored for 77, so the update replaces Ann's avatar with the default one for
    // 77.
    emit p.db.playerPictureUpdate(77);
    const QImage avatar = p.seats()->seats().front().widget->picture().toImage();
    QVERIFY(!avatar.isNull());
    QCOMPARE(avatar, PlayerDb::defaultPicture(77).toImage());
    // A player in no seat changes nothing.
    emit p.db.playerPictureUpdate(78);
    p.h.receive(pp::player_info_packet{78, "Other", {}});
    QCOMPARE(p.seatNames(), Names({"<b>Zed</b>", "(empty)", "(empty)", "(empty)"}));
}

void TestTablePreview::seatCountRebuildsOnlyOnAChange()
{
    Panel p;
    p.add(moneyTable());
    p.preview.onPreviewTable(7);
    emit p.h.cm.tableSeated(7, {11, 12});
    // Setting the count it already has must leave the seated players alone.
    p.seats()->setSeatCount(4);
    QCOMPARE(p.seatNames(), Names({"Ann", "Bo", "(empty)", "(empty)"}));
    // A different count builds a new row with every seat empty. Ann and Bo are not carried over,
    // so the players have to be announced again with another tableSeated.
    p.seats()->setSeatCount(3);
    QCOMPARE(p.seatNames(), Names({"(empty)", "(empty)", "(empty)"}));
}

MAHJONG_TEST_MAIN_WIDGETS(TestTablePreview)
#include "tst_table_preview.moc"
