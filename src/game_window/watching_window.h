#pragma once
// The overlay of a player who watches a table where no game runs: says so, says when the seat was
// lost, and offers Join and Leave.

#include "app/mahjong_dialog.h"
#include "ui_watching_window_widget.h"

class WatchingWindow : public MahjongDialog
{
    Q_OBJECT

public:
    explicit WatchingWindow(QWidget* parent);

    // The line about the lost seat shows only when the watching did not begin in the lobby.
    void setWatchingFromLobby(bool fromLobby);

signals:
    void leaveButtonClicked();
    void joinButtonClicked();

public slots:
    void onJoinableChanged(bool joinable);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_WatchingWindowWidget ui;
    QWidget* content;
};
