// The chat of a table against the local game service and the local chat server (a private Prosody): its
// room is entered whatever way the player came to sit there (a tournament's seat at the tournament's
// start, the same seat again after the client restarted, a regular table's seat), and where the room
// cannot be entered the chat says so.
#include "test_main.h"

#include "event_wait.h"
#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "main_window_fixture.h"
#include "web_engine_environment.h"

#include "chat/chat_output_widget.h"
#include "game_window/game_window.h"
#include "game_window/side_bar.h"
#include "main_window/local_www_scheme_handler.h"

#include <QtTest>

#include <algorithm>
#include <memory>

using namespace mahjong::test;
namespace pp = platform_protocol;

namespace {

const QString noConnection = QStringLiteral("Chat is unavailable: there is no connection to the chat server.");

// The chat of the table's page, once the page is there; null when it never is.
ConferenceWidget* tableChat(Client& client, qint32 tableId)
{
    auto* games = client.window->findChild<GameController*>();
    if (!mahjong::test::waitFor([&] { return games->window(tableId); }, settleMs))
        return nullptr;
    return games->window(tableId)->sideBar()->findChild<ConferenceWidget*>(QStringLiteral("tableConference"));
}

QString chatText(ConferenceWidget* chat)
{
    auto* output = chat->findChild<ChatOutputWidget*>(QStringLiteral("chatOutput"));
    output->flushLines();
    return output->toPlainText();
}

QLineEdit* chatField(ConferenceWidget* chat)
{
    return chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
}

// The window closed and opened again on the same servers, logged in to the lobby.
bool restarted(Client& client)
{
    // The login reports the seat, whose table the lobby lists beside the regular ones.
    if (!restartWindow(client) || !client.reachLoginStep())
        return false;
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    return true;
}

} // namespace

class TestMainWindowTableChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableChatIsEnteredWhereverThePlayerSits_data();
    void tableChatIsEnteredWhereverThePlayerSits();
    void roomThatCannotBeEnteredIsTold();

private:
    // The local chat server, started once for the tests that use it.
    bool startChat();

    const LocalChatCredential chatCredential = LocalChatCredential::generate();
    std::unique_ptr<LocalChatService> chatService;
};

bool TestMainWindowTableChat::startChat()
{
    if (chatService && chatService->isReady())
        return true;
    chatService = std::make_unique<LocalChatService>(chatCredential);
    QString error;
    if (!chatService->startAndWait(30000, &error)) {
        qWarning().noquote() << "the chat server did not start:" << error;
        return false;
    }
    return true;
}

void TestMainWindowTableChat::tableChatIsEnteredWhereverThePlayerSits_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("a regular table's seat") << "regular";
    QTest::newRow("a tournament's seat at its start") << "tournament";
    QTest::newRow("the tournament's seat again after a restart") << "restart";
}

// The player sits at the table, by the path of the row: the table's room is entered and its field takes
// what he types, with no word of a room that cannot be entered.
void TestMainWindowTableChat::tableChatIsEnteredWhereverThePlayerSits()
{
    QFETCH(QString, path);
    QVERIFY(startChat());
    SettableClock clock(QDateTime::currentDateTimeUtc());
    Client client(QStringLiteral("www.example"), clock);
    client.service.setChat(chatService->chatServer(), chatCredential);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(logInToLobby(client));
    QVERIFY(lobbyChatField(client));

    qint32 tableId = LocalGameService::tournamentRobotTableId;
    if (path == QLatin1String("regular")) {
        const auto& lobby = client.service.lobbyTables();
        // A Classic table with a free seat that the balance covers: the service seats him with robots.
        const auto free = std::find_if(lobby.begin(), lobby.end(), [&](const pp::table_snapshot_packet& t) {
            const auto stake = LocalGameService::stakeOf(t);
            return t.lobby_path.find("Classic") != std::string::npos && t.seated < t.capacity
                && (!stake || stake->held() <= client.service.balance());
        });
        QVERIFY(free != lobby.end());
        tableId = joinRobotTable(client, free->table_id);
        QVERIFY(tableId > 0);
    } else {
        QVERIFY(seatedAtTheTournament(client, clock));
    }
    if (path == QLatin1String("restart")) {
        QVERIFY(tableChat(client, tableId));
        QVERIFY(restarted(client));
        // The server reports his seat at the table of the round under way with the login.
        QVERIFY(lobbyChatField(client));
    }

    ConferenceWidget* chat = tableChat(client, tableId);
    QVERIFY(chat);
    QVERIFY(mahjong::test::waitFor([&] { return chat->room().isJoined() && chatField(chat)->isEnabled(); }, settleMs));
    QVERIFY(client.window->findChild<GameController*>()->model(tableId)->hasJoined());
    QVERIFY(!chatText(chat).contains(QStringLiteral("Chat is unavailable")));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Without a chat server, the tournament's table says in its chat that there is no connection, once, and
// its field stays off.
void TestMainWindowTableChat::roomThatCannotBeEnteredIsTold()
{
    SettableClock clock(QDateTime::currentDateTimeUtc());
    Client client(QStringLiteral("www.example"), clock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(logInToLobby(client));
    QVERIFY(seatedAtTheTournament(client, clock));
    ConferenceWidget* chat = tableChat(client, LocalGameService::tournamentRobotTableId);
    QVERIFY(chat);
    QVERIFY(mahjong::test::waitFor([&] { return chatText(chat).contains(noConnection); }, settleMs));
    // The first hand deals: the player's state changes again, and the chat does not repeat itself.
    clock.advance(4 * stillRobotPauseMs);
    QVERIFY(mahjong::test::waitFor([&] {
        return client.window->findChild<GameController*>()->model(LocalGameService::tournamentRobotTableId)->isHandInPlay();
    }, settleMs));
    QVERIFY(syncWithServer(client));
    QCOMPARE(chatText(chat).count(noConnection), 1);
    QVERIFY(!chatField(chat)->isEnabled());
    QVERIFY(client.ui.exitCodes.isEmpty());
}

int main(int argc, char** argv)
{
    // The main window's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowTableChat>(argc, argv);
}

#include "tst_main_window_table_chat.moc"
