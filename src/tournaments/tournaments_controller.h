#pragma once
// TournamentsController: the client side of the tournaments. It owns the tournament list and feeds
// it from the connection, sends registrations and unregistrations, asks for standings, opens one
// registration and one detail dialog per tournament, turns registration failures into boxes, and
// tells the main window when a tournament the player is registered for is aborted.
//
// The main window links this library, never the reverse: what the controller needs of it travels
// as signals (deposit, completing the account, the player menu, watching a table) and slots (the
// account balance, the answers to watches, the account page's outcome).

#include "base/clock.h"
#include "game_values/tournament_info.h"
#include "game_values/tmnt_register_failed_reason.h"
#include "lobby/table_model.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <set>
#include <vector>

class ConnectionManager;
class MahjongDialog;
class QPoint;
class TournamentsLobbyModel;
class TournamentsLobbyWindow;

// "Failed" to "Tournament is running"; empty for any other value.
QString registerFailedReasonText(int reason);

class TournamentsController : public QObject
{
    Q_OBJECT

public:
    // The main window is the parent of the boxes and holds the widget "lobbyWidget", the parent of
    // the dialogs; null finds it among the application's windows. The clock drives the dialogs'
    // count-downs.
    TournamentsController(ConnectionManager* cm, QObject* parent = nullptr, QWidget* mainWindow = nullptr,
                          Clock& clock = Clock::system());

    // Throws std::runtime_error for a tournament the list does not hold.
    const TournamentInfo& tournament(qint32 tournamentId) const;
    // The tournament, or null while the list does not hold it (its info may come later).
    const TournamentInfo* findTournament(qint32 tournamentId) const;
    TournamentsLobbyModel* model() const { return model_; }
    // Not owned; handed to the detail dialogs.
    void setTableModel(TableModel* model) { tableModel_ = model; }
    void setOwnPlayerId(qint32 pid) { ownPlayerId_ = pid; }
    qint32 ownPlayerId() const { return ownPlayerId_; }
    qint64 accountBalance() const { return accountBalance_; }
    // A new tournament lobby page without a parent, on this controller's list, for the owner to place.
    TournamentsLobbyWindow* createTournamentsLobbyWindow();
    // The main window's "lobbyWidget"; null (with a warning) when there is none.
    QWidget* lobbyWidget() const;

Q_SIGNALS:
    void updateTournamentInfo(qint32 tournamentId, const TournamentInfoUpdates& updates);
    void playerTournamentAborted(qint32 tournamentId);
    // The main window opens the deposit page; a request that owes the note has it shown once its
    // page opens (showDepositNote).
    void depositRequested(bool owesNote);
    // The main window offers to complete the account; the kind names what asked for it.
    void completeRegistrationRequested(int kind);
    void userMenuRequested(const QString& name, const QPoint& pos);
    void watchTable(qint32 tableId);
    // Connected from the main window: it answered, refused or handled a watch of the table.
    void tableWatched(qint32 tableId);

public Q_SLOTS:
    void createTournamentDetailDialog(qint32 tournamentId);
    void createJoinTournamentDialog(qint32 tournamentId);
    void onTournamentRegister(qint32 tournamentId);
    void onTournamentUnregister(qint32 tournamentId);
    void getTournamentHighscores(const TournamentInfo& info);
    void getTournamentHighscores(qint32 tournamentId);
    void onTournamentRegisterFailed(qint32 tournamentId, tmnt_register_failed_reason::enum_t reason);
    void onTournamentUnregisterFailed(qint32 tournamentId, tmnt_register_failed_reason::enum_t reason);
    void onAccountNeeded();
    void onTournamentStatusChanged(qint32 tournamentId, TournamentInfo::status_t oldStatus,
                                   TournamentInfo::status_t newStatus);
    // The last known account balance, in cents; registration dialogs compare the buy-in with it.
    void onCurrentAccountBalance(qint64 cents);
    // Connected from the main window: the page of a deposit request that owes the note has opened.
    void showDepositNote();

private:
    QWidget* mainWindow() const;
    // The dialog of this kind and name in the window, raised and shown again; false when none.
    template<class Dialog>
    bool raiseExisting(const QString& name);
    // The standings asked for by snapshots and updates: once per tournament and pass of the event
    // loop, so that a flood of updates of one tournament is one request.
    void askForStandings(qint32 tournamentId);
    void sendStandingsRequests();

    ConnectionManager* cm_;
    QPointer<QWidget> mainWindow_;
    Clock& clock_;
    TournamentsLobbyModel* model_;
    QPointer<TableModel> tableModel_;
    qint32 ownPlayerId_ = 0;
    qint64 accountBalance_ = 0;
    // One note however many deposit pages open while it is shown.
    QPointer<QWidget> depositNote_;
    std::vector<qint32> standingsToAsk_;
    std::set<qint32> standingsAsked_;
    QTimer standingsTimer_;
};
