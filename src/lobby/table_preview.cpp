/*
 * Keeps the panel in step with one table, whose id in tableId_ decides which notifications count;
 * those for another id are dropped. A new selection or an update of the shown table runs refresh,
 * which asks for the seated players and draws the rest from the table model, while the players
 * come in separately through onTableSeated. The model and the connection are held in guarded
 * pointers, so either may be absent or destroyed first, and the methods test them before use.
 */
#include "lobby/table_preview.h"

#include "base/utils.h"
#include "connection/cm.h"
#include "game_values/money_texts.h"
#include "game_values/table_texts.h"
#include "lobby/table_model.h"

#include <QEvent>

TablePreview::TablePreview(QWidget* parent) : QFrame(parent)
{
    ui.setupUi(this);
    showNoTable();
}

void TablePreview::setTableModel(TableModel* model)
{
    // Dropping the old connections first also covers a call with the same model, which would
    // otherwise deliver each name change twice. Nothing is redrawn here: the panel changes with
    // the next selection or notification.
    if (tableModel_)
        disconnect(tableModel_, nullptr, this, nullptr);
    tableModel_ = model;
    if (tableModel_)
        connect(tableModel_, &TableModel::tableNamesChanged, this, &TablePreview::onTableNamesChanged);
}

void TablePreview::onTableNamesChanged()
{
    // The name of a table shown before its name was known, or in another language.
    if (tableModel_ && tableModel_->hasTable(tableId_))
        ui.tablePreviewHeaderLabel->setText(tableModel_->tableName(tableModel_->tableInfo(tableId_)));
}

void TablePreview::setPlayerDb(PlayerDb* playerDb)
{
    ui.players->setPlayerDb(playerDb);
}

void TablePreview::setConnectionManager(ConnectionManager* cm)
{
    // Without this return, setting the same connection again would go through a needless
    // disconnect and reconnect.
    if (cm == cm_)
        return;
    if (cm_)
        disconnect(cm_, nullptr, this, nullptr);
    cm_ = cm;
    if (!cm_)
        return;
    connect(cm_, &ConnectionManager::tableRemoved, this, &TablePreview::onTableRemoved);
    connect(cm_, &ConnectionManager::tableSeated, this, &TablePreview::onTableSeated);
    // The signal has two overloads, so each connect has to name the one it means.
    connect(cm_, qOverload<const TableInfo&>(&ConnectionManager::tableInfoUpdate), this, &TablePreview::onTableInfo);
    // The lambda is bound to this object as its context, so the blanket disconnect above removes
    // it together with the ordinary slots.
    connect(cm_, qOverload<qint32, int, const TableInfoUpdates&>(&ConnectionManager::tableInfoUpdate), this,
            [this](qint32 tableId, int, const TableInfoUpdates&) { onSeatedUpdate(tableId); });
}

int TablePreview::contentMinimumHeight() const
{
    // Looked up by object name: if the form has no such widget, reading gives 0 and writing does
    // nothing.
    const auto* content = findChild<QWidget*>(QStringLiteral("contentContainer"));
    return content ? content->minimumHeight() : 0;
}

void TablePreview::setContentMinimumHeight(int height)
{
    if (auto* content = findChild<QWidget*>(QStringLiteral("contentContainer")))
        content->setMinimumHeight(height);
}

QString TablePreview::durationText(const TableInfo& info)
{
    // The estimate is 15 to 20 minutes for each wind round, so a full game of 2 rounds gives
    // "30-40 min", while a single hand is fixed at "3-5 min".
    const int type = info.lobbyGameType();
    if (type == LobbyGameType::SingleHand)
        return tr("%1-%2 min").arg(3).arg(5);
    // A game whose number of wind rounds the server did not name has no estimate; any number it
    // names is counted without overflow.
    if (type >= LobbyGameType::FullGame && info.windRounds > 0)
        return tr("%1-%2 min").arg(15 * qint64(info.windRounds)).arg(20 * qint64(info.windRounds));
    return QString();
}

// Changes only what is visible. The selected id stays, so a table chosen before the model knew it
// appears once an update for it arrives.
void TablePreview::showNoTable()
{
    ui.tablePreviewHeaderLabel->setText(tr("Table"));
    ui.chooseInfoContainer->show();
    ui.contentContainer->hide();
}

// Each call sends a new seat query, so code that only needs the texts redrawn should call
// showTable instead, as changeEvent does.
void TablePreview::refresh()
{
    if (tableModel_ && tableModel_->hasTable(tableId_)) {
        if (cm_)
            cm_->query_table_seated(tableId_);
        showTable(tableModel_->tableInfo(tableId_));
    } else {
        showNoTable();
    }
}

// The caller must have checked that the model is there and has the table, since the model is used
// here without a test. This must also run before the seated players arrive: it sizes the seat row,
// and the row refuses a list longer than itself.
void TablePreview::showTable(const TableInfo& info)
{
    ui.contentContainer->show();
    ui.chooseInfoContainer->hide();
    ui.tablePreviewHeaderLabel->setText(tableModel_->tableName(info));
    // The casts give both buttons one pointer type, which the braced list needs if the form
    // declares them as different classes.
    for (QPushButton* button : {static_cast<QPushButton*>(ui.joinButton), static_cast<QPushButton*>(ui.watchButton)}) {
        button->setEnabled(true);
        button->show();
    }
    ui.rulesGameTypeBuyInLabel->setText(
        tr("%1 - %2").arg(rulesetName(info.ruleset), info.gameTypeText()));
    ui.rulesGameTypeBuyInLabel->show();

    const ValueColumnType& value = info.value;
    ui.buyInLabel->show();
    ui.buyInValue->show();
    ui.buyInValue->setText(value.buyInWithReserveText());
    ui.maxWinLabel->show();
    ui.maxWinValue->show();
    ui.maxWinValue->setText(prizeAmountText(value.maxWin()));
    const bool feeding = value.hasFeedingPenalty();
    // The amount is written only when there is a penalty; otherwise the old text stays in the
    // hidden label.
    ui.feedingPenaltyLabel->setVisible(feeding);
    ui.feedingPenaltyValue->setVisible(feeding);
    if (feeding)
        ui.feedingPenaltyValue->setText(value.feedingPenaltyText());

    if (value.hasPlaceBonus()) {
        ui.placeBonusContainer->show();
        for (int place = 1; place <= 4; ++place) {
            // The labels are found by names built from the place, such as placeBonusLabel1 and
            // placeBonus1, so renaming one in the form makes its row be skipped without an error.
            auto* label = ui.placeBonusContainer->findChild<QLabel*>(QStringLiteral("placeBonusLabel%1").arg(place));
            auto* amount = ui.placeBonusContainer->findChild<QLabel*>(QStringLiteral("placeBonus%1").arg(place));
            if (!label || !amount)
                continue;
            // Places count from 1 but bonuses from 0. With 3 seats, places 1 to 3 pass as 0, 1 and
            // 2, while place 4 fails 3 < 3 and is hidden without its bonus being asked for.
            const bool seated = place - 1 < value.seats();
            if (seated)
                amount->setText(formatMoney(value.placeBonus(place - 1), false));
            label->setVisible(seated);
            amount->setVisible(seated);
        }
    } else {
        ui.placeBonusContainer->hide();
    }

    ui.speedLabel->show();
    ui.speedValue->show();
    ui.speedValue->setText(speedText(info.speed));
    ui.durationLabel->show();
    ui.durationValue->show();
    ui.durationValue->setText(durationText(info));
    // The players shown stay until the server says who is seated.
    ui.players->setSeatCount(info.capacity.capacity());
}

void TablePreview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Comes first because it puts the form's own texts back, which the calls below then
        // replace with those of the table.
        ui.retranslateUi(this);
        // The texts built here again, without asking the server anew.
        if (tableModel_ && tableModel_->hasTable(tableId_))
            showTable(tableModel_->tableInfo(tableId_));
        else
            showNoTable();
    }
    QFrame::changeEvent(event);
}

void TablePreview::onPreviewTable(qint32 tableId)
{
    if (tableId == tableId_)
        return;
    // Stored before refresh, which reads the id from the member.
    tableId_ = tableId;
    refresh();
}

void TablePreview::onTableSeated(qint32 tableId, const std::vector<qint32>& pids)
{
    if (tableId == tableId_)
        ui.players->onPlayers(pids);
}

void TablePreview::onTableInfo(const TableInfo& info)
{
    if (info.id == tableId_)
        refresh();
}

void TablePreview::onSeatedUpdate(qint32 tableId)
{
    if (tableId == tableId_)
        refresh();
}

void TablePreview::onTableRemoved(qint32 tableId)
{
    if (tableId != tableId_)
        return;
    showNoTable();
    // Forgotten, so that selecting the table when it comes back shows it again.
    tableId_ = -1;
}

void TablePreview::on_joinButton_clicked()
{
    // With no table selected the id is -1, and a click sends nothing. setupUi connects this slot
    // by its name, so it has to match the button's object name.
    if (tableId_ > 0)
        emit joinTable(tableId_);
}

void TablePreview::on_watchButton_clicked()
{
    if (tableId_ > 0)
        emit watchTable(tableId_);
}
