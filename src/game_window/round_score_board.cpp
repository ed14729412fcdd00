/*
 * Builds a row widget for each score of a finished round and lays the rows out under the title.
 * Showing a result clears the old rows, adds and fills the new ones, then sorts them by the values
 * they now hold, so layoutRows has to come last. rows_ keeps the display order, while rowsByPlayer
 * finds the same widgets by player id for names, pictures and tournament points that arrive later.
 * The mouse handlers drag the whole panel by its title.
 */
#include "game_window/round_score_board.h"

#include "connection/localization_db.h"
#include "game_window/round_score_widget.h"
#include "player_db/player_db.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Row geometry in pixels: row 2, counted from 0, starts at y = 55 + 95 * 2 = 245 and is 94 high,
// which leaves 1 pixel before the next.
constexpr int rowLeft = 11;
constexpr int rowTop = 55;
constexpr int rowPitch = 95;
constexpr int rowWidth = 334;
constexpr int rowHeight = 94;

} // namespace

RoundScoreBoard::RoundScoreBoard(PlayerDb* players, LocalizationDb* names, QWidget* parent)
    : QFrame(parent), players(players), names(names)
{
    ui.setupUi(this);
    // Slots run in the order they were connected, so the board is already hidden when closeClick
    // goes out.
    connect(ui.closeButton, &QAbstractButton::clicked, this, &RoundScoreBoard::onCloseClick);
    connect(ui.closeButton, &QAbstractButton::clicked, this, &RoundScoreBoard::closeClick);
    if (players) {
        connect(players, &PlayerDb::playerNameUpdate, this, &RoundScoreBoard::onPlayerNameUpdate);
        connect(players, &PlayerDb::playerPictureUpdate, this, &RoundScoreBoard::onPlayerPictureUpdate);
    }
}

void RoundScoreBoard::onCloseClick()
{
    hide();
}

void RoundScoreBoard::onPlayerNameUpdate(qint32 playerId, const QString& name)
{
    const auto at = rowsByPlayer.find(playerId);
    if (at != rowsByPlayer.end())
        at->second->setName(name);
}

void RoundScoreBoard::onPlayerPictureUpdate(qint32 playerId)
{
    const auto at = rowsByPlayer.find(playerId);
    if (at != rowsByPlayer.end() && players)
        at->second->setPicture(players->picture(playerId, true));
}

void RoundScoreBoard::setTable(const TableInfo& table)
{
    ui.titleLabel->setText(names ? names->tableName(table) : table.name);
    ui.roundLabel->setText(tr("Round results"));
}

void RoundScoreBoard::setTournament(const TournamentInfo& tournament)
{
    ui.titleLabel->setText(tournament.name);
    // currentRound counts from 0: a value of 2 with 5 rounds reads as round 3/5.
    ui.roundLabel->setText(tr("Round %L1/%L2").arg(tournament.currentRound + 1).arg(tournament.numRounds));
}

void RoundScoreBoard::showGameResults(const MonetaryRoundScores& scores)
{
    tournamentRound = false;
    clearRows();
    for (const MonetaryRoundScore& score : scores) {
        RoundScoreWidget* row = addRow(RoundScoreWidget::GameResult, score.playerId);
        // A game result row stores the points without showing them; they break ties between equal
        // balances in the sort.
        row->setMahjongPoints(score.points);
        row->setRoundResult(score.balance);
    }
    layoutRows();
}

void RoundScoreBoard::showTournamentRound(const TournamentRoundScores& scores)
{
    tournamentRound = true;
    clearRows();
    for (const TournamentRoundScore& score : scores) {
        RoundScoreWidget* row = addRow(RoundScoreWidget::TournamentRound, score.playerId);
        row->setMahjongPoints(score.mahjongPoints);
        row->setRoundResult(qint64(score.roundResult));
        row->setTournamentPoints(0);
    }
    layoutRows();
}

void RoundScoreBoard::updateTournamentPoints(const TournamentRankings& rankings)
{
    // Back to 0 first, so that a player missing from these rankings does not keep the points of an
    // earlier call.
    for (RoundScoreWidget* row : rows_)
        row->setTournamentPoints(0);
    for (const TournamentRanking& ranking : rankings) {
        const auto at = rowsByPlayer.find(ranking.pid);
        if (at != rowsByPlayer.end())
            at->second->setTournamentPoints(ranking.halfTablePoints);
    }
}

void RoundScoreBoard::clearRows()
{
    // Deleting a child widget takes it off the board. Both containers hold the same pointers, so
    // they must be emptied together with it.
    for (RoundScoreWidget* row : rows_)
        delete row;
    rows_.clear();
    rowsByPlayer.clear();
}

RoundScoreWidget* RoundScoreBoard::addRow(int mode, qint32 playerId)
{
    auto* row = new RoundScoreWidget(mode, this);
    rows_.push_back(row);
    // emplace keeps the first entry for an id: if a player came twice, both rows would be shown,
    // but later updates would reach the first.
    rowsByPlayer.emplace(playerId, row);
    if (players) {
        row->setName(players->screenname(playerId));
        row->setPicture(players->picture(playerId, true));
    }
    return row;
}

void RoundScoreBoard::layoutRows()
{
    std::stable_sort(rows_.begin(), rows_.end(), ScoreWidgetSort());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setGeometry(rowLeft, rowTop + rowPitch * int(i), rowWidth, rowHeight);
        // Qt does not show a child added to a parent that is already visible, so each new row is
        // shown explicitly.
        rows_[i]->show();
    }
}

void RoundScoreBoard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && ui.titleLabel->geometry().contains(event->position().toPoint())) {
        // The grip point in the board's own coordinates. Pressed at (20, 10) and dragged to (120,
        // 60) in the parent, the board moves to (100, 50), which keeps the same spot of the title
        // under the cursor.
        pressPosition = event->position().toPoint();
        dragging = true;
        raise();
    }
    QFrame::mousePressEvent(event);
}

void RoundScoreBoard::mouseReleaseEvent(QMouseEvent* event)
{
    dragging = false;
    QFrame::mouseReleaseEvent(event);
}

void RoundScoreBoard::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging) {
        QWidget* parent = parentWidget();
        const QPoint cursor = parent ? parent->mapFromGlobal(event->globalPosition().toPoint())
                                     : event->globalPosition().toPoint();
        // A cursor outside the table window leaves the board where it is until it comes back.
        if (!parent || parent->rect().contains(cursor))
            move(cursor - pressPosition);
    }
    QFrame::mouseMoveEvent(event);
}

void RoundScoreBoard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QFrame::changeEvent(event);
}
