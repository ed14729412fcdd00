// Renders the pictures of the friends dialogs for the docs, in the client's style and style sheets: the table
// invitation dialog over a game window with three friends to invite, and the friend search with its results.
//   friends_screenshot docs/table_invite_dialog.png docs/friend_search.png
#include "app/mahjong_application.h"
#include "app/mahjong_dialog.h"
#include "app/mahjong_style.h"
#include "base/search_paths.h"
#include "chat/friend_search_window.h"
#include "chat/table_invite_dialog.h"
#include "connection/cm.h"
#include "player_db/player_db.h"
#include "xmpp/presence_stanza.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Sets up a roster of five invented friends by emitting the XMPP client's signals, then grabs two
// in-window dialogs through the widgets that hold them. The invitation dialog reads the roster and
// player names, so the friends are fed in before it is made. The search window gets its form and
// report by direct calls in place of a server's replies. Both pictures are attempted even if the
// first cannot be written.
XMPPJid address(int pid)
{
    return XMPPJid(QStringLiteral("localhost"), QString::number(pid), QString());
}

// The state is written into the stanza before it is wrapped and emitted. An empty table set means
// the friend is online but not seated.
void online(XMPPClient& client, int pid, XMPPPresence::state_t state, const QSet<QString>& tables = {})
{
    xmpp::PresenceStanza stanza;
    stanza.from = XMPPJid(QStringLiteral("localhost"), QString::number(pid), QStringLiteral("desk"));
    XMPPPresence::applyState(state, stanza);
    stanza.tables = tables;
    emit client.presence(XMPPPresence(stanza));
}

// A plain background that leaves the dialogs' own style sheet rules alone.
void paintFelt(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(0x0f, 0x3d, 0x2c));
    widget.setPalette(palette);
    // A child widget does not paint its palette's window colour by itself; this flag makes Qt fill
    // the background first.
    widget.setAutoFillBackground(true);
}

// This neither shows the widget nor runs events, so callers do both before the grab.
bool save(QWidget& widget, const char* file)
{
    if (!widget.grab().save(QString::fromLocal8Bit(file), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", file);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform must be set before the application object exists, as Qt reads it during
    // construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MahjongApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: friends_screenshot <invite.png> <search.png>\n");
        return 2;
    }
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    app.loadStyleSheet();

    XMPPClient client;
    ConnectionManager cm(false);
    PlayerDb playerDb(&cm, &client);
    XMPPRosterModel roster(&client);
    const struct
    {
        int pid;
        const char* name;
        XMPPPresence::state_t state;
        QSet<QString> tables;
    } friends[] = {
        {2101, "Plum Blossom", XMPPPresence::AVAILABLE, {}},
        {2102, "Bamboo Cat", XMPPPresence::AWAY, {QStringLiteral("101/Practice/4")}},
        {2103, "Jade Dragon", XMPPPresence::DND, {}},
        // Seated in this table's lobby, and offline: neither is offered.
        {2104, "East Wind", XMPPPresence::AVAILABLE, {QStringLiteral("101/Regular/31")}},
        {2105, "Red Dragon", XMPPPresence::UNAVAILABLE, {}},
    };
    // Each friend gets a name and a roster entry, but a presence only when not UNAVAILABLE, so
    // 2105 is known yet offline.
    for (const auto& f : friends) {
        cm.update_player_name(f.pid, QString::fromUtf8(f.name));
        emit client.rosterUpdate(address(f.pid), 3, false, QString(), QString());
        if (f.state != XMPPPresence::UNAVAILABLE)
            online(client, f.pid, f.state, f.tables);
    }

    // The game window's felt behind the in-window dialog.
    QWidget table;
    paintFelt(table);
    table.resize(440, 300);
    // The lobby "101/Regular" decides who is left out: 2104 sits at "101/Regular/31", while 2102
    // at "101/Practice/4" is in another lobby and can still be invited.
    TableInviteDialog invite(12, QStringLiteral("101/Regular"), &roster, &playerDb, &table);
    table.show();
    invite.showDialog(true);
    auto* list = invite.findChild<QTreeView*>(QStringLiteral("playerList"));
    // Rows count from 0, so this selects the second of the three friends offered.
    list->setCurrentIndex(list->model()->index(1, 0));
    QCoreApplication::processEvents();
    bool ok = save(table, argv[1]);

    QWidget friendsTab;
    paintFelt(friendsTab);
    friendsTab.resize(420, 420);
    MahjongDialog frame(&friendsTab, MahjongDialog::HideTopBar);
    auto* search = new FriendSearchWindow(&client, XMPPJid(QStringLiteral("search.localhost"), QString(), QString()));
    frame.setWidget(search);
    XMPPDataForm form(XMPPDataForm::DATA_FORM);
    form.addField(std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, QStringLiteral("search"), QString(),
                                                  QList<XMPPDataField::Option>()));
    // The form must arrive under the window's own request tag, as the reply to its request would;
    // the report below uses the same tag.
    search->onRequestSearchFormResult(form, FriendSearchWindow::requestTag);
    search->setSearchText(QStringLiteral("dragon"));
    XMPPDataReport report;
    for (const auto& [pid, name] : {std::pair{2103, "Jade Dragon"}, std::pair{2104, "Red Dragon"},
                                    std::pair{2231, "Dragonfly"}, std::pair{2240, "Golden <Dragon> & Co"}}) {
        // The keys name the report's columns. The last name contains angle brackets and an
        // ampersand, so the picture also shows how the list displays characters that have a
        // meaning in markup.
        report.items.append({{QStringLiteral("jid"), address(pid).toString()}, {QStringLiteral("Name"), QString::fromUtf8(name)}});
    }
    search->onSearchReport(report, FriendSearchWindow::requestTag);
    friendsTab.show();
    frame.showDialog(true);
    auto* results = search->findChild<QTreeWidget*>(QStringLiteral("resultList"));
    // Needs at least three results; the report supplies four.
    results->setCurrentItem(results->topLevelItem(2));
    QCoreApplication::processEvents();
    // The save stands left of the operator so that it runs even when the first picture failed; the
    // other order would skip it.
    ok = save(friendsTab, argv[2]) && ok;
    return ok ? 0 : 1;
}
