/*
 * Fills one row whose labels depend on a mode fixed at construction. The setters keep the raw
 * numbers beside the displayed text, so ScoreWidgetSort compares values and not formatted strings.
 * In a game result the balance takes the place of the mahjong points, and the round result and
 * tournament point fields are hidden.
 */
#include "game_window/round_score_widget.h"

#include "base/utils.h"

#include <QEvent>

#include <tuple>

namespace {

QString halfPoints(qint64 halves)
{
    // 7 halves give 3.5 and 8 give 4, as the g format drops trailing zeros; it keeps six
    // significant digits.
    return QString::number(double(halves) * 0.5, 'g', 6);
}

} // namespace

RoundScoreWidget::RoundScoreWidget(int mode, QWidget* parent)
    : QWidget(parent), mode_(mode)
{
    ui.setupUi(this);
    setModeTexts();
    if (mode_ == GameResult) {
        ui.roundResultsLabel->hide();
        ui.roundResults->hide();
        ui.tournamentPointsLabel->hide();
        ui.tournamentPoints->hide();
    }
}

void RoundScoreWidget::setModeTexts()
{
    if (mode_ == GameResult)
        ui.mahjongPointsLabel->setText(tr("Round balance:"));
    else
        ui.roundResultsLabel->setText(tr("Round results:"));
}

void RoundScoreWidget::setName(const QString& name)
{
    ui.screenName->setText(name);
}

void RoundScoreWidget::setPicture(const QPixmap& picture)
{
    ui.avatar->setPixmap(picture);
}

void RoundScoreWidget::setMahjongPoints(int points)
{
    // Kept in both modes for sorting; in a game result the label belongs to the balance that
    // setRoundResult writes.
    mahjongPoints_ = points;
    if (mode_ == TournamentRound)
        ui.mahjongPoints->setText(QString::number(points));
}

void RoundScoreWidget::setRoundResult(qint64 result)
{
    roundResult_ = result;
    if (mode_ == GameResult)
        ui.mahjongPoints->setText(formatMoney(result, false));
    else
        ui.roundResults->setText(halfPoints(result));
}

void RoundScoreWidget::setTournamentPoints(qint64 points)
{
    tournamentPoints_ = points;
    ui.tournamentPoints->setText(halfPoints(points));
}

QString RoundScoreWidget::name() const
{
    return ui.screenName->text();
}

void RoundScoreWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QWidget::changeEvent(event);
}

bool ScoreWidgetSort::operator()(const RoundScoreWidget* a, const RoundScoreWidget* b) const
{
    // Greater-than puts the best row first, and equal rows compare false both ways, as the sort
    // requires.
    return std::make_tuple(a->roundResult(), a->mahjongPoints(), a->name()) >
           std::make_tuple(b->roundResult(), b->mahjongPoints(), b->name());
}
