#pragma once
// TournamentDetailDialog: one tournament in full: its information, the round count-downs while it
// runs, the players or standings with a search field, the payouts before the start, its tables with
// a Watch button each while it is seated or played, and Register or Unregister while it is open.
// It follows the tournament list's records, the server's rankings and prize configurations and the
// lobby table list's arrivals and departures.

#include "app/mahjong_dialog.h"
#include "base/clock.h"
#include "game_values/prize_configuration.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_ranking.h"

#include "ui_tournament_detail_dialog.h"

#include <QPointer>
#include <QSet>

#include <map>
#include <memory>

class QLabel;
class TableModel;
class TournamentPlayerFilter;
class TournamentPrizeStructureModel;
class TournamentRankingModel;
class UPushButton;

// The lobby path of a tournament's tables: "101/mtt/<id>".
QString tournamentTablesPath(qint32 tournamentId);

class TournamentDetailDialog : public MahjongDialog
{
    Q_OBJECT

public:
    // The widgets of one listed table; dropping the record deletes them.
    struct TableWidgets
    {
        std::shared_ptr<QLabel> label;
        std::shared_ptr<UPushButton> button;
    };

    // The count-down ticks on the clock's timers and reads the server time at each tick.
    explicit TournamentDetailDialog(QWidget* parent, Clock& clock = Clock::system());
    ~TournamentDetailDialog() override;

    // Another tournament starts over with empty standings; the same one changes nothing.
    void setTournament(const TournamentInfo& info);
    // Not owned. A tournament that is seated or played subscribes its tables on it at once.
    void setTableModel(TableModel* model);

    const TournamentInfo& tournament() const { return tournament_; }
    bool isTablesSubscribed() const { return tablesSubscribed_; }
    // The listed tables, by id.
    QList<qint32> listedTables() const;
    bool isTicking() const;
    TournamentRankingModel* rankingModel() const { return rankingModel_; }

Q_SIGNALS:
    void registerTournament(qint32 tournamentId);
    void unregisterTournament(qint32 tournamentId);
    void userMenuRequested(const QString& name, const QPoint& pos);
    void watchTable(qint32 tableId);

public Q_SLOTS:
    void onTournamentUpdated(const TournamentInfo& info);
    void onTournamentRemoved(qint32 tournamentId);
    void onTournamentPrizeConfiguration(qint32 tournamentId, const tournament_prize_configuration_t& configuration);
    void onTournamentRankings(qint32 tournamentId, const TournamentRankings& rankings);
    // The main window's answer to a watch, whatever it was: the table is no longer pending.
    void onTableWatched(qint32 tableId);
    void onJoinButtonClicked();
    void onLeaveButtonClicked();
    void onPlayerListContextMenu(const QPoint& pos);
    void onFreeTextSearchChanged(const QString& text);
    void onTableAdded(qint32 tableId);
    void onTableRemoved(qint32 tableId);
    void onTableClicked(qint32 tableId);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateContents();
    void updateButtons();
    void updateStartsLabel();
    void updateRoundLabels();
    void updatePrizeStructure();
    void subscribeTables();
    void unsubscribeTables();
    void retranslateTableButtons();
    void tick();
    void listTable(qint32 tableId);

    Clock& clock_;
    std::unique_ptr<Clock::Timer> ticker_;
    std::map<int, TableWidgets> tableWidgets_;
    TournamentRankingModel* rankingModel_ = nullptr;
    TournamentInfo tournament_;
    Ui_TournamentDetailDialog ui;
    bool present_ = true;
    TournamentPlayerFilter* playerFilter_;
    QPointer<TableModel> tableModel_;
    bool tablesSubscribed_ = false;
    QString subscribedPath_;
    TournamentPrizeStructureModel* prizeModel_;
    tournament_prize_configuration_t prizeConfiguration_;
    bool closePending_ = false;
    QSet<int> pendingWatches_;
};
