// The lobby's tournament side panels: the preview of the selected tournament with its count-down,
// and the upcoming tournaments with their buttons, both fed by the tournament list.
#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "test_main.h"
#include "tournament_samples.h"

#include "app/label.h"
#include "app/push_button.h"
#include "base/utils.h"
#include "connection/time_to_start.h"
#include "game_values/meta_types.h"
#include "game_values/money_texts.h"
#include "tournaments/coming_tournaments_widget.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournament_detail_dialog.h"
#include "tournaments/tournament_preview.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::LobbyWindow;
using mahjong::test::sampleTournament;
using mahjong::test::ServerClock;
namespace pp = platform_protocol;

namespace {

// The side frame of the lobby with both panels on the controller's list.
struct SideFrame
{
    // Both panels take their rows from the same controller's model and send their clicks to that
    // controller, so one change must show up in both. The login and the balance come before the
    // panels exist. The panels are shown explicitly because previewShows() asks isVisible(), which
    // is true only when the widget and all its parents are shown.
    SideFrame()
    {
        h.receive(pp::login_response_packet{"me", 77, 0, 1, {}, {}});
        controller.onCurrentAccountBalance(100000);
        preview = new TournamentPreview(w.lobby, serverClock.clock);
        preview->setTournamentsController(&controller);
        preview->setTournamentsLobbyModel(controller.model());
        coming = new ComingTournamentsWidget(w.lobby);
        coming->setTournamentsController(&controller);
        coming->setTournamentsLobbyModel(controller.model());
        preview->move(0, 0);
        coming->move(0, 300);
        preview->show();
        coming->show();
    }

    // Each change ends its pass of the event loop, where the upcoming panel takes changes in.
    void add(const TournamentInfo& info)
    {
        // The change enters as the connection manager's signal, the way it would arrive from the
        // server, so the controller and its model are exercised too and not just the panels.
        emit h.cm.tournamentInfoUpdate(info);
        endPass();
    }
    // Takes a function that edits the tournament already held, so a test names only the fields
    // that change. The id must have been added before.
    void update(qint32 id, std::function<void(TournamentInfo&)> change)
    {
        emit h.cm.tournamentInfoUpdate(id, TournamentInfoUpdates{std::move(change)});
        endPass();
    }
    // The preview reacts inside the signal, but the upcoming panel defers its refresh to the event
    // loop. Tests that emit a signal themselves need this call before they look at that panel.
    static void endPass() { QCoreApplication::processEvents(); }
    QString previewText(const char* name) const { return preview->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // Visibility is the effective one: a label also counts as hidden when a parent of it is
    // hidden.
    bool previewShows(const char* name) const { return preview->findChild<QWidget*>(QString::fromLatin1(name))->isVisible(); }
    UPushButton* previewButton(const char* name) const
    {
        return preview->findChild<UPushButton*>(QString::fromLatin1(name));
    }
    // The rows of the upcoming panel: "name: button".
    QStringList comingRows() const
    {
        // Rows are the direct child frames only. QLabel derives from QFrame, so a recursive search
        // could take labels inside a row for rows of their own. The name is read from the label's
        // tool tip; button 0 registers or unregisters, button 1 opens the details.
        QStringList rows;
        auto* middle = coming->findChild<QWidget*>(QStringLiteral("comingTournamentsMiddle"));
        for (auto* frame : middle->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
            const auto buttons = frame->findChildren<UPushButton*>();
            rows << frame->findChild<ULabel*>()->toolTip() + QStringLiteral(": ") + buttons.at(0)->text() + QLatin1Char(' ')
                        + buttons.at(1)->text();
        }
        return rows;
    }
    // Both arguments count from 0: the row from the top, then 0 for register or unregister and 1
    // for info. The pointer is valid only until the panel rebuilds its rows, so fetch it again
    // after a change of ids or registration.
    UPushButton* comingButton(int row, int which) const
    {
        auto* middle = coming->findChild<QWidget*>(QStringLiteral("comingTournamentsMiddle"));
        return middle->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly).at(row)->findChildren<UPushButton*>().at(
            which);
    }

    // Declaration order matters: the controller's initializer uses the clock, the connection
    // manager and the window, so those three have to be built before it. The two panel pointers
    // are set in the constructor body.
    ServerClock serverClock;
    ConnectionManagerHarness h;
    LobbyWindow w;
    TournamentsController controller{&h.cm, nullptr, &w.window, serverClock.clock};
    TournamentPreview* preview;
    ComingTournamentsWidget* coming;
};

// Tournaments differ only in id, name and closing hour. The name repeats the hour, so "Cup 16" in
// an expected row tells at once when registration closes.
TournamentInfo closingAt(qint32 id, int hour)
{
    TournamentInfo info = sampleTournament(id, QStringLiteral("Cup %1").arg(hour));
    info.closeRegister = QDateTime(QDate(2009, 3, 1), QTime(hour, 0), Qt::UTC);
    return info;
}

} // namespace

class TestTournamentSidePanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void previewStartsEmpty();
    void previewShowsTheSelectedTournament();
    void previewButtonsByStatus_data();
    void previewButtonsByStatus();
    void previewCountsDownOnTheServerClock();
    void previewFollowsOnlyItsTournament();
    void previewButtonsReachTheController();
    void upcomingListsTheThreeClosingSoonest();
    void upcomingRebuildsOnlyForIdsAndRegistrations();
    void upcomingPicksOncePerList();
    void upcomingButtons();
    void registrationFlipsBothPanels();
};

void TestTournamentSidePanels::initTestCase()
{
    registerGameValueMetaTypes();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTournamentSidePanels::previewStartsEmpty()
{
    SideFrame s;
    QCOMPARE(s.previewText("tournamentPreviewHeaderLabel"), QStringLiteral("Tournament"));
    QVERIFY(s.previewShows("chooseInfoLabel"));
    for (const char* name : {"statusLabel", "startsLabel", "buyInLabel", "joinButton", "leaveButton", "infoButton"})
        QVERIFY2(!s.previewShows(name), name);
    QVERIFY(!s.preview->isTicking());
    // An id that is not in the list is not remembered: the panel keeps -1 and its hint to choose a
    // tournament.
    s.preview->onPreviewTournament(99);
    QCOMPARE(s.preview->tournamentId(), -1);
    QVERIFY(s.previewShows("chooseInfoLabel"));
    QVERIFY(s.coming->shownIds().isEmpty());
    QCOMPARE(s.coming->findChild<QLabel*>(QStringLiteral("comingTournamentsHeaderLabel"))->text(),
             QStringLiteral("Upcoming tournaments"));
}

void TestTournamentSidePanels::previewShowsTheSelectedTournament()
{
    SideFrame s;
    // The markup in the name has to appear as typed. The text() comparison alone cannot show that,
    // since it returns the string that was set; the check for Qt::PlainText below covers how it is
    // drawn.
    TournamentInfo info = sampleTournament(5, QStringLiteral("<b>Spring</b> Cup"));
    // With nothing to pay, both the buy-in and the pot are shown as a dash instead of an amount.
    info.cost = {0, 0};
    s.add(info);
    s.preview->onPreviewTournament(5);
    QCOMPARE(s.previewText("tournamentPreviewHeaderLabel"), QStringLiteral("<b>Spring</b> Cup"));
    QCOMPARE(s.previewText("statusLabel"), QStringLiteral("Status: Open"));
    // The expected text comes from the same formatter, so no fixed duration is written here; the
    // check is that the label shows the time to this tournament's start.
    QCOMPARE(s.previewText("startsLabel"), QStringLiteral("Starts in: ") + formatTimeToStart(info.start));
    QCOMPARE(s.previewText("buyInLabel"), QStringLiteral("Buy-in: -"));
    QCOMPARE(s.previewText("potLabel"), QStringLiteral("Pot: -"));
    QCOMPARE(s.previewText("rulesLabel"), QStringLiteral("Rules: EMA Riichi"));
    QCOMPARE(s.previewText("durationLabel"), QStringLiteral("Duration: 3x20 min(s)"));
    QCOMPARE(s.previewText("registeredLabel"), QStringLiteral("Registered Players: 12/40"));
    QVERIFY(!s.previewShows("chooseInfoLabel"));
    QVERIFY(s.preview->isTicking());
    QCOMPARE(s.preview->findChild<QLabel*>(QStringLiteral("statusLabel"))->textFormat(), Qt::PlainText);
    // Removing it returns the panel to its empty state.
    emit s.h.cm.tournamentRemoved(5);
    // No pass of the event loop lies between the signal and this check, so the preview must clear
    // itself at once.
    QVERIFY(s.previewShows("chooseInfoLabel"));
    QCOMPARE(s.previewText("tournamentPreviewHeaderLabel"), QStringLiteral("Tournament"));
    QCOMPARE(s.preview->tournamentId(), -1);
    QVERIFY(!s.preview->isTicking());
}

// Join and leave exclude each other and exist only while the tournament is open; which one shows
// depends on the registration. The start line stays through Closed and disappears from Seating on.
void TestTournamentSidePanels::previewButtonsByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("join");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<bool>("starts");
    QTest::newRow("open") << int(TournamentInfo::Open) << false << true << false << true;
    QTest::newRow("open, registered") << int(TournamentInfo::Open) << true << false << true << true;
    QTest::newRow("closed") << int(TournamentInfo::Closed) << true << false << false << true;
    QTest::newRow("seating") << int(TournamentInfo::Seating) << true << false << false << false;
    QTest::newRow("playing") << int(TournamentInfo::Playing) << false << false << false << false;
}

void TestTournamentSidePanels::previewButtonsByStatus()
{
    QFETCH(int, status);
    QFETCH(bool, registered);
    SideFrame s;
    TournamentInfo info = sampleTournament(5);
    // The status travels through the data table as an int and is turned back into the enum here.
    info.status = TournamentInfo::status_t(status);
    s.add(info);
    // The registration is confirmed after the tournament is known but before it is previewed, so
    // the panel has to pick the state up on selection and not only from the signal.
    if (registered)
        emit s.h.cm.tournamentRegisterSuccess(5);
    s.preview->onPreviewTournament(5);
    QTEST(s.previewShows("joinButton"), "join");
    QTEST(s.previewShows("leaveButton"), "leave");
    QTEST(s.previewShows("startsLabel"), "starts");
    QVERIFY(s.previewShows("infoButton"));
}

void TestTournamentSidePanels::previewCountsDownOnTheServerClock()
{
    SideFrame s;
    const TournamentInfo info = sampleTournament(5);
    s.add(info);
    s.preview->onPreviewTournament(5);
    // Moving the fixture's clock is what refreshes the label; the test neither waits nor runs the
    // event loop.
    s.serverClock.clock.advance(90 * 1000);
    QCOMPARE(s.previewText("startsLabel"), QStringLiteral("Starts in: ") + formatTimeToStart(info.start));
    // The clock is set past the start first, and the following advance makes the label refresh. A
    // start that already lies behind reads "now", not a negative time.
    s.serverClock.clock.setNow(info.start.addSecs(1));
    s.serverClock.clock.advance(1000);
    QCOMPARE(s.previewText("startsLabel"), QStringLiteral("Starts in: now"));
    // It is the status that hides the line: the start had already passed in the check above and
    // the line was still there.
    s.update(5, [](TournamentInfo& i) { i.status = TournamentInfo::Seating; });
    QVERIFY(!s.previewShows("startsLabel"));
    // It keeps ticking whatever the status.
    QVERIFY(s.preview->isTicking());
}

void TestTournamentSidePanels::previewFollowsOnlyItsTournament()
{
    SideFrame s;
    s.add(sampleTournament(5));
    s.add(sampleTournament(6, QStringLiteral("Other")));
    s.preview->onPreviewTournament(5);
    // Tournament 6 is changed and then removed while 5 is previewed; neither may alter the panel.
    // The update of 5 afterwards proves that changes do get through, so the unchanged 12/40 is not
    // just a dead connection.
    s.update(6, [](TournamentInfo& i) { i.registered = 30; });
    emit s.h.cm.tournamentRemoved(6);
    QCOMPARE(s.previewText("registeredLabel"), QStringLiteral("Registered Players: 12/40"));
    s.update(5, [](TournamentInfo& i) { i.registered = 13; });
    QCOMPARE(s.previewText("registeredLabel"), QStringLiteral("Registered Players: 13/40"));
}

void TestTournamentSidePanels::previewButtonsReachTheController()
{
    SideFrame s;
    s.add(sampleTournament(5));
    s.preview->onPreviewTournament(5);
    QTest::mouseClick(s.previewButton("joinButton"), Qt::LeftButton);
    QCOMPARE(s.w.lobby->findChildren<JoinDialog*>().size(), 1);
    QTest::mouseClick(s.previewButton("infoButton"), Qt::LeftButton);
    QCOMPARE(s.w.lobby->findChildren<TournamentDetailDialog*>().size(), 1);
    // The leave button is visible only for a registered player, so the registration has to be
    // confirmed before it can be clicked.
    emit s.h.cm.tournamentRegisterSuccess(5);
    // Leaving is observed as the panel's signal carrying the tournament id, whereas joining and
    // details are recognised by the dialogs that appear under the lobby.
    QSignalSpy unregister(s.preview, &TournamentPreview::unregisterTournament);
    QTest::mouseClick(s.previewButton("leaveButton"), Qt::LeftButton);
    QCOMPARE(unregister.count(), 1);
    QCOMPARE(unregister.at(0).at(0).toInt(), 5);
}

void TestTournamentSidePanels::upcomingListsTheThreeClosingSoonest()
{
    SideFrame s;
    s.add(closingAt(1, 18));
    s.add(closingAt(2, 17));
    s.add(closingAt(3, 19));
    s.add(closingAt(4, 16));
    s.add(closingAt(5, 20));
    // It closes earliest of all, at 12, and would head the list if the panel looked at the time
    // alone. Only open tournaments are listed.
    TournamentInfo playing = closingAt(6, 12);
    playing.status = TournamentInfo::Playing;
    s.add(playing);
    // By closing hour the open ones are 4 (16), 2 (17), 1 (18), 3 (19) and 5 (20); the first three
    // are shown.
    QCOMPARE(s.coming->shownIds(), QList<qint32>({4, 2, 1}));
    QCOMPARE(s.comingRows(), QStringList({"Cup 16: Register Info", "Cup 17: Register Info", "Cup 18: Register Info"}));
    // Closed: gone, and the fourth takes its place.
    s.update(2, [](TournamentInfo& i) { i.status = TournamentInfo::Closed; });
    QCOMPARE(s.coming->shownIds(), QList<qint32>({4, 1, 3}));
    emit s.h.cm.tournamentRemoved(4);
    // The removal was emitted without a pass of the event loop, so the panel still shows the old
    // three. After endPass() number 4 is gone and 5 moves up.
    QCOMPARE(s.coming->shownIds(), QList<qint32>({4, 1, 3}));
    s.endPass();
    QCOMPARE(s.coming->shownIds(), QList<qint32>({1, 3, 5}));
}

void TestTournamentSidePanels::upcomingRebuildsOnlyForIdsAndRegistrations()
{
    SideFrame s;
    s.add(closingAt(1, 18));
    s.add(closingAt(2, 17));
    const int built = s.coming->rebuildCount();
    // Row 0 is tournament 2, closing at 17. The QPointer turns null when the button is destroyed,
    // which shows whether the row was really kept, independently of the counter.
    QPointer<UPushButton> first = s.comingButton(0, 0);
    // A new count or name changes neither the listed ids nor the registration, so the buttons must
    // survive.
    s.update(2, [](TournamentInfo& i) {
        i.registered = 30;
        i.name = QStringLiteral("Renamed");
    });
    QCOMPARE(s.coming->rebuildCount(), built);
    QVERIFY(first);
    emit s.h.cm.tournamentRegisterSuccess(2);
    s.endPass();
    // Registering changes a button's meaning, so the rows are built anew exactly once, and the old
    // button is destroyed with them.
    QCOMPARE(s.coming->rebuildCount(), built + 1);
    QVERIFY(first.isNull());
    QCOMPARE(s.comingRows().first(), QStringLiteral("Renamed: Unregister Info"));
}

// A list of 5,000 tournaments from the server is taken in once: one selection, the three closing
// soonest.
void TestTournamentSidePanels::upcomingPicksOncePerList()
{
    SideFrame f;
    // Building the fixture may already have refreshed the panel, so only the difference from here
    // on is compared.
    const int before = f.coming->refreshCount();
    pp::tournament_snapshot_list_packet list;
    for (std::int32_t id = 1; id <= 5000; ++id) {
        mahjong::test::TournamentSample t;
        t.id = id;
        t.name = "Cup " + std::to_string(id);
        // 7919 shares no factor with 5000, so the 5000 ids give every remainder from 0 to 4999
        // exactly once. No two tournaments close at the same second, and the expected order is
        // unambiguous. The largest product, 39,595,000, fits 32 bits.
        t.closeRegister = 1700000000 + (id * 7919) % 5000;
        list.snapshots.push_back(t.snapshot());
    }
    f.h.receive(list);
    QVERIFY(f.h.exceptions.empty());
    // One refresh for the whole list; a refresh per entry would make this 5000.
    QCOMPARE(f.coming->refreshCount() - before, 1);
    // Closing at 1700000000 + 0, 1, 2: the ids whose multiple of 7919 leaves those remainders.
    QCOMPARE(f.coming->shownIds(), (QList<qint32>{5000, 2679, 358}));
}

void TestTournamentSidePanels::upcomingButtons()
{
    SideFrame s;
    s.add(closingAt(1, 18));
    s.add(closingAt(2, 17));
    emit s.h.cm.tournamentRegisterSuccess(2);
    // The rows are rebuilt in this pass, so the buttons are looked up only afterwards. Row 0 is
    // then tournament 2, registered, and row 1 is tournament 1, not registered.
    s.endPass();
    QSignalSpy unregister(s.coming, &ComingTournamentsWidget::unregisterTournament);
    QTest::mouseClick(s.comingButton(0, 0), Qt::LeftButton);
    QCOMPARE(unregister.count(), 1);
    QCOMPARE(unregister.at(0).at(0).toInt(), 2);
    // The first button of a registered row only asks to unregister; it must not open the join
    // dialog as it does in the other row.
    QVERIFY(s.w.lobby->findChildren<JoinDialog*>().isEmpty());
    QTest::mouseClick(s.comingButton(1, 0), Qt::LeftButton);
    // The dialog's object name ends in the tournament id, which shows that the click was passed on
    // for row 1's tournament and not for row 0's.
    QCOMPARE(s.w.lobby->findChild<JoinDialog*>()->objectName(), QStringLiteral("joinmtt1"));
    QTest::mouseClick(s.comingButton(1, 1), Qt::LeftButton);
    QCOMPARE(s.w.lobby->findChild<TournamentDetailDialog*>()->objectName(), QStringLiteral("detailmtt1"));
    // Still the one request from the first click: neither joining nor opening the details may emit
    // it.
    QCOMPARE(unregister.count(), 1);
}

void TestTournamentSidePanels::registrationFlipsBothPanels()
{
    SideFrame s;
    s.add(sampleTournament(5));
    s.preview->onPreviewTournament(5);
    QTest::mouseClick(s.previewButton("joinButton"), Qt::LeftButton);
    QTest::mouseClick(s.w.lobby->findChild<JoinDialog*>()->findChild<UPushButton*>(QStringLiteral("acceptButton")),
                      Qt::LeftButton);
    // Accepting the dialog only sends the request. The panel must not flip until the server's
    // answer has come.
    QVERIFY(!s.previewShows("leaveButton"));
    s.h.receive(pp::mtt_register_response_packet{5, pp::tournament_register_response_status::ok});
    QVERIFY(s.previewShows("leaveButton"));
    QVERIFY(!s.previewShows("joinButton"));
    // The preview has already changed inside receive(), but the upcoming panel follows on a later
    // pass of the event loop, so this comparison is retried.
    QTRY_COMPARE(s.comingRows(), QStringList({"Spring Cup: Unregister Info"}));
    // The answer alone decides: no leave button was clicked here, and both panels still return to
    // the unregistered state.
    s.h.receive(pp::mtt_unregister_response_packet{5, pp::tournament_register_response_status::ok});
    QVERIFY(s.previewShows("joinButton"));
    QTRY_COMPARE(s.comingRows(), QStringList({"Spring Cup: Register Info"}));
}

MAHJONG_TEST_MAIN_WIDGETS(TestTournamentSidePanels)
#include "tst_tournament_side_panels.moc"
