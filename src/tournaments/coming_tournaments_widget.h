#pragma once
// ComingTournamentsWidget: the side panel "Upcoming tournaments": the three open tournaments whose
// registration closes soonest, each with Register or Unregister and Info. Rows are rebuilt only
// when the tournaments listed or their registrations change; a batch of the model's changes is
// taken in once, at its end.

#include "game_values/tournament_info.h"

#include "ui_coming_tournaments_widget.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

class TournamentsController;
class TournamentsLobbyModel;
class UPushButton;

class ComingTournamentsWidget : public QFrame
{
    Q_OBJECT

public:
    struct TournamentWidgets
    {
        // Registered when the row was built.
        bool registered = false;
        // Dropping the last pointer deletes the row with its children.
        std::shared_ptr<QFrame> frame;
        UPushButton* joinLeaveButton = nullptr;
        UPushButton* infoButton = nullptr;
    };

    explicit ComingTournamentsWidget(QWidget* parent = nullptr);
    ~ComingTournamentsWidget() override;

    void setTournamentsController(TournamentsController* controller) { controller_ = controller; }
    void setTournamentsLobbyModel(TournamentsLobbyModel* model);

    // The ids listed, in display order.
    QList<qint32> shownIds() const;
    // Rebuilt rows so far; a refresh that changes nothing keeps the rows.
    int rebuildCount() const { return rebuilds_; }
    // Selections made so far: one per batch of the model and one per pass of the event loop that
    // changed it outside a batch.
    int refreshCount() const { return refreshes_; }

Q_SIGNALS:
    void unregisterTournament(qint32 tournamentId);

public Q_SLOTS:
    void onTournamentAdded(const TournamentInfo& info);
    void onTournamentUpdated(const TournamentInfo& info);
    void onTournamentRemoved(qint32 tournamentId);
    void onJoinLeaveButtonClicked(qint32 tournamentId);
    void onInfoButtonClicked(qint32 tournamentId);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void refreshUnlessBatch();
    void rebuildRows();
    void setButtonTexts();

    const int maximumRows_ = 3;
    std::map<qint32, TournamentWidgets> rows_;
    std::vector<TournamentInfo> shown_;
    QPointer<TournamentsController> controller_;
    QPointer<TournamentsLobbyModel> model_;
    Ui_ComingTournamentsWidget ui;
    int rebuilds_ = 0;
    int refreshes_ = 0;
    QTimer refreshTimer_;
};
