// The round board: money and tournament rows in order and formats, standings arriving later,
// names and pictures following the player directory, the title labels, dragging inside the table
// window, and re-translation.

#include "test_main.h"

#include "marking_translator.h"

#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "connection/cm.h"
#include "connection/localization_db.h"
#include "game_window/round_score_board.h"
#include "game_window/round_score_widget.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The name must be the object name of a QLabel somewhere below the row, since the result of the
// search is used at once.
QString valueOf(const RoundScoreWidget* row, const char* name)
{
    return row->findChild<QLabel*>(QLatin1String(name))->text();
}

// Asks whether the part would be visible if the row were. Most tests here do not show the window,
// so isVisible() would be false for every part.
bool shown(const RoundScoreWidget* row, const char* name)
{
    return row->findChild<QWidget*>(QLatin1String(name))->isVisibleTo(row);
}

// Reads the names in the order of rows(), which is the order from top to bottom that gameResults()
// checks by geometry.
QStringList rowNames(const RoundScoreBoard& board)
{
    QStringList names;
    for (const RoundScoreWidget* row : board.rows())
        names << row->name();
    return names;
}

} // namespace

// The objects behind the board are built anew for every test and every data row, so names,
// standings and table data from one test cannot leak into the next. Only the translations last for
// the whole run.
class TestRoundScoreBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fixes the separators and the currency format, so that texts such as $30,000,000 do not
        // depend on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setupSearchPaths({});
        translations = std::make_unique<TranslationsManager>();
        QVERIFY(translations->setLanguage(QStringLiteral("en")));
    }

    // The order follows the dependencies: the player directory takes the connection and the XMPP
    // client, the table names take the translations, and the board takes the directory and the
    // names. Players 1 to 4 are known before the board exists.
    void init()
    {
        cm = std::make_unique<ConnectionManager>(false);
        xmpp = std::make_unique<XMPPClient>();
        players = std::make_unique<PlayerDb>(cm.get(), xmpp.get());
        names = std::make_unique<LocalizationDb>(nullptr, translations.get());
        for (auto [id, name] : {std::pair{1, "Ann"}, {2, "Bo"}, {3, "Cy"}, {4, "Di"}})
            cm->update_player_name(id, QString::fromLatin1(name));
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        // The window is the board's parent and deletes it, so the board is held by a plain
        // pointer.
        board = new RoundScoreBoard(players.get(), names.get(), window.get());
    }

    // Tears down in reverse order. The window goes first and takes the board with it, because the
    // board was given pointers to the directory and the names; init() assigns the board again
    // before the next test.
    void cleanup()
    {
        window.reset();
        names.reset();
        players.reset();
        xmpp.reset();
        cm.reset();
    }

    void gameResults()
    {
        // The last number of an entry is the balance in hundredths, so 500 reads $5 and -200 reads
        // -$2. Rows are sorted by it from high to low, which puts Di with 0 between Ann and Bo.
        // The middle number has no label in this mode.
        board->showGameResults({{1, 10, 500}, {2, 20, -200}, {3, 30, -300}, {4, 40, 0}});
        QVERIFY(!board->isTournamentRound());
        QCOMPARE(rowNames(*board), (QStringList{"Ann", "Di", "Bo", "Cy"}));
        QStringList balances;
        for (const RoundScoreWidget* row : board->rows()) {
            balances << valueOf(row, "mahjongPoints");
            QCOMPARE(valueOf(row, "mahjongPointsLabel"), "Round balance:");
            // Money rows and tournament rows are the same widget, so the parts that belong to a
            // tournament must be hidden here.
            for (const char* hidden : {"roundResultsLabel", "roundResults", "tournamentPointsLabel", "tournamentPoints"})
                QVERIFY(!shown(row, hidden));
        }
        QCOMPARE(balances, (QStringList{"$5", "$0", "-$2", "-$3"}));
        // Rows stack below the labels, one pitch apart.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(board->rows().at(i)->geometry(), QRect(11, 55 + 95 * i, 334, 94));
    }

    void balancesKeepSixtyFourBits()
    {
        // 3,000,000,000 hundredths are above 2,147,483,647, the largest signed 32-bit value, so an
        // int anywhere on the way to the text would spoil the amount.
        board->showGameResults({{1, 0, qint64(3000000000)}});
        QCOMPARE(valueOf(board->rows().front(), "mahjongPoints"), "$30,000,000");
    }

    void ties_data()
    {
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("more mahjong points first") << QList<int>{10, 30, 20} << QStringList{"Bo", "Cy", "Ann"};
        QTest::newRow("then the greater name") << QList<int>{10, 10, 10} << QStringList{"Cy", "Bo", "Ann"};
    }

    void ties()
    {
        QFETCH(QList<int>, points);
        // The equal balances of 100 leave the order to the tie rules. With 10, 30 and 20 points Bo
        // leads before Cy and Ann; with 10 for all three the names decide, in descending order.
        board->showGameResults({{1, points[0], 100}, {2, points[1], 100}, {3, points[2], 100}});
        QTEST(rowNames(*board), "order");
    }

    void tournamentRound()
    {
        TournamentInfo tournament;
        tournament.name = QStringLiteral("Spring <Cup>");
        // Rounds count from 0 in the data and from 1 on the label, so 1 of 5 reads Round 2/5.
        tournament.currentRound = 1;
        tournament.numRounds = 5;
        board->setTournament(tournament);
        // The last number is now the round result in half points: 8 reads 4 and 7 reads 3.5. The
        // middle number is shown as the mahjong points.
        board->showTournamentRound({{1, 120, 7}, {2, 300, 8}, {3, 80, -3}});
        QVERIFY(board->isTournamentRound());
        QCOMPARE(board->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), "Spring <Cup>");
        QCOMPARE(board->findChild<QLabel*>(QStringLiteral("roundLabel"))->text(), "Round 2/5");
        QCOMPARE(rowNames(*board), (QStringList{"Bo", "Ann", "Cy"}));
        const RoundScoreWidget* bo = board->rows().at(0);
        const RoundScoreWidget* ann = board->rows().at(1);
        QCOMPARE(valueOf(bo, "roundResults"), "4");
        QCOMPARE(valueOf(ann, "roundResults"), "3.5");
        QCOMPARE(valueOf(ann, "mahjongPoints"), "120");
        // The standings have not come yet. The field is already visible and reads 0 until they do.
        QCOMPARE(valueOf(ann, "tournamentPoints"), "0");
        QVERIFY(shown(ann, "tournamentPoints"));

        // Standings fill the points without re-sorting; a player without an entry keeps 0.
        board->updateTournamentPoints({TournamentRanking{1, {}, 7}, TournamentRanking{9, {}, 40}, TournamentRanking{2, {}, 25}});
        // Standings are in half points too: 7 gives 3.5 and 25 gives 12.5. Player 9 has no row and
        // is passed over.
        QCOMPARE(valueOf(ann, "tournamentPoints"), "3.5");
        QCOMPARE(valueOf(bo, "tournamentPoints"), "12.5");
        QCOMPARE(valueOf(board->rows().at(2), "tournamentPoints"), "0");
        board->updateTournamentPoints({TournamentRanking{2, {}, 2}});
        // A new list replaces the old one as a whole: Ann is missing from it and drops from 3.5 to
        // 0 instead of keeping her last value.
        QCOMPARE(valueOf(ann, "tournamentPoints"), "0");
        QCOMPARE(rowNames(*board), (QStringList{"Bo", "Ann", "Cy"}));

        // Showing money results ends the tournament mode and replaces the three rows with the
        // single new one.
        board->showGameResults({{4, 0, 0}});
        QVERIFY(!board->isTournamentRound());
        QCOMPARE(rowNames(*board), QStringList{"Di"});
    }

    // The localized name is found by the address without its leading number, /Regular/riichi, and
    // wins over the server's name. The placeholder takes the table's id, 8, and not the 101 from
    // the address.
    void tableTitle()
    {
        TableInfo table;
        table.id = 8;
        table.name = QStringLiteral("Server name");
        table.address = QStringLiteral("101/Regular/riichi");
        names->onLocalizedTableNames(QStringLiteral("en"),
                                     {LocalizedTableName{false, QStringLiteral("/Regular/riichi"), QStringLiteral("Riichi {tableId}")}});
        board->setTable(table);
        QCOMPARE(board->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), "Riichi 8");
        QCOMPARE(board->findChild<QLabel*>(QStringLiteral("roundLabel"))->text(), "Round results");
    }

    void directoryUpdates()
    {
        board->showGameResults({{1, 0, 100}, {2, 0, 50}});
        // The rename travels from the connection through the player directory to the row already
        // on the board. The update for player 7, who has no row, must not add one.
        cm->update_player_name(2, QStringLiteral("Bob"));
        cm->update_player_name(7, QStringLiteral("Zed"));
        QCOMPARE(rowNames(*board), (QStringList{"Ann", "Bob"}));

        RoundScoreWidget* ann = board->rows().front();
        QVERIFY(!ann->findChild<QLabel*>(QStringLiteral("avatar"))->pixmap().isNull());
        // The picture is emptied first so that a reload can be seen: the update for player 7
        // leaves it empty, the one for player 1 fills it again from the directory.
        ann->setPicture(QPixmap());
        emit players->playerPictureUpdate(7);
        QVERIFY(ann->findChild<QLabel*>(QStringLiteral("avatar"))->pixmap().isNull());
        emit players->playerPictureUpdate(1);
        QCOMPARE(ann->findChild<QLabel*>(QStringLiteral("avatar"))->pixmap().toImage(),
                 players->picture(1, true).toImage());
    }

    void closeHides()
    {
        // Both are shown because the board only counts as visible inside a visible window;
        // otherwise the check after the click would prove nothing.
        window->show();
        board->show();
        QSignalSpy closes(board, &RoundScoreBoard::closeClick);
        board->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        QVERIFY(!board->isVisible());
        QCOMPARE(closes.size(), 1);
    }

    void dragStaysInsideTheWindow()
    {
        window->show();
        board->move(100, 100);
        board->show();
        // A point in the title, in the board's own coordinates. Moving the cursor by (30, 40) from
        // there shifts the board by the same amount, from (100, 100) to (130, 140).
        const QPoint grip(50, 20);
        QTest::mousePress(board, Qt::LeftButton, {}, grip);
        // Within the window the board follows the cursor.
        QTest::mouseMove(board, grip + QPoint(30, 40));
        QCOMPARE(board->pos(), QPoint(130, 140));
        // The cursor outside the window: the board stays where it was.
        const QPoint outside = board->mapFrom(window.get(), QPoint(window->width() + 20, 10));
        QTest::mouseMove(board, outside);
        QCOMPARE(board->pos(), QPoint(130, 140));
        QTest::mouseRelease(board, Qt::LeftButton, {}, grip);
        // After the release moves do nothing.
        QTest::mouseMove(board, grip + QPoint(5, 5));
        QCOMPARE(board->pos(), QPoint(130, 140));

        // A press outside the title does not drag.
        QTest::mousePress(board, Qt::LeftButton, {}, QPoint(50, 200));
        QTest::mouseMove(board, QPoint(80, 230));
        QCOMPARE(board->pos(), QPoint(130, 140));
        QTest::mouseRelease(board, Qt::LeftButton, {}, QPoint(80, 230));
    }

    // A language change writes the form's own texts back over the data, in the labels of the board
    // as well as in its rows. The angle brackets come from the test translator and prove that the
    // texts passed through translation.
    void languageChangeRestoresTheForm()
    {
        board->showTournamentRound({{1, 120, 7}});
        board->setTable(TableInfo());
        mahjong::test::MarkingTranslator translator({"RoundScoreBoard", "RoundScoreWidget"});
        translator.install();
        // The texts are copied before the translator is removed, because the removal is itself a
        // language change and would write them again without the marks.
        const QString title = board->findChild<QLabel*>(QStringLiteral("titleLabel"))->text();
        const QString round = board->findChild<QLabel*>(QStringLiteral("roundLabel"))->text();
        const QString name = board->rows().front()->name();
        const QString points = valueOf(board->rows().front(), "tournamentPoints");
        translator.remove();
        QCOMPARE(title, "<Tournament 1>");
        QCOMPARE(round, "<Round 1>");
        QCOMPARE(name, "<name>");
        QCOMPARE(points, "<?>");
    }

private:
    // Members are destroyed from last to first, so the window and its board go before the objects
    // they use, and the translations go last.
    std::unique_ptr<TranslationsManager> translations;
    std::unique_ptr<ConnectionManager> cm;
    std::unique_ptr<XMPPClient> xmpp;
    std::unique_ptr<PlayerDb> players;
    std::unique_ptr<LocalizationDb> names;
    std::unique_ptr<QWidget> window;
    RoundScoreBoard* board = nullptr;
};

MAHJONG_TEST_MAIN_WIDGETS(TestRoundScoreBoard)
#include "tst_round_score_board.moc"
