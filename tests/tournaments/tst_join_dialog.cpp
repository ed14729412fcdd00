// The registration dialog: its texts and buttons for each join type, what Accept and Deposit send,
// and a record that outlives the tournament list's own.
#include "as_the_player.h"
#include "test_main.h"
#include "tournament_samples.h"

#include "app/push_button.h"
#include "base/utils.h"
#include "game_values/meta_types.h"
#include "game_values/money_texts.h"
#include "game_values/table_texts.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using mahjong::test::LobbyWindow;
using mahjong::test::MarkingTranslator;
using mahjong::test::sampleTournament;

namespace {

// The name must be the object name of a label in the dialog, since the result of the search is
// used directly.
QString labelText(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Finds hidden buttons as well, so a test can ask whether one is visible. Null when the dialog has
// no button of that name.
UPushButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<UPushButton*>(QString::fromLatin1(name));
}

JoinDialog* openDialog(QWidget* parent, const TournamentInfo& info, JoinDialog::JoinType type)
{
    auto* dialog = new JoinDialog(parent, info, type);
    // Makes closing delete the dialog, so the tests can recognise a closed dialog by a QPointer
    // that has become null. A caller that closes it must not keep a plain pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->showDialog(true);
    return dialog;
}

} // namespace

class TestJoinDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void textsAndButtonsByJoinType_data();
    void textsAndButtonsByJoinType();
    void acceptRegistersOnceAndCloses();
    void depositAsksForMoneyAndCloses();
    void freeTournamentShowsTheZeroCost();
    void namesArePlainText();
    void languageChangeRefillsEveryText();
    void keepsItsRecordAfterTheListDropsIt();
    void keyboardAnswers_data();
    void keyboardAnswers();
};

void TestJoinDialog::initTestCase()
{
    registerGameValueMetaTypes();
    // Amounts and dates formatted through the default locale would otherwise follow the settings
    // of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestJoinDialog::textsAndButtonsByJoinType_data()
{
    QTest::addColumn<int>("type");
    // Decides both buttons: Accept is visible when it is true, Deposit when it is false.
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("confirmation");
    QTest::newRow("accept") << int(JoinDialog::AcceptJoin) << true
                            << "Accepting the tournament will withdraw the buy-in from your account.";
    QTest::newRow("insufficient funds") << int(JoinDialog::InsufficientFunds) << false
                                        << "You do not have sufficient funds in your account to play.";
}

void TestJoinDialog::textsAndButtonsByJoinType()
{
    QFETCH(int, type);
    QFETCH(bool, accept);
    QFETCH(QString, confirmation);
    LobbyWindow w;
    const TournamentInfo info = sampleTournament(7);
    JoinDialog* dialog = openDialog(w.lobby, info, JoinDialog::JoinType(type));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Tournament registration"));
    QCOMPARE(labelText(dialog, "nameLabel"), QStringLiteral("Name: Spring Cup"));
    // The start is 10:30 UTC but shown in local time, so the expected text is built with the same
    // function instead of being written out.
    QCOMPARE(labelText(dialog, "startsLabel"), QStringLiteral("Start: ") + localDateTimeString(info.start));
    QCOMPARE(labelText(dialog, "rulesLabel"), QStringLiteral("Rules: ") + rulesetName(Ruleset::Riichi));
    // The buy-in shown is the sum of both parts of the cost: 1000 + 50 = 1050 cents.
    QCOMPARE(labelText(dialog, "buyInLabel"), QStringLiteral("Buy-in: ") + costAmountText(1050));
    // The pot counts only the first part of the cost, for the players registered so far: 12 x 1000
    // = 12000 cents. The 50 of each player is left out.
    QCOMPARE(labelText(dialog, "potLabel"), QStringLiteral("Pot: ") + prizeAmountText(12000));
    QCOMPARE(labelText(dialog, "registeredLabel"), QStringLiteral("Registered Players: 12/40"));
    // Only the beginning is compared, so the label may go on after the sentence given in the row.
    QVERIFY(labelText(dialog, "confirmationInfoLabel").startsWith(confirmation));
    QVERIFY(button(dialog, "cancelButton")->isVisible());
    QCOMPARE(button(dialog, "acceptButton")->isVisible(), accept);
    QCOMPARE(button(dialog, "depositButton")->isVisible(), !accept);
}

void TestJoinDialog::acceptRegistersOnceAndCloses()
{
    LobbyWindow w;
    // A QPointer, because the click closes the dialog and with that deletes it.
    QPointer<JoinDialog> dialog = openDialog(w.lobby, sampleTournament(7), JoinDialog::AcceptJoin);
    QSignalSpy registered(dialog.data(), &JoinDialog::registerTournament);
    QSignalSpy deposit(dialog.data(), &JoinDialog::deposit);
    QTest::mouseClick(button(dialog, "acceptButton"), Qt::LeftButton);
    QCOMPARE(registered.count(), 1);
    // The signal carries the tournament's id, not the persistent id, which would be 1007.
    QCOMPARE(registered.at(0).at(0).toInt(), 7);
    QCOMPARE(deposit.count(), 0);
    // The deletion is deferred, so this runs the event loop until it has happened or the time
    // limit is reached.
    QTRY_VERIFY(dialog.isNull());
}

void TestJoinDialog::depositAsksForMoneyAndCloses()
{
    LobbyWindow w;
    QPointer<JoinDialog> dialog = openDialog(w.lobby, sampleTournament(7), JoinDialog::InsufficientFunds);
    QSignalSpy registered(dialog.data(), &JoinDialog::registerTournament);
    QSignalSpy deposit(dialog.data(), &JoinDialog::deposit);
    QTest::mouseClick(button(dialog, "depositButton"), Qt::LeftButton);
    QCOMPARE(deposit.count(), 1);
    QCOMPARE(registered.count(), 0);
    QTRY_VERIFY(dialog.isNull());
    // Cancel sends nothing.
    QPointer<JoinDialog> second = openDialog(w.lobby, sampleTournament(8), JoinDialog::AcceptJoin);
    QSignalSpy none(second.data(), &JoinDialog::registerTournament);
    QTest::mouseClick(button(second, "cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(second.isNull());
    // Checked after the dialog is gone, so a registration sent while closing would be counted too.
    // The spy keeps its count beyond the life of the dialog.
    QCOMPARE(none.count(), 0);
}

void TestJoinDialog::freeTournamentShowsTheZeroCost()
{
    LobbyWindow w;
    TournamentInfo info = sampleTournament(7);
    // Both parts are zero, so the pot of 12 x 0 is zero as well although players are registered.
    info.cost = {0, 0};
    JoinDialog* dialog = openDialog(w.lobby, info, JoinDialog::AcceptJoin);
    QCOMPARE(labelText(dialog, "buyInLabel"), QStringLiteral("Buy-in: ") + costAmountText(0));
    // Pins the helper's own result: the comparison above uses the same helper on the expected side
    // and would accept whatever text it gave for zero.
    QCOMPARE(costAmountText(0), QStringLiteral("-"));
    QCOMPARE(labelText(dialog, "potLabel"), QStringLiteral("Pot: -"));
}

void TestJoinDialog::namesArePlainText()
{
    LobbyWindow w;
    JoinDialog* dialog = openDialog(w.lobby, sampleTournament(7, QStringLiteral("<b>Cup</b>")), JoinDialog::AcceptJoin);
    auto* name = dialog->findChild<QLabel*>(QStringLiteral("nameLabel"));
    // The format is the telling check. With QLabel's default, AutoText, the name would be drawn in
    // bold, while text() would return the same string with its tags either way.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), QStringLiteral("Name: <b>Cup</b>"));
}

void TestJoinDialog::languageChangeRefillsEveryText()
{
    LobbyWindow w;
    JoinDialog* dialog = openDialog(w.lobby, sampleTournament(7), JoinDialog::InsufficientFunds);
    // Marks only texts of the dialog's own translation context; texts translated in other contexts
    // stay as they are.
    MarkingTranslator translator("JoinDialog");
    QCoreApplication::installTranslator(&translator);
    // Installing the translator posts the language change to the widgets; the dialog fills its
    // texts again when the event is delivered here.
    QCoreApplication::processEvents();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("[Tournament registration]"));
    // The brackets enclose the name too, so the line is translated as a whole and its value is put
    // in again on every change.
    QCOMPARE(labelText(dialog, "nameLabel"), QStringLiteral("[Name: Spring Cup]"));
    QCOMPARE(labelText(dialog, "registeredLabel"), QStringLiteral("[Registered Players: 12/40]"));
    QVERIFY(labelText(dialog, "confirmationInfoLabel").startsWith(QStringLiteral("[You do not have")));
    QCOMPARE(button(dialog, "cancelButton")->text(), QStringLiteral("[Cancel]"));
    QCOMPARE(button(dialog, "depositButton")->text(), QStringLiteral("[Deposit]"));
    // Without this the marks would reach the tests that follow, which compare with the source
    // texts.
    QCoreApplication::removeTranslator(&translator);
}

void TestJoinDialog::keepsItsRecordAfterTheListDropsIt()
{
    LobbyWindow w;
    TournamentsLobbyModel model;
    model.addOrUpdateTournament(sampleTournament(7));
    QPointer<JoinDialog> dialog = openDialog(w.lobby, model.tournament(7), JoinDialog::AcceptJoin);
    QSignalSpy registered(dialog.data(), &JoinDialog::registerTournament);
    // From here on the list has no tournament 7, so a dialog that looked its record up there, or
    // held a reference to it, would have nothing valid to show or send.
    model.onTournamentRemoved(7);
    // Reading the texts again and accepting use the dialog's own copy.
    QEvent change(QEvent::LanguageChange);
    // Sent directly, so the texts have been read again when the call returns. No translator is
    // installed, hence the expected text is unchanged.
    QCoreApplication::sendEvent(dialog, &change);
    QCOMPARE(labelText(dialog, "nameLabel"), QStringLiteral("Name: Spring Cup"));
    QTest::mouseClick(button(dialog, "acceptButton"), Qt::LeftButton);
    QCOMPARE(registered.count(), 1);
    QCOMPARE(registered.at(0).at(0).toInt(), 7);
}

void TestJoinDialog::keyboardAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("registrations");
    QTest::addColumn<int>("deposits");
    // Plain ints rather than enum values, because the type streamed into a row must match the int
    // of the column.
    const int accept = JoinDialog::AcceptJoin;
    const int funds = JoinDialog::InsufficientFunds;
    QTest::newRow("Return accepts") << accept << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("Escape cancels") << accept << int(Qt::Key_Escape) << 0 << 0;
    QTest::newRow("Return deposits") << funds << int(Qt::Key_Return) << 0 << 1;
    // Escape sends neither signal for either join type; Return sends the one that belongs to the
    // button in focus.
    QTest::newRow("Escape cancels the deposit") << funds << int(Qt::Key_Escape) << 0 << 0;
}

// Opened by the player's Register, the dialog has the focus on the button beside Cancel.
void TestJoinDialog::keyboardAnswers()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, registrations);
    QFETCH(int, deposits);
    LobbyWindow w;
    QPointer<JoinDialog> dialog = openDialog(w.lobby, sampleTournament(7), JoinDialog::JoinType(type));
    asThePlayer([&] { dialog->takeFocus(); });
    // Checked before any key is sent: the key goes to the focus widget, so with the focus on
    // Cancel or outside the dialog the counts below would say nothing about the intended button.
    QCOMPARE(w.window.focusWidget(), button(dialog, type == JoinDialog::AcceptJoin ? "acceptButton" : "depositButton"));
    QSignalSpy registered(dialog.data(), &JoinDialog::registerTournament);
    QSignalSpy deposit(dialog.data(), &JoinDialog::deposit);
    QTest::keyClick(w.window.focusWidget(), Qt::Key(key));
    QCOMPARE(registered.count(), registrations);
    QCOMPARE(deposit.count(), deposits);
    // Each of the four answers closes the dialog, Escape included.
    QTRY_VERIFY(dialog.isNull());
}

MAHJONG_TEST_MAIN_WIDGETS(TestJoinDialog)
#include "tst_join_dialog.moc"
