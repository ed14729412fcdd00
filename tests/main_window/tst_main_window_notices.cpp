// The main window's notices against the loopback game server: the player's and the tournaments'
// notices with their texts, outside text shown as it stands, the failed picture change, and the
// forced logout with its steps in order, its exit code and no second report, not even for a reply
// it held back.
#include "test_main.h"

#include "event_wait.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "web_engine_environment.h"

#include "main_window/embedded_browser.h"
#include "main_window/local_www_scheme_handler.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "tournaments/tournaments_controller.h"

#include <QApplication>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

using namespace mahjong::test;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

// The number of the client's local-service question for the page, or 0 before it was asked.
std::int32_t localPageQuestion(const Client& client, WebPageRequest::enum_t page)
{
    for (const message_t& frame : client.server.receivedFrames()) {
        if (frame.empty() || frame.front() != pp::local_service_transport_packet::class_id)
            continue;
        const auto carrier = read<pp::local_service_transport_packet>(frame);
        message_t inner = carrier.message;
        remove_length(inner);
        if (!inner.empty() && inner.front() == gp::query_web_page::class_id
            && read<gp::query_web_page>(inner).page == web_page_request_to_protocol(page))
            return carrier.seq;
    }
    return 0;
}

} // namespace

class TestMainWindowNotices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noticesShowTheirTexts_data();
    void noticesShowTheirTexts();
    void furtherNoticesJoinTheOpenOne();
    void failedPictureChangeIsOnlyLogged();
    void forcedLogoutTakesItsStepsInOrder();
    void replyBehindTheForcedLogoutOfAClosedLinkIsDropped();
};

void TestMainWindowNotices::init()
{
    QSettings().clear();
}

void TestMainWindowNotices::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestMainWindowNotices::noticesShowTheirTexts_data()
{
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("player message") << "player" << "Information" << "Your <b>bonus</b> &amp; more";
    QTest::newRow("removed from a tournament")
        << "discarded" << "Information"
        << "Unfortunately you were among the last players to register for tournament 123456 and you have been "
           "unregistered to make sure every\ntournament table has exactly four players. Your buy-in and fee will be "
           "repaid.";
    QTest::newRow("tournament aborted")
        << "aborted" << "Information"
        << "A server error occured during tournament 123456 and the tournament was aborted.\nCheck tournament rules "
           "for details regarding the distribution of the prize pool.";
    QTest::newRow("system message") << "system" << "System message" << "Down at <i>noon</i>";
}

void TestMainWindowNotices::noticesShowTheirTexts()
{
    QFETCH(QString, notice);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // A locale that groups digits: tournament ids are written without.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Client client;
    QVERIFY(client.reachLoginStep());
    if (notice == "player")
        client.window->onPlayerMessage(text);
    else if (notice == "discarded")
        client.server.sendFrame(finished_frame(
            pp::service_transport_packet{0, -1, "", 0, finished_frame(gp::player_discarded_from_tournament{123456})}));
    else if (notice == "aborted")
        emit client.window->findChild<TournamentsController*>()->playerTournamentAborted(123456);
    else
        client.server.sendFrame(finished_frame(pp::system_message_packet{1, 2, text.toStdString(), {}}));
    QVERIFY(mahjong::test::waitFor([&] { return !openBoxes(client.window.get()).isEmpty(); }));
    const ShownBox box = takeNewestBox(client.window.get(), QDialogButtonBox::Ok);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
    // Shown as it stands, markup and all.
    QVERIFY(box.textPlain);
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    QVERIFY(client.ui.exitCodes.isEmpty());
}

void TestMainWindowNotices::furtherNoticesJoinTheOpenOne()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    const auto notice = [](int n) {
        return finished_frame(pp::system_message_packet{1, 2, "notice " + std::to_string(n), {}});
    };
    QByteArray burst;
    for (int n = 1; n <= 1000; ++n) {
        const auto frame = notice(n);
        burst.append(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
    }
    client.server.sendRaw(burst);
    QVERIFY(syncWithServer(client));
    // One box with the newest notices, saying how many it leaves out; the player's own notices
    // have a box of their own, which waits its turn.
    client.window->onPlayerMessage(QStringLiteral("Your bonus"));
    QCOMPARE(boxesTitled(client, QStringLiteral("System message")).size(), 1);
    QCOMPARE(openBoxes(client.window.get()).size(), 1);
    QTRY_COMPARE(messageText(boxesTitled(client, QStringLiteral("System message")).first()),
                 QStringLiteral("Earlier messages not shown: 995\n\nnotice 996\n\nnotice 997\n\nnotice 998\n\n"
                                "notice 999\n\nnotice 1000"));
    const QRect box = boxesTitled(client, QStringLiteral("System message")).first()->geometry();
    QVERIFY(client.window->rect().contains(box));

    // Once it is answered, the player's notice comes, and then the next notice opens a box of its own; a long one is
    // cut.
    QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Ok).title, QStringLiteral("System message"));
    client.keyClock.advance(1000);
    QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Ok).title, QStringLiteral("Information"));
    client.server.sendFrame(finished_frame(pp::system_message_packet{1, 2, std::string(100000, 'x'), {}}));
    QVERIFY(syncWithServer(client));
    const QList<MsgBox*> boxes = boxesTitled(client, QStringLiteral("System message"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(messageText(boxes.first()), QString(2000, u'x') + QChar(0x2026));
}

void TestMainWindowNotices::failedPictureChangeIsOnlyLogged()
{
    Client client;
    LogCapture log;
    client.window->onChangePictureFailed();
    client.window->onChangePictureOk();
    QCOMPARE(log.texts(QtWarningMsg), QStringList{QStringLiteral("changing avatar picture failed :(")});
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowNotices::forcedLogoutTakesItsStepsInOrder()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    QWidget otherWindow;
    otherWindow.show();
    auto* browser = new EmbeddedBrowser(client.window.get());
    browser->show();
    auto* pages = client.child<QStackedWidget>("centralWidget");
    LogCapture log;

    struct Seen
    {
        bool otherWindowOpen = true;
        bool browserShown = true;
        bool pagesShown = true;
        bool exitedBeforeTheBox = true;
        bool reportedWhileOpen = true;
        BoxText box;
    };
    auto seen = std::make_shared<Seen>();
    onNextModal([&, seen](QWidget* modal) {
        seen->otherWindowOpen = otherWindow.isVisible();
        seen->browserShown = browser->isVisible();
        seen->pagesShown = pages->isVisible();
        seen->exitedBeforeTheBox = !client.ui.exitCodes.isEmpty();
        // The server closes the connection while the box is open: no second report.
        client.server.disconnectClient();
        QTest::qWait(100);
        seen->reportedWhileOpen = !client.ui.exitCodes.isEmpty() || !client.ui.errors.isEmpty();
        auto* messageBox = qobject_cast<QMessageBox*>(modal);
        seen->box = {messageBox->windowTitle(), messageBox->text(), messageBox->textFormat()};
        messageBox->close();
    });
    client.server.sendFrame(finished_frame(pp::forced_logout_packet{0, "bye"}));
    QVERIFY(mahjong::test::waitFor([&] { return !client.ui.exitCodes.isEmpty(); }));

    QVERIFY(!seen->otherWindowOpen);
    QVERIFY(!seen->browserShown);
    QVERIFY(!seen->pagesShown);
    QVERIFY(!seen->exitedBeforeTheBox);
    QVERIFY(!seen->reportedWhileOpen);
    QCOMPARE(seen->box.title, QStringLiteral("Forced logout"));
    QCOMPARE(seen->box.text, QStringLiteral("You were forcefully logged out!"));
    QTest::qWait(50);
    QCOMPARE(client.ui.exitCodes, QList<int>{1});
    QVERIFY(client.ui.errors.isEmpty());
    QVERIFY(!log.contains(QStringLiteral("The server closed the connection")));
    // The main window stays, showing no page, until the event loop ends.
    QVERIFY(client.window->isVisible());
    QVERIFY(!pages->isVisible());
}

// The forced logout's box holds back the reply the server sent right behind it; the server closes
// the link while the box is open, which forgets the reply's request. The reply, dispatched once the
// box is closed, is dropped: the forced logout stays the one report.
void TestMainWindowNotices::replyBehindTheForcedLogoutOfAClosedLinkIsDropped()
{
    Client client;
    client.service.leaveWebPageUnanswered(WebPageRequest::LOGIN_SCREEN);
    QVERIFY(client.reachLoginStep());
    QVERIFY(mahjong::test::waitFor([&] { return localPageQuestion(client, WebPageRequest::LOGIN_SCREEN) > 0; }, settleMs));
    const std::int32_t seq = localPageQuestion(client, WebPageRequest::LOGIN_SCREEN);
    LogCapture log;

    QStringList modals;
    QTimer furtherModals;
    furtherModals.setInterval(10);
    QObject::connect(&furtherModals, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modals << modal->windowTitle();
            modal->close();
        }
    });
    onNextModal([&](QWidget* modal) {
        modals << modal->windowTitle();
        client.server.disconnectClient();
        // The client notices the close from within the box's loop.
        static_cast<void>(mahjong::test::waitFor([&] { return log.contains(QStringLiteral("Closing...")); }, settleMs));
        furtherModals.start();
        modal->close();
    });
    // One write: the reply lies behind the forced logout in the same read.
    const std::uint8_t sidePage = web_page_request_to_protocol(WebPageRequest::LOGIN_SCREEN);
    QByteArray frames;
    for (const auto& frame : {finished_frame(pp::forced_logout_packet{0, "bye"}),
                              finished_frame(pp::local_service_transport_packet{
                                  seq, finished_frame(gp::web_page{sidePage, ""})})})
        frames.append(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
    client.server.sendRaw(frames);
    QVERIFY(mahjong::test::waitFor([&] { return !client.ui.exitCodes.isEmpty(); }, settleMs));
    QTest::qWait(100);
    furtherModals.stop();

    QCOMPARE(modals, QStringList{QStringLiteral("Forced logout")});
    QCOMPARE(client.ui.exitCodes, QList<int>{1});
    QVERIFY(client.ui.errors.isEmpty());
    QVERIFY2(log.contains(QStringLiteral("reply %1 of a closed link dropped").arg(seq)),
             qPrintable(log.texts(QtWarningMsg).join(QLatin1Char('\n'))));
    QVERIFY(!log.contains(QStringLiteral("protocol error")));
}

int main(int argc, char** argv)
{
    // The form's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowNotices>(argc, argv);
}
#include "tst_main_window_notices.moc"
