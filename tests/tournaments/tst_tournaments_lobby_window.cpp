// The tournament lobby page: its boxes in the settings, what they filter, selection and activation,
// the one column resize after a burst of additions, and the rows kept still under a resting pointer.
#include "pointer_on_list.h"
#include "test_main.h"
#include "tournament_samples.h"

#include "game_values/meta_types.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_tree_view.h"
#include "lobby/resting_pointer.h"
#include "tournaments/tournament_lobby_filter.h"
#include "tournaments/tournaments_lobby_model.h"
#include "tournaments/tournaments_lobby_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using mahjong::test::sampleTournament;
using mahjong::test::ServerClock;

namespace {

// Each row pairs a check box's object name, used to find the widget, with the settings key its
// state is stored under. The first-start and round-trip tests loop over this table, so a box
// missing here goes unchecked by both.
const char* const boxKeys[][2] = {
    {"classicRules", "mttlobby/classic"},         {"internationalRules", "mttlobby/international"},
    {"riichiRules", "mttlobby/riichi"},           {"level1BuyIn", "mttlobby/level1buyin"},
    {"level2BuyIn", "mttlobby/level2buyin"},      {"level3BuyIn", "mttlobby/level3buyin"},
    {"noBuyIn", "mttlobby/nobuyin"},              {"viewAllAvailableTournamentsCheckBox", "mttlobby/viewallavailabletournaments"},
};

// Builds a sample with a chosen price in cents and a start moved on by id minutes: id 3 starts 180
// seconds after the sample's own start. Ascending ids are therefore ascending starts, which the
// expected row orders below rely on.
TournamentInfo tournament(qint32 id, Ruleset::enum_t ruleset, int bet, int fee, int registered = 12)
{
    TournamentInfo info = sampleTournament(id, QStringLiteral("Cup %1").arg(id));
    info.ruleset = ruleset;
    info.cost = {bet, fee};
    info.registered = registered;
    info.start = info.start.addSecs(id * 60);
    return info;
}

// One lobby page with its own model and hand-driven clock, built anew by the tests so that no rows
// or timers carry over.
struct Page
{
    // The model is attached while still empty, so rows added by a test reach the view through the
    // model's change signals. The window is really shown and sized because some tests read column
    // widths and cell positions.
    Page()
    {
        window.setTournamentsLobbyModel(&model);
        window.resize(700, 400);
        window.show();
    }
    // Both the object name and the type must match, as findChild returns null otherwise and the
    // callers use the result directly.
    template<class W = QWidget>
    W* child(const char* name) const
    {
        return window.findChild<W*>(QString::fromLatin1(name));
    }
    // Reads the ids from the view's own model rather than from the source model, so the list
    // reflects filtering and sorting, from the top row down.
    QList<int> shownIds() const
    {
        QList<int> ids;
        const QAbstractItemModel* view = child<QTreeView>("tournamentsLobbyTreeView")->model();
        for (int row = 0; row < view->rowCount(); ++row)
            ids << view->index(row, 0).data(TableIdRole).toInt();
        return ids;
    }

    // Member order matters: the window is initialised with the clock, so the clock must come
    // first. Destruction runs in reverse, so the window goes before the model and the clock it
    // uses.
    ServerClock serverClock;
    TournamentsLobbyModel model;
    TournamentsLobbyWindow window{nullptr, nullptr, serverClock.clock};
};

} // namespace

class TestTournamentsLobbyWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void firstStartChecksEveryBox();
    void boxesRoundTripThroughTheSettings();
    void boxesFilter_data();
    void boxesFilter();
    void fullTournamentsFollowTheModel();
    void searchWords();
    void selectionAndActivation();
    void selectTournamentByPersistentId();
    void oneResizeAfterTheLastAddition();
    void defaultWidthsForAnEmptyModel();
    void restingPointerKeepsTheTournamentsInPlace();
};

void TestTournamentsLobbyWindow::initTestCase()
{
    registerGameValueMetaTypes();
    // These two names decide where a default QSettings reads and writes. The test's own
    // application name keeps the clearing in init() away from settings stored under other names.
    QCoreApplication::setOrganizationName(QStringLiteral("Jadewick"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tournaments_lobby_window"));
    // A fixed locale keeps the results independent of the machine's regional settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Qt Test runs this before every test function and every data row, so boxes unchecked and saved by
// one run don't change the starting state of the next.
void TestTournamentsLobbyWindow::init()
{
    QSettings().clear();
}

void TestTournamentsLobbyWindow::firstStartChecksEveryBox()
{
    Page p;
    for (const auto& box : boxKeys)
        QVERIFY2(p.child<QCheckBox>(box[0])->isChecked(), box[0]);
    p.model.addOrUpdateTournament(tournament(3, Ruleset::Classic, 0, 0));
    p.model.addOrUpdateTournament(tournament(1, Ruleset::Riichi, 6000, 0));
    p.model.addOrUpdateTournament(tournament(2, Ruleset::International, 1000, 50));
    // By start alone the order would be 1, 2, 3; the registration lifts 3 above the two earlier
    // ones.
    p.model.onTournamentRegisterSuccess(3);
    // Registered first, then by start.
    QCOMPARE(p.shownIds(), QList<int>({3, 1, 2}));
    QCOMPARE(p.child<QTreeView>("tournamentsLobbyTreeView")->header()->sortIndicatorSection(),
             int(TournamentsLobbyModel::StartColumn));
}

void TestTournamentsLobbyWindow::boxesRoundTripThroughTheSettings()
{
    {
        // The inner scope destroys this page before the next one is built, which stands for
        // closing and restarting the lobby with the same settings.
        Page p;
        p.child<QCheckBox>("noBuyIn")->setChecked(false);
        p.child<QCheckBox>("riichiRules")->setChecked(false);
        p.child<QCheckBox>("viewAllAvailableTournamentsCheckBox")->setChecked(false);
        QSettings settings;
        // Untouched boxes are compared too. A missing key reads as false, so a box that is still
        // checked passes only if its state has been written as well.
        for (const auto& box : boxKeys)
            QCOMPARE(settings.value(QLatin1String(box[1])).toBool(), p.child<QCheckBox>(box[0])->isChecked());
        // Switching back on must be stored at once, just like switching off. The box is then
        // unchecked again because the second page expects to find it off.
        p.child<QCheckBox>("riichiRules")->setChecked(true);
        QVERIFY(settings.value(QStringLiteral("mttlobby/riichi")).toBool());
        p.child<QCheckBox>("riichiRules")->setChecked(false);
    }
    Page again;
    for (const auto& box : boxKeys) {
        const bool off = qstrcmp(box[0], "noBuyIn") == 0 || qstrcmp(box[0], "riichiRules") == 0
                         || qstrcmp(box[0], "viewAllAvailableTournamentsCheckBox") == 0;
        QVERIFY2(again.child<QCheckBox>(box[0])->isChecked() == !off, box[0]);
    }
    // The same tournaments stay hidden after the restart.
    again.model.addOrUpdateTournament(tournament(1, Ruleset::Classic, 0, 0));
    // Tournament 1 is free and falls to the noBuyIn box, 2 falls to the riichi box, and 3 is a
    // classic one costing $10, so it alone remains.
    again.model.addOrUpdateTournament(tournament(2, Ruleset::Riichi, 1000, 0));
    again.model.addOrUpdateTournament(tournament(3, Ruleset::Classic, 1000, 0));
    QCOMPARE(again.shownIds(), QList<int>({3}));
}

void TestTournamentsLobbyWindow::boxesFilter_data()
{
    QTest::addColumn<QStringList>("unchecked");
    QTest::addColumn<QList<int>>("shown");
    // 1 classic free, 2 MCR $10.99, 3 riichi $11, 4 classic $51, 5 riichi $50.99.
    QTest::newRow("all") << QStringList() << QList<int>({1, 2, 3, 4, 5});
    QTest::newRow("practice off") << QStringList({"noBuyIn"}) << QList<int>({2, 3, 4, 5});
    // The price is bet plus fee, and the samples sit on the edges of the levels: 1000 + 99 is
    // still level 1, while 1000 + 100 is already level 2.
    QTest::newRow("level 1 off") << QStringList({"level1BuyIn"}) << QList<int>({1, 3, 4, 5});
    // Hides 3 and 5, so level 2 includes both $11 and $50.99; tournament 4 at $51 belongs to level
    // 3.
    QTest::newRow("level 2 off") << QStringList({"level2BuyIn"}) << QList<int>({1, 2, 4});
    QTest::newRow("level 3 off") << QStringList({"level3BuyIn"}) << QList<int>({1, 2, 3, 5});
    QTest::newRow("classic off") << QStringList({"classicRules"}) << QList<int>({2, 3, 5});
    QTest::newRow("MCR off") << QStringList({"internationalRules"}) << QList<int>({1, 3, 4, 5});
    // The price boxes all stay checked here, yet nothing is shown: a tournament has to pass both
    // its ruleset box and its price box.
    QTest::newRow("every ruleset off") << QStringList({"classicRules", "internationalRules", "riichiRules"})
                                       << QList<int>();
}

void TestTournamentsLobbyWindow::boxesFilter()
{
    QFETCH(QStringList, unchecked);
    QFETCH(QList<int>, shown);
    Page p;
    p.model.addOrUpdateTournament(tournament(1, Ruleset::Classic, 0, 0));
    p.model.addOrUpdateTournament(tournament(2, Ruleset::International, 1000, 99));
    p.model.addOrUpdateTournament(tournament(3, Ruleset::Riichi, 1000, 100));
    p.model.addOrUpdateTournament(tournament(4, Ruleset::Classic, 5000, 100));
    p.model.addOrUpdateTournament(tournament(5, Ruleset::Riichi, 5000, 99));
    // The boxes change after the rows are in, so the filter has to judge rows it has already
    // accepted again.
    for (const QString& name : unchecked)
        p.window.findChild<QCheckBox*>(name)->setChecked(false);
    QCOMPARE(p.shownIds(), shown);
}

void TestTournamentsLobbyWindow::fullTournamentsFollowTheModel()
{
    Page p;
    // With 40 players registered the sample counts as full, with 39 it doesn't. Both show as long
    // as the box is checked.
    p.model.addOrUpdateTournament(tournament(1, Ruleset::Classic, 0, 0, 40));
    p.model.addOrUpdateTournament(tournament(2, Ruleset::Classic, 0, 0, 39));
    QCOMPARE(p.shownIds(), QList<int>({1, 2}));
    p.child<QCheckBox>("viewAllAvailableTournamentsCheckBox")->setChecked(false);
    QCOMPARE(p.shownIds(), QList<int>({2}));
    // No box is touched here: the model's change alone must make the filter drop the row once the
    // last place is taken.
    p.model.updateTournamentInfo(2, {[](TournamentInfo& info) { info.registered = 40; }});
    QVERIFY(p.shownIds().isEmpty());
}

void TestTournamentsLobbyWindow::searchWords()
{
    Page p;
    p.model.addOrUpdateTournament(sampleTournament(1, QStringLiteral("Spring Cup")));
    p.model.addOrUpdateTournament(sampleTournament(2, QStringLiteral("Summer Open")));
    // The words are matched separately, in any order, regardless of case and as parts of words:
    // "cup spr" finds "Spring Cup", while "Summer Open" contains neither.
    p.child<QLineEdit>("freeTextSearch")->setText(QStringLiteral("cup spr"));
    QCOMPARE(p.shownIds(), QList<int>({1}));
    p.child<QLineEdit>("freeTextSearch")->clear();
    QCOMPARE(p.shownIds().size(), 2);
}

void TestTournamentsLobbyWindow::selectionAndActivation()
{
    Page p;
    p.model.addOrUpdateTournament(tournament(1, Ruleset::Classic, 0, 0));
    p.model.addOrUpdateTournament(tournament(2, Ruleset::Classic, 0, 0));
    QSignalSpy selected(&p.window, &TournamentsLobbyWindow::tournamentSelected);
    QSignalSpy activated(&p.window, &TournamentsLobbyWindow::tournamentActivated);
    auto* view = p.child<QTreeView>("tournamentsLobbyTreeView");
    // Row 1 holds tournament 2, the later start. Column 3 shows that the announced id doesn't
    // depend on which cell becomes current.
    view->setCurrentIndex(view->model()->index(1, 3));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 2);
    // The view's signal is emitted directly, so the platform's single or double click setting
    // plays no part. Row 0 isn't the current row, so the id must come from the activated index and
    // not from the selection.
    emit view->activated(view->model()->index(0, 2));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
}

void TestTournamentsLobbyWindow::selectTournamentByPersistentId()
{
    Page p;
    p.model.addOrUpdateTournament(tournament(1, Ruleset::Classic, 0, 0));
    p.model.addOrUpdateTournament(tournament(2, Ruleset::Riichi, 0, 0));
    QSignalSpy selected(&p.window, &TournamentsLobbyWindow::tournamentSelected);
    auto* view = p.child<QTreeView>("tournamentsLobbyTreeView");
    // The samples' persistent ids are 1000 above their ids. The lookup takes 1002, but the signal
    // carries the ordinary id 2.
    p.window.selectTournament(1002);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 2);
    QVERIFY(view->selectionModel()->isRowSelected(1, {}));
    // Hidden by the filter: nothing selected, still announced.
    view->selectionModel()->clearSelection();
    p.child<QCheckBox>("classicRules")->setChecked(false);
    p.window.selectTournament(1001);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.at(1).at(0).toInt(), 1);
    QVERIFY(!view->selectionModel()->hasSelection());
    // Unknown persistent ids are ignored.
    p.window.selectTournament(5);
    QCOMPARE(selected.count(), 2);
}

void TestTournamentsLobbyWindow::oneResizeAfterTheLastAddition()
{
    Page p;
    auto* view = p.child<QTreeView>("tournamentsLobbyTreeView");
    for (int id = 1; id <= 5; ++id) {
        TournamentInfo info = tournament(id, Ruleset::Classic, 0, 0);
        info.name = QStringLiteral("A rather long tournament name number %1").arg(id);
        // The clock moves only between additions, so after the loop it stands exactly at the
        // moment of the fifth one.
        if (id > 1)
            p.serverClock.clock.advance(200);
        p.model.addOrUpdateTournament(info);
    }
    // A single timer with its full 2000 ms left shows that each addition restarts the wait.
    // Counted from the first addition, 800 ms earlier, only 1200 would remain.
    QCOMPARE(p.serverClock.clock.pendingTimers(), std::vector<qint64>({2000}));
    const int before = view->columnWidth(TournamentsLobbyModel::NameColumn);
    // Stopping one millisecond short and then taking the last step pins the resize to the end of
    // the wait.
    p.serverClock.clock.advance(1999);
    QCOMPARE(view->columnWidth(TournamentsLobbyModel::NameColumn), before);
    p.serverClock.clock.advance(1);
    QVERIFY(view->columnWidth(TournamentsLobbyModel::NameColumn) > before);
    QVERIFY(p.serverClock.clock.pendingTimers().empty());
}

void TestTournamentsLobbyWindow::defaultWidthsForAnEmptyModel()
{
    // Built without Page because this test swaps the model of a single window.
    ServerClock serverClock;
    TournamentsLobbyWindow window(nullptr, nullptr, serverClock.clock);
    TournamentsLobbyModel empty;
    window.setTournamentsLobbyModel(&empty);
    auto* view = window.findChild<QTreeView*>(QStringLiteral("tournamentsLobbyTreeView"));
    const QList<int> widths = {20, 45, 100, 90, 80, 80, 60, 60};
    for (int column = 0; column < widths.size(); ++column)
        QCOMPARE(view->columnWidth(column), widths[column]);
    TournamentsLobbyModel filled;
    TournamentInfo info = sampleTournament(1, QStringLiteral("A rather long tournament name for the column"));
    filled.addOrUpdateTournament(info);
    window.setTournamentsLobbyModel(&filled);
    // The clock never advances in this test, so a model that already has rows gets its columns
    // fitted when it is attached, without the wait that follows additions.
    QVERIFY(view->columnWidth(TournamentsLobbyModel::NameColumn) > 90);
}

// A registration moves its tournament to the top, but not under the pointer that rests on the list: the
// mark shows in place, and the list is sorted once the pointer has been elsewhere for the settling time. A
// double click sooner after that than the player reacts opens the tournament he saw there.
void TestTournamentsLobbyWindow::restingPointerKeepsTheTournamentsInPlace()
{
    Page p;
    for (int id = 1; id <= 3; ++id)
        p.model.addOrUpdateTournament(tournament(id, Ruleset::Classic, 0, 0));
    auto* view = p.child<LobbyTreeView>("tournamentsLobbyTreeView");
    QWidget* rows = view->viewport();
    // The view gets the same hand-driven clock as the page, so its settling and reaction times
    // pass only through advance().
    view->setClock(p.serverClock.clock);
    QSignalSpy activated(&p.window, &TournamentsLobbyWindow::tournamentActivated);
    QCOMPARE(p.shownIds(), QList<int>({1, 2, 3}));

    // The pointer must be on the rows before the registration arrives, otherwise the list would be
    // free to sort at once.
    mahjong::test::pointerEnters(rows);
    p.model.onTournamentRegisterSuccess(3);
    QCOMPARE(p.shownIds(), QList<int>({1, 2, 3}));
    // Row 2 still holds tournament 3 but already reports it as registered: the data changes at
    // once and only the order waits.
    QVERIFY(view->model()->index(2, TournamentsLobbyModel::RegisteredColumn).data(RegisteredRole).toBool());
    // Even a full minute doesn't release the order while the pointer stays.
    p.serverClock.clock.advance(60 * 1000);
    QCOMPARE(p.shownIds(), QList<int>({1, 2, 3}));
    mahjong::test::pointerLeaves(rows);
    p.serverClock.clock.advance(RestingPointer::settleMs);
    QCOMPARE(p.shownIds(), QList<int>({3, 1, 2}));

    // Only 30 ms have passed since the rows moved, too short for the player to have noticed.
    p.serverClock.clock.advance(30);
    const QPoint top = view->visualRect(view->model()->index(0, 1)).center();
    mahjong::test::pointerEnters(rows, top);
    mahjong::test::doubleClickAt(rows, top);
    QCOMPARE(activated.size(), 1);
    // The top row now holds tournament 3, but 1 was there before the sort, so 1 is what opens.
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
}

MAHJONG_TEST_MAIN_WIDGETS(TestTournamentsLobbyWindow)
#include "tst_tournaments_lobby_window.moc"
