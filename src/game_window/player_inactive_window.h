#pragma once
// Tells a seated player that the server marked them inactive; Reactivate answers once per showing.

#include "app/mahjong_dialog.h"
#include "ui_player_inactive_widget.h"

class PlayerInactiveWindow : public MahjongDialog
{
    Q_OBJECT

public:
    explicit PlayerInactiveWindow(QWidget* parent);

    void setVisible(bool visible) override;

signals:
    void reactivateButtonClicked();
    void leaveButtonClicked();

public slots:
    void onReactivateButtonClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_PlayerInactiveWidget ui;
    QWidget* content;
};
