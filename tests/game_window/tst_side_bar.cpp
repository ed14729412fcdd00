// The table window's side bar: placeholders until a table is known, seat order from the own wind,
// empty seats below the players, the round and tournament count-down texts under a driven clock,
// the sticks of Riichi tables, players it does not show, the highlight, the rules link, the context
// menu and the form's geometry.

#include "marking_translator.h"
#include "settable_clock.h"
#include "shipped_translation.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "base/utils.h"
#include "base/singleton.h"
#include "connection/server_time.h"
#include "game/game_model.h"
#include "game_values/meld.h"
#include "game_values/table_texts.h"
#include "game_window/empty_seat_widget.h"
#include "game_window/player_widget.h"
#include "game_window/side_bar.h"

#include <QtTest>

#include <stdexcept>

namespace {

constexpr qint32 tableId = 77;
// The id of the own player. As record() derives names from ids, that player is called "player1".
constexpr qint32 me = 1;
// The time at which init() starts the clock; spans and tournament rounds are given relative to it.
const QDateTime noon{QDate(2009, 3, 1), QTime(12, 0), Qt::UTC};

// The name carries markup on purpose, so that a label altering it would fail the comparison with
// info.name. The four wind rounds are the "of 4" in the expected round lines.
TableInfo table(Ruleset::enum_t ruleset, GameType::enum_t gameType = GameType::FullGame, int seats = 4)
{
    TableInfo info;
    info.id = tableId;
    info.name = QStringLiteral("Jade <b>Hall</b>");
    info.ruleset = ruleset;
    info.gameType = gameType;
    info.capacity = TableCapacity(seats, 0, 0);
    info.windRounds = 4;
    return info;
}

// The name follows from the id, 3 giving "player3", so the layout checks can tell by name which
// record a widget shows. Winds count from 0 for east to 3 for north.
PlayerData record(qint32 id, int wind, int score = 0, int wins = 0)
{
    PlayerData p(id, QStringLiteral("player%1").arg(id));
    p.setWind(wind);
    p.setRoundScore(score);
    p.setWins(wins);
    return p;
}

// Reads the layout from top to bottom, so the result is the order on screen. It takes the full
// name, as the label may show a shortened one, and skips items that are neither a player nor an
// empty seat.
QStringList namesInLayout(const SideBar& bar)
{
    QStringList names;
    QLayout* layout = bar.form().playersContainer;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        if (auto* player = qobject_cast<PlayerWidget*>(w))
            names << player->fullName();
        else if (qobject_cast<EmptySeatWidget*>(w))
            names << QStringLiteral("empty");
    }
    return names;
}

} // namespace

// The clock is the one thing the tests share. They build their own models and bars as locals, and
// these are gone before cleanup() destroys the clock that the bars refer to.
class TestSideBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once, and init() and cleanup() around each test, or around each row where a
    // function named like the test with "_data" supplies rows.
    void initTestCase();
    void init();
    void cleanup();
    void placeholdersUntilATableIsKnown_data();
    void placeholdersUntilATableIsKnown();
    void formGeometry();
    void seatOrderFromTheOwnWind_data();
    void seatOrderFromTheOwnWind();
    void emptySeatsComeLast();
    void roundLines_data();
    void roundLines();
    void tournamentCountdown();
    void tournamentListsShorterThanTheRound();
    void sticksOnRiichiTablesOnly();
    void playersNotShownAreIgnored();
    void highlight();
    void rulesLink_data();
    void rulesLink();
    void gameLengthInJapanese_data();
    void gameLengthInJapanese();
    void contextMenuCarriesTheFullName();
    void languageChange();

private:
    std::unique_ptr<SettableClock> clock;
};

void TestSideBar::initTestCase()
{
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
}

void TestSideBar::init()
{
    // A new clock per test, so time advanced in one test does not reach the next.
    clock = std::make_unique<SettableClock>(noon);
    Singleton<ServerTime>::instance()->setClock(clock.get());
}

void TestSideBar::cleanup()
{
    // Detached first, as the singleton lives on and would otherwise point to a destroyed clock.
    Singleton<ServerTime>::instance()->setClock(nullptr);
    clock.reset();
}

void TestSideBar::placeholdersUntilATableIsKnown_data()
{
    QTest::addColumn<bool>("withModel");
    QTest::newRow("no model") << false;
    QTest::newRow("model, game type unknown") << true;
}

void TestSideBar::placeholdersUntilATableIsKnown()
{
    QFETCH(bool, withModel);
    TableInfo unknown = table(Ruleset::Riichi);
    // A value outside the named game types stands for a table whose details have not arrived. Such
    // a model has to leave the bar as if it had none.
    unknown.gameType = static_cast<GameType::enum_t>(-1);
    // Declared before the bar, so it is destroyed after the bar that holds its address.
    GameModel model(tableId, unknown, me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    if (withModel)
        bar.setGameModel(&model);
    // Neither a hand id nor a refresh may fill in lines while the table is unknown: the label
    // keeps ".HandId" instead of "Hand Id: 5".
    bar.setHandId(5);
    bar.refresh();
    const Ui::SideBar& ui = bar.form();
    const QStringList texts{ui.tableName->text(),       ui.tableDescription->text(), ui.tableRound->text(),
                            ui.tableCost->text(),       ui.tableLimit->text(),       ui.roundLimit->text(),
                            ui.riichiStickText->text(), ui.counterStickText->text(), ui.handId->text()};
    // These are the form's own texts. The sticks read "0" here, whereas updateSticks() would write
    // "x0", so the check also shows that it has not filled them.
    QCOMPARE(texts, (QStringList{"TableName", "TableDescription", "TableRound", "TableCost", "TableLimit",
                                 "RoundLimit", "0", "0", ".HandId"}));
}

void TestSideBar::formGeometry()
{
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    const Ui::SideBar& ui = bar.form();
    QCOMPARE(bar.size(), QSize(229, 500));
    QCOMPARE(bar.minimumSize(), QSize(229, 500));
    // The width stays at 229 and just the height can grow beyond 500, which is why
    // emptySeatsComeLast() enlarges the bar in height alone.
    QCOMPARE(bar.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(ui.topContainer->minimumWidth(), 228);
    QCOMPARE(ui.verticalLayout->spacing(), 2);
    QCOMPARE(ui.verticalLayout->contentsMargins(), QMargins(2, 2, 2, 6));
    QCOMPARE(ui.frame->minimumSize(), QSize(228, 26));
    QCOMPARE(ui.riichiInfo->minimumHeight(), 26);
    QCOMPARE(ui.chatContainer->minimumSize(), QSize(228, 100));
    QCOMPARE(ui.chatTop->minimumSize(), QSize(228, 22));
    QCOMPARE(ui.vboxLayout->spacing(), 0);
    // A default QMargins is zero on all sides, so together with the zero spacing the three parts
    // touch each other.
    QCOMPARE(ui.vboxLayout->contentsMargins(), QMargins());
    QCOMPARE(ui.chatTitle->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(ui.leaveButton->text(), QStringLiteral("Leave"));
    QCOMPARE(ui.chatTitle->text(), QStringLiteral("Chat"));
    // The three parts in order: top, players, chat.
    QCOMPARE(ui.vboxLayout->indexOf(ui.topContainer), 0);
    QCOMPARE(ui.vboxLayout->indexOf(ui.playersFrame), 1);
    QCOMPARE(ui.vboxLayout->indexOf(ui.chatContainer), 2);
}

void TestSideBar::seatOrderFromTheOwnWind_data()
{
    QTest::addColumn<int>("ownWind");
    QTest::addColumn<QList<int>>("winds");
    // Place i holds wind (own + i) % 4, so the own player is on top and the others follow in turn:
    // own west, 2, gives 2, 3, 0, 1. With -1 there is no own wind, and counting starts at east.
    QTest::newRow("own east") << 0 << QList<int>{0, 1, 2, 3};
    QTest::newRow("own south") << 1 << QList<int>{1, 2, 3, 0};
    QTest::newRow("own west") << 2 << QList<int>{2, 3, 0, 1};
    QTest::newRow("own north") << 3 << QList<int>{3, 0, 1, 2};
    QTest::newRow("not seated: from east") << -1 << QList<int>{0, 1, 2, 3};
}

void TestSideBar::seatOrderFromTheOwnWind()
{
    QFETCH(int, ownWind);
    QFETCH(QList<int>, winds);
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.setGameModel(&model);
    // Added in an order that is none of the expected ones; without the own player a fourth other.
    qint32 id = 2;
    // Others get ids from 2 upwards in order of arrival. For own south, winds 2, 0 and 3 become
    // players 2, 3 and 4, and wind 1 is player 1; sorted, the bar shows players 1, 2, 4, 3. With
    // -1 no wind matches, so ids 2 to 5 are used.
    for (int wind : {2, 0, 3, 1}) {
        if (wind == ownWind) {
            PlayerData own = record(me, ownWind);
            // The own player joins the model before the bar is told, so the model already knows
            // the own seat when the bar sorts. The others go to the bar alone.
            model.onPlayerJoined(own);
            bar.addOrUpdatePlayer(own);
        } else {
            bar.addOrUpdatePlayer(record(id++, wind));
        }
    }
    QList<int> shown;
    QStringList names;
    for (const PlayerWidget* w : bar.playerWidgets()) {
        shown << w->wind();
        names << w->fullName();
    }
    QCOMPARE(shown, winds);
    if (ownWind >= 0)
        QCOMPARE(names.first(), QStringLiteral("player1"));
    // The widget list and the layout have to agree, since a list sorted without moving the widgets
    // would pass the checks above.
    QCOMPARE(namesInLayout(bar), names);
}

void TestSideBar::emptySeatsComeLast()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    // Four seats of 98 take 392 pixels and the chat needs at least 100, so the minimum height of
    // 500 would leave too little for the top part.
    bar.resize(229, 800);
    bar.show();
    bar.setGameModel(&model);
    // The empty seats come from the table's capacity as soon as the model is set, before any
    // player is known.
    QCOMPARE(bar.emptySeatWidgets().size(), 4);
    // Added in reverse order of wind, so the expected list shows sorting and not order of arrival.
    // The own player is missing, so sorting starts at east.
    bar.addOrUpdatePlayer(record(3, 2));
    bar.addOrUpdatePlayer(record(2, 1));
    QCOMPARE(namesInLayout(bar), (QStringList{"player2", "player3", "empty", "empty"}));
    bar.addOrUpdatePlayer(record(4, 3));
    QCOMPARE(namesInLayout(bar), (QStringList{"player2", "player3", "player4", "empty"}));
    // Every seat keeps its full height, also when the players arrive in a bar already shown; the
    // chat takes what is left.
    QTRY_COMPARE(bar.form().playersFrame->height(), 4 * 98);
    QCOMPARE(bar.playerWidget(3)->geometry().top(), bar.playerWidget(2)->geometry().bottom() + 1);
    // An update of a shown player adds no widget.
    bar.addOrUpdatePlayer(record(4, 0, 20));
    QCOMPARE(namesInLayout(bar), (QStringList{"player4", "player2", "player3", "empty"}));
    // The freed place becomes an empty seat again, at the end: two players and two empty seats
    // still make four.
    bar.removePlayer(2);
    QCOMPARE(namesInLayout(bar), (QStringList{"player4", "player3", "empty", "empty"}));
    // A smaller table drops empty seats, never players.
    bar.setTableInfo(table(Ruleset::Classic, GameType::FullGame, 1));
    QCOMPARE(namesInLayout(bar), (QStringList{"player4", "player3"}));
    bar.reset();
    QVERIFY(bar.playerWidgets().isEmpty());
    QVERIFY(bar.emptySeatWidgets().isEmpty());
}

void TestSideBar::roundLines_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<int>("windRound");
    QTest::addColumn<qint64>("handId");
    QTest::addColumn<QString>("round");
    QTest::addColumn<QString>("hand");
    // Hand id 0 is a real id and is shown, while -1 hides the line. The last id is larger than 32
    // bits can hold, so it would be damaged on its way through an int. The qint64 casts match the
    // declared column type.
    QTest::newRow("full game, second wind round") << 2 << 2 << qint64(0) << "Wind round 2 of 4" << "Hand Id: 0";
    QTest::newRow("full game, no round yet") << 2 << -1 << qint64(-1) << "" << "";
    // Wind round 2 is set here too, yet the line stays hidden, because a single hand has no rounds
    // to count.
    QTest::newRow("single hand") << 0 << 2 << qint64(123456789012) << "" << "Hand Id: 123456789012";
}

void TestSideBar::roundLines()
{
    QFETCH(int, gameType);
    QFETCH(int, windRound);
    QFETCH(qint64, handId);
    QFETCH(QString, round);
    QFETCH(QString, hand);
    const TableInfo info = table(Ruleset::Classic, static_cast<GameType::enum_t>(gameType));
    GameModel model(tableId, info, me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    // The bar has to be shown, because isVisible() is false for children of a hidden window.
    bar.show();
    bar.setGameModel(&model);
    bar.setWindRound(windRound);
    bar.setHandId(handId);
    const Ui::SideBar& ui = bar.form();
    QCOMPARE(ui.tableRound->isVisible(), !round.isEmpty());
    // A hidden round line may hold any text, so it is compared just when visible. The hand id's
    // text is compared in both cases, as it has to be empty when hidden.
    if (!round.isEmpty())
        QCOMPARE(ui.tableRound->text(), round);
    QCOMPARE(ui.handId->isVisible(), !hand.isEmpty());
    QCOMPARE(ui.handId->text(), hand);
    // The name is plain text, the cost line shown, the round count-down and the limit hidden.
    QCOMPARE(ui.tableName->text(), info.name);
    QCOMPARE(ui.tableName->textFormat() == Qt::RichText, false);
    QVERIFY(ui.tableCost->isVisible());
    QCOMPARE(ui.tableCost->text(), info.buyInAndMaxWinText());
    QVERIFY(!ui.roundLimit->isVisible());
    QVERIFY(!ui.tableLimit->isVisible());
    // Without a tournament there is no round end to count down to, so no timer may be left
    // running.
    QVERIFY(!bar.isRoundCountdownRunning());
}

void TestSideBar::tournamentCountdown()
{
    GameModel model(tableId, table(Ruleset::Riichi, GameType::Tournament), me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.show();
    bar.setGameModel(&model);
    TournamentInfo tournament;
    tournament.name = QStringLiteral("Spring <i>Cup</i>");
    tournament.status = TournamentInfo::Playing;
    tournament.numRounds = 5;
    // Counted from zero: 1 is shown as "Round 2" and picks the second entry of both lists.
    tournament.currentRound = 1;
    // The second round began 60 seconds before noon and lasts 65, so it ends five seconds after
    // noon. The first one ended at 11:30, so taking the wrong entry would show "now" at once.
    tournament.roundStarts = {noon.addSecs(-3600), noon.addSecs(-60)};
    tournament.roundLengths = {1800, 65};
    bar.setTournamentInfo(tournament);
    const Ui::SideBar& ui = bar.form();
    QCOMPARE(ui.tableName->text(), tournament.name);
    QCOMPARE(ui.tableRound->text(), QStringLiteral("Round 2 of 5"));
    QVERIFY(ui.roundLimit->isVisible());
    // For a tournament table the round's end is shown and the buy-in line is hidden, the reverse
    // of what roundLines() expects.
    QVERIFY(!ui.tableCost->isVisible());
    QCOMPARE(ui.roundLimit->text(), QStringLiteral("Round ends in %1").arg(formatDuration(5)));
    QVERIFY(bar.isRoundCountdownRunning());
    // The line follows the clock without a call to the bar: 5 seconds left become 4, and after
    // three more 1.
    clock->advance(1000);
    QCOMPARE(ui.roundLimit->text(), QStringLiteral("Round ends in %1").arg(formatDuration(4)));
    clock->advance(3000);
    QCOMPARE(ui.roundLimit->text(), QStringLiteral("Round ends in %1").arg(formatDuration(1)));
    // The end itself, and past it.
    clock->advance(1000);
    QCOMPARE(ui.roundLimit->text(), QStringLiteral("Round ends in now"));
    clock->advance(5000);
    QCOMPARE(ui.roundLimit->text(), QStringLiteral("Round ends in now"));
    // Paused: the line says so and keeps being refreshed until the next reset.
    tournament.status = TournamentInfo::Paused;
    bar.setTournamentInfo(tournament);
    QCOMPARE(ui.roundLimit->text(), QStringLiteral("No round playing"));
    QVERIFY(bar.isRoundCountdownRunning());
    bar.reset();
    // reset() has to stop the timer, since pausing does not.
    QVERIFY(!bar.isRoundCountdownRunning());
}

void TestSideBar::tournamentListsShorterThanTheRound()
{
    GameModel model(tableId, table(Ruleset::Classic, GameType::Tournament), me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.setGameModel(&model);
    TournamentInfo tournament;
    tournament.status = TournamentInfo::Playing;
    tournament.numRounds = 3;
    tournament.currentRound = 2;
    // Round index 2 has a length but no start, as this list ends at index 1. The bar has to check
    // both lists before reading, and leaves the line empty when either entry is missing.
    tournament.roundStarts = {noon, noon};
    tournament.roundLengths = {60, 60, 60};
    bar.setTournamentInfo(tournament);
    QVERIFY(bar.form().roundLimit->text().isEmpty());
    // The other end of the range: -1 stands before the first round, so no entry may be read. The
    // round line still adds one and gives "Round 0 of 3".
    tournament.currentRound = -1;
    bar.setTournamentInfo(tournament);
    QVERIFY(bar.form().roundLimit->text().isEmpty());
    QCOMPARE(bar.form().tableRound->text(), QStringLiteral("Round 0 of 3"));
}

void TestSideBar::sticksOnRiichiTablesOnly()
{
    SideBar bare(nullptr, nullptr, nullptr, *clock);
    // Without a model there are no counts to read, so both texts are written as zero.
    bare.updateSticks();
    QCOMPARE(bare.form().riichiStickText->text(), QStringLiteral("x0"));
    QCOMPARE(bare.form().counterStickText->text(), QStringLiteral("x0"));

    GameModel riichi(tableId, table(Ruleset::Riichi), me, QStringLiteral("me"));
    TableState state;
    state.riichiSticks = 2;
    state.counterSticks = 1;
    WallState wall;
    wall.liveTiles = 60;
    wall.deadWallTiles = 14;
    // The sticks reach the bar through the model. They are in place before setGameModel(), so
    // attaching the model has to read them, with no later update.
    riichi.onGameData(7, server_game_state::INITIAL_STATE, {record(me, 0), record(2, 1)}, state, wall);
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.show();
    bar.setGameModel(&riichi);
    QVERIFY(bar.form().riichiInfo->isVisible());
    QCOMPARE(bar.form().riichiStickText->text(), QStringLiteral("x2"));
    QCOMPARE(bar.form().counterStickText->text(), QStringLiteral("x1"));

    GameModel classic(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    // Changing the model of a bar already shown has to hide the sticks again, not just leave them
    // hidden at the start.
    bar.setGameModel(&classic);
    QVERIFY(!bar.form().riichiInfo->isVisible());
}

void TestSideBar::playersNotShownAreIgnored()
{
    GameModel model(tableId, table(Ruleset::Classic, GameType::FullGame), me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.setGameModel(&model);
    bar.addOrUpdatePlayer(record(2, 1, 10));
    // No player 99 was added. These calls have to return without throwing and without creating a
    // widget, so an update for a player who is not in the bar does no harm.
    bar.setPlayerScore(99, 5);
    bar.setPlayerWins(99, 5);
    bar.addPlayerWins(99, 5);
    bar.setPlayerReady(99);
    bar.setPlayerTimer(99, TimeSpan(noon, noon.addSecs(5)));
    bar.showPlayerClaim(99, PONG, 0);
    bar.setPlayerWind(99, 2);
    bar.setPlayerWindVisible(99, true);
    bar.setPlayerPicture(99, QPixmap(4, 4));
    bar.removePlayer(99);
    bar.highlightPlayer(99);
    // -1 means that no player is highlighted: an unknown id is not remembered, so it cannot light
    // up a player added later.
    QCOMPARE(bar.highlightedPlayer(), -1);
    QCOMPARE(bar.playerWidgets().size(), 1);
    QCOMPARE(bar.playerWidget(2)->form().scoresAndWins->text(), QStringLiteral("10"));
    // Unlike the setters, playerWidget() returns a widget to work with and so has to throw for an
    // unknown id. QFAIL returns from the test when no exception comes.
    try {
        bar.playerWidget(99);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("no such player, pid: 99"));
    }
    // A known id still gets its new score, here a negative one, after the ignored calls.
    bar.setPlayerScore(2, -30);
    QCOMPARE(bar.playerWidget(2)->form().scoresAndWins->text(), QStringLiteral("-30"));
}

void TestSideBar::highlight()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.setGameModel(&model);
    bar.addOrUpdatePlayer(record(2, 1));
    bar.addOrUpdatePlayer(record(3, 2));
    bar.highlightPlayer(2);
    QVERIFY(bar.playerWidget(2)->highlight());
    // One call moves the highlight: the bar switches off player 2, which it remembers, before it
    // lights player 3.
    bar.highlightPlayer(3);
    QVERIFY(!bar.playerWidget(2)->highlight());
    QVERIFY(bar.playerWidget(3)->highlight());
    // The same player again: nothing changes, also not a highlight set meanwhile by hand.
    bar.playerWidget(2)->setHighlight(true);
    bar.highlightPlayer(3);
    QVERIFY(bar.playerWidget(2)->highlight());
    // Player 2 goes dark although the bar remembers player 3, so clearing has to go through the
    // widgets and not just the remembered one.
    bar.clearHighlight();
    QVERIFY(!bar.playerWidget(2)->highlight());
    bar.highlightPlayer(3);
    // Removing the highlighted player has to forget the id too, or it would name a player whose
    // widget is gone.
    bar.removePlayer(3);
    QCOMPARE(bar.highlightedPlayer(), -1);
}

void TestSideBar::rulesLink_data()
{
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("gameType");
    QTest::addColumn<int>("windRounds");
    QTest::addColumn<QString>("text");
    const QString style = QStringLiteral("color: red;");
    QTest::newRow("classic full game") << 0 << 2 << 4
                                       << "<a href=\"client://rules/classic\" style=\"color: red;\">Classic</a> Full game";
    QTest::newRow("riichi east only") << 2 << 2 << 1
                                      << "<a href=\"client://rules/riichi\" style=\"color: red;\">Riichi</a> East only";
    QTest::newRow("international single hand")
        << 1 << 0 << 1 << "<a href=\"client://rules/international\" style=\"color: red;\">International</a> Single hand";
}

void TestSideBar::rulesLink()
{
    QFETCH(int, ruleset);
    QFETCH(int, gameType);
    QFETCH(int, windRounds);
    QFETCH(QString, text);
    TableInfo info = table(static_cast<Ruleset::enum_t>(ruleset), static_cast<GameType::enum_t>(gameType));
    info.windRounds = windRounds;
    // The names come from the game values' own texts.
    const QString expected = text.section(QLatin1Char('>'), 0, 0) + QLatin1Char('>') + rulesetName(info.ruleset)
                             + QStringLiteral("</a> ") + info.gameTypeText();
    QCOMPARE(rulesLinkText(info, QStringLiteral("color: red;")), expected);

    GameModel model(tableId, info, me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.setGameModel(&model);
    // The default style has to be read before setLinkStyle() replaces it.
    QCOMPARE(bar.linkStyle(), QStringLiteral("color: rgb(255,244,189); text-decoration: underline;"));
    bar.setLinkStyle(QStringLiteral("color: red;"));
    // The style is part of the link's HTML, so a new style has to rebuild the description at once,
    // without a refresh by the caller.
    QCOMPARE(bar.form().tableDescription->text(), expected);
    QSignalSpy links(&bar, &SideBar::linkActivated);
    // Emitting the label's signal by hand stands for a click; the bar has to pass the address on
    // unchanged.
    Q_EMIT bar.form().tableDescription->linkActivated(QStringLiteral("client://rules/riichi"));
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QStringLiteral("client://rules/riichi"));
}

void TestSideBar::gameLengthInJapanese_data()
{
    QTest::addColumn<int>("windRounds");
    QTest::addColumn<QString>("gameType");
    QTest::newRow("four rounds") << 4 << "一荘戦";
    QTest::newRow("two rounds") << 2 << "東南戦";
    QTest::newRow("one round") << 1 << "東風戦";
}

void TestSideBar::gameLengthInJapanese()
{
    QFETCH(int, windRounds);
    QFETCH(QString, gameType);
    // Loaded before the bar is built, so that the description is written in Japanese from the
    // start.
    const mahjong::test::ShippedTranslation japanese(QStringLiteral("ja"));
    QVERIFY(japanese.isLoaded());
    TableInfo info = table(Ruleset::Classic);
    info.windRounds = windRounds;
    GameModel model(tableId, info, me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.setGameModel(&model);
    const QString description = bar.form().tableDescription->text();
    // Just the end is compared, since the text begins with the link tag and its style. On failure
    // the message prints the whole description.
    QVERIFY2(description.endsWith(QStringLiteral("クラシック</a> ") + gameType), qPrintable(description));
}

void TestSideBar::contextMenuCarriesTheFullName()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.setGameModel(&model);
    PlayerData longName(2, QStringLiteral("A very long screen name that the label must shorten"));
    bar.addOrUpdatePlayer(longName);
    bar.show();
    PlayerWidget* widget = bar.playerWidget(2);
    // Makes sure that the label really is shortened; otherwise the check of the full name below
    // would prove nothing.
    QVERIFY(widget->name() != longName.name());
    QSignalSpy menus(&bar, &SideBar::userMenuRequested);
    // The widget gives a position relative to itself, while a menu opens at a screen position, so
    // the bar has to convert it with mapToGlobal().
    Q_EMIT widget->customContextMenuRequested(QPoint(5, 6));
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.at(0).at(0).toString(), longName.name());
    QCOMPARE(menus.at(0).at(1).toPoint(), widget->mapToGlobal(QPoint(5, 6)));
    QTest::ignoreMessage(QtWarningMsg, "Bogus widget requested player context menu");
    // Called directly, the slot has no player widget as its sender. It logs the warning announced
    // above and requests no menu, so the count stays at 1.
    bar.onPlayerWidgetContextMenu(QPoint());
    QCOMPARE(menus.size(), 1);
}

void TestSideBar::languageChange()
{
    GameModel model(tableId, table(Ruleset::Classic), me, QStringLiteral("me"));
    SideBar bar(nullptr, nullptr, nullptr, *clock);
    bar.setGameModel(&model);
    // Set before the language changes, so the round line can show that the bar keeps the value and
    // builds the text from it again.
    bar.setWindRound(3);
    bar.show();
    mahjong::test::MarkingTranslator marking({QStringLiteral("SideBar")});
    // Installing a translator makes Qt send the widgets a language change, which is why the texts
    // can be compared right after it.
    marking.install();
    QCOMPARE(bar.form().leaveButton->text(), QStringLiteral("<Leave>"));
    QCOMPARE(bar.form().chatTitle->text(), QStringLiteral("<Chat>"));
    // The lines are filled again rather than left at the form's placeholders.
    QCOMPARE(bar.form().tableRound->text(), QStringLiteral("<Wind round 3 of 4>"));
    // The name comes from the table and not from the translations, so it carries no marks.
    QCOMPARE(bar.form().tableName->text(), model.tableInfo().name);
    marking.remove();
    QCOMPARE(bar.form().leaveButton->text(), QStringLiteral("Leave"));
}

// The Q_OBJECT class is defined in this .cpp file, so the moc output has to be included after it.
MAHJONG_TEST_MAIN_WIDGETS(TestSideBar)

#include "tst_side_bar.moc"
