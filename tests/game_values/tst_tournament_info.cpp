/*
 * Checks the tournament value types and the functions that describe them: default field values,
 * the text and activity of a status, the pot, the summary of round lengths, log output, and the
 * order of events and registration counts. Each test builds its own records, so the tests share no
 * data; what they do share is the default locale, which initTestCase sets before the others run.
 * For the table-driven tests, the slot ending in _data fills the rows and the slot of the same
 * name runs once per row.
 */
#include "test_main.h"

#include "game_values/coming_event.h"
#include "game_values/time_span.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_registered_info.h"

#include <QLocale>
#include <QtTest>

#include <sstream>

class TestTournamentInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaultRecord();
    void status_data();
    void status();
    void pot();
    void roundsText_data();
    void roundsText();
    void updatesApplyInOrder();
    void emptyUpdaterThrowsAfterEarlierOnesApplied();
    void logText();
    void timeSpanText();
    void comingEventsOrderByTimeThenType();
    void costAndRegistrationValues();
};

void TestTournamentInfo::initTestCase()
{
    // Text formatted through a default QLocale would otherwise follow the settings of the machine,
    // while the expected texts below are fixed strings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTournamentInfo::defaultRecord()
{
    // The numeric fields start at -1, so an unset count can be told from a real count of zero.
    const TournamentInfo info;
    QCOMPARE(info.id, -1);
    QCOMPARE(info.persistentId, -1);
    QCOMPARE(int(info.status), -1);
    QVERIFY(!info.is_registered);
    QCOMPARE(info.name, QStringLiteral("N/A"));
    QCOMPARE(info.capacity, -1);
    QCOMPARE(info.registered, -1);
    QCOMPARE(info.activePlayers, -1);
    QCOMPARE(info.minPlayers, -1);
    QVERIFY(info.start.isNull() && info.end.isNull() && info.closeRegister.isNull());
    QCOMPARE(info.maxPlayers, -1);
    QCOMPARE(info.numRounds, -1);
    QCOMPARE(info.currentRound, -1);
    QVERIFY(info.roundStarts.isEmpty() && info.roundLengths.isEmpty());
    QVERIFY(info.infoUrl.isEmpty() && info.shortInfoUrl.isEmpty());
    QCOMPARE(info.ruleset, Ruleset::Classic);
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    QCOMPARE(info.cost, (TournamentCost{-1, 0}));
    // Starts at 0 and not at -1 because it is a summand of the pot; -1 would shift the sum by one.
    QCOMPARE(info.addedPot, 0);
    QCOMPARE(tournamentStatusName(info.status), QStringLiteral("<undefined>"));
    QVERIFY(!isTournamentActive(info));
    // The summary is empty for a round count of -1, as it is for 0. A null and an empty QString
    // compare equal, so either result passes.
    QCOMPARE(tournamentRoundsText(info), QString());
}

void TestTournamentInfo::status_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("active");

    // This row and the last one share a name but not an activity: -1 is inactive, while 8 counts
    // as active. The activity can't be derived from whether the status has a name.
    QTest::newRow("unknown") << -1 << "<undefined>" << false;
    QTest::newRow("open") << 0 << "Open" << true;
    QTest::newRow("closed") << 1 << "Closed" << true;
    QTest::newRow("seating") << 2 << "Seating" << true;
    QTest::newRow("playing") << 3 << "Playing" << true;
    QTest::newRow("paused") << 4 << "Paused" << true;
    QTest::newRow("done") << 5 << "Done" << false;
    QTest::newRow("cancelled") << 6 << "Cancelled" << false;
    QTest::newRow("aborted") << 7 << "Aborted" << false;
    QTest::newRow("beyond") << 8 << "<undefined>" << true;
}

void TestTournamentInfo::status()
{
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(bool, active);
    TournamentInfo info;
    // The rows hold plain ints so that values outside the named states, -1 and 8, reach both
    // functions.
    info.status = static_cast<TournamentInfo::status_t>(status);
    QCOMPARE(tournamentStatusName(status), name);
    QCOMPARE(isTournamentActive(info), active);
}

void TestTournamentInfo::pot()
{
    TournamentInfo info;
    info.cost = {500, 50};
    info.registered = 9;
    info.addedPot = 1000;
    // The pot is 9 * 500 + 1000 = 5500. The fee of 50 per player stays out of it; counting it
    // would give 9 * 550 + 1000 = 5950.
    QCOMPARE(tournamentPot(info), 5500);
}

void TestTournamentInfo::roundsText_data()
{
    QTest::addColumn<int>("rounds");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QString>("expected");

    // Lengths are in seconds and the text is in minutes. Equal rounds give the count and the
    // length of one round: 1200 / 60 = 20.
    QTest::newRow("four equal rounds") << 4 << QList<int>{1200, 1200, 1200, 1200} << "4x20 min(s)";
    QTest::newRow("one round") << 1 << QList<int>{1800} << "1x30 min(s)";
    // Unequal rounds give the total instead: 1200 + 1200 + 1800 = 4200 seconds, which is 70
    // minutes.
    QTest::newRow("unequal rounds") << 3 << QList<int>{1200, 1200, 1800} << "70 min(s)";
    // The division truncates one round's length, 59 / 60 = 0, and the text still appears. Dividing
    // the total of 118 seconds would have given 1.
    QTest::newRow("short rounds truncate") << 2 << QList<int>{59, 59} << "2x0 min(s)";
    // The first two lengths count, as numRounds is 2. Taking in the 3000 would make the rounds
    // unequal and give 70 minutes.
    QTest::newRow("lengths beyond the rounds ignored") << 2 << QList<int>{600, 600, 3000} << "2x10 min(s)";
    QTest::newRow("no rounds") << 0 << QList<int>{600} << "";
    // Two lengths for three rounds don't count as equal rounds; the total of those present is
    // shown, 1800 / 60 = 30.
    QTest::newRow("fewer lengths than rounds") << 3 << QList<int>{600, 1200} << "30 min(s)";
    QTest::newRow("no lengths") << 3 << QList<int>{} << "";
}

void TestTournamentInfo::roundsText()
{
    QFETCH(int, rounds);
    QFETCH(QList<int>, lengths);
    QFETCH(QString, expected);
    TournamentInfo info;
    info.numRounds = rounds;
    info.roundLengths = lengths;
    QCOMPARE(tournamentRoundsText(info), expected);
}

void TestTournamentInfo::updatesApplyInOrder()
{
    TournamentInfo info;
    const TournamentInfo defaults;
    // Name and count are each written twice, so the result depends on the order: run backwards,
    // the list would leave "Sunday" and 12. The third update carries its own copy of the defaults.
    applyTournamentInfoUpdates(info, {
        [](TournamentInfo& t) { t.name = QStringLiteral("Sunday"); },
        [](TournamentInfo& t) { t.registered = 12; },
        [defaults](TournamentInfo& t) { t.name = defaults.name; },
        [](TournamentInfo& t) { t.registered = 13; },
    });
    QCOMPARE(info.name, QStringLiteral("N/A"));
    QCOMPARE(info.registered, 13);
}

void TestTournamentInfo::emptyUpdaterThrowsAfterEarlierOnesApplied()
{
    TournamentInfo info;
    // The empty braces make a std::function without a target; calling it throws
    // std::bad_function_call.
    const TournamentInfoUpdates updates{[](TournamentInfo& t) { t.capacity = 64; }, {}};
    QVERIFY_THROWS_EXCEPTION(std::bad_function_call, applyTournamentInfoUpdates(info, updates));
    // Updates change the record in place and nothing is rolled back, so a caller that catches the
    // exception holds a partly updated record.
    QCOMPARE(info.capacity, 64);
}

void TestTournamentInfo::logText()
{
    TournamentInfo info;
    info.id = 7;
    info.name = QStringLiteral("Spring Cup");
    info.capacity = 64;
    info.registered = 12;
    info.activePlayers = 0;
    info.status = TournamentInfo::Open;
    info.minPlayers = 2;
    info.maxPlayers = 64;
    // The UTC time spec gives the trailing Z in the log. End and closeRegister stay null and print
    // as nothing, which leaves two spaces after their labels.
    info.start = QDateTime(QDate(2024, 3, 5), QTime(18, 0), Qt::UTC);
    info.infoUrl = QUrl(QStringLiteral("https://example.org/t/7"));
    info.numRounds = 4;
    info.currentRound = 0;
    info.cost = {500, 50};
    info.is_registered = true;
    std::ostringstream out;
    out << info;
    // The whole line is compared, spaces included. The fee, the added pot, the ruleset,
    // persistentId and the round lists don't appear in it, so a log line can't tell two records
    // apart by those.
    QCOMPARE(QString::fromStdString(out.str()),
             QStringLiteral("TournamentInfo { id: 7 name: \"Spring Cup\" capacity: 64 registered: 12 activePlayers: 0 "
                            "status: Open minPlayers: 2 maxPlayers: 64 start: 2024-03-05T18:00:00Z end:  "
                            "closeRegister:  shortInfoUrl: \"\" infoUrl: \"https://example.org/t/7\" numRounds: 4 "
                            "currentRound: 0 bet: 500 is_registered: 1 }"));
}

void TestTournamentInfo::timeSpanText()
{
    std::ostringstream out;
    // The 20 milliseconds print as three digits after a colon, 020, and the null end prints as
    // nothing.
    out << TimeSpan(QDateTime(QDate(2024, 3, 5), QTime(18, 0, 1, 20), Qt::UTC), QDateTime());
    QCOMPARE(out.str(), std::string("TimeSpan { start: 2024-03-05 18:00:01:020 end: }"));
    const TimeSpan empty;
    QVERIFY(empty.start().isNull() && empty.end().isNull());
}

void TestTournamentInfo::comingEventsOrderByTimeThenType()
{
    const QDateTime t(QDate(2024, 3, 5), QTime(18, 0), Qt::UTC);
    // The later type number 3 still sorts first because its time is a second earlier: time decides
    // before type.
    QVERIFY(ComingEvent(3, t) < ComingEvent(0, t.addSecs(1)));
    QVERIFY(ComingEvent(1, t) < ComingEvent(2, t));
    // An event must not be less than itself, as sorting and ordered containers need a strict
    // order.
    QVERIFY(!(ComingEvent(2, t) < ComingEvent(2, t)));
    QCOMPARE(ComingEvent(2, t), ComingEvent(2, t));
}

void TestTournamentInfo::costAndRegistrationValues()
{
    const TournamentCost cost;
    // The default bet of -1 and fee of 0 add up to -1, so the sum of an unset cost is still
    // negative.
    QCOMPARE(cost.bet + cost.fee, -1);
    const TournamentRegisteredInfo players{12, 40};
    QCOMPARE(players.registeredPlayersText(), QStringLiteral("12/40"));
    // With equal first numbers the second decides, 40 before 50.
    QVERIFY(players < (TournamentRegisteredInfo{12, 50}));
    // The first number outweighs the second: 11 of 100 sorts before 12 of 40.
    QVERIFY((TournamentRegisteredInfo{11, 100}) < players);
    QVERIFY(!(players < players));
}

// The moc output is included below because the Q_OBJECT class is defined in a source file; without
// it the class would lack its meta object at link time.
MAHJONG_TEST_MAIN_CORE(TestTournamentInfo)
#include "tst_tournament_info.moc"
