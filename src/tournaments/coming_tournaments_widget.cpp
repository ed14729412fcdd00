/*
 * Picks the open tournaments that close soonest and shows a row of buttons for each. Signals from
 * the lobby model lead to refresh, directly at the end of a batch or else through a zero timer. It
 * compares the new selection with shown_ and calls rebuildRows only on a difference. Clicks come
 * back with the tournament id: unregistering leaves as a signal, while joining and details go to
 * the controller.
 */
#include "tournaments/coming_tournaments_widget.h"

#include "app/label.h"
#include "app/push_button.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

ComingTournamentsWidget::ComingTournamentsWidget(QWidget* parent) : QFrame(parent)
{
    ui.setupUi(this);
    // Starting a pending timer only restarts it, so ten single changes in one pass of the event
    // loop end in one refresh.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &ComingTournamentsWidget::refresh);
}

ComingTournamentsWidget::~ComingTournamentsWidget() = default;

void ComingTournamentsWidget::setTournamentsLobbyModel(TournamentsLobbyModel* model)
{
    if (model == model_)
        return;
    // Without this the previous model would go on triggering refreshes of a list it no longer
    // supplies.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (!model_)
        return;
    connect(model_, &TournamentsLobbyModel::tournamentAdded, this, &ComingTournamentsWidget::onTournamentAdded);
    connect(model_, &TournamentsLobbyModel::tournamentUpdated, this, &ComingTournamentsWidget::onTournamentUpdated);
    connect(model_, &TournamentsLobbyModel::tournamentRemoved, this, &ComingTournamentsWidget::onTournamentRemoved);
    connect(model_, &TournamentsLobbyModel::tournamentBatchFinished, this, &ComingTournamentsWidget::refresh);
    refresh();
}

QList<qint32> ComingTournamentsWidget::shownIds() const
{
    QList<qint32> ids;
    for (const TournamentInfo& info : shown_)
        ids << info.id;
    return ids;
}

void ComingTournamentsWidget::onTournamentAdded(const TournamentInfo&)
{
    refreshUnlessBatch();
}

void ComingTournamentsWidget::onTournamentUpdated(const TournamentInfo&)
{
    refreshUnlessBatch();
}

void ComingTournamentsWidget::onTournamentRemoved(qint32)
{
    refreshUnlessBatch();
}

void ComingTournamentsWidget::refreshUnlessBatch()
{
    // A batch of the model's is taken in once, at its end; other changes once per pass of the event
    // loop, since each selection looks at every tournament.
    if (!model_ || !model_->inBatch())
        refreshTimer_.start();
}

void ComingTournamentsWidget::refresh()
{
    // A batch end calls this directly; a run still pending from an earlier single change would
    // only repeat the selection.
    refreshTimer_.stop();
    ++refreshes_;
    // Pointers spare copying every open tournament. They point at the model's own entries, so the
    // model must not change before the chosen ones are copied into selection below.
    std::vector<const TournamentInfo*> open;
    if (model_)
        model_->forEachTournament([&open](const TournamentInfo& info) {
            if (info.status == TournamentInfo::Open)
                open.push_back(&info);
        });
    // Only the first few are shown: picked without sorting the whole list. Equal closing times
    // keep the order of the ids.
    const auto shownCount = std::min(open.size(), std::size_t(maximumRows_));
    // With five open tournaments shownCount is 3, and the two left over stay in no particular
    // order. With two it is 2 and the whole list is sorted; with none the range is empty.
    std::partial_sort(open.begin(), open.begin() + std::ptrdiff_t(shownCount), open.end(),
                      [](const TournamentInfo* a, const TournamentInfo* b) {
                          return a->closeRegister != b->closeRegister ? a->closeRegister < b->closeRegister
                                                                      : a->id < b->id;
                      });
    std::vector<TournamentInfo> selection;
    selection.reserve(shownCount);
    for (std::size_t i = 0; i < shownCount; ++i)
        selection.push_back(*open[i]);

    // Order counts: two tournaments changing places is a difference. Passing both ends makes lists
    // of unequal length differ too.
    const bool same = std::equal(selection.begin(), selection.end(), shown_.begin(), shown_.end(),
                                 [](const TournamentInfo& a, const TournamentInfo& b) {
                                     return a.id == b.id && a.is_registered == b.is_registered;
                                 });
    if (same)
        return;
    shown_ = std::move(selection);
    rebuildRows();
}

void ComingTournamentsWidget::rebuildRows()
{
    ++rebuilds_;
    // Deletes the old frames, and with them their buttons, before new rows enter the layout.
    // Button pointers taken from the old rows dangle from here on.
    rows_.clear();
    for (const TournamentInfo& info : shown_) {
        TournamentWidgets row;
        row.registered = info.is_registered;
        row.frame = std::make_shared<QFrame>();
        auto* layout = new QHBoxLayout(row.frame.get());
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* name = new ULabel(info.name);
        name->setElideMode(Qt::ElideRight);
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(name);
        auto* buttons = new QWidget;
        auto* buttonsLayout = new QHBoxLayout(buttons);
        buttonsLayout->setSpacing(0);
        buttonsLayout->setContentsMargins(0, 0, 0, 0);
        buttonsLayout->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        row.joinLeaveButton = new UPushButton;
        row.joinLeaveButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The clicked signal hands this id to the slots, which use it as the tournament id and as
        // the key into rows_.
        row.joinLeaveButton->setId(info.id);
        buttonsLayout->addWidget(row.joinLeaveButton);
        buttonsLayout->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        row.infoButton = new UPushButton;
        row.infoButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row.infoButton->setId(info.id);
        buttonsLayout->addWidget(row.infoButton);
        layout->addWidget(buttons);
        connect(row.joinLeaveButton, qOverload<qint32>(&UPushButton::clicked), this,
                &ComingTournamentsWidget::onJoinLeaveButtonClicked);
        connect(row.infoButton, qOverload<qint32>(&UPushButton::clicked), this,
                &ComingTournamentsWidget::onInfoButtonClicked);
        // The frame now has a Qt parent as well as its shared pointer. As a member, rows_ is
        // destroyed before the base class deletes its children, so each frame is deleted once, by
        // the map.
        ui.tournamentListLayout->addWidget(row.frame.get());
        // The map is ordered by id; the order on screen comes from adding the frames to the layout
        // in the order of shown_.
        rows_[info.id] = std::move(row);
    }
    setButtonTexts();
}

void ComingTournamentsWidget::setButtonTexts()
{
    for (auto& [id, row] : rows_) {
        row.joinLeaveButton->setText(row.registered ? tr("Unregister") : tr("Register"));
        row.infoButton->setText(tr("Info"));
    }
}

void ComingTournamentsWidget::onJoinLeaveButtonClicked(qint32 tournamentId)
{
    const auto row = rows_.find(tournamentId);
    if (row == rows_.end())
        return;
    // Goes by the registration the row was built with, so the action matches the button's text. A
    // changed registration makes refresh rebuild the row. Without a controller, Register does
    // nothing.
    if (row->second.registered)
        emit unregisterTournament(tournamentId);
    else if (controller_)
        controller_->createJoinTournamentDialog(tournamentId);
}

void ComingTournamentsWidget::onInfoButtonClicked(qint32 tournamentId)
{
    if (controller_)
        controller_->createTournamentDetailDialog(tournamentId);
}

void ComingTournamentsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.comingTournamentsHeaderLabel->setText(tr("Upcoming tournaments"));
        // Only the texts are renewed; the rows and the selection stay, so neither counter moves.
        setButtonTexts();
    }
    QFrame::changeEvent(event);
}
