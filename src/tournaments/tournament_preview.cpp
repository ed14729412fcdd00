/*
 * Turns a tournament id into panel contents. A selection, a signal from the lobby model or a
 * language change leads to showCurrent, which looks the id up in the model and shows either the
 * details or the empty state. Only the id is kept, never a copy of the record, so what is drawn
 * comes from the model at that moment. While a tournament is shown, a ticker that each tick starts
 * again rewrites the time to start; the empty state stops it.
 */
#include "tournaments/tournament_preview.h"

#include "connection/time_to_start.h"
#include "game_values/table_texts.h"
#include "game_values/tournament_registered_info.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QEvent>

namespace {

constexpr int previewTickMilliseconds = 1000;

} // namespace

// ticker_ is the last member declared, so it is destroyed first and its callback cannot reach
// labels that are already gone.
TournamentPreview::TournamentPreview(QWidget* parent, Clock& clock)
    : QFrame(parent), ticker_(clock.createTimer([this] { tick(); }))
{
    // Has to run before showEmpty, which touches the widgets created here.
    ui.setupUi(this);
    showEmpty();
}

TournamentPreview::~TournamentPreview() = default;

bool TournamentPreview::isTicking() const
{
    return ticker_->isActive();
}

void TournamentPreview::setTournamentsLobbyModel(TournamentsLobbyModel* model)
{
    if (model == model_)
        return;
    // Without this the former model would go on driving the panel. Null is accepted and just
    // leaves the panel without a source.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        connect(model_, &TournamentsLobbyModel::tournamentUpdated, this, &TournamentPreview::onTournamentUpdated);
        connect(model_, &TournamentsLobbyModel::tournamentRemoved, this, &TournamentPreview::onTournamentRemoved);
    }
}

void TournamentPreview::showEmpty()
{
    ticker_->stop();
    // -1 marks that nothing is shown; the model slots test for it before they compare ids.
    tournamentId_ = -1;
    ui.chooseInfoLabel->show();
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.joinButton, ui.leaveButton, ui.infoButton, ui.statusLabel,
                                                           ui.startsLabel, ui.buyInLabel, ui.potLabel, ui.rulesLabel,
                                                           ui.durationLabel, ui.registeredLabel})
        widget->hide();
    ui.tournamentPreviewHeaderLabel->setText(tr("Tournament"));
}

void TournamentPreview::showTournament(const TournamentInfo& info)
{
    // Started only when idle: if updates came every 500 ms and each restarted the full second, the
    // tick would never fire.
    if (!ticker_->isActive())
        ticker_->start(previewTickMilliseconds);
    // Outside Open both buttons are hidden; within it exactly one shows, chosen by is_registered.
    const bool open = info.status == TournamentInfo::Open;
    ui.joinButton->setVisible(open && !info.is_registered);
    ui.leaveButton->setVisible(open && info.is_registered);
    ui.infoButton->show();

    ui.chooseInfoLabel->hide();
    // startsLabel is missing here on purpose: refreshStartsIn below decides whether it shows.
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.statusLabel, ui.buyInLabel, ui.potLabel, ui.rulesLabel,
                                                           ui.durationLabel, ui.registeredLabel})
        widget->show();
    ui.tournamentPreviewHeaderLabel->setText(tr("%1").arg(info.name));
    ui.statusLabel->setText(tr("Status: %1").arg(tournamentStatusName(info.status)));
    ui.buyInLabel->setText(tr("Buy-in: %1").arg(tournamentBuyInText(info)));
    ui.potLabel->setText(tr("Pot: %1").arg(tournamentPotText(info)));
    ui.rulesLabel->setText(tr("Rules: %1").arg(rulesetName(info.ruleset)));
    ui.durationLabel->setText(tr("Duration: %1").arg(tournamentRoundsText(info)));
    ui.registeredLabel->setText(
        tr("Registered Players: %1").arg(TournamentRegisteredInfo{info.registered, info.maxPlayers}.registeredPlayersText()));
    refreshStartsIn();
}

void TournamentPreview::showCurrent()
{
    // An id the model does not hold ends in showEmpty, which also resets it to -1, so a later
    // update for that id is not picked up until it is selected again.
    if (model_ && model_->hasTournament(tournamentId_))
        showTournament(model_->tournament(tournamentId_));
    else
        showEmpty();
}

void TournamentPreview::refreshStartsIn()
{
    if (model_ && model_->hasTournament(tournamentId_)) {
        const TournamentInfo& info = model_->tournament(tournamentId_);
        // Other states have no start to wait for, so the label is hidden. The record is read on
        // each call, and a moved start time appears at the next tick at the latest.
        if (info.status == TournamentInfo::Open || info.status == TournamentInfo::Closed) {
            ui.startsLabel->setText(tr("Starts in: %1").arg(formatTimeToStart(info.start)));
            ui.startsLabel->show();
            return;
        }
    }
    ui.startsLabel->hide();
}

void TournamentPreview::tick()
{
    refreshStartsIn();
    ticker_->start(previewTickMilliseconds);
}

void TournamentPreview::onPreviewTournament(qint32 tournamentId)
{
    tournamentId_ = tournamentId;
    showCurrent();
}

void TournamentPreview::onTournamentUpdated(const TournamentInfo& info)
{
    // info serves only to match the id; the details are read from the model, which must hold the
    // new record before it signals.
    if (info.id == tournamentId_ && tournamentId_ != -1)
        showCurrent();
}

void TournamentPreview::onTournamentRemoved(qint32 tournamentId)
{
    // Empties the panel only if the model has already dropped the record when it signals.
    if (tournamentId == tournamentId_ && tournamentId_ != -1)
        showCurrent();
}

void TournamentPreview::on_joinButton_clicked()
{
    if (controller_)
        controller_->createJoinTournamentDialog(tournamentId_);
}

void TournamentPreview::on_leaveButton_clicked()
{
    emit unregisterTournament(tournamentId_);
}

void TournamentPreview::on_infoButton_clicked()
{
    if (controller_)
        controller_->createTournamentDetailDialog(tournamentId_);
}

void TournamentPreview::changeEvent(QEvent* event)
{
    // These texts do not depend on a tournament, so showCurrent would not renew them.
    if (event->type() == QEvent::LanguageChange) {
        ui.chooseInfoLabel->setText(tr("Please, choose a tournament in the list to your left!"));
        ui.joinButton->setText(tr("Register"));
        ui.leaveButton->setText(tr("Unregister"));
        ui.infoButton->setText(tr("Info"));
        showCurrent();
    }
    QFrame::changeEvent(event);
}
