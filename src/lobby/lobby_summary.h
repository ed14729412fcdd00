#pragma once
// LobbySummary: the side panel that shows how busy the service is: players online, tables in play
// and the players who logged in last, whose names open the player menu.

#include "game_values/lobby_summary.h"

#include "ui_lobby_summary.h"

#include <QFrame>

class PlayerDb;

class LobbySummary : public QFrame
{
    Q_OBJECT

public:
    explicit LobbySummary(QWidget* parent = nullptr);

    // Not owned.
    void setPlayerDb(PlayerDb* playerDb);

Q_SIGNALS:
    void userMenuRequested(const QString& nick, const QPoint& pos);

public Q_SLOTS:
    void onLobbySummary(const lobby_summary_t& summary);

private:
    Ui_LobbySummary ui;
};
