#pragma once
// The panel of a finished round over the table: one row per player, best first, with the money
// balance of a game or the points of a tournament round. It is dragged by its title inside the
// table window; names and avatars follow the player directory.

#include "game_values/monetary_round_score.h"
#include "game_values/table_info.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_ranking.h"
#include "game_values/tournament_round_score.h"
#include "ui_round_score_board.h"

#include <QFrame>
#include <QPoint>

#include <map>
#include <vector>

class LocalizationDb;
class PlayerDb;
class RoundScoreWidget;

class RoundScoreBoard : public QFrame
{
    Q_OBJECT

public:
    RoundScoreBoard(PlayerDb* players, LocalizationDb* names, QWidget* parent);

    void setTable(const TableInfo& table);
    void setTournament(const TournamentInfo& tournament);
    void showGameResults(const MonetaryRoundScores& scores);
    void showTournamentRound(const TournamentRoundScores& scores);
    // Standings arriving after the round; the rows keep their order.
    void updateTournamentPoints(const TournamentRankings& rankings);
    bool isTournamentRound() const { return tournamentRound; }
    // The rows in display order.
    const std::vector<RoundScoreWidget*>& rows() const { return rows_; }

signals:
    void closeClick();

public slots:
    void onCloseClick();
    void onPlayerNameUpdate(qint32 playerId, const QString& name);
    void onPlayerPictureUpdate(qint32 playerId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void clearRows();
    RoundScoreWidget* addRow(int mode, qint32 playerId);
    void layoutRows();

    Ui_RoundScoreBoard ui;
    PlayerDb* players;
    std::vector<RoundScoreWidget*> rows_;
    std::map<qint32, RoundScoreWidget*> rowsByPlayer;
    bool tournamentRound = false;
    bool dragging = false;
    QPoint pressPosition;
    LocalizationDb* names;
};
