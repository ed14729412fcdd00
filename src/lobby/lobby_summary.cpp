#include "lobby/lobby_summary.h"

LobbySummary::LobbySummary(QWidget* parent) : QFrame(parent)
{
    ui.setupUi(this);
    ui.latestLoginsLabel->hide();
    connect(ui.playerList, &PlayerList::userMenuRequested, this, &LobbySummary::userMenuRequested);
}

void LobbySummary::setPlayerDb(PlayerDb* playerDb)
{
    ui.playerList->setPlayerDb(playerDb);
}

void LobbySummary::onLobbySummary(const lobby_summary_t& summary)
{
    ui.latestLoginsLabel->show();
    ui.playersOnline->setText(tr("Players online: %1").arg(summary.playersOnline));
    ui.tablesInPlay->setText(tr("Tables in play: %1").arg(summary.tablesInPlay));
    ui.playerList->onPlayers(summary.latestLogins);
}
