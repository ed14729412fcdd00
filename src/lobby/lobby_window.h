#pragma once
// LobbyWindow: the lobby tab's list of regular tables, filtered by rulesets, game types, buy-in
// levels, full tables and search words. Every check box lives in the user's settings and is written
// at each change. It tells its owner which table was selected and which one activated.

#include "ui_lobby_view.h"

#include "base/settings.h"

#include <QSettings>
#include <QWidget>

class LobbyTableFilter;
class TableModel;

class LobbyWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LobbyWindow(QWidget* parent = nullptr);
    ~LobbyWindow() override;

    // Not owned; its regular tables are subscribed while this page shows them.
    void setTableModel(TableModel* model);
    LobbyTableFilter* filter() const { return filter_; }

Q_SIGNALS:
    void tableSelected(qint32 tableId);
    void tableActivated(qint32 tableId);

public Q_SLOTS:
    void on_viewAllAvailableTablesCheckBox_stateChanged(int state);
    void onTableActivated(const QModelIndex& index);
    void onCurrentTableChanged(const QModelIndex& current);
    void onClassicRulesChanged(int state);
    void onInternationalRulesChanged(int state);
    void onRiichiRulesChanged(int state);
    void onLevel1BuyInChanged(int state);
    void onLevel2BuyInChanged(int state);
    void onLevel3BuyInChanged(int state);
    void onNoBuyInChanged(int state);
    void onExpressGamesChanged(int state);
    void onSittNGoGamesChanged(int state);
    void onEastOnlyGamesChanged(int state);
    void onFreeTextSearchChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    qint32 tableIdOf(const QModelIndex& index) const;
    void rulesetChanged(const setting::Setting<bool>& option, int ruleset, int state);
    void gameTypeChanged(const setting::Setting<bool>& option, int gameType, int state);
    void buyInChanged(const setting::Setting<bool>& option, int level, int state);

    LobbyTableFilter* filter_;
    QSettings settings_;
    Ui_LobbyView ui;
};
