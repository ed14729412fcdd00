#pragma once
// TournamentsLobbyWindow: the tournaments tab of the lobby: every known tournament in a sorted tree
// view with check boxes for rulesets, buy-in levels and full tournaments and a search field. The
// check boxes live in the user's settings. It tells its owner which tournament was selected and
// which one activated.

#include "base/clock.h"
#include "base/settings.h"
#include "game_values/tournament_info.h"

#include "ui_tournaments_lobby_view.h"

#include <QPointer>
#include "base/settings.h"

#include <QSettings>
#include <QWidget>

#include <memory>

class TournamentLobbyFilter;
class TournamentsController;
class TournamentsLobbyModel;

class TournamentsLobbyWindow : public QWidget
{
    Q_OBJECT

public:
    // The controller is kept for the owner; the clock times the column resize.
    explicit TournamentsLobbyWindow(TournamentsController* controller, QWidget* parent = nullptr,
                                    Clock& clock = Clock::system());
    ~TournamentsLobbyWindow() override;

    void setTournamentsLobbyModel(TournamentsLobbyModel* model);
    // Selects the tournament that web pages name by its persistent id, when the filter shows it;
    // announces it as selected either way.
    void selectTournament(qint32 persistentId);

    TournamentLobbyFilter* filter() const { return filter_; }

Q_SIGNALS:
    void tournamentSelected(qint32 tournamentId);
    void tournamentActivated(qint32 tournamentId);

public Q_SLOTS:
    void onCurrentTournamentChanged(const QModelIndex& current);
    void onTournamentActivated(const QModelIndex& index);
    void onTournamentAdded(const TournamentInfo& info);
    void onResizeColumnsTimeout();
    void on_viewAllAvailableTournamentsCheckBox_stateChanged(int state);
    void onClassicRulesChanged(int state);
    void onInternationalRulesChanged(int state);
    void onRiichiRulesChanged(int state);
    void onLevel1BuyInChanged(int state);
    void onLevel2BuyInChanged(int state);
    void onLevel3BuyInChanged(int state);
    void onNoBuyInChanged(int state);
    void onFreeTextSearchChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    qint32 tournamentIdOf(const QModelIndex& index) const;
    void rulesetChanged(const setting::Setting<bool>& option, int ruleset, int state);
    void buyInChanged(const setting::Setting<bool>& option, int level, int state);

    TournamentLobbyFilter* filter_;
    QPointer<TournamentsLobbyModel> model_;
    TournamentsController* controller_;
    std::unique_ptr<Clock::Timer> resizeTimer_;
    Ui_TournamentsLobbyView ui;
    QSettings settings_;
};
