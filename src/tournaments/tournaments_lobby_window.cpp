/*
 * Shows the tournament list in a tree view, with a filter proxy between the view and the model
 * that sorts the rows and hides those the player does not want. The check boxes and the search
 * field feed the proxy, and each check box change is also written to the settings, from which the
 * constructor restores the boxes. Selecting or activating a row leaves the window as a signal
 * carrying the tournament's id. The model arrives separately through setTournamentsLobbyModel()
 * and may be null, so code that uses it checks first.
 */
#include "tournaments/tournaments_lobby_window.h"

#include "base/settings.h"
#include "base/utils.h"
#include "lobby/bugfix_qtreeview_mac.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_tree_view.h"
#include "tournaments/tournament_lobby_filter.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace {

// One wait serves both new tournaments and a language change, since both restart the same timer.
constexpr int resizeDelayMilliseconds = 2000;
// In the order of TournamentsLobbyModel::Column, one width per column: 20 for the registration
// mark, 45 for the start, and so on to 60 for the pot. A column added there needs a width here.
constexpr int defaultColumnWidths[] = {20, 45, 100, 90, 80, 80, 60, 60};

} // namespace

TournamentsLobbyWindow::TournamentsLobbyWindow(TournamentsController* controller, QWidget* parent, Clock& clock)
    : QWidget(parent), controller_(controller), resizeTimer_(clock.createTimer([this] { onResizeColumnsTimeout(); }))
{
    // Besides building the widgets, setupUi connects slots named on_object_signal. The "view all"
    // box reaches its slot this way, so renaming either one breaks the link without a compile
    // error.
    ui.setupUi(this);

    filter_ = new TournamentLobbyFilter(this);
    filter_->setSortCaseSensitivity(Qt::CaseInsensitive);
    QTreeView* view = ui.tournamentsLobbyTreeView;
    view->setModel(filter_);
    // The registration mark's column is narrower than some styles' smallest section.
    view->header()->setMinimumSectionSize(std::min(view->header()->minimumSectionSize(), defaultColumnWidths[0]));
    view->header()->setSortIndicatorShown(true);
    view->header()->setSortIndicator(TournamentsLobbyModel::StartColumn, Qt::AscendingOrder);

    connect(view, &QAbstractItemView::activated, this, &TournamentsLobbyWindow::onTournamentActivated);
    // The header's arrow and the proxy's order are set separately: the column and direction here
    // must match those given to setSortIndicator above.
    filter_->sort(TournamentsLobbyModel::StartColumn, Qt::AscendingOrder);
    // The tournament the player aims at stays under his pointer: the rows keep their places while he does.
    RestingPointer* pointer = ui.tournamentsLobbyTreeView->restingPointer();
    pointer->setSortingModel(filter_);
    connect(pointer, &RestingPointer::holdChanged, filter_, &LobbyFilterProxy::holdOrder);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    // Later changes of the source model happen beneath the proxy and leave the connection intact.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TournamentsLobbyWindow::onCurrentTournamentChanged);
    repaintOnSortIndicatorChange(view);

    // The boxes start unchecked, so each one the settings check adds its value through its slot.
    connect(ui.classicRules, &QCheckBox::stateChanged, this, &TournamentsLobbyWindow::onClassicRulesChanged);
    connect(ui.internationalRules, &QCheckBox::stateChanged, this, &TournamentsLobbyWindow::onInternationalRulesChanged);
    connect(ui.riichiRules, &QCheckBox::stateChanged, this, &TournamentsLobbyWindow::onRiichiRulesChanged);
    ui.classicRules->setCheckState(settingsCheckState(settings_, setting::tournamentsClassic));
    ui.internationalRules->setCheckState(settingsCheckState(settings_, setting::tournamentsInternational));
    ui.riichiRules->setCheckState(settingsCheckState(settings_, setting::tournamentsRiichi));
    filter_->setRulesetMode(true);

    connect(ui.level1BuyIn, &QCheckBox::stateChanged, this, &TournamentsLobbyWindow::onLevel1BuyInChanged);
    connect(ui.level2BuyIn, &QCheckBox::stateChanged, this, &TournamentsLobbyWindow::onLevel2BuyInChanged);
    connect(ui.level3BuyIn, &QCheckBox::stateChanged, this, &TournamentsLobbyWindow::onLevel3BuyInChanged);
    connect(ui.noBuyIn, &QCheckBox::stateChanged, this, &TournamentsLobbyWindow::onNoBuyInChanged);
    ui.level1BuyIn->setCheckState(settingsCheckState(settings_, setting::tournamentsLevel1BuyIn));
    ui.level2BuyIn->setCheckState(settingsCheckState(settings_, setting::tournamentsLevel2BuyIn));
    ui.level3BuyIn->setCheckState(settingsCheckState(settings_, setting::tournamentsLevel3BuyIn));
    ui.noBuyIn->setCheckState(settingsCheckState(settings_, setting::tournamentsNoBuyIn));
    filter_->setBuyInMode(true);

    ui.viewAllAvailableTournamentsCheckBox->setCheckState(
        settingsCheckState(settings_, setting::tournamentsViewAllAvailable));
    // setCheckState() emits stateChanged only when the state really changes, so a saved value
    // equal to the box's initial state never reaches the slot. The mode is therefore set here for
    // both cases.
    filter_->setFullTournamentsMode(ui.viewAllAvailableTournamentsCheckBox->isChecked() ? FilterCriteria::AcceptAll
                                                                                        : FilterCriteria::RequireNot);

    connect(ui.freeTextSearch, &QLineEdit::textChanged, this, &TournamentsLobbyWindow::onFreeTextSearchChanged);
}

TournamentsLobbyWindow::~TournamentsLobbyWindow() = default;

void TournamentsLobbyWindow::setTournamentsLobbyModel(TournamentsLobbyModel* model)
{
    // Without this, additions to the former model would still start the resize timer, and setting
    // the same model twice would connect it twice.
    if (model_)
        disconnect(model_, &TournamentsLobbyModel::tournamentAdded, this, &TournamentsLobbyWindow::onTournamentAdded);
    model_ = model;
    if (model_)
        connect(model_, &TournamentsLobbyModel::tournamentAdded, this, &TournamentsLobbyWindow::onTournamentAdded);
    filter_->setSourceModel(model_);
    // Fitting to contents needs rows to measure. With no model or an empty one, the default widths
    // below apply until a later addition starts the timer.
    if (model_ && !model_->tournamentIds().isEmpty()) {
        ui.tournamentsLobbyTreeView->header()->resizeSections(QHeaderView::ResizeToContents);
        return;
    }
    for (int column = 0; column < int(std::size(defaultColumnWidths)); ++column)
        ui.tournamentsLobbyTreeView->setColumnWidth(column, defaultColumnWidths[column]);
}

// Takes the persistent id but announces the tournament's ordinary id, the one the model's look-ups
// use.
void TournamentsLobbyWindow::selectTournament(qint32 persistentId)
{
    if (!model_)
        return;
    const qint32 id = model_->tournamentIdByPersistentId(persistentId);
    // The model answers -1 when no tournament has this persistent id.
    if (id <= 0)
        return;
    // The index is invalid when the filter hides the tournament or its row still waits in an open
    // batch. Nothing is then highlighted, but the selection is still announced.
    const QModelIndex shown = filter_->mapFromSource(model_->indexOfTournament(id));
    if (shown.isValid())
        ui.tournamentsLobbyTreeView->selectionModel()->select(
            shown, QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows);
    // select() does not move the current index, so onCurrentTournamentChanged() is not triggered
    // and the signal has to be sent here.
    emit tournamentSelected(id);
}

qint32 TournamentsLobbyWindow::tournamentIdOf(const QModelIndex& index) const
{
    if (!ui.tournamentsLobbyTreeView->model() || !index.isValid())
        return -1;
    // Every item of a row answers this role with its record's id, so any column of the row will
    // do.
    return index.data(TableIdRole).toInt();
}

void TournamentsLobbyWindow::onCurrentTournamentChanged(const QModelIndex& current)
{
    // When the current row disappears and none replaces it, nothing is emitted: receivers keep the
    // last id they were given.
    if (current.isValid())
        emit tournamentSelected(tournamentIdOf(current));
}

void TournamentsLobbyWindow::onTournamentActivated(const QModelIndex& index)
{
    if (index.isValid())
        emit tournamentActivated(tournamentIdOf(index));
}

void TournamentsLobbyWindow::onTournamentAdded(const TournamentInfo&)
{
    // A burst of additions resizes the columns once, after the last of them.
    resizeTimer_->start(resizeDelayMilliseconds);
}

void TournamentsLobbyWindow::onResizeColumnsTimeout()
{
    ui.tournamentsLobbyTreeView->header()->resizeSections(QHeaderView::ResizeToContents);
}

void TournamentsLobbyWindow::on_viewAllAvailableTournamentsCheckBox_stateChanged(int state)
{
    setting::tournamentsViewAllAvailable.setValue(settings_, state == Qt::Checked);
    // A partially checked state matches neither branch and leaves the filter's mode unchanged,
    // though false is saved.
    if (state == Qt::Checked)
        filter_->setFullTournamentsMode(FilterCriteria::AcceptAll);
    else if (state == Qt::Unchecked)
        filter_->setFullTournamentsMode(FilterCriteria::RequireNot);
}

void TournamentsLobbyWindow::rulesetChanged(const setting::Setting<bool>& option, int ruleset, int state)
{
    // This also runs while the constructor restores the boxes: a saved true checks the box, which
    // writes true back and adds the ruleset to the filter.
    option.setValue(settings_, state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->addRuleset(Ruleset::enum_t(ruleset));
    else
        filter_->removeRuleset(Ruleset::enum_t(ruleset));
}

// The counterpart of rulesetChanged() for buy-in levels: unchecking the level 2 box, for example,
// saves false and removes Level2BuyIn from the filter.
void TournamentsLobbyWindow::buyInChanged(const setting::Setting<bool>& option, int level, int state)
{
    option.setValue(settings_, state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->addBuyIn(FilterCriteria::BuyIn(level));
    else
        filter_->removeBuyIn(FilterCriteria::BuyIn(level));
}

void TournamentsLobbyWindow::onClassicRulesChanged(int state)
{
    rulesetChanged(setting::tournamentsClassic, Ruleset::Classic, state);
}

void TournamentsLobbyWindow::onInternationalRulesChanged(int state)
{
    rulesetChanged(setting::tournamentsInternational, Ruleset::International, state);
}

void TournamentsLobbyWindow::onRiichiRulesChanged(int state)
{
    rulesetChanged(setting::tournamentsRiichi, Ruleset::Riichi, state);
}

void TournamentsLobbyWindow::onLevel1BuyInChanged(int state)
{
    buyInChanged(setting::tournamentsLevel1BuyIn, FilterCriteria::Level1BuyIn, state);
}

void TournamentsLobbyWindow::onLevel2BuyInChanged(int state)
{
    buyInChanged(setting::tournamentsLevel2BuyIn, FilterCriteria::Level2BuyIn, state);
}

void TournamentsLobbyWindow::onLevel3BuyInChanged(int state)
{
    buyInChanged(setting::tournamentsLevel3BuyIn, FilterCriteria::Level3BuyIn, state);
}

void TournamentsLobbyWindow::onNoBuyInChanged(int state)
{
    buyInChanged(setting::tournamentsNoBuyIn, FilterCriteria::NoBuyIn, state);
}

// Unlike the boxes, the search text is not kept in the settings.
void TournamentsLobbyWindow::onFreeTextSearchChanged(const QString& text)
{
    filter_->setSearchText(text);
}

void TournamentsLobbyWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        if (model_) {
            // retranslateUi() covers only the form's own texts; the column headers and tooltips
            // belong to the model.
            model_->retranslate();
            // Translated headers and cells may differ in width, so the columns are fitted again.
            resizeTimer_->start(resizeDelayMilliseconds);
        }
    }
    QWidget::changeEvent(event);
}
