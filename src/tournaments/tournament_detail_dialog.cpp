/*
 * Shows one tournament and keeps it current: the slots store a new record, prize configuration or
 * rankings, and updateContents() rebuilds labels, lists and buttons from that state. Data sent for
 * another tournament's id is ignored. The status decides what is visible, whether the one-second
 * ticker runs and whether the tournament's path is subscribed on the shared table model. Tables
 * then come in through listTable(), one label and Watch button per id. A clicked watch stays
 * pending until the main window answers, and a close in between hides the dialog until then.
 */
#include "tournaments/tournament_detail_dialog.h"

#include "app/push_button.h"
#include "base/utils.h"
#include "connection/time_to_start.h"
#include "game_values/table_texts.h"
#include "game_values/tournament_registered_info.h"
#include "lobby/item_roles.h"
#include "lobby/table_model.h"
#include "tournaments/tournament_player_filter.h"
#include "tournaments/tournament_prize_structure_model.h"
#include "tournaments/tournament_ranking_model.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>

namespace {

constexpr int detailTickMilliseconds = 1000;

bool isOpenOrClosed(int status)
{
    return status == TournamentInfo::Open || status == TournamentInfo::Closed;
}

// Paused is not among these, so a pause hides the table list and gives up the subscription until
// play goes on.
bool isSeatingOrPlaying(int status)
{
    return status == TournamentInfo::Seating || status == TournamentInfo::Playing;
}

// The round's entry, or nothing when the server's lists stop short of it.
template<class T>
const T* roundEntry(const QList<T>& list, int round)
{
    return round >= 0 && round < list.size() ? &list[round] : nullptr;
}

// The added slash keeps ids apart: "101/mtt/12" covers "101/mtt/12/3" but not "101/mtt/123".
bool coversPath(const QString& path, const QString& address)
{
    return address == path || address.startsWith(path + QLatin1Char('/'));
}

} // namespace

QString tournamentTablesPath(qint32 tournamentId)
{
    return QStringLiteral("101/mtt/%1").arg(tournamentId);
}

TournamentDetailDialog::TournamentDetailDialog(QWidget* parent, Clock& clock)
    : MahjongDialog(parent, ShowCloseButton | BelongsToPage), clock_(clock), playerFilter_(new TournamentPlayerFilter(this)),
      prizeModel_(new TournamentPrizeStructureModel(this))
{
    // Needed before updateContents() runs below, which starts or stops the ticker according to the
    // status.
    ticker_ = clock_.createTimer([this] { tick(); });
    auto* content = new QFrame;
    setWidget(content);
    ui.setupUi(content);
    content->setWindowTitle(QString());

    ui.contentContainerLayout->setRowStretch(1, 1);

    ui.playerList->header()->hide();
    ui.playerList->sortByColumn(0, Qt::AscendingOrder);
    ui.playerList->setModel(playerFilter_);
    ui.playerList->hide();
    ui.playerList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.playerList, &QWidget::customContextMenuRequested, this, &TournamentDetailDialog::onPlayerListContextMenu);

    ui.prizeList->header()->hide();
    ui.prizeList->setModel(prizeModel_);

    connect(ui.joinButton, &QPushButton::clicked, this, &TournamentDetailDialog::onJoinButtonClicked);
    connect(ui.leaveButton, &QPushButton::clicked, this, &TournamentDetailDialog::onLeaveButtonClicked);
    connect(ui.freeTextSearch, &QLineEdit::textChanged, this, &TournamentDetailDialog::onFreeTextSearchChanged);

    updateContents();
    retranslateTableButtons();
}

TournamentDetailDialog::~TournamentDetailDialog()
{
    // The model outlives the dialog in the usual case and would keep the path subscribed; if it
    // went first, the QPointer is null and nothing is done.
    unsubscribeTables();
}

QList<qint32> TournamentDetailDialog::listedTables() const
{
    QList<qint32> ids;
    for (const auto& entry : tableWidgets_)
        ids << entry.first;
    return ids;
}

bool TournamentDetailDialog::isTicking() const
{
    return ticker_->isActive();
}

void TournamentDetailDialog::setTournament(const TournamentInfo& info)
{
    if (info.id == tournament_.id)
        return;
    unsubscribeTables();
    tournament_ = info;
    // The filter lets go of a source model that is destroyed, and gets the new, still empty one
    // two lines on.
    delete rankingModel_;
    rankingModel_ = new TournamentRankingModel(tournament_.id, this);
    playerFilter_->setSourceModel(rankingModel_);
    // Comes before updateContents(), which reads the prize model's column count to decide whether
    // the payouts are shown.
    updatePrizeStructure();
    updateContents();
}

void TournamentDetailDialog::setTableModel(TableModel* model)
{
    if (model == tableModel_)
        return;
    if (tableModel_) {
        // The subscription belongs to the model it was made with.
        unsubscribeTables();
        disconnect(tableModel_, nullptr, this, nullptr);
    }
    tableModel_ = model;
    if (tableModel_) {
        connect(tableModel_, &TableModel::tableAdded, this, &TournamentDetailDialog::onTableAdded);
        connect(tableModel_, &TableModel::tableRemoved, this, &TournamentDetailDialog::onTableRemoved);
        // A tournament already seated or playing shows its tables at once rather than at its next update.
        if (present_ && isSeatingOrPlaying(tournament_.status))
            subscribeTables();
    }
}

void TournamentDetailDialog::onTournamentUpdated(const TournamentInfo& info)
{
    // An id of -1 means that no tournament is set, so a record that also carries -1 is not taken
    // for a match.
    if (info.id != tournament_.id || tournament_.id == -1)
        return;
    tournament_ = info;
    updatePrizeStructure();
    updateContents();
}

void TournamentDetailDialog::onTournamentRemoved(qint32 tournamentId)
{
    if (tournamentId != tournament_.id || tournament_.id == -1)
        return;
    // Has to happen here: with present_ false, updateContents() returns before it reaches its own
    // unsubscribeTables().
    unsubscribeTables();
    tournament_ = TournamentInfo();
    present_ = false;
    updateContents();
}

void TournamentDetailDialog::onTournamentPrizeConfiguration(qint32 tournamentId,
                                                            const tournament_prize_configuration_t& configuration)
{
    if (tournamentId != tournament_.id || tournament_.id == -1)
        return;
    prizeConfiguration_ = configuration;
    updatePrizeStructure();
    updateContents();
}

void TournamentDetailDialog::onTournamentRankings(qint32 tournamentId, const TournamentRankings& rankings)
{
    // The ranking model exists from the first setTournament() on; rankings that come earlier have
    // nowhere to go.
    if (tournamentId != tournament_.id || !rankingModel_)
        return;
    rankingModel_->onTournamentRankings(tournamentId, rankings);
    updateContents();
}

void TournamentDetailDialog::onTableWatched(qint32 tableId)
{
    // The last answer closes a dialog that was hidden while waiting; closeEvent() then finds
    // nothing pending and accepts. Removing an id that is not pending does no harm.
    pendingWatches_.remove(tableId);
    if (pendingWatches_.isEmpty() && closePending_)
        close();
}

void TournamentDetailDialog::onJoinButtonClicked()
{
    emit registerTournament(tournament_.id);
}

void TournamentDetailDialog::onLeaveButtonClicked()
{
    emit unregisterTournament(tournament_.id);
}

void TournamentDetailDialog::onPlayerListContextMenu(const QPoint& pos)
{
    const QModelIndex index = ui.playerList->indexAt(pos);
    if (!index.isValid())
        return;
    auto* model = qobject_cast<TournamentRankingModel*>(playerFilter_->sourceModel());
    if (!model)
        return;
    // The view's index belongs to the filter, whose rows are sorted and thinned out, so it is
    // mapped back before the ranking is looked up.
    const TournamentRanking* ranking = model->rankingAt(playerFilter_->mapToSource(index));
    if (!ranking)
        return;
    emit userMenuRequested(ranking->name, ui.playerList->viewport()->mapToGlobal(pos));
}

void TournamentDetailDialog::onFreeTextSearchChanged(const QString& text)
{
    playerFilter_->setSearchText(text);
}

void TournamentDetailDialog::onTableAdded(qint32 tableId)
{
    // The model also reports tables brought in for other holders, so arrivals count only while
    // this dialog is subscribed.
    if (!tablesSubscribed_)
        return;
    listTable(tableId);
}

void TournamentDetailDialog::listTable(qint32 tableId)
{
    // A table can be offered twice, by the model's signal and by the sweep in subscribeTables();
    // the second offer ends here.
    if (!tableModel_ || !tableModel_->hasTable(tableId) || tableWidgets_.count(tableId) != 0)
        return;
    const TableInfo& info = tableModel_->tableInfo(tableId);
    // Only tables of this tournament: the table list is shared with every other open dialog.
    if (!coversPath(tournamentTablesPath(tournament_.id), info.address))
        return;
    TableWidgets widgets;
    // The map's record owns these widgets although they also have a parent. Members are destroyed
    // before the base class deletes its remaining children, so each widget is deleted once.
    widgets.button = std::make_shared<UPushButton>(tr("Watch"), this);
    widgets.button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widgets.button->setId(tableId);
    connect(widgets.button.get(), &UPushButton::clicked, this, &TournamentDetailDialog::onTableClicked);
    QString name = tableModel_->tableName(info);
    if (name.isNull())
        name = info.name;
    widgets.label = std::make_shared<QLabel>(name, this);
    // QLabel would otherwise guess the format and could render a name containing tags as rich
    // text.
    widgets.label->setTextFormat(Qt::PlainText);
    // QGridLayout keeps the rows of deleted widgets in its count, so the new pair lands below them
    // and meets no occupied cell.
    const int row = ui.tableListLayout->rowCount();
    ui.tableListLayout->addWidget(widgets.label.get(), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    ui.tableListLayout->addWidget(widgets.button.get(), row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    tableWidgets_.emplace(tableId, std::move(widgets));
}

void TournamentDetailDialog::onTableRemoved(qint32 tableId)
{
    // Destroys the label and button, which also takes them out of the layout. A pending watch for
    // the table stays, so a hidden dialog still waits for its answer.
    tableWidgets_.erase(tableId);
}

void TournamentDetailDialog::onTableClicked(qint32 tableId)
{
    // Recorded before the signal goes out: a directly connected receiver may call onTableWatched()
    // during the emit, and an id inserted afterwards would stay pending.
    pendingWatches_.insert(tableId);
    emit watchTable(tableId);
}

void TournamentDetailDialog::closeEvent(QCloseEvent* event)
{
    if (!pendingWatches_.isEmpty()) {
        // Closed before the main window answered: wait hidden, so the answer finds its dialog.
        closePending_ = true;
        // An ignored close event leaves the dialog alive, even when it is set to be deleted on
        // close; hide() only takes it off the screen.
        event->ignore();
        hide();
        return;
    }
    event->accept();
}

void TournamentDetailDialog::showEvent(QShowEvent* event)
{
    // Shown again, the dialog is wanted again, so a late answer to a watch must not close it.
    closePending_ = false;
    MahjongDialog::showEvent(event);
}

void TournamentDetailDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // These texts are not set by updateContents(), which renews the remaining labels in the
        // new language below.
        ui.removedLabel->setText(tr("Tournament is removed"));
        ui.findLabel->setText(tr("Find:"));
        ui.joinButton->setText(tr("Register"));
        ui.leaveButton->setText(tr("Unregister"));
        updateContents();
        retranslateTableButtons();
    }
    MahjongDialog::changeEvent(event);
}

void TournamentDetailDialog::updateContents()
{
    if (!present_) {
        ticker_->stop();
        ui.removedContainer->show();
        ui.contentContainer->hide();
        ui.joinButton->hide();
        ui.leaveButton->hide();
        return;
    }
    const int status = tournament_.status;
    switch (status) {
    case TournamentInfo::Open:
    case TournamentInfo::Closed:
    case TournamentInfo::Playing:
    case TournamentInfo::Paused:
        // A running ticker is left alone, so that updates arriving in quick succession do not keep
        // putting off the next tick.
        if (!ticker_->isActive())
            ticker_->start(detailTickMilliseconds);
        break;
    default:
        ticker_->stop();
    }

    updateButtons();
    ui.removedContainer->hide();
    updateStartsLabel();
    setWindowTitle(tournament_.name);

    ui.statusLabel->setText(tr("Status: %1").arg(tournamentStatusName(status)));
    ui.buyInLabel->setText(tr("Buy-in: %1").arg(tournamentBuyInText(tournament_)));
    ui.potLabel->setText(tr("Pot: %1").arg(tournamentPotText(tournament_)));
    ui.rulesLabel->setText(tr("Rules: %1").arg(rulesetName(tournament_.ruleset)));
    ui.durationLabel->setText(tr("Duration: %1").arg(tournamentRoundsText(tournament_)));
    ui.registeredLabel->setText(
        tr("Registered Players: %1")
            .arg(TournamentRegisteredInfo{tournament_.registered, tournament_.maxPlayers}.registeredPlayersText()));

    updateRoundLabels();

    // In these states there is no play to rank: the list is headed as plain players and the points
    // are hidden.
    const bool playersOnly = status == TournamentInfo::Open || status == TournamentInfo::Closed
        || status == TournamentInfo::Cancelled || status == TournamentInfo::Aborted;
    ui.playersHeader->setText(playersOnly ? tr("Players") : tr("Standings"));
    ui.playerList->setColumnHidden(TournamentRankingModel::PointsColumn, playersOnly);

    // Without columns there are no rankings to show yet, and no columns whose widths could be set.
    if (playerFilter_->columnCount() == 0) {
        ui.playerList->hide();
    } else {
        ui.playerList->setColumnHidden(TournamentRankingModel::PositionColumn, true);
        ui.playerList->show();
        ui.playerList->setColumnWidth(0, 0);
        ui.playerList->setColumnWidth(1, 100);
        ui.playerList->setColumnWidth(2, 50);
    }

    // The lower panel has three forms: payouts before the start, tables while seating or playing,
    // and nothing in the other states, such as a pause.
    if (isOpenOrClosed(status)) {
        ui.tableListScrollArea->hide();
        if (prizeModel_->columnCount() == 0) {
            ui.payoutAndTablesHeaderFrame->hide();
            ui.prizeList->hide();
        } else {
            ui.payoutAndTablesHeaderFrame->show();
            ui.payoutAndTablesHeader->setText(tr("Payout structure"));
            ui.prizeList->setColumnWidth(0, 50);
            ui.prizeList->setColumnWidth(1, 50);
            ui.prizeList->show();
        }
    } else if (isSeatingOrPlaying(status)) {
        ui.payoutAndTablesHeaderFrame->show();
        ui.payoutAndTablesHeader->setText(tr("Tables"));
        ui.tableListScrollArea->show();
        ui.prizeList->hide();
    } else {
        ui.tableListScrollArea->hide();
        ui.prizeList->hide();
        ui.payoutAndTablesHeaderFrame->hide();
    }

    // Both calls return at once when the subscription is already as wanted, so repeating them at
    // each update costs nothing.
    if (isSeatingOrPlaying(status))
        subscribeTables();
    else
        unsubscribeTables();
    ui.contentContainer->show();
}

void TournamentDetailDialog::updateButtons()
{
    // Once registration is over both buttons are hidden; while it is open exactly one of them
    // shows.
    const bool open = tournament_.status == TournamentInfo::Open;
    ui.leaveButton->setVisible(open && tournament_.is_registered);
    ui.joinButton->setVisible(open && !tournament_.is_registered);
}

void TournamentDetailDialog::updateStartsLabel()
{
    if (isOpenOrClosed(tournament_.status)) {
        ui.startsLabel->setText(tr("Starts in: %1").arg(formatTimeToStart(tournament_.start)));
        ui.startsLabel->show();
    } else {
        ui.startsLabel->hide();
    }
}

void TournamentDetailDialog::updateRoundLabels()
{
    const int status = tournament_.status;
    if (status != TournamentInfo::Playing && status != TournamentInfo::Paused) {
        ui.tournamentInPlayContainer->hide();
        return;
    }
    ui.tournamentInPlayContainer->show();
    // Rounds count from 0, so 0 is shown as "Round 1"; a negative value means no round is known
    // and shows as not available.
    const int current = tournament_.currentRound;
    ui.currentRoundLabel->setText(
        tr("Round %1").arg(current >= 0 ? QString::number(current + 1) : notAvailableText()));
    // With 4 rounds, current 2 gives 3 < 4 and another follows; current 3 gives 4 < 4, so it is
    // the last.
    const bool anotherFollows = current + 1 < tournament_.numRounds;
    if (status == TournamentInfo::Paused) {
        if (!anotherFollows)
            return;
        const QDateTime* next = roundEntry(tournament_.roundStarts, current + 1);
        ui.nextBreakLabel->setText(
            tr("Next round in: %1").arg(next && current >= 0 ? formatTimeToStart(*next) : notAvailableText()));
        return;
    }
    // The round ends at its start plus its length in seconds: started at 20:00 with 600, it ends
    // at 20:10, and at 20:04 six minutes are left. If either list lacks the round, the time is
    // shown as not available.
    const QDateTime* start = roundEntry(tournament_.roundStarts, current);
    const int* length = roundEntry(tournament_.roundLengths, current);
    const QString left = start && length ? formatTimeToStart(start->addSecs(*length)) : notAvailableText();
    ui.nextBreakLabel->setText(anotherFollows ? tr("Next break in: %1").arg(left) : tr("Ends in: %1").arg(left));
}

void TournamentDetailDialog::updatePrizeStructure()
{
    if (prizeConfiguration_.empty()) {
        prizeModel_->clear();
        return;
    }
    // The count is looked up as a range of one number, 12 players as {12, 12}. When no entry is
    // found the first one serves, which exists because the empty case has returned above.
    auto found = prizeConfiguration_.find(Range<int>{tournament_.registered, tournament_.registered});
    if (found == prizeConfiguration_.end())
        found = prizeConfiguration_.begin();
    prizeModel_->onTournamentPrizeStructure(found->second, tournament_);
}

void TournamentDetailDialog::subscribeTables()
{
    if (!tableModel_ || tablesSubscribed_ || tournament_.id == -1)
        return;
    // Set before subscribing, since onTableAdded() drops tables that arrive while the flag is
    // false, even those announced during the call.
    tablesSubscribed_ = true;
    // Kept so that unsubscribeTables() gives back exactly this path, whatever tournament_ holds by
    // then.
    subscribedPath_ = tournamentTablesPath(tournament_.id);
    tableModel_->subscribe(subscribedPath_);
    // Tables another holder of the path already brought in announce nothing more.
    for (int row = 0; row < tableModel_->rowCount(); ++row)
        listTable(tableModel_->index(row, 0).data(TableIdRole).toInt());
}

void TournamentDetailDialog::unsubscribeTables()
{
    if (!tableModel_ || !tablesSubscribed_)
        return;
    // From here on arrivals are ignored. Removals still get through, as onTableRemoved() does not
    // look at the flag, and they are what clears the listed widgets.
    tablesSubscribed_ = false;
    tableModel_->unsubscribe(subscribedPath_);
    subscribedPath_.clear();
}

void TournamentDetailDialog::retranslateTableButtons()
{
    for (auto& entry : tableWidgets_)
        entry.second.button->setText(tr("Watch"));
}

void TournamentDetailDialog::tick()
{
    updateStartsLabel();
    updateRoundLabels();
    // Each tick arms the next one; the chain ends when updateContents() stops the ticker.
    ticker_->start(detailTickMilliseconds);
}
