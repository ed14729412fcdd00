/*
 * Shows the service's counts and latest logins, and keeps the last summary so that the count texts
 * can be built again in another language. The player list's menu requests leave as the panel's own
 * signal.
 */
#include "lobby/lobby_summary.h"

#include <QEvent>

LobbySummary::LobbySummary(QWidget* parent) : QFrame(parent)
{
    ui.setupUi(this);
    // Stays hidden until onLobbySummary() delivers the first logins.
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
    summary_ = summary;
    retranslate();
    ui.playerList->onPlayers(summary.latestLogins);
}

void LobbySummary::retranslate()
{
    if (!summary_)
        return;
    ui.playersOnline->setText(tr("Players online: %1").arg(summary_->playersOnline));
    ui.tablesInPlay->setText(tr("Tables in play: %1").arg(summary_->tablesInPlay));
}

void LobbySummary::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // Runs after the form's own texts are set, so the counts are what remains.
        retranslate();
    }
    QFrame::changeEvent(event);
}
