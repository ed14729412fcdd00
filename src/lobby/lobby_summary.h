#pragma once
// LobbySummary: the side panel that shows how busy the service is: players online, tables in play
// and the players who logged in last, whose names open the player menu.

#include "game_values/lobby_summary.h"

#include "ui_lobby_summary.h"

#include <QFrame>

#include <optional>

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

protected:
    void changeEvent(QEvent* event) override;

private:
    // The counts in the current language; none before the first summary.
    void retranslate();

    std::optional<lobby_summary_t> summary_;
    Ui_LobbySummary ui;
};
