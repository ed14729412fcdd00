#include "lobby/lobby_window.h"

#include "base/utils.h"
#include "lobby/bugfix_qtreeview_mac.h"
#include "lobby/cached_text_delegate.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_model.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/row_shift_proxy.h"
#include "lobby/table_model.h"

#include <QEvent>
#include <QHeaderView>

namespace {

const QString regularPath = QStringLiteral("101/Regular");
constexpr int columnWidths[] = {185, 100, 110, 95, 60, 60};

// Each box and the settings key it lives under.
constexpr const char* classicKey = "lobby/classic";
constexpr const char* internationalKey = "lobby/international";
constexpr const char* riichiKey = "lobby/riichi";
constexpr const char* singleHandKey = "lobby/singlehand";
constexpr const char* fullGameKey = "lobby/fullgame";
constexpr const char* eastOnlyKey = "lobby/eastonly";
constexpr const char* level1Key = "lobby/level1buyin";
constexpr const char* level2Key = "lobby/level2buyin";
constexpr const char* level3Key = "lobby/level3buyin";
constexpr const char* noBuyInKey = "lobby/playforfree";
constexpr const char* viewAllKey = "lobby/viewallavailabletables";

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
    filter_->setGameTypeMode(true);
    ui.expressGames->setCheckState(settingsCheckState(settings_, singleHandKey, true));
    ui.sitNGoGames->setCheckState(settingsCheckState(settings_, fullGameKey, true));
    ui.eastOnlyGames->setCheckState(settingsCheckState(settings_, eastOnlyKey, true));

    connect(ui.classicRules, &QCheckBox::stateChanged, this, &LobbyWindow::onClassicRulesChanged);
    connect(ui.internationalRules, &QCheckBox::stateChanged, this, &LobbyWindow::onInternationalRulesChanged);
    connect(ui.riichiRules, &QCheckBox::stateChanged, this, &LobbyWindow::onRiichiRulesChanged);
    ui.classicRules->setCheckState(settingsCheckState(settings_, classicKey, true));
    ui.internationalRules->setCheckState(settingsCheckState(settings_, internationalKey, true));
    ui.riichiRules->setCheckState(settingsCheckState(settings_, riichiKey, true));
    filter_->setRulesetMode(true);

    filter_->setBuyInMode(true);
    connect(ui.level1BuyIn, &QCheckBox::stateChanged, this, &LobbyWindow::onLevel1BuyInChanged);
    connect(ui.level2BuyIn, &QCheckBox::stateChanged, this, &LobbyWindow::onLevel2BuyInChanged);
    connect(ui.level3BuyIn, &QCheckBox::stateChanged, this, &LobbyWindow::onLevel3BuyInChanged);
    connect(ui.noBuyIn, &QCheckBox::stateChanged, this, &LobbyWindow::onNoBuyInChanged);
    ui.level1BuyIn->setCheckState(settingsCheckState(settings_, level1Key, true));
    ui.level2BuyIn->setCheckState(settingsCheckState(settings_, level2Key, true));
    ui.level3BuyIn->setCheckState(settingsCheckState(settings_, level3Key, true));
    ui.noBuyIn->setCheckState(settingsCheckState(settings_, noBuyInKey, true));

    ui.viewAllAvailableTablesCheckBox->setCheckState(settingsCheckState(settings_, viewAllKey, true));
    filter_->setFullTablesMode(ui.viewAllAvailableTablesCheckBox->isChecked() ? FilterCriteria::AcceptAll
                                                                              : FilterCriteria::RequireNot);
    filter_->setEmptyTablesMode(FilterCriteria::AcceptAll);

    connect(ui.freeTextSearch, &QLineEdit::textChanged, this, &LobbyWindow::onFreeTextSearchChanged);

    // A seat change moves its table in the sorted list: the view repaints the rows in between
    // instead of laying out the whole list again.
    auto* rows = new RowShiftProxy(this);
    rows->setSourceModel(filter_);
    view->setModel(rows);
    auto* tables = new LobbyModel(this);
    tables->setPath(regularPath);
    filter_->setSourceModel(tables);
    view->sortByColumn(TableModel::PlayersColumn, Qt::DescendingOrder);

    connect(view, &QAbstractItemView::activated, this, &LobbyWindow::onTableActivated);
    if (view->selectionModel())
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &LobbyWindow::onCurrentTableChanged);
}

LobbyWindow::~LobbyWindow() = default;

void LobbyWindow::setTableModel(TableModel* model)
{
    qobject_cast<LobbyModel*>(filter_->sourceModel())->setSourceModel(model);
    for (int column = 0; column < int(std::size(columnWidths)); ++column)
        ui.lobbyTreeView->setColumnWidth(column, columnWidths[column]);
}

qint32 LobbyWindow::tableIdOf(const QModelIndex& index) const
{
    if (!ui.lobbyTreeView->model())
        return -1;
    return index.data(TableIdRole).toInt();
}

void LobbyWindow::onCurrentTableChanged(const QModelIndex& current)
{
    if (current.isValid())
        emit tableSelected(tableIdOf(current));
}

void LobbyWindow::onTableActivated(const QModelIndex& index)
{
    if (index.isValid())
        emit tableActivated(tableIdOf(index));
}

void LobbyWindow::on_viewAllAvailableTablesCheckBox_stateChanged(int state)
{
    settings_.setValue(QLatin1String(viewAllKey), state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->setFullTablesMode(FilterCriteria::AcceptAll);
    else if (state == Qt::Unchecked)
        filter_->setFullTablesMode(FilterCriteria::RequireNot);
}

void LobbyWindow::rulesetChanged(const char* key, int ruleset, int state)
{
    settings_.setValue(QLatin1String(key), state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->addRuleset(Ruleset::enum_t(ruleset));
    else
        filter_->removeRuleset(Ruleset::enum_t(ruleset));
}

void LobbyWindow::gameTypeChanged(const char* key, int gameType, int state)
{
    settings_.setValue(QLatin1String(key), state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->addGameType(LobbyGameType::enum_t(gameType));
    else
        filter_->removeGameType(LobbyGameType::enum_t(gameType));
}

void LobbyWindow::buyInChanged(const char* key, int level, int state)
{
    settings_.setValue(QLatin1String(key), state == Qt::Checked);
    if (state == Qt::Checked)
        filter_->addBuyIn(FilterCriteria::BuyIn(level));
    else
        filter_->removeBuyIn(FilterCriteria::BuyIn(level));
}

void LobbyWindow::onClassicRulesChanged(int state)
{
    rulesetChanged(classicKey, Ruleset::Classic, state);
}

void LobbyWindow::onInternationalRulesChanged(int state)
{
    rulesetChanged(internationalKey, Ruleset::International, state);
}

void LobbyWindow::onRiichiRulesChanged(int state)
{
    rulesetChanged(riichiKey, Ruleset::Riichi, state);
}

void LobbyWindow::onExpressGamesChanged(int state)
{
    gameTypeChanged(singleHandKey, LobbyGameType::SingleHand, state);
}

void LobbyWindow::onSittNGoGamesChanged(int state)
{
    gameTypeChanged(fullGameKey, LobbyGameType::FullGame, state);
}

void LobbyWindow::onEastOnlyGamesChanged(int state)
{
    gameTypeChanged(eastOnlyKey, LobbyGameType::EastOnly, state);
}

void LobbyWindow::onLevel1BuyInChanged(int state)
{
    buyInChanged(level1Key, FilterCriteria::Level1BuyIn, state);
}

void LobbyWindow::onLevel2BuyInChanged(int state)
{
    buyInChanged(level2Key, FilterCriteria::Level2BuyIn, state);
}

void LobbyWindow::onLevel3BuyInChanged(int state)
{
    buyInChanged(level3Key, FilterCriteria::Level3BuyIn, state);
}

void LobbyWindow::onNoBuyInChanged(int state)
{
    buyInChanged(noBuyInKey, FilterCriteria::NoBuyIn, state);
}

void LobbyWindow::onFreeTextSearchChanged(const QString& text)
{
    filter_->setSearchText(text);
}

void LobbyWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        if (const auto* proxy = qobject_cast<QAbstractProxyModel*>(filter_->sourceModel()))
            if (auto* tables = qobject_cast<TableModel*>(proxy->sourceModel()))
                tables->retranslate();
    }
    QWidget::changeEvent(event);
}
