#pragma once
// One friend of the roster: avatar, screen name, presence line and the tables the friend sits at, read from
// the table paths the friend's presence publishes and shown as cards over the lobby's table list, with Join,
// Watch and Remove.

#include "lobby/lobby_model.h"
#include "lobby/table_lobby_filter.h"

#include "ui_friend_detail_view.h"

#include <QIcon>
#include <QWidget>

class LocalizationDb;
class PlayerDb;
class XMPPRosterItem;

class FriendDetailWindow : public QWidget
{
    Q_OBJECT

public:
    // A player holds few seats; a presence that lists more tables than this is cut, so that one
    // presence cannot make the client subscribe lobbies without end.
    static constexpr int maxTables = 64;

    explicit FriendDetailWindow(QWidget* parent = nullptr);

    // Before the first setRosterItem.
    void setPlayerDb(PlayerDb* db);
    void setLocalizationDb(LocalizationDb* localizationDb);
    // The lobby's TableModel; the friend's lobby paths are subscribed in it while the friend is shown.
    void setTableModel(QAbstractItemModel* tableModel);
    // Throws std::runtime_error without a player directory, before anything changes.
    void setRosterItem(const XMPPRosterItem& item);
    void clear();

    // -1 while nobody is shown.
    int playerId() const { return pid; }
    void setPresenceIcon(const QIcon& icon);
    // "online", "Away with status ..." and so on; empty for a contact that is no friend.
    static QString presenceLine(const XMPPRosterItem& item);

signals:
    void joinTable(qint32 tableId);
    void watchTable(qint32 tableId);
    void removeClicked();

public slots:
    void displayStatusIcon(bool display);
    void onPlayerPictureUpdate(qint32 playerId);
    void on_joinButton_clicked();
    void on_watchButton_clicked();
    void onTableDoubleClicked(qint32 tableId);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Shows the tables of these paths (lobby path, "/", table id); paths that name no table of a lobby
    // are skipped with a log line. Only the lobbies a new set adds are subscribed, and only those it drops
    // given back.
    void showTables(const QSet<QString>& tablePaths);
    // Join and Watch act on the selected card: without one they are off and look it.
    void enableTableButtons(qint32 selectedTableId);

    int pid = -1;
    PlayerDb* playerDb = nullptr;
    // Declared before the lobby model, which gives the filter's paths back when it goes.
    TableLobbyFilter filter;
    LobbyModel lobbyModel;
    Ui_FriendDetailView ui;
};
