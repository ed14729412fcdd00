#pragma once
// Tells a seated, ready player how many players the table still waits for; offers Leave and
// Invite friends. The table window decides when it shows.

#include "app/mahjong_dialog.h"
#include "ui_waiting_for_players_widget.h"

class WaitingForPlayersWindow : public MahjongDialog
{
    Q_OBJECT

public:
    explicit WaitingForPlayersWindow(QWidget* parent);

    void setLeaveEnabled(bool enabled);
    int seatsRemaining() const { return seats; }

signals:
    void leaveButtonClicked();
    void inviteButtonClicked();

public slots:
    // Fewer than one seat hides the dialog; it never shows it.
    void onSeatsRemaining(int seats);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_WaitingForPlayersWidget ui;
    QWidget* content;
    int seats = 0;
};
