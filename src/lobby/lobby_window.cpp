/*
 * Builds the lobby page, whose check boxes and search field drive a LobbyTableFilter. Rows rise
 * from the TableModel through a LobbyModel, which picks the lobby path, then through the filter
 * and a RowShiftProxy to the tree view. A changed box is first saved to the settings and then
 * applied to the filter. The constructor joins the chain without a table list; setTableModel()
 * adds it at the bottom, and until then no rows appear. Selected and activated rows go out as
 * table ids.
 */
#include "lobby/lobby_window.h"

#include "base/settings.h"
#include "base/utils.h"
#include "lobby/bugfix_qtreeview_mac.h"
#include "lobby/cached_text_delegate.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_model.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/lobby_tree_view.h"
#include "lobby/row_shift_proxy.h"
#include "lobby/table_model.h"

#include <QEvent>
#include <QHeaderView>

namespace {

// The one lobby path this page shows; its LobbyModel subscribes it in the table list.
const QString regularPath = QStringLiteral("101/Regular");
// Pixels for columns 0 to 5. The loop in setTableModel() takes its bound from the array, so a
// further entry needs no other change.
constexpr int columnWidths[] = {185, 100, 110, 95, 60, 60};

} // namespace

LobbyWindow::LobbyWindow(QWidget* parent) : QWidget(parent), filter_(new LobbyTableFilter(this))
{
    ui.setupUi(this);
    QTreeView* view = ui.lobbyTreeView;
    repaintOnSortIndicatorChange(view);
    // Every change of a large list repaints the visible rows: their texts are laid out once.
    view->setItemDelegate(new CachedTextDelegate(view));

    // The boxes start unchecked and their slots are connected before their states are set, so each
    // box the settings check adds its value through its slot: the filter's sets start empty.
    connect(ui.expressGames, &QCheckBox::stateChanged, this, &LobbyWindow::onExpressGamesChanged);
    connect(ui.sitNGoGames, &QCheckBox::stateChanged, this, &LobbyWindow::onSittNGoGamesChanged);
    connect(ui.eastOnlyGames, &QCheckBox::stateChanged, this, &LobbyWindow::onEastOnlyGamesChanged);
    // None of the settings made from here on filters a row yet, as the filter gets its source only
    // further down.
    filter_->setGameTypeMode(true);
    // A saved true turns the box from unchecked to checked, and onExpressGamesChanged() adds
    // SingleHand. A saved false changes nothing, so no signal comes and the type stays out of the
    // set.
    ui.expressGames->setCheckState(settingsCheckState(settings_, setting::lobbySingleHand));
    ui.sitNGoGames->setCheckState(settingsCheckState(settings_, setting::lobbyFullGame));
    ui.eastOnlyGames->setCheckState(settingsCheckState(settings_, setting::lobbyEastOnly));

    connect(ui.classicRules, &QCheckBox::stateChanged, this, &LobbyWindow::onClassicRulesChanged);
    connect(ui.internationalRules, &QCheckBox::stateChanged, this, &LobbyWindow::onInternationalRulesChanged);
    connect(ui.riichiRules, &QCheckBox::stateChanged, this, &LobbyWindow::onRiichiRulesChanged);
    ui.classicRules->setCheckState(settingsCheckState(settings_, setting::lobbyClassic));
    ui.internationalRules->setCheckState(settingsCheckState(settings_, setting::lobbyInternational));
    ui.riichiRules->setCheckState(settingsCheckState(settings_, setting::lobbyRiichi));
    filter_->setRulesetMode(true);

    filter_->setBuyInMode(true);
    connect(ui.level1BuyIn, &QCheckBox::stateChanged, this, &LobbyWindow::onLevel1BuyInChanged);
    connect(ui.level2BuyIn, &QCheckBox::stateChanged, this, &LobbyWindow::onLevel2BuyInChanged);
    connect(ui.level3BuyIn, &QCheckBox::stateChanged, this, &LobbyWindow::onLevel3BuyInChanged);
    connect(ui.noBuyIn, &QCheckBox::stateChanged, this, &LobbyWindow::onNoBuyInChanged);
    ui.level1BuyIn->setCheckState(settingsCheckState(settings_, setting::lobbyLevel1BuyIn));
    ui.level2BuyIn->setCheckState(settingsCheckState(settings_, setting::lobbyLevel2BuyIn));
    ui.level3BuyIn->setCheckState(settingsCheckState(settings_, setting::lobbyLevel3BuyIn));
    ui.noBuyIn->setCheckState(settingsCheckState(settings_, setting::lobbyPlayForFree));

    ui.viewAllAvailableTablesCheckBox->setCheckState(
        settingsCheckState(settings_, setting::lobbyViewAllAvailableTables));
    // Set outright, since a box that stays unchecked sends no signal. The filter starts with
    // AcceptAll for full tables, so with the setting off they would otherwise be listed.
    filter_->setFullTablesMode(ui.viewAllAvailableTablesCheckBox->isChecked() ? FilterCriteria::AcceptAll
                                                                              : FilterCriteria::RequireNot);
    // Replaces the filter's initial RequireNot: empty tables are listed here whatever the boxes
    // say.
    filter_->setEmptyTablesMode(FilterCriteria::AcceptAll);

    connect(ui.freeTextSearch, &QLineEdit::textChanged, this, &LobbyWindow::onFreeTextSearchChanged);

    // A seat change moves its table in the sorted list: the view repaints the rows in between
    // instead of laying out the whole list again.
    auto* rows = new RowShiftProxy(this);
    rows->setSourceModel(filter_);
    // The view keeps this model from now on. setTableModel() changes only the source at the
    // bottom, so the selection model connected below stays in use.
    view->setModel(rows);
    auto* tables = new LobbyModel(this);
    // Nothing is subscribed yet, because the LobbyModel has no table list; it asks for this path
    // once setTableModel() supplies one.
    tables->setPath(regularPath);
    filter_->setSourceModel(tables);
    view->sortByColumn(TableModel::PlayersColumn, Qt::DescendingOrder);

    // The row the player aims at stays under his pointer: the tables keep their places while he does.
    RestingPointer* pointer = ui.lobbyTreeView->restingPointer();
    pointer->setSortingModel(filter_);
    // A hold stops dynamic sorting in the filter; its release sorts the rows and filters them
    // again if any changed meanwhile.
    connect(pointer, &RestingPointer::holdChanged, filter_, &LobbyFilterProxy::holdOrder);
    connect(view, &QAbstractItemView::activated, this, &LobbyWindow::onTableActivated);
    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would miss it.
    if (view->selectionModel())
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &LobbyWindow::onCurrentTableChanged);
}

LobbyWindow::~LobbyWindow() = default;

void LobbyWindow::setTableModel(TableModel* model)
{
    // Relies on the constructor having put a LobbyModel under the filter. That model gives its
    // paths back to the old list before subscribing them in the new one.
    qobject_cast<LobbyModel*>(filter_->sourceModel())->setSourceModel(model);
    // Done here rather than in the constructor: without a table list the header has no sections to
    // size.
    for (int column = 0; column < int(std::size(columnWidths)); ++column)
        ui.lobbyTreeView->setColumnWidth(column, columnWidths[column]);
}

// Works for an index in any column, as each item of a row carries the id. Returns -1 when the view
// has no model, and 0 when the index has no id.
qint32 LobbyWindow::tableIdOf(const QModelIndex& index) const
{
    if (!ui.lobbyTreeView->model())
        return -1;
    return index.data(TableIdRole).toInt();
}

void LobbyWindow::onCurrentTableChanged(const QModelIndex& current)
{
    // The current index becomes invalid when, for example, the last row disappears. Nothing is
    // emitted then, so listeners keep the id they were last given.
    if (current.isValid())
        emit tableSelected(tableIdOf(current));
}

void LobbyWindow::onTableActivated(const QModelIndex& index)
{
    if (index.isValid())
        emit tableActivated(tableIdOf(index));
}

// Connected by setupUi() through its name, so renaming the slot or the box breaks the link
// silently. A partly checked state would be saved as false but leave the filter's mode alone.
void LobbyWindow::on_viewAllAvailableTablesCheckBox_stateChanged(int state)
{
    setting::lobbyViewAllAvailableTables.setValue(settings_, state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->setFullTablesMode(FilterCriteria::AcceptAll);
    else if (state == Qt::Unchecked)
        filter_->setFullTablesMode(FilterCriteria::RequireNot);
}

// Shared by the ruleset boxes. Only Qt::Checked counts as on; a partly checked box is saved as
// false and its ruleset removed.
void LobbyWindow::rulesetChanged(const setting::Setting<bool>& option, int ruleset, int state)
{
    option.setValue(settings_, state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->addRuleset(Ruleset::enum_t(ruleset));
    else
        filter_->removeRuleset(Ruleset::enum_t(ruleset));
}

// Follows the same order as rulesetChanged(): the setting is saved before the filter's set
// changes.
void LobbyWindow::gameTypeChanged(const setting::Setting<bool>& option, int gameType, int state)
{
    option.setValue(settings_, state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->addGameType(LobbyGameType::enum_t(gameType));
    else
        filter_->removeGameType(LobbyGameType::enum_t(gameType));
}

// The level arrives as an int and is cast back to BuyIn, so callers must pass one of that enum's
// values.
void LobbyWindow::buyInChanged(const setting::Setting<bool>& option, int level, int state)
{
    option.setValue(settings_, state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->addBuyIn(FilterCriteria::BuyIn(level));
    else
        filter_->removeBuyIn(FilterCriteria::BuyIn(level));
}

void LobbyWindow::onClassicRulesChanged(int state)
{
    rulesetChanged(setting::lobbyClassic, Ruleset::Classic, state);
}

void LobbyWindow::onInternationalRulesChanged(int state)
{
    rulesetChanged(setting::lobbyInternational, Ruleset::International, state);
}

void LobbyWindow::onRiichiRulesChanged(int state)
{
    rulesetChanged(setting::lobbyRiichi, Ruleset::Riichi, state);
}

// The names of boxes and types differ: expressGames controls SingleHand, and sitNGoGames below
// controls FullGame.
void LobbyWindow::onExpressGamesChanged(int state)
{
    gameTypeChanged(setting::lobbySingleHand, LobbyGameType::SingleHand, state);
}

void LobbyWindow::onSittNGoGamesChanged(int state)
{
    gameTypeChanged(setting::lobbyFullGame, LobbyGameType::FullGame, state);
}

void LobbyWindow::onEastOnlyGamesChanged(int state)
{
    gameTypeChanged(setting::lobbyEastOnly, LobbyGameType::EastOnly, state);
}

void LobbyWindow::onLevel1BuyInChanged(int state)
{
    buyInChanged(setting::lobbyLevel1BuyIn, FilterCriteria::Level1BuyIn, state);
}

void LobbyWindow::onLevel2BuyInChanged(int state)
{
    buyInChanged(setting::lobbyLevel2BuyIn, FilterCriteria::Level2BuyIn, state);
}

void LobbyWindow::onLevel3BuyInChanged(int state)
{
    buyInChanged(setting::lobbyLevel3BuyIn, FilterCriteria::Level3BuyIn, state);
}

// No buy-in is a level like the others. LobbyTableFilter::buyInLevel() files free tables under it,
// so this box decides about them.
void LobbyWindow::onNoBuyInChanged(int state)
{
    buyInChanged(setting::lobbyPlayForFree, FilterCriteria::NoBuyIn, state);
}

void LobbyWindow::onFreeTextSearchChanged(const QString& text)
{
    // Runs at each edit of the text, and setSearchText() filters the whole list again each time.
    filter_->setSearchText(text);
}

void LobbyWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // Steps down from the filter to the LobbyModel and on to the table list. Before
        // setTableModel() the inner cast gives null and only the form is retranslated.
        if (const auto* proxy = qobject_cast<QAbstractProxyModel*>(filter_->sourceModel()))
            if (auto* tables = qobject_cast<TableModel*>(proxy->sourceModel()))
                tables->retranslate();
    }
    QWidget::changeEvent(event);
}
