// Renders the pictures of the friend details and of the friends tab for the docs, in the client's style and
// style sheets: a friend online with a status, seated at two tables of the lobby, among friends in other states.
//   friend_details_screenshot docs/friend_details.png docs/friends_tab.png
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "connection/cm.h"
#include "connection/localization_db.h"
#include "friends/friend_detail_window.h"
#include "friends/friends_window.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"
#include "xmpp/presence_stanza.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QListView>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Fills the client's own models with invented data and saves two widgets as PNG files. No server
// is involved: main emits the XMPP client's signals itself, and the roster model, created
// beforehand, picks them up. The detail window and the friends tab then draw on the same roster,
// player names and table model, so the tables added for the first picture also serve the second.
// The exit status is 2 for wrong usage and 1 when a picture cannot be written.
TableInfo table(qint32 id, const QString& address, const QString& name, Ruleset::enum_t ruleset, int seated,
                int bet)
{
    TableInfo info;
    info.id = id;
    info.address = address;
    info.name = name;
    info.ruleset = ruleset;
    info.gameType = GameType::FullGame;
    info.windRounds = 4;
    info.speed = 15000;
    info.capacity = TableCapacity(4, seated, 0);
    info.value.setSeats(4);
    // The bet decides the settlement and the fee: 1000 gives settlement 1 and fee 50, while 0
    // gives settlement 3 and fee 0. The division is between integers, so a bet below 20 has no
    // fee.
    info.value.setSettlement(bet > 0 ? 1 : 3);
    info.value.setBet(bet);
    info.value.setFee(bet / 20);
    return info;
}

bool save(QWidget& widget, const char* file)
{
    widget.show();
    // No event loop runs in this program, so events queued by showing the widget are delivered
    // here, before the grab.
    QCoreApplication::processEvents();
    if (widget.grab().save(QString::fromLocal8Bit(file), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", file);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application object is constructed, so this must
    // come first. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    MahjongApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: friend_details_screenshot <details.png> <friends_tab.png>\n");
        return 2;
    }
    registerGameValueMetaTypes();
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    app.loadStyleSheet();

    XMPPClient client;
    // Later objects take pointers to earlier ones; destruction in reverse order lets the users go
    // first.
    ConnectionManager cm(false);
    PlayerDb playerDb(&cm, &client);
    XMPPRosterModel roster(&client);
    TableModel tables(&cm);
    // The roster knows a friend by the address without a resource, while presence comes from one
    // with a resource, here "desk".
    const XMPPJid jade(QStringLiteral("localhost"), QStringLiteral("2103"), QString());
    cm.update_player_name(2103, QStringLiteral("Jade Dragon"));
    emit client.rosterUpdate(jade, 3, false, QString(), QString());
    xmpp::PresenceStanza stanza;
    stanza.from = XMPPJid(QStringLiteral("localhost"), QStringLiteral("2103"), QStringLiteral("desk"));
    XMPPPresence::applyState(XMPPPresence::AVAILABLE, stanza);
    stanza.statuses.insert(QStringLiteral("UND"), QStringLiteral("Two tables at once, wish me luck"));
    // Each entry is a table's address, a slash and its id: "101/Regular/4711" belongs to table
    // 4711 at "101/Regular" added below.
    stanza.tables = {QStringLiteral("101/Regular/4711"), QStringLiteral("101/Practice/815")};
    emit client.presence(XMPPPresence(stanza));
    // Other friends: one away, one offline, one who has not answered the request yet.
    for (const auto& [pid, name, flags] : {std::tuple{2104, "Bamboo Cat", 3}, std::tuple{2105, "Lotus Lantern", 3},
                                           std::tuple{2106, "Red Phoenix", 4}}) {
        const XMPPJid friendJid(QStringLiteral("localhost"), QString::number(pid), QString());
        cm.update_player_name(pid, QString::fromLatin1(name));
        emit client.rosterUpdate(friendJid, flags, false, QString(), QString());
    }
    // Only 2104 gets a presence here. 2105 gets none and so stays offline.
    xmpp::PresenceStanza away;
    away.from = XMPPJid(QStringLiteral("localhost"), QStringLiteral("2104"), QStringLiteral("desk"));
    XMPPPresence::applyState(XMPPPresence::AWAY, away);
    emit client.presence(XMPPPresence(away));

    TranslationsManager translations;
    translations.setLanguage(QStringLiteral("en"));
    LocalizationDb names(nullptr, &translations);
    names.onLocalizedTableNames(QStringLiteral("en"),
                                {{false, QStringLiteral("/Regular"), QStringLiteral("Bamboo Grove {tableId}")},
                                 {false, QStringLiteral("/Practice"), QStringLiteral("Plum Garden {tableId}")}});

    FriendDetailWindow details;
    details.setLocalizationDb(&names);
    details.setPlayerDb(&playerDb);
    details.setTableModel(&tables);
    details.resize(300, 420);
    // The result is dereferenced unchecked, so the roster update for this address must have been
    // emitted before.
    details.setRosterItem(*roster.findItem(jade.toString()));
    // Id and address must match the presence's table entries. The window already has its model and
    // friend, so it has to follow rows added later.
    tables.addOrUpdateTable(table(4711, QStringLiteral("101/Regular"), QStringLiteral("Bamboo Grove"),
                                  Ruleset::Riichi, 3, 1000));
    tables.addOrUpdateTable(table(815, QStringLiteral("101/Practice"), QStringLiteral("Plum Garden"),
                                  Ruleset::Classic, 2, 0));
    if (!save(details, argv[1]))
        return 1;

    // The tab on the main window's dark tab pane, connected to a chat server with a user search.
    QWidget pane;
    // The style sheet selects by this name, which keeps the background off the child widgets.
    pane.setObjectName(QStringLiteral("tabPane"));
    pane.setStyleSheet(QStringLiteral("#tabPane { background-color: #1b2a23; }"));
    auto* layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* friends = new FriendsWindow(&client, &roster, &playerDb, &names, &pane);
    layout->addWidget(friends);
    friends->setTableModel(&tables);
    friends->setSearchServiceJid(XMPPJid(QStringLiteral("search.localhost"), QString(), QString()));
    emit client.connected();
    pane.resize(640, 532);
    auto* list = friends->findChild<QListView*>(QStringLiteral("friendList"));
    // The row is looked up by its displayed name, so the selection does not depend on the list's
    // sort order.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, 0).data().toString() == QStringLiteral("Jade Dragon"))
            list->setCurrentIndex(list->model()->index(row, 0));
    return save(pane, argv[2]) ? 0 : 1;
}
