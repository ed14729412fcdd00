#pragma once
// TournamentPreview: the side panel that describes the tournament selected in the tournament lobby,
// with its time to start counted down every second, and Register, Unregister and Info.

#include "base/clock.h"
#include "game_values/tournament_info.h"

#include "ui_tournament_preview.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class TournamentsController;
class TournamentsLobbyModel;

class TournamentPreview : public QFrame
{
    Q_OBJECT

public:
    explicit TournamentPreview(QWidget* parent = nullptr, Clock& clock = Clock::system());
    ~TournamentPreview() override;

    void setTournamentsController(TournamentsController* controller) { controller_ = controller; }
    void setTournamentsLobbyModel(TournamentsLobbyModel* model);
    // -1 while nothing is shown.
    qint32 tournamentId() const { return tournamentId_; }
    bool isTicking() const;

Q_SIGNALS:
    void unregisterTournament(qint32 tournamentId);
    // For the main window's deposit page; nothing here emits it.
    void deposit();

public Q_SLOTS:
    void onPreviewTournament(qint32 tournamentId);
    void onTournamentUpdated(const TournamentInfo& info);
    void onTournamentRemoved(qint32 tournamentId);
    void on_joinButton_clicked();
    void on_leaveButton_clicked();
    void on_infoButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showEmpty();
    void showTournament(const TournamentInfo& info);
    void showCurrent();
    void refreshStartsIn();
    void tick();

    QPointer<TournamentsController> controller_;
    QPointer<TournamentsLobbyModel> model_;
    qint32 tournamentId_ = -1;
    Ui_TournamentPreview ui;
    std::unique_ptr<Clock::Timer> ticker_;
};
