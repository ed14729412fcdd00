// The score board of a scored hand: player order, slots, claim images, the hand-score and
// settlement HTML, dora rows, tabs and focus, buttons by game type, the count-down on the server
// clock, pictures, and the buttons' signals. Fixtures go through the protocol converters, as the
// server's records do.

#include "test_main.h"

#include "../graphics/table_tiles.h"
#include "settable_clock.h"

#include "base/search_paths.h"
#include "base/singleton.h"
#include "connection/server_time.h"
#include "game_values/protocol_conversions.h"
#include "game_values/scoring_names.h"
#include "game_window/score_board.h"
#include "graphics/tile_view.h"
#include "protocol/game_protocol.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace gp = game_protocol;

namespace {

// One player's part of a scored hand, small enough to write as a row. The payment is in hundredths
// of a dollar, so 250000 reads $2,500, while the settlement is in points.
struct Fixture
{
    qint32 id;
    const char* name;
    int won;
    int handScore;
    int settlement;
    qint64 payment;
};

// Builds the record as it comes over the wire. The current score is 1000 plus the settlement, so a
// settlement of 60 gives 1,060. Only a winner gets point and doubles items; the point items 20 and
// 1200 add up to the total of 1220.
gp::score protocolScore(const Fixture& f)
{
    gp::score s;
    s.player_id = f.id;
    s.hand_score = f.handScore;
    s.round_score = 1000 + f.settlement;
    s.won = static_cast<std::uint8_t>(f.won);
    s.settlement = f.settlement;
    s.payment = f.payment;
    if (f.won) {
        s.points = {gp::score_tuple{1, 20}, gp::score_tuple{2, 1200}};
        s.points_total = 1220;
        s.doubles = {gp::doubles_tuple{3, 1}};
        s.doubles_total = 1;
    }
    gp::tile_group group;
    group.highlight = static_cast<std::uint8_t>(f.won ? 2 : 0);
    // Every player gets one group of three neighbouring tiles derived from the id: 13 % 9 is 4, so
    // Cy holds 4, 5 and 6. The tests on the tile views rely on the number three.
    group.tiles = {gp::tile{std::int8_t(f.id % 9)}, gp::tile{std::int8_t(f.id % 9 + 1)}, gp::tile{std::int8_t(f.id % 9 + 2)}};
    s.tile_groups = {group};
    return s;
}

// Assembles a finished hand from fixtures. The scores are keyed by player id, so the order in
// which the fixtures are written does not carry over to the board.
EndHandScoring scoring(int type, std::initializer_list<Fixture> players, tile_vector dora = {}, tile_vector ura = {})
{
    EndHandScoring result;
    result.type = type;
    for (const Fixture& f : players) {
        player_score score = player_score_from_protocol(protocolScore(f));
        // The record built above has no name in it, so the name is added after the conversion.
        score.name = QString::fromUtf8(f.name);
        result.scores.emplace(f.id, score);
    }
    result.doraTiles = std::move(dora);
    result.uraDoraTiles = std::move(ura);
    return result;
}

// The bet of 1000 and the fee of 100 are there for the ready button, whose text names both after a
// full game. The game type is a plain int so that a test can pass a value outside the enumeration.
TableInfo table(Ruleset::enum_t ruleset, int gameType = 0)
{
    TableInfo info;
    info.id = 3;
    info.ruleset = ruleset;
    info.gameType = static_cast<GameType::enum_t>(gameType);
    info.value.setSettlement(ValueColumnType::PlainPot);
    info.value.setSeats(4);
    info.value.setBet(1000);
    info.value.setFee(100);
    return info;
}

// Classic, four players: the winner has the lowest id-independent place, two losers tie.
const std::initializer_list<Fixture> classicFour{
    {11, "Ann", 0, 10, -20, 0}, {12, "Bo", 0, 10, -20, 0}, {13, "Cy", 1, 8, 60, 0}, {14, "Di", 0, 30, -20, 0}};
// Riichi, three players: a ron, a tenpai loser with a positive settlement, and one payment.
const std::initializer_list<Fixture> riichiThree{
    {5, "Ed", 0, 0, 1000, 0}, {6, "Flo", 1, 3900, 3900, 250000}, {7, "Gus", 0, 0, -4900, 0}};

// A name that matches no label stops a debug build right here, with the cause in plain view,
// instead of in the caller.
QLabel* label(const QWidget& board, const QString& name)
{
    auto* l = board.findChild<QLabel*>(name);
    Q_ASSERT(l);
    return l;
}

// Reads all four slots whether used or not, so an unused slot must show up as an empty string in
// the expected list.
QStringList names(const ScoreBoard& board)
{
    QStringList result;
    for (int i = 1; i <= 4; ++i)
        result << label(board, QStringLiteral("name%1").arg(i))->text();
    return result;
}

QImage imageOf(const QLabel* l)
{
    return l->pixmap().toImage();
}

// Loads through the language-dependent path, which initTestCase() sets to English, the same path
// the board's images come from.
QImage textImage(const char* name)
{
    return QPixmap(QStringLiteral("textimages:%1.png").arg(QLatin1String(name))).toImage();
}

// The scene also lists items that are not tiles, so the cast picks out the tile views. The view
// must already have a scene.
int tileCount(const QGraphicsView* view)
{
    int count = 0;
    for (QGraphicsItem* item : view->scene()->items())
        count += dynamic_cast<TileView*>(item) ? 1 : 0;
    return count;
}

// Asks for visibility relative to the board, which works although most tests show neither the
// board nor its window.
bool shown(const QWidget& board, const char* name)
{
    return board.findChild<QWidget*>(QLatin1String(name))->isVisibleTo(&board);
}

} // namespace

// Every test and every data row gets a new board and a new clock. Tile graphics and server time
// are shared by the whole process, so whoever changes them has to put them back.
class TestScoreBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fixes the digit grouping and the currency format that the expected texts contain, such
        // as 1,200 and $2,500.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setupSearchPaths({});
        setupLanguageSearchPaths(QStringLiteral("en"));
        // The table's tiles have to be in place before a board lays out melds, since the views
        // take their size from them.
        mahjong::test::installTableTiles();
    }

    void init()
    {
        clock = std::make_unique<SettableClock>();
        // The server time gets the settable clock before the board exists, so nothing in a test
        // depends on the real time.
        Singleton<ServerTime>::instance()->setClock(clock.get());
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        board = new ScoreBoard(window.get());
    }

    // The board goes first, with its window. The server time outlives the test, so it has to let
    // go of the clock before the clock is deleted, or it would be left with a pointer to freed
    // memory.
    void cleanup()
    {
        window.reset();
        Singleton<ServerTime>::instance()->setClock(nullptr);
        clock.reset();
    }

    void playerOrder()
    {
        const EndHandScoring s = scoring(1, classicFour);
        // Sorting puts the winner first and then goes by hand score from high to low: Cy wins with
        // only 8, Di follows with 30, and Ann and Bo tie at 10, where id 11 comes before 12.
        std::vector<qint32> ids;
        for (const player_score& p : score_sort(s.scores))
            ids.push_back(p.pid);
        // The winner first despite the lowest hand score; equal losers keep ascending ids.
        QCOMPARE(ids, (std::vector<qint32>{13, 14, 11, 12}));

        // The own player is 11, yet Ann stays in the third slot: the own id has no influence on
        // the order.
        board->setScoring(s, 11, table(Ruleset::Classic));
        QCOMPARE(names(*board), (QStringList{"Cy", "Di", "Ann", "Bo"}));
        QCOMPARE(imageOf(label(*board, "exclamation1")), textImage("claim-mahjong-game-view"));
        for (const char* name : {"exclamation2", "exclamation3", "exclamation4"})
            QVERIFY(label(*board, name)->pixmap().isNull());
    }

    void threePlayersLeaveTheLastSlotEmpty()
    {
        // The four-player hand is shown first so that the last slot is really filled. Without it
        // the checks below would pass on a board that forgets to clear what an earlier hand left.
        board->setScoring(scoring(1, classicFour), 11, table(Ruleset::Classic));
        board->setScoring(scoring(2, riichiThree), 5, table(Ruleset::Riichi));
        // Flo won; Ed and Gus both have a hand score of 0, so the lower id, 5, comes first.
        QCOMPARE(names(*board), (QStringList{"Flo", "Ed", "Gus", ""}));
        QVERIFY(label(*board, "exclamation4")->pixmap().isNull());
        QVERIFY(board->findChild<QTextEdit*>(QStringLiteral("score4"))->toPlainText().isEmpty());
        QVERIFY(label(*board, "total4")->text().isEmpty());
        auto* tabs = board->findChild<QTabWidget*>(QStringLiteral("scoreMelds"));
        QCOMPARE(tabs->tabText(0), "Winning hand");
        QCOMPARE(tabs->tabText(1), "Losing hand");
        // The fourth tab itself remains and only loses its title, so the tab numbers still match
        // the slots.
        QCOMPARE(tabs->tabText(3), "");
        QCOMPARE(tileCount(board->findChild<QGraphicsView*>(QStringLiteral("graphicsView4"))), 0);
        // The three tiles of the group that protocolScore() gives to each player.
        QCOMPARE(tileCount(board->findChild<QGraphicsView*>(QStringLiteral("graphicsView1"))), 3);
    }

    void claimImages_data()
    {
        QTest::addColumn<int>("ruleset");
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("settlement");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("image");

        // For a winner the ruleset comes first: this Classic row has the general picture, while
        // under Riichi the type of the ending selects it, 2 for ron and 3 for tsumo. A type
        // without a picture, such as 5, leaves the place empty.
        QTest::newRow("mahjong") << int(Ruleset::Classic) << 1 << 10 << 1 << "claim-mahjong-game-view";
        QTest::newRow("ron") << int(Ruleset::Riichi) << 1 << 10 << 2 << "claim-ron";
        QTest::newRow("tsumo") << int(Ruleset::Riichi) << 1 << 10 << 3 << "claim-tsumo";
        QTest::newRow("winner, other type") << int(Ruleset::Riichi) << 1 << 10 << 5 << "";
        // Among the losers only a Riichi player with a settlement above 0 is marked as tenpai. A
        // settlement of 0 gives no picture, and neither does a gain of 1000 under Classic.
        QTest::newRow("riichi tenpai") << int(Ruleset::Riichi) << 0 << 1000 << 2 << "claim-tenpai";
        QTest::newRow("riichi noten") << int(Ruleset::Riichi) << 0 << 0 << 2 << "";
        QTest::newRow("classic loser in plus") << int(Ruleset::Classic) << 0 << 1000 << 2 << "";
    }

    void claimImages()
    {
        QFETCH(int, ruleset);
        QFETCH(int, won);
        QFETCH(int, settlement);
        QFETCH(int, type);
        QFETCH(QString, image);
        // The choice depends on the winner flag and the settlement alone as far as the player
        // goes, so a bare record with these two set will do.
        player_score player;
        player.winner = won;
        player.settlement = settlement;
        // A null pixmap is the answer for no image, which the board can put on a label to clear
        // it.
        const QPixmap pixmap = ScoreBoard::claimImage(static_cast<Ruleset::enum_t>(ruleset), player, type);
        if (image.isEmpty())
            QVERIFY(pixmap.isNull());
        else
            QCOMPARE(pixmap.toImage(), textImage(qPrintable(image)));
    }

    void handScoreHtml()
    {
        // The first after sorting is Cy, the only one with items to list.
        const player_score winner = score_sort(scoring(1, classicFour).scores).front();
        // Compares the whole markup, line breaks included. The items are grouped, 1,200, while the
        // total under the line is not, 1220. The hand score of 8 is taken from the record and not
        // worked out from the items. One arg() call fills the three names in a single pass, so a
        // percent sign in a name could not be taken for a placeholder.
        const QString expected =
            QStringLiteral("<table rules=\"groups\" width=\"100%\">"
                           "<tr><td align=\"left\" colspan=\"2\"><u>Points:</u></td></tr>\n"
                           "<tr><td align=\"left\">%1</td><td align=\"right\">20</td></tr>\n"
                           "<tr><td align=\"left\">%2</td><td align=\"right\">1,200</td></tr>\n"
                           "<tr><td></td><td align=\"right\"><span style=\"text-decoration:overline;\">1220</span></td></tr>\n"
                           "<tr><td colspan=\"2\">&nbsp;</td></tr>\n"
                           "<tr><td align=\"left\" colspan=\"2\"><u>Doubles:</u></td></tr>\n"
                           "<tr><td align=\"left\">%3</td><td align=\"right\">1</td></tr>\n"
                           "<tr><td></td><td align=\"right\"><span style=\"text-decoration:overline;\">1</span></td></tr>\n"
                           "<tr><td colspan=\"2\">&nbsp;</td></tr>\n"
                           "<tr><td align=\"left\">Hand Score</td><td align=\"right\">8</td></tr>\n"
                           "</table>")
                .arg(pointsElementName(1).toHtmlEscaped(), pointsElementName(2).toHtmlEscaped(),
                     doublesElementName(3).toHtmlEscaped());
        QCOMPARE(ScoreBoard::handScoreTable(winner, Ruleset::Classic), expected);
        // Riichi tables show no hand score row.
        QVERIFY(!ScoreBoard::handScoreTable(winner, Ruleset::Riichi).contains(QLatin1String("Hand Score")));
    }

    void limitHandsAndEmptyLists()
    {
        // Starts from a winner with points and doubles and then empties both lists. The totals
        // stay in the record, so the test shows that a section depends on its list: without items
        // there is neither a heading nor a total.
        gp::score s = protocolScore({1, "Hal", 1, 0, 88, 0});
        s.points.clear();
        s.doubles.clear();
        // A limit hand takes its name from the doubles table, here element 4. Its second number,
        // 13, must not appear: the right cell stays empty. With a hand score of 0 the last row is
        // missing too, even under Classic.
        s.limits = {gp::limit_tuple{4, 13}};
        const player_score limit = player_score_from_protocol(s);
        QCOMPARE(ScoreBoard::handScoreTable(limit, Ruleset::Classic),
                 QStringLiteral("<table rules=\"groups\" width=\"100%\">"
                                "<tr><td align=\"left\" colspan=\"2\"><u>Limit hands:</u></td></tr>\n"
                                "<tr><td align=\"left\">%1</td><td align=\"right\"></td></tr>\n"
                                "<tr><td colspan=\"2\">&nbsp;</td></tr>\n"
                                "</table>")
                     .arg(doublesElementName(4).toHtmlEscaped()));
    }

    // The two texts take different routes. The player's name goes unchanged into a label set to
    // plain text, while the element's name becomes part of an HTML table and has to be escaped on
    // the way.
    void outsideTextIsNotMarkup()
    {
        EndHandScoring s = scoring(1, classicFour);
        s.scores.at(13).name = QStringLiteral("<b>Cy</b>");
        s.scores.at(13).points.front().name = QStringLiteral("A & <i>B</i>");
        board->setScoring(s, 11, table(Ruleset::Classic));
        QLabel* name = label(*board, "name1");
        QCOMPARE(name->text(), "<b>Cy</b>");
        QCOMPARE(name->textFormat(), Qt::PlainText);
        // Reading the plain text back undoes the escaping. Had the element's name been parsed as
        // markup, the i tags would have vanished from this text.
        const QString score = board->findChild<QTextEdit*>(QStringLiteral("score1"))->toPlainText();
        QVERIFY2(score.contains(QLatin1String("A & <i>B</i>")), qPrintable(score));
    }

    // The payment column belongs to the table as a whole. It is missing when nobody has a payment,
    // and one payment is enough to give every player the column, with $0 for the others. The rows
    // follow the slots, so the winner is first.
    void settlementRows_data()
    {
        QTest::addColumn<bool>("riichi");
        QTest::addColumn<QStringList>("totals");

        QTest::newRow("no payments") << false
                                     << QStringList{"Settlement 60 Current Score 1,060", "Settlement -20 Current Score 980",
                                                    "Settlement -20 Current Score 980", "Settlement -20 Current Score 980"};
        QTest::newRow("one payment") << true
                                     << QStringList{"Settlement 3,900 Current Score 4,900 Payment $2,500",
                                                    "Settlement 1,000 Current Score 2,000 Payment $0",
                                                    "Settlement -4,900 Current Score -3,900 Payment $0", ""};
    }

    void settlementRows()
    {
        QFETCH(bool, riichi);
        QFETCH(QStringList, totals);
        // Player 5 is Ed in the Riichi hand and nobody in the Classic one; the totals are the same
        // for a player and a watcher.
        board->setScoring(riichi ? scoring(2, riichiThree) : scoring(1, classicFour), 5,
                          table(riichi ? Ruleset::Riichi : Ruleset::Classic));
        QStringList shownTotals;
        for (int i = 1; i <= 4; ++i) {
            // Parsing the label's HTML and folding all white space leaves just the words and
            // numbers, so the test does not depend on how the table is laid out.
            QTextDocument document;
            document.setHtml(label(*board, QStringLiteral("total%1").arg(i))->text());
            shownTotals << document.toPlainText().simplified();
        }
        QCOMPARE(shownTotals, totals);
    }

    void paymentKeepsSixtyFourBits()
    {
        player_score rich;
        // 5,000,000,000 hundredths do not even fit an unsigned 32-bit value, which ends at
        // 4,294,967,295, so the amount has to stay 64 bits wide up to the text.
        rich.payment = qint64(5000000000);
        QVERIFY(ScoreBoard::settlementTable(rich, true).contains(QLatin1String("$50,000,000")));
    }

    // The dora tiles decide whether the frame appears at all. Ura tiles without dora therefore
    // show nothing, and with both present the ura row joins in. The tile count is that of the dora
    // view alone, so one dora and two ura give 1.
    void doraRows_data()
    {
        QTest::addColumn<QList<int>>("dora");
        QTest::addColumn<QList<int>>("ura");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<bool>("uraShown");
        QTest::addColumn<int>("doraTiles");

        QTest::newRow("none") << QList<int>{} << QList<int>{} << false << false << 0;
        QTest::newRow("ura without dora") << QList<int>{} << QList<int>{5} << false << false << 0;
        QTest::newRow("dora only") << QList<int>{4, 20} << QList<int>{} << true << false << 2;
        QTest::newRow("both") << QList<int>{4} << QList<int>{30, 31} << true << true << 1;
    }

    void doraRows()
    {
        QFETCH(QList<int>, dora);
        QFETCH(QList<int>, ura);
        tile_vector doraTiles, uraTiles;
        for (int c : dora)
            doraTiles.push_back(tile(std::uint8_t(c)));
        for (int c : ura)
            uraTiles.push_back(tile(std::uint8_t(c)));
        board->setScoring(scoring(3, riichiThree, doraTiles, uraTiles), 5, table(Ruleset::Riichi));
        const bool frame = shown(*board, "doraTilesFrame");
        QTEST(frame, "frame");
        // With the frame hidden, the ura view and its caption are hidden along with it, so they
        // are only worth checking when the frame is there.
        if (frame) {
            QTEST(shown(*board, "uraDoraTilesView"), "uraShown");
            QTEST(shown(*board, "uraDoraTilesLable"), "uraShown");
        }
        // Counted even when the frame is hidden, because the view must not hold tiles in that case
        // either.
        QTEST(tileCount(board->findChild<QGraphicsView*>(QStringLiteral("doraTilesView"))), "doraTiles");
    }

    void focusTab_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("winner");
        QTest::addColumn<qint32>("own");
        QTest::addColumn<int>("tab");

        // With a winner the winner's tab opens, even for a player who took part and lost. A
        // watcher has no tab of their own and gets the first one.
        QTest::newRow("own player lost to a winner") << 1 << true << qint32(12) << 0;
        QTest::newRow("watcher, no winner") << 4 << false << qint32(99) << 0;
        // Without a winner the order is by hand score alone: Di 30, Ann 10, Bo 10, Cy 8. Ann, id
        // 11, is second, which is tab 1.
        QTest::newRow("no winner, own player second") << 4 << false << qint32(11) << 1;
    }

    void focusTab()
    {
        QFETCH(bool, winner);
        QFETCH(qint32, own);
        QFETCH(int, type);
        EndHandScoring s = scoring(type, classicFour);
        if (!winner)
            s.scores.at(13).winner = 0;
        auto* tabs = board->findChild<QTabWidget*>(QStringLiteral("scoreMelds"));
        // Starting on the last tab makes sure that an expected 0 is the board's choice and not the
        // tab that was open anyway.
        tabs->setCurrentIndex(3);
        board->setScoring(s, own, table(Ruleset::Classic));
        QTEST(tabs->currentIndex(), "tab");
    }

    // The end of the game matters for a full game only: a single hand can be left although the
    // flag is not set, and a tournament goes on to the next hand although it is. The text for a
    // new game is built with the table's own function, so the test does not repeat how bet and fee
    // are written.
    void readyButtonByGameType_data()
    {
        QTest::addColumn<int>("gameType");
        QTest::addColumn<bool>("gameOver");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<bool>("leave");

        const QString play = QStringLiteral("Play (%1)").arg(table(Ruleset::Classic).value.betAndFeeText());
        QTest::newRow("single hand") << 0 << false << "Ready" << true;
        QTest::newRow("tournament") << 1 << true << "Next hand" << false;
        QTest::newRow("full game going on") << 2 << false << "Next hand" << false;
        QTest::newRow("full game over") << 2 << true << play << true;
        QTest::newRow("unknown type keeps the last") << 9 << true << play << true;
    }

    void readyButtonByGameType()
    {
        QFETCH(int, gameType);
        QFETCH(bool, gameOver);
        // Brings the board into a known state first: a finished full game, with the Play text and
        // the leave button. The row with the unknown type 9 expects exactly this state to remain;
        // the other rows have to replace it.
        EndHandScoring over = scoring(1, classicFour);
        over.endOfGame = true;
        board->setScoring(over, 11, table(Ruleset::Classic, 2));
        EndHandScoring s = scoring(1, classicFour);
        s.endOfGame = gameOver;
        board->setScoring(s, 11, table(Ruleset::Classic, gameType));
        QTEST(board->findChild<QPushButton*>(QStringLiteral("readyPushButton"))->text(), "ready");
        QTEST(shown(*board, "leavePushButton"), "leave");
    }

    // Ready and close take turns: one of them is shown at a time, and a new board starts with
    // ready.
    void readyOrClose()
    {
        QVERIFY(shown(*board, "readyPushButton"));
        QVERIFY(!shown(*board, "closePushButton"));
        board->setReadyButtonVisible(false);
        QVERIFY(!shown(*board, "readyPushButton"));
        QVERIFY(shown(*board, "closePushButton"));
        board->setReadyButtonVisible(true);
        QVERIFY(shown(*board, "readyPushButton"));
        QVERIFY(!shown(*board, "closePushButton"));
    }

    void countdownFollowsTheServerClock()
    {
        QVERIFY(!shown(*board, "nextRoundTimer"));
        // The end times are counted from the settable clock and not from the system's, so the
        // count-down has the same 15 seconds left on every run.
        const QDateTime now = clock->currentDateTimeUtc();
        board->startCountdown(now.addSecs(15));
        QVERIFY(shown(*board, "nextRoundLabel"));
        QVERIFY(shown(*board, "nextRoundTimer"));
        board->stopCountdown();
        QVERIFY(!shown(*board, "nextRoundLabel"));
        // The same end once the server clock has passed it.
        clock->setNow(now.addSecs(16));
        Singleton<ServerTime>::instance()->setClock(clock.get());
        board->startCountdown(now.addSecs(15));
        QVERIFY(!shown(*board, "nextRoundLabel"));
        QVERIFY(!shown(*board, "nextRoundTimer"));
    }

    void pictures()
    {
        board->setScoring(scoring(1, classicFour), 11, table(Ruleset::Classic));
        QPixmap red(8, 8);
        red.fill(Qt::red);
        // Pictures are addressed by player id. The slots are Cy, Di, Ann and Bo, so the one for id
        // 11 belongs to the third avatar. Id 99 is not in the hand and must not change anything.
        board->setPlayerPicture(11, red);
        QCOMPARE(imageOf(label(*board, "avatar3")), red.toImage());
        board->setPlayerPicture(99, red);
        for (const char* name : {"avatar1", "avatar2", "avatar4"})
            QVERIFY(label(*board, name)->pixmap().isNull());
        board->clearPlayerPictures();
        QVERIFY(label(*board, "avatar3")->pixmap().isNull());

        // A fifth player has no slot.
        EndHandScoring five = scoring(1, classicFour);
        // Ivy has the lowest hand score, 0, and sorts behind the other four into a fifth place
        // that the form does not have. A picture for her has to be dropped without touching one of
        // the four avatars.
        five.scores.emplace(15, player_score_from_protocol(protocolScore({15, "Ivy", 0, 0, 0, 0})));
        board->setScoring(five, 11, table(Ruleset::Classic));
        board->setPlayerPicture(15, red);
        for (const char* name : {"avatar1", "avatar2", "avatar3", "avatar4"})
            QVERIFY(label(*board, name)->pixmap().isNull());
    }

    void buttons()
    {
        // The window must be visible, or the checks that the board stays open after a click could
        // not hold.
        window->show();
        QSignalSpy ready(board, &ScoreBoard::readyClicked);
        QSignalSpy close(board, &ScoreBoard::closeClicked);
        QSignalSpy leave(board, &ScoreBoard::leaveClicked);
        board->showDialog(true);
        // Leaving only sends the signal and keeps the board open, whereas ready and close also
        // hide it. That is why the board is shown again before the close step.
        board->findChild<QPushButton*>(QStringLiteral("leavePushButton"))->click();
        QVERIFY(board->isVisible());
        board->findChild<QPushButton*>(QStringLiteral("readyPushButton"))->click();
        QVERIFY(!board->isVisible());
        board->showDialog(true);
        board->onCloseClick();
        QVERIFY(!board->isVisible());
        // Counting at the end also shows that no button set off a second signal or one that
        // belongs to another button.
        QCOMPARE(ready.size(), 1);
        QCOMPARE(close.size(), 1);
        QCOMPARE(leave.size(), 1);
    }

    void tileSetChangeRefitsTheViews()
    {
        board->setScoring(scoring(3, riichiThree, {tile(4)}), 5, table(Ruleset::Riichi));
        auto* view = board->findChild<QGraphicsView*>(QStringLiteral("graphicsView1"));
        // sceneRect() returns a copy, so the old size stays available after the view has been
        // fitted again.
        const QRectF before = view->sceneRect();
        // The larger tiles alone change nothing on the board; it reacts to the signal sent by hand
        // in the next step. At 1.5 times the tile size the limit of 1.4 leaves room for margins
        // that do not grow along.
        TileGraphics::get()->basePainter()->setTileImages(new TileImages(mahjong::test::baseTileImages(), 1.5));
        emit TileGraphics::get()->tileGraphicsChanged();
        QVERIFY(view->sceneRect().width() > before.width() * 1.4);
        // The tile graphics are shared, so the normal set is put back for whatever runs after this
        // test.
        mahjong::test::installTableTiles();
    }

private:
    // The clock stands before the window, so even without cleanup() the board would be destroyed
    // first. The board belongs to the window and is not deleted here.
    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<QWidget> window;
    ScoreBoard* board = nullptr;
};

MAHJONG_TEST_MAIN_WIDGETS(TestScoreBoard)
#include "tst_score_board.moc"
