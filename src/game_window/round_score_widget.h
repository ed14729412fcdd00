#pragma once
// One player's row of the round board: avatar, name, and the money balance of a game or the
// mahjong points, round result and tournament points of a tournament round.

#include "ui_round_score_widget.h"

#include <QPixmap>
#include <QWidget>

class RoundScoreWidget : public QWidget
{
    Q_OBJECT

public:
    enum Mode { GameResult = 0, TournamentRound = 1 };

    RoundScoreWidget(int mode, QWidget* parent);

    void setName(const QString& name);
    void setPicture(const QPixmap& picture);
    void setMahjongPoints(int points);
    // Cents in a game result, half points in a tournament round.
    void setRoundResult(qint64 result);
    // Half points.
    void setTournamentPoints(qint64 points);

    int mode() const { return mode_; }
    int mahjongPoints() const { return mahjongPoints_; }
    qint64 roundResult() const { return roundResult_; }
    qint64 tournamentPoints() const { return tournamentPoints_; }
    QString name() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void setModeTexts();

    Ui_RoundScoreWidget ui;
    int mode_;
    int mahjongPoints_ = 0;
    qint64 roundResult_ = 0;
    qint64 tournamentPoints_ = 0;
};

// Orders rows best first: round result, then mahjong points, then the greater name.
struct ScoreWidgetSort
{
    bool operator()(const RoundScoreWidget* a, const RoundScoreWidget* b) const;
};
