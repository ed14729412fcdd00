// The tournaments controller over a connection that is fed frames: registration and its answers,
// the boxes of each failure, one dialog of each kind per tournament, and what the main window hears.
#include "as_the_player.h"
#include "connection_manager_harness.h"
#include "log_capture.h"
#include "test_main.h"
#include "tournament_samples.h"

#include "app/message_box.h"
#include "app/push_button.h"
#include "game_values/meta_types.h"
#include "game_values/money_texts.h"
#include "protocol/platform_protocol.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournament_detail_dialog.h"
#include "tournaments/tournament_preview.h"
#include "tournaments/tournament_ranking_model.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::LobbyWindow;
using mahjong::test::LogCapture;
using mahjong::test::sampleTournament;
using mahjong::test::ServerClock;
using ModelessMsgBox::MsgBox;
namespace pp = platform_protocol;
using Frames = std::vector<std::vector<unsigned char>>;

namespace {

// The player's own id in the login response. The standings test feeds a ranking for id 31, so that
// entry belongs to somebody else.
constexpr qint32 ownPid = 77;

// Feeds the login answer as a received frame. Client and framesOf both start with it, so frames
// taken from one connection can be compared with frames from the other.
void logIn(ConnectionManagerHarness& h)
{
    h.receive(pp::login_response_packet{"me", ownPid, 0, 1, {}, {}});
}

// The frames a logged-in connection sends for the requests.
Frames framesOf(const std::function<void(ConnectionManager&)>& requests)
{
    // A second connection, apart from the one under test. The expected bytes come from calling the
    // requests themselves, so a test states which requests it expects and in what order, and no
    // frame is written out by hand.
    ConnectionManagerHarness h;
    logIn(h);
    // Counted after the login, so whatever the login itself sent stays out of the result.
    const std::size_t before = h.sent().size();
    requests(h.cm);
    // A copy, because the harness and its sent frames end with this function.
    return Frames(h.sent().begin() + static_cast<std::ptrdiff_t>(before), h.sent().end());
}

// The controller under test with what it needs around it: a logged-in connection, a lobby window
// and a clock. Tests feed it through the connection, by frames or by its signals, and look at the
// results in the window, the list and the sent frames.
struct Client
{
    Client()
    {
        logIn(h);
        // Amounts are in cents. This balance covers the sample tournament's buy-in, so the join
        // dialog offers the registration unless a test sets a lower balance.
        controller.onCurrentAccountBalance(100000);
    }

    // Skips the frame and emits the connection's own signal. The tests rely on the list holding
    // the tournament as soon as this returns, without a pass of the event loop. An id that is
    // already held is updated.
    void add(const TournamentInfo& info) { emit h.cm.tournamentInfoUpdate(info); }
    // The frames sent after a moment the test noted. The count must be an earlier h.sent().size():
    // a larger number would start the range beyond the end.
    Frames sentSince(std::size_t count) const
    {
        return Frames(h.sent().begin() + static_cast<std::ptrdiff_t>(count), h.sent().end());
    }
    template<class D>
    QList<D*> dialogs() const
    {
        // Searches the lobby's whole child tree. A dialog that is closed but not yet deleted is
        // still found, which is why tests wait with QTRY_VERIFY for the list to become empty.
        return w.lobby->findChildren<D*>();
    }
    // Boxes are looked for under the main window, dialogs under the lobby, so the two searches
    // start at different places.
    QList<MsgBox*> boxes() const { return w.window.findChildren<MsgBox*>(); }
    // The tournament must be held: the lookup throws for an unknown id.
    bool marked(qint32 id) const { return controller.model()->tournament(id).is_registered; }

    ServerClock serverClock;
    ConnectionManagerHarness h;
    LobbyWindow w;
    // Last on purpose: it takes pointers to the connection and the window and the clock, so these
    // must be built before it. Members are destroyed in reverse order, so the controller also goes
    // before the things it points to.
    TournamentsController controller{&h.cm, nullptr, &w.window, serverClock.clock};
};

// Expects a label named messageText in the box; there is no check for a missing one.
QString boxText(MsgBox* box)
{
    return box->findChild<QLabel*>(QStringLiteral("messageText"))->text();
}

// Clicks the real button, so the answer takes the same way as the player's. The button must be one
// of the box's standard buttons, since button() gives null for others.
void answer(MsgBox* box, QDialogButtonBox::StandardButton button)
{
    QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
}

} // namespace

// QtTest runs the private slots in their declared order, initTestCase before the rest, and a slot
// ending in _data fills the rows for the slot of the same name. Tests that need a controller build
// their own Client, so no dialog, box or balance passes from one to the next.
class TestTournamentsController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reasonTexts_data();
    void reasonTexts();
    void registrationRoundTrip();
    void registerFailureBoxes_data();
    void registerFailureBoxes();
    void insufficientFundsLeadsToTheDeposit();
    void fullBoxOnlyForAHeldTournament();
    void unregisterFailureBox();
    void joinTypeFollowsTheBalance_data();
    void joinTypeFollowsTheBalance();
    void unsetValuesShowNotAvailable_data();
    void unsetValuesShowNotAvailable();
    void depositFromTheJoinDialog();
    void secondAskRaisesTheSameDialog();
    void detailDialogAsksForStandingsAndPrizes();
    void infoOpensTheDetailDialogWithTheFocus();
    void detailDialogBehindATablePageLeavesTheFocus();
    void registerInTheDetailDialogOpensTheJoinDialog();
    void everySnapshotAndUpdateAsksForStandings();
    void abortedOnlyForRegisteredTournaments();
    void dialogsNeedALobbyFrameAndAHeldTournament();
    void lookupsAndUpdatesForTheGameSide();
};

void TestTournamentsController::initTestCase()
{
    // Comes before the tests because signal spies can record only arguments whose types the
    // meta-type system knows.
    registerGameValueMetaTypes();
    // The expected texts are fixed, so the locale must be too: with the machine's own locale,
    // numbers and dates could be written differently.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTournamentsController::reasonTexts_data()
{
    // A plain int, so that rows can also carry values outside the known reasons.
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("failed") << 0 << "Failed";
    QTest::newRow("denied") << 1 << "Denied";
    QTest::newRow("funds") << 2 << "Insufficient Funds";
    QTest::newRow("full") << 3 << "Tournament is full";
    QTest::newRow("access") << 4 << "Access Denied";
    QTest::newRow("already") << 5 << "Already Registered";
    QTest::newRow("running") << 6 << "Tournament is running";
    // A number past the last reason gives an empty text, and so does the negative one below.
    // Neither borrows the text of a neighbour.
    QTest::newRow("unknown") << 7 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestTournamentsController::reasonTexts()
{
    QFETCH(int, reason);
    // QTEST compares the result with the current row's value in the named column.
    QTEST(registerFailedReasonText(reason), "text");
}

// Follows one registration from the dialog to the mark in the list: the click sends the request
// and closes the dialog, and the server's ok leaves the tournament marked without any box.
void TestTournamentsController::registrationRoundTrip()
{
    Client c;
    c.add(sampleTournament(5));
    QVERIFY(!c.marked(5));
    c.controller.createJoinTournamentDialog(5);
    QCOMPARE(c.dialogs<JoinDialog>().size(), 1);
    JoinDialog* dialog = c.dialogs<JoinDialog>().first();
    // The object name ends in the tournament's id, so dialogs of different tournaments can be told
    // apart.
    QCOMPARE(dialog->objectName(), QStringLiteral("joinmtt5"));
    QCOMPARE(dialog->joinType(), JoinDialog::AcceptJoin);
    const std::size_t before = c.h.sent().size();
    QTest::mouseClick(dialog->findChild<UPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    // The whole list of frames is compared, so a second request or any other frame sent by the
    // click would fail here too.
    QCOMPARE(c.sentSince(before), framesOf([](ConnectionManager& cm) { cm.register_tournament_request(5); }));
    // The closed dialog is deleted from the event loop, so the test has to let it run.
    QTRY_VERIFY(c.dialogs<JoinDialog>().isEmpty());
    c.h.receive(pp::mtt_register_response_packet{5, pp::tournament_register_response_status::ok});
    QVERIFY(c.marked(5));
    QVERIFY(c.boxes().isEmpty());
}

void TestTournamentsController::registerFailureBoxes_data()
{
    // Statuses travel as int and are cast back when the answer is built.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("completeAccount");
    // The list marks the registration: the server holds it.
    QTest::addColumn<bool>("registered");
    using S = pp::tournament_register_response_status;
    QTest::newRow("failed") << int(S::failed) << "Join tournament failed!\nFailed" << false << false;
    QTest::newRow("denied") << int(S::denied) << "Join tournament failed!\nDenied" << false << false;
    QTest::newRow("full") << int(S::tournament_full) << "Tournament Spring Cup is full" << false << false;
    // The one refusal without a box: an empty text means none is expected, and the controller asks
    // for the account to be completed instead.
    QTest::newRow("access denied") << int(S::access_denied) << "" << true << false;
    // A refusal that still leaves the tournament marked, since it says the registration exists.
    QTest::newRow("already registered") << int(S::already_registered)
                                        << "You are already registered for tournament Spring Cup." << false << true;
    QTest::newRow("running") << int(S::tournament_running) << "Join tournament failed!\nTournament is running" << false
                             << false;
}

void TestTournamentsController::registerFailureBoxes()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(bool, completeAccount);
    QFETCH(bool, registered);
    Client c;
    c.add(sampleTournament(5));
    // The spy must be in place before the answer is fed, because it records only what is emitted
    // after its creation.
    QSignalSpy complete(&c.controller, &TournamentsController::completeRegistrationRequested);
    // The player's registration, refused.
    asThePlayer([&] { c.h.cm.register_tournament_request(5); });
    // Fed as a real frame, so the way from the protocol's status to the box is covered, not just
    // the text of the box.
    c.h.receive(pp::mtt_register_response_packet{5, static_cast<pp::tournament_register_response_status::enum_t>(status)});
    QCOMPARE(c.marked(5), registered);
    QCOMPARE(complete.count(), completeAccount ? 1 : 0);
    if (completeAccount)
        QCOMPARE(complete.at(0).at(0).toInt(), 2);
    // Access denied ends here: no box may have appeared, and the checks below need one.
    if (text.isEmpty()) {
        QVERIFY(c.boxes().isEmpty());
        return;
    }
    QCOMPARE(c.boxes().size(), 1);
    MsgBox* box = c.boxes().first();
    QCOMPARE(box->windowTitle(), QStringLiteral("Join tournament"));
    QCOMPARE(boxText(box), text);
    QVERIFY(box->isVisible());
    // A refusal offers nothing to choose, so Ok is the only button.
    QCOMPARE(box->findChild<QDialogButtonBox*>()->standardButtons(), QDialogButtonBox::Ok);
    // The refusal answers the player's registration: it has the focus, and Return closes it.
    QCOMPARE(c.w.window.focusWidget(), box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    QTest::keyClick(c.w.window.focusWidget(), Qt::Key_Return);
    // Return closes the box, but its deletion waits for the event loop.
    QTRY_VERIFY(c.boxes().isEmpty());
}

// Yes asks for the deposit page with the note owed; the note waits until the main window says that page opened,
// and shows once however often it is said while the note is open.
void TestTournamentsController::insufficientFundsLeadsToTheDeposit()
{
    Client c;
    c.add(sampleTournament(5));
    // Watches both halves of the test: Yes must raise the count to one, and the later No must
    // leave it there.
    QSignalSpy deposit(&c.controller, &TournamentsController::depositRequested);
    // The refusal of the player's registration.
    asThePlayer([&] { emit c.h.cm.tournamentRegisterFailed(5, tmnt_register_failed_reason::INSUFFICIENT_FUNDS); });
    QCOMPARE(c.boxes().size(), 1);
    MsgBox* question = c.boxes().first();
    QCOMPARE(boxText(question), QStringLiteral("You don't have enough money on your account to join the "
                                               "tournament.\nDo you want to make a deposit now?"));
    auto* buttons = question->findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Yes | QDialogButtonBox::No);
    // Yes is the default button, so Return in this question leads to the deposit.
    QVERIFY(buttons->button(QDialogButtonBox::Yes)->isDefault());
    answer(question, QDialogButtonBox::Yes);
    QCOMPARE(deposit.count(), 1);
    // The argument says whether the note is owed. It is true here because the question closes with
    // the answer; from the join dialog the same signal carries false.
    QCOMPARE(deposit.at(0).at(0).toBool(), true);
    QTRY_VERIFY(c.boxes().isEmpty());

    // The note comes as the deposit page the player asked for opens.
    asThePlayer([&] { c.controller.showDepositNote(); });
    // A second call while the note is open must not stack another box, so the count below stays at
    // one.
    c.controller.showDepositNote();
    QCOMPARE(c.boxes().size(), 1);
    MsgBox* info = c.boxes().first();
    QCOMPARE(info->windowTitle(), QStringLiteral("Deposit"));
    QCOMPARE(boxText(info), QStringLiteral("Your account is opened in a web browser"));
    QVERIFY(info->isVisible());
    QCOMPARE(c.w.window.focusWidget(), info->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    answer(info, QDialogButtonBox::Ok);
    QTRY_VERIFY(c.boxes().isEmpty());

    // No leaves it there.
    emit c.h.cm.tournamentRegisterFailed(5, tmnt_register_failed_reason::INSUFFICIENT_FUNDS);
    QCOMPARE(c.boxes().size(), 1);
    answer(c.boxes().first(), QDialogButtonBox::No);
    // Still the one request from the Yes above.
    QCOMPARE(deposit.count(), 1);
    QTRY_VERIFY(c.boxes().isEmpty());
}

// The text of this box names the tournament, as in "Tournament Spring Cup is full". Id 9 was never
// added, so there is no name to show and no box comes.
void TestTournamentsController::fullBoxOnlyForAHeldTournament()
{
    Client c;
    emit c.h.cm.tournamentRegisterFailed(9, tmnt_register_failed_reason::TOURNAMENT_FULL);
    QVERIFY(c.boxes().isEmpty());
}

// Unregistering has its own title and first line but shares the reason texts with the
// registration.
void TestTournamentsController::unregisterFailureBox()
{
    Client c;
    c.add(sampleTournament(5));
    c.h.receive(pp::mtt_unregister_response_packet{5, pp::tournament_register_response_status::tournament_running});
    QCOMPARE(c.boxes().size(), 1);
    QCOMPARE(c.boxes().first()->windowTitle(), QStringLiteral("Unregister from tournament"));
    QCOMPARE(boxText(c.boxes().first()), QStringLiteral("Unregister from tournament failed!\nTournament is running"));
}

void TestTournamentsController::joinTypeFollowsTheBalance_data()
{
    // 64 bits for the balance, while bet and fee are 32-bit values. The test adds a fee of 50 to
    // any bet other than 0, so a bet of 1000 needs a balance of 1050.
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<int>("bet");
    QTest::addColumn<int>("type");
    QTest::newRow("equal to the buy-in") << qint64(1050) << 1000 << int(JoinDialog::AcceptJoin);
    QTest::newRow("a cent short") << qint64(1049) << 1000 << int(JoinDialog::InsufficientFunds);
    // The balance is 2^32, whose low 32 bits are all zero. Cut down to an int it would be 0 and
    // the dialog would ask for a deposit, although it covers the 2000000050 needed.
    QTest::newRow("above 2^31 cents") << (qint64(1) << 32) << 2000000000 << int(JoinDialog::AcceptJoin);
    QTest::newRow("buy-in above 2^31 cents") << qint64(2000000000) << 2147483000 << int(JoinDialog::InsufficientFunds);
    // Nothing is enough for a free tournament: 0 covers 0.
    QTest::newRow("free with nothing") << qint64(0) << 0 << int(JoinDialog::AcceptJoin);
}

void TestTournamentsController::joinTypeFollowsTheBalance()
{
    QFETCH(qint64, balance);
    QFETCH(int, bet);
    QFETCH(int, type);
    Client c;
    TournamentInfo info = sampleTournament(5);
    // A free tournament must have no fee either, or a balance of 0 would be 50 short.
    info.cost = {bet, bet == 0 ? 0 : 50};
    c.add(info);
    // Replaces the balance set by Client, and must come before the dialog is created, so that the
    // type is judged by the row's own figure.
    c.controller.onCurrentAccountBalance(balance);
    c.controller.createJoinTournamentDialog(5);
    QCOMPARE(c.dialogs<JoinDialog>().size(), 1);
    QCOMPARE(int(c.dialogs<JoinDialog>().first()->joinType()), type);
}

void TestTournamentsController::unsetValuesShowNotAvailable_data()
{
    // In these rows -1 stands for a value the server did not send, which is also what an untouched
    // TournamentCost shows as.
    QTest::addColumn<TournamentCost>("cost");
    QTest::addColumn<int>("registered");
    QTest::addColumn<int>("maxPlayers");
    QTest::addColumn<QString>("buyIn");
    QTest::addColumn<QString>("pot");
    QTest::addColumn<QString>("players");
    QTest::addColumn<int>("type");
    const auto accept = int(JoinDialog::AcceptJoin);
    const auto deposit = int(JoinDialog::InsufficientFunds);
    QTest::newRow("nothing sent") << TournamentCost{} << -1 << -1 << "N/A"
                                  << "N/A"
                                  << "N/A/N/A" << deposit;
    // The buy-in needs only bet and fee, 1000 + 50 = 1050, so it is known and can be offered. The
    // pot needs the number of players as well and stays unknown.
    QTest::newRow("no registrations") << TournamentCost{1000, 50} << -1 << 40 << costAmountText(1050) << "N/A"
                                      << "N/A/40" << accept;
    // Without the bet neither figure can be made. The balance of 100000 does not help: an unknown
    // buy-in is not offered for withdrawal.
    QTest::newRow("no bet") << TournamentCost{-1, 50} << 12 << 40 << "N/A"
                            << "N/A"
                            << "12/40" << deposit;
    // A negative fee spoils the buy-in but not the pot, which is made of the bets alone: 1000 * 12
    // = 12000.
    QTest::newRow("negative fee") << TournamentCost{1000, -50} << 12 << 40 << "N/A" << prizeAmountText(12000)
                                  << "12/40" << deposit;
    QTest::newRow("all known") << TournamentCost{1000, 50} << 12 << 40 << costAmountText(1050)
                               << prizeAmountText(12000) << "12/40" << accept;
}

// The preview, the detail dialog and the registration dialog agree with the list: no cent figures
// made of unset values, and no withdrawal offered for a buy-in nobody knows.
void TestTournamentsController::unsetValuesShowNotAvailable()
{
    QFETCH(TournamentCost, cost);
    QFETCH(int, registered);
    QFETCH(int, maxPlayers);
    QFETCH(QString, buyIn);
    QFETCH(QString, pot);
    QFETCH(QString, players);
    QFETCH(int, type);
    Client c;
    TournamentInfo info = sampleTournament(5);
    info.cost = cost;
    info.registered = registered;
    info.maxPlayers = maxPlayers;
    c.add(info);
    c.controller.createJoinTournamentDialog(5);
    c.controller.createTournamentDetailDialog(5);
    // Lives on the stack as a child of the lobby. It is declared after the client and so destroyed
    // first, which takes it out of the lobby's children before the lobby deletes them.
    TournamentPreview preview(c.w.lobby, c.serverClock.clock);
    // Reads the controller's own list, so the preview and both dialogs show the same record.
    preview.setTournamentsLobbyModel(c.controller.model());
    preview.onPreviewTournament(5);
    QCOMPARE(c.dialogs<JoinDialog>().size(), 1);
    QCOMPARE(int(c.dialogs<JoinDialog>().first()->joinType()), type);
    const QList<QWidget*> windows{c.dialogs<JoinDialog>().first(), c.dialogs<TournamentDetailDialog>().first(), &preview};
    for (QWidget* window : windows) {
        // The three windows use the same object names for these labels, so one lookup serves them
        // all.
        const auto label = [window](const char* name) {
            return window->findChild<QLabel*>(QLatin1String(name))->text();
        };
        // Names the window in the failure message; otherwise a failure in the loop would not tell
        // which of the three disagrees.
        const QString where = window->metaObject()->className();
        QVERIFY2(label("buyInLabel") == QStringLiteral("Buy-in: ") + buyIn, qPrintable(where + ": " + label("buyInLabel")));
        QVERIFY2(label("potLabel") == QStringLiteral("Pot: ") + pot, qPrintable(where + ": " + label("potLabel")));
        QVERIFY2(label("registeredLabel") == QStringLiteral("Registered Players: ") + players,
                 qPrintable(where + ": " + label("registeredLabel")));
    }
}

void TestTournamentsController::depositFromTheJoinDialog()
{
    Client c;
    c.add(sampleTournament(5));
    // Less than the buy-in, so the dialog opens as the kind that has a deposit button.
    c.controller.onCurrentAccountBalance(10);
    QSignalSpy deposit(&c.controller, &TournamentsController::depositRequested);
    c.controller.createJoinTournamentDialog(5);
    const std::size_t before = c.h.sent().size();
    QTest::mouseClick(c.dialogs<JoinDialog>().first()->findChild<UPushButton*>(QStringLiteral("depositButton")),
                      Qt::LeftButton);
    QCOMPARE(deposit.count(), 1);
    // The player goes on in the join dialog: no note is owed.
    QCOMPARE(deposit.at(0).at(0).toBool(), false);
    // The deposit is asked for by signal only. Nothing goes to the server, above all no
    // registration.
    QCOMPARE(c.h.sent().size(), before);
}

void TestTournamentsController::secondAskRaisesTheSameDialog()
{
    Client c;
    c.add(sampleTournament(5));
    c.add(sampleTournament(6, QStringLiteral("Summer Cup")));
    c.controller.createJoinTournamentDialog(5);
    JoinDialog* join = c.dialogs<JoinDialog>().first();
    // Hidden but not closed, so the dialog still exists. The second ask has to show it again
    // instead of creating another.
    join->hide();
    c.controller.createJoinTournamentDialog(5);
    QCOMPARE(c.dialogs<JoinDialog>().size(), 1);
    QVERIFY(join->isVisible());
    // One dialog per tournament, not one overall: another id gets its own.
    c.controller.createJoinTournamentDialog(6);
    QCOMPARE(c.dialogs<JoinDialog>().size(), 2);

    c.controller.createTournamentDetailDialog(5);
    auto* detail = c.dialogs<TournamentDetailDialog>().first();
    QCOMPARE(detail->objectName(), QStringLiteral("detailmtt5"));
    // A newer sibling lies above the dialog and comes last among the lobby's children. Raising a
    // widget moves it to the end of that list, which is how the check below sees the new order.
    QWidget* other = new QWidget(c.w.lobby);
    other->show();
    c.controller.createTournamentDetailDialog(5);
    QCOMPARE(c.dialogs<TournamentDetailDialog>().size(), 1);
    // Raised above whatever was opened since.
    QCOMPARE(c.w.lobby->children().last(), detail);
    // Closing deletes the dialog, so it does not stay behind as the one to raise at a later ask.
    QVERIFY(detail->testAttribute(Qt::WA_DeleteOnClose));
}

void TestTournamentsController::detailDialogAsksForStandingsAndPrizes()
{
    Client c;
    c.add(sampleTournament(5));
    const std::size_t before = c.h.sent().size();
    c.controller.createTournamentDetailDialog(5);
    // Standings first, then prizes. The comparison covers the order and rules out further frames.
    QCOMPARE(c.sentSince(before), framesOf([](ConnectionManager& cm) {
                 cm.get_tournament_ranking_list(5);
                 cm.query_tournament_prize_configuration(5);
             }));
    auto* detail = c.dialogs<TournamentDetailDialog>().first();
    QCOMPARE(detail->tournament().id, 5);
    QCOMPARE(detail->windowTitle(), QStringLiteral("Spring Cup"));
    QVERIFY(detail->isVisible());
    // The dialog follows the list and the connection from here on.
    TournamentInfo renamed = sampleTournament(5, QStringLiteral("Autumn Cup"));
    // The id is already held, so this reaches the dialog as an update of its tournament.
    c.add(renamed);
    QCOMPARE(detail->windowTitle(), QStringLiteral("Autumn Cup"));
    emit c.h.cm.tournamentRankings(5, {TournamentRanking{31, QStringLiteral("Ann"), 4, 4, true, 0}});
    QVERIFY(detail->rankingModel()->hasRanking(31));
}

// The user's Info moves the typing into the dialog it opens: Escape closes it at once, and the
// focus goes back to Info.
void TestTournamentsController::infoOpensTheDetailDialogWithTheFocus()
{
    Client c;
    c.add(sampleTournament(5));
    // Owned by the lobby, unlike the preview on the stack in the test above, so no delete is
    // needed here.
    auto* preview = new TournamentPreview(c.w.lobby, c.serverClock.clock);
    preview->setTournamentsLobbyModel(c.controller.model());
    preview->setTournamentsController(&c.controller);
    preview->onPreviewTournament(5);
    preview->show();
    auto* info = preview->findChild<QPushButton*>(QStringLiteral("infoButton"));
    QVERIFY(info && info->isVisible());
    // Gives the focus a known place before the dialog takes it, so that there is something to
    // return to.
    info->setFocus();
    QTest::mouseClick(info, Qt::LeftButton);
    QCOMPARE(c.dialogs<TournamentDetailDialog>().size(), 1);
    TournamentDetailDialog* detail = c.dialogs<TournamentDetailDialog>().first();
    QVERIFY(detail->isVisible());
    // The window's focusWidget() is asked, which names the focused child even if the test's window
    // is not the active one on the desktop.
    QVERIFY2(detail->isAncestorOf(c.w.window.focusWidget()), qPrintable(c.w.window.focusWidget()->objectName()));

    QTest::keyClick(c.w.window.focusWidget(), Qt::Key_Escape);
    QVERIFY(!detail->isVisible());
    QCOMPARE(c.w.window.focusWidget(), info);
    // Waits for the deletion, so that the first() below finds the new dialog and not the one just
    // closed.
    QTRY_VERIFY(c.dialogs<TournamentDetailDialog>().isEmpty());

    // Asked again while it is open behind other things, it takes the focus again.
    QTest::mouseClick(info, Qt::LeftButton);
    detail = c.dialogs<TournamentDetailDialog>().first();
    // Takes the focus out of the open dialog without closing it, so the next click has to bring it
    // back.
    info->setFocus();
    QTest::mouseClick(info, Qt::LeftButton);
    QCOMPARE(c.dialogs<TournamentDetailDialog>().size(), 1);
    QVERIFY(detail->isAncestorOf(c.w.window.focusWidget()));
}

// Opened while a table's page is in front (after a tournament's score board), the dialog waits on
// the lobby page and the typing stays at the table.
void TestTournamentsController::detailDialogBehindATablePageLeavesTheFocus()
{
    Client c;
    c.add(sampleTournament(5));
    // Stands in for the table's page: a sibling of the lobby that can hold the focus.
    auto* table = new QLineEdit(&c.w.window);
    c.w.lobby->hide();
    table->show();
    table->setFocus();
    c.controller.createTournamentDetailDialog(5);
    QCOMPARE(c.dialogs<TournamentDetailDialog>().size(), 1);
    QCOMPARE(c.w.window.focusWidget(), table);
}

void TestTournamentsController::registerInTheDetailDialogOpensTheJoinDialog()
{
    Client c;
    c.add(sampleTournament(5));
    c.controller.createTournamentDetailDialog(5);
    auto* detail = c.dialogs<TournamentDetailDialog>().first();
    const std::size_t before = c.h.sent().size();
    QTest::mouseClick(detail->findChild<UPushButton*>(QStringLiteral("joinButton")), Qt::LeftButton);
    // The button in the detail dialog sends nothing by itself; it only leads to the join dialog,
    // where the player confirms. The second click below finds that dialog and adds none.
    QCOMPARE(c.h.sent().size(), before);
    QCOMPARE(c.dialogs<JoinDialog>().size(), 1);
    QTest::mouseClick(detail->findChild<UPushButton*>(QStringLiteral("joinButton")), Qt::LeftButton);
    QCOMPARE(c.dialogs<JoinDialog>().size(), 1);
    // Unregister goes straight to the server.
    c.h.receive(pp::mtt_register_response_packet{5, pp::tournament_register_response_status::ok});
    auto* leave = detail->findChild<UPushButton*>(QStringLiteral("leaveButton"));
    // The server's ok has to reach the open dialog for this button to appear.
    QVERIFY(leave->isVisible());
    const std::size_t beforeLeave = c.h.sent().size();
    QTest::mouseClick(leave, Qt::LeftButton);
    QCOMPARE(c.sentSince(beforeLeave), framesOf([](ConnectionManager& cm) { cm.unregister_tournament_request(5); }));
}

void TestTournamentsController::everySnapshotAndUpdateAsksForStandings()
{
    Client c;
    const std::size_t before = c.h.sent().size();
    c.add(sampleTournament(5));
    c.add(sampleTournament(6));
    // Builds an update that sets only the number of players and leaves the rest of the record
    // alone.
    const auto registered = [](int count) {
        return TournamentInfoUpdates{[count](TournamentInfo& info) { info.registered = count; }};
    };
    // Asked when the pass of the event loop ends, once per tournament however many frames named it.
    for (int count = 1; count <= 100; ++count)
        emit c.h.cm.tournamentInfoUpdate(5, registered(count));
    // No event loop has run so far, so the requests are still held back.
    QCOMPARE(c.sentSince(before).size(), 0u);
    // Two snapshots and 100 updates make 102 messages, but only two requests are due, one for each
    // id.
    const auto standings = framesOf([](ConnectionManager& cm) {
        cm.get_tournament_ranking_list(5);
        cm.get_tournament_ranking_list(6);
    });
    QTRY_COMPARE(c.sentSince(before), standings);
    // A later pass asks again.
    const std::size_t later = c.h.sent().size();
    emit c.h.cm.tournamentInfoUpdate(5, registered(101));
    QTRY_COMPARE(c.sentSince(later), framesOf([](ConnectionManager& cm) { cm.get_tournament_ranking_list(5); }));
}

void TestTournamentsController::abortedOnlyForRegisteredTournaments()
{
    Client c;
    c.add(sampleTournament(5));
    c.add(sampleTournament(6));
    // Only 5 is registered. 6 gets the same abort and shows that the signal depends on the
    // registration.
    emit c.h.cm.tournamentRegisterSuccess(5);
    QSignalSpy aborted(&c.controller, &TournamentsController::playerTournamentAborted);
    const auto toAborted = TournamentInfoUpdates{[](TournamentInfo& info) { info.status = TournamentInfo::Aborted; }};
    LogCapture log;
    emit c.h.cm.tournamentInfoUpdate(6, toAborted);
    QCOMPARE(aborted.count(), 0);
    emit c.h.cm.tournamentInfoUpdate(5, toAborted);
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(aborted.at(0).at(0).toInt(), 5);
    QVERIFY(log.texts(QtDebugMsg).contains(QStringLiteral("Tournament status changed: id 5 \"Open\" -> \"Aborted\"")));
    // A discard ends the registration the way an unregistration does.
    c.add(sampleTournament(7));
    emit c.h.cm.tournamentRegisterSuccess(7);
    emit c.h.cm.playerDiscardedFromTournament(7);
    // The mark is gone though the tournament itself is still in the list.
    QVERIFY(!c.marked(7));
}

void TestTournamentsController::dialogsNeedALobbyFrameAndAHeldTournament()
{
    Client c;
    c.controller.createJoinTournamentDialog(5);
    c.controller.createTournamentDetailDialog(5);
    // Asks for any widget at all, so not even an empty frame may be left behind for an unknown id.
    QVERIFY(c.dialogs<QWidget>().isEmpty());
    c.add(sampleTournament(5));
    // The lobby is found by its object name, so renaming it is the same as having none. The
    // tournament is held by now, which leaves the missing frame as the only reason for no dialog.
    c.w.lobby->setObjectName(QStringLiteral("elsewhere"));
    LogCapture log;
    c.controller.createJoinTournamentDialog(5);
    QVERIFY(c.dialogs<JoinDialog>().isEmpty());
    QVERIFY(log.texts(QtWarningMsg).contains(QStringLiteral("couldn't find widget 'lobbyWidget'")));
}

void TestTournamentsController::lookupsAndUpdatesForTheGameSide()
{
    Client c;
    c.add(sampleTournament(5));
    QCOMPARE(c.controller.tournament(5).name, QStringLiteral("Spring Cup"));
    // An unknown id throws instead of giving an empty record, so callers must know that the
    // tournament is held.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, c.controller.tournament(6));
    // The controller passes the connection's update on under its own signal, once, with the id as
    // first argument.
    QSignalSpy relayed(&c.controller, &TournamentsController::updateTournamentInfo);
    emit c.h.cm.tournamentInfoUpdate(5, TournamentInfoUpdates{[](TournamentInfo& info) { info.registered = 13; }});
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).toInt(), 5);
}

// Widgets need a QApplication. The moc file is included below because the class with Q_OBJECT is
// declared in this source file and not in a header.
MAHJONG_TEST_MAIN_WIDGETS(TestTournamentsController)
#include "tst_tournaments_controller.moc"
