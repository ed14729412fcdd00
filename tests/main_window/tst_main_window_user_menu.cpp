// The user menu of the main window against the loopback game server and a private Prosody: the
// player logs in, his chat client logs in with the password of the login reply, and friends with
// real presences (online, offline, publishing tables that the lobby lists or not) fill his roster.
// The menu on each name, its watch and add-friend entries, the own picture in the header and the
// lobby room picked from the conference service's rooms.
#include "test_main.h"

#include "demo_players.h"
#include "event_wait.h"
#include "local_chat_credential.h"
#include "main_window_fixture.h"
#include "prosody_server.h"
#include "test_certificates.h"
#include "web_engine_environment.h"

#include "chat/conference_widget.h"
#include "connection/localization_db.h"
#include "friends/friends_window.h"
#include "lobby/table_model.h"
#include "main_window/local_www_scheme_handler.h"
#include "player_db/player_db.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_item.h"

#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QSslConfiguration>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace mahjong::test;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

QString robotName(std::size_t index)
{
    const std::string_view name = demo_players::robots.at(index).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

qint32 robotId(std::size_t index)
{
    return demo_players::robots.at(index).id;
}

QString bare(qint32 pid)
{
    return QStringLiteral("%1@localhost").arg(pid);
}

// The robots' parts in the player's roster.
enum Robot : std::size_t { Mei, Hiro, Lin, Kenji, Sofia, Tomas, Aiko };

// The open popup menu's entries, a disabled one marked by a leading "-".
QStringList entries(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isEnabled() ? QString() : QStringLiteral("-")) + action->text();
    return texts;
}

void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

QMenu* waitForMenu()
{
    QMenu* menu = nullptr;
    if (!mahjong::test::waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                         10000))
        return nullptr;
    return menu;
}

} // namespace

class TestMainWindowUserMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void tableIdFromLobbyPath_data();
    void tableIdFromLobbyPath();
    void cleanupTestCase();
    void menuEntries_data();
    void menuEntries();
    void watchEntryWatchesItsTable();
    void addEntryAsksTheFriendship();
    void ownPictureFollowsTheChatServersAnswer();
    void menuWaitsForTheChatClientAndTheFriendsTab();
    void firstOwnPictureUpdateLeavesTheHeaderAlone();
    void lobbyRoomIsTheFirstRoomOfThatNode_data();
    void lobbyRoomIsTheFirstRoomOfThatNode();

private:
    QString watchEntry(qint32 tableId) const
    {
        return QStringLiteral("Watch table %1")
            .arg(client->window->findChild<LocalizationDb*>()->tableName(tables()->tableInfo(tableId)));
    }
    TableModel* tables() const { return client->window->findChild<LobbyController*>()->tableModel(); }
    FriendsWindow* friends() const { return client->window->findChild<FriendsWindow*>(); }
    // Asks for the menu of a name and returns it once it is open.
    QMenu* menuFor(const QString& name)
    {
        closePopups();
        client->window->onUserMenuRequested(name, QPoint(40, 40));
        return waitForMenu();
    }
    void showPage(qint32 tableId) { client->window->onTableClicked(tableId); }

    LocalChatCredential credential = LocalChatCredential::generate();
    std::unique_ptr<ProsodyServer> chatServer;
    std::unique_ptr<Client> client;
    std::vector<std::unique_ptr<XMPPClient>> online;
    // The Classic table the player sits at (the lobby's first, which the local service seats him at)
    // and a listed table of another ruleset.
    qint32 seatedTable = 1;
    qint32 otherTable = -1;
    bool seated = false;
};

void TestMainWindowUserMenu::initTestCase()
{
    QSettings().clear();
    chatServer = std::make_unique<ProsodyServer>();
    ProsodyServer& chat = *chatServer;
    const qint32 own = LocalGameService::firstPlayerId;
    chat.addAccount(QString::number(own), credential.password(own));
    const auto addFriend = [&](Robot robot, const QString& subscription) {
        chat.addAccount(QString::number(robotId(robot)), credential.password(robotId(robot)));
        chat.addRosterItem(QString::number(own), {bare(robotId(robot)), robotName(robot), subscription, {}});
        chat.addRosterItem(QString::number(robotId(robot)), {bare(own), QString(), QStringLiteral("both"), {}});
    };
    for (Robot robot : {Mei, Hiro, Lin, Kenji, Sofia})
        addFriend(robot, QStringLiteral("both"));
    // Tomas follows the player, who does not follow him; Aiko is not in the roster at all.
    addFriend(Tomas, QStringLiteral("from"));
    chat.addAccount(QString::number(robotId(Aiko)), credential.password(robotId(Aiko)));
    // The chat server speaks STARTTLS with the test CA's certificate, which every chat client here trusts.
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    trusted.addCaCertificate(test_certificates::caCertificate());
    QSslConfiguration::setDefaultConfiguration(trusted);
    ProsodyServer::Options options;
    QString error;
    QVERIFY2(chat.start(options, &error), qPrintable(error));

    client = std::make_unique<Client>();
    for (const auto& table : client->service.lobbyTables())
        if (otherTable < 0 && table.lobby_path == "101/Regular/MCR-full")
            otherTable = table.table_id;
    QVERIFY(otherTable > 0);
    const QString seatedPath = QStringLiteral("101/Regular/Classic-single/%1").arg(seatedTable);
    const QString otherPath = QStringLiteral("101/Regular/MCR-full/%1").arg(otherTable);
    const std::vector<std::pair<Robot, QSet<QString>>> comeOnline = {
        {Mei, {}},
        {Lin, {seatedPath, otherPath, QStringLiteral("101/Regular/Classic-single/abc"),
               QStringLiteral("101/Regular/Classic-single/9999")}},
        {Kenji, {seatedPath}},
        {Sofia, {QStringLiteral("101/Regular/9999"), QStringLiteral("101/Regular/")}},
        {Tomas, {}},
    };
    for (const auto& [robot, paths] : comeOnline) {
        auto buddy = std::make_unique<XMPPClient>();
        buddy->setTables(paths);
        buddy->login(QString::number(robotId(robot)), credential.password(robotId(robot)));
        buddy->connectToHost(QStringLiteral("localhost"), chat.port(), XMPPClient::TlsWhenOffered);
        online.push_back(std::move(buddy));
    }
    QVERIFY(mahjong::test::waitFor(
        [&] { return std::all_of(online.begin(), online.end(), [](const auto& c) { return c->state() == XMPPClient::Ready; }); },
        10000));

    client->service.setChat(QStringLiteral("localhost:%1").arg(chat.port()), credential);
    QVERIFY(logInToLobby(*client));
    QVERIFY(friends());
    // The friends' presences have reached the player's roster, with the tables they publish.
    QVERIFY(mahjong::test::waitFor(
        [&] {
            for (Robot robot : {Mei, Lin, Kenji, Sofia}) {
                const XMPPRosterItem* item = friends()->findRosterItem(bare(robotId(robot)));
                if (!item || !item->mostAvailablePresence())
                    return false;
            }
            return friends()->findRosterItem(bare(robotId(Lin)))->mostAvailablePresence()->tables().size() == 4;
        },
        10000));
}

void TestMainWindowUserMenu::init()
{
    closePopups();
}

void TestMainWindowUserMenu::cleanupTestCase()
{
    closePopups();
    online.clear();
    client.reset();
    chatServer.reset();
}

void TestMainWindowUserMenu::tableIdFromLobbyPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("tableId");
    QTest::newRow("table path") << "101/Regular/Classic-single/17" << 17;
    QTest::newRow("bare id") << "17" << 17;
    QTest::newRow("ends in a slash") << "101/Regular/" << -1;
    QTest::newRow("no number") << "101/Regular/abc" << -1;
    QTest::newRow("number and more") << "101/Regular/17a" << -1;
    QTest::newRow("hexadecimal") << "101/Regular/0x11" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestMainWindowUserMenu::tableIdFromLobbyPath()
{
    QFETCH(QString, path);
    QFETCH(int, tableId);
    QCOMPARE(::tableIdFromLobbyPath(path), tableId);
}

void TestMainWindowUserMenu::menuEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("atTable");
    // "watch:seated" and "watch:other" stand for the watch entries of those tables.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("self") << "ann" << false << QStringList{"-This is you"};
    QTest::newRow("online, no tables") << robotName(Mei) << false << QStringList{"-Friend is not playing"};
    QTest::newRow("offline") << robotName(Hiro) << false << QStringList{"-Friend is offline"};
    QTest::newRow("tables listed, unlisted and bad")
        << robotName(Lin) << false << QStringList{"watch:seated", "watch:other"};
    QTest::newRow("one table") << robotName(Kenji) << false << QStringList{"watch:seated"};
    QTest::newRow("only unlisted or bad paths") << robotName(Sofia) << false << QStringList{"-Friend is not playing"};
    QTest::newRow("follower only") << robotName(Tomas) << false << QStringList{"Add to friends"};
    QTest::newRow("not in the roster") << robotName(Aiko) << false << QStringList{"Add to friends"};
    QTest::newRow("unknown name") << "Nobody" << false << QStringList{"-Screen name not found"};
    // With the table the player sits at in front.
    QTest::newRow("at this and another table") << robotName(Lin) << true << QStringList{"watch:other"};
    QTest::newRow("only at this table") << robotName(Kenji) << true
                                        << QStringList{"-Friend is only playing at this table"};
    QTest::newRow("not at this table") << robotName(Sofia) << true << QStringList{"-Friend is not playing"};
    QTest::newRow("self at a table") << "ann" << true << QStringList{"-This is you"};
}

void TestMainWindowUserMenu::menuEntries()
{
    QFETCH(QString, name);
    QFETCH(bool, atTable);
    QFETCH(QStringList, expected);
    if (atTable && !seated) {
        QCOMPARE(joinRobotTable(*client, seatedTable), seatedTable);
        seated = true;
    }
    showPage(atTable ? seatedTable : -1);
    expected.replaceInStrings(QStringLiteral("watch:seated"), watchEntry(seatedTable));
    expected.replaceInStrings(QStringLiteral("watch:other"), watchEntry(otherTable));
    QMenu* menu = menuFor(name);
    QVERIFY(menu);
    QCOMPARE(entries(menu), expected);
}

void TestMainWindowUserMenu::watchEntryWatchesItsTable()
{
    showPage(-1);
    QMenu* menu = menuFor(robotName(Lin));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    client->server.clearReceivedFrames();
    menu->actions().at(1)->trigger();
    QVERIFY(syncWithServer(*client));
    QList<int> watched;
    for (const message_t& frame : client->server.receivedFrames())
        if (frame.front() == pp::watch_table_packet::class_id)
            watched << read<pp::watch_table_packet>(frame).table_id;
    QCOMPARE(watched, QList<int>{otherTable});
    // The server does not answer this watch; the wait for it ends here.
    QApplication::restoreOverrideCursor();
}

void TestMainWindowUserMenu::addEntryAsksTheFriendship()
{
    const QString aiko = bare(robotId(Aiko));
    QVERIFY(!friends()->findRosterItem(aiko));
    QMenu* menu = menuFor(robotName(Aiko));
    QVERIFY(menu);
    QCOMPARE(entries(menu), QStringList{"Add to friends"});
    QCOMPARE(menu->actions().at(0)->data().value<XMPPJid>().toString(), aiko);
    menu->actions().at(0)->trigger();
    // The chat server pushes the new roster entry, with the request pending.
    QVERIFY(mahjong::test::waitFor([&] { return friends()->findRosterItem(aiko) != nullptr; }, 10000));
}

void TestMainWindowUserMenu::ownPictureFollowsTheChatServersAnswer()
{
    // The chat server answered the own vCard (none stored): the header shows the default avatar.
    auto* avatar = client->child<QLabel>("avatarLabel");
    const QImage expected = PlayerDb::defaultPicture(LocalGameService::firstPlayerId).toImage();
    QVERIFY(mahjong::test::waitFor([&] { return avatar->pixmap().toImage() == expected; }, 10000));
}

void TestMainWindowUserMenu::menuWaitsForTheChatClientAndTheFriendsTab()
{
    Client plain;
    closePopups();
    // Before the login there is no friends tab; after it, without a chat server, no ready chat client.
    for (int step = 0; step < 2; ++step) {
        if (step == 1)
            QVERIFY(logInToLobby(plain));
        plain.server.clearReceivedFrames();
        plain.window->onUserMenuRequested(QStringLiteral("Mei"), QPoint(10, 10));
        QTest::qWait(50);
        QVERIFY(!QApplication::activePopupWidget());
        if (step == 1)
            QVERIFY(syncWithServer(plain));
        for (const message_t& frame : plain.server.receivedFrames()) {
            if (frame.front() != pp::service_transport_packet::class_id)
                continue;
            message_t inner = read<pp::service_transport_packet>(frame).message;
            remove_length(inner);
            QVERIFY(inner.front() != gp::query_screenname_info::class_id);
        }
    }
}

void TestMainWindowUserMenu::firstOwnPictureUpdateLeavesTheHeaderAlone()
{
    Client plain;
    auto* avatar = plain.child<QLabel>("avatarLabel");
    const QImage before = avatar->pixmap().toImage();
    // The login reports the own picture once: nothing changes.
    QVERIFY(logInToLobby(plain));
    QCOMPARE(avatar->pixmap().toImage(), before);
    auto* players = plain.window->findChild<PlayerDb*>();
    const qint32 own = LocalGameService::firstPlayerId;
    emit players->playerPictureUpdate(own + 1);
    QCOMPARE(avatar->pixmap().toImage(), before);
    // The next one, as when the chat server's answer arrives, shows the picture.
    emit players->playerPictureUpdate(own);
    QCOMPARE(avatar->pixmap().toImage(), PlayerDb::defaultPicture(own).toImage());
}

void TestMainWindowUserMenu::lobbyRoomIsTheFirstRoomOfThatNode_data()
{
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QString>("joined");
    QTest::newRow("second of two") << QStringList{"help@rooms.example", "lobby@rooms.example"} << "lobby@rooms.example";
    QTest::newRow("first of two lobbies") << QStringList{"lobby@one.example", "lobby@two.example"} << "lobby@one.example";
    QTest::newRow("case counts") << QStringList{"Lobby@rooms.example"} << "";
    QTest::newRow("none") << QStringList{} << "";
}

void TestMainWindowUserMenu::lobbyRoomIsTheFirstRoomOfThatNode()
{
    QFETCH(QStringList, rooms);
    QFETCH(QString, joined);
    Client plain;
    QVERIFY(logInToLobby(plain));
    QList<XMPPJid> jids;
    for (const QString& room : rooms)
        jids << XMPPJid(room, QString(), QString());
    plain.window->onConferenceRooms(jids);
    auto* lobbyChat = plain.window->findChild<ConferenceWidget*>(QStringLiteral("lobbyChat"));
    QCOMPARE(lobbyChat->room().roomJid().toString(), joined);
    QCOMPARE(lobbyChat->roomKind(), joined.isEmpty() ? ConferenceWidget::NoRoom : ConferenceWidget::LobbyRoom);
}

int main(int argc, char** argv)
{
    // The form's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowUserMenu>(argc, argv);
}
#include "tst_main_window_user_menu.moc"
