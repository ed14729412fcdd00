#pragma once
// The dialog of a hand that ended without a winner: why, how long until the next hand, and the
// buttons to go on or leave, worded by the kind of table. Any button closes it.

#include "app/mahjong_dialog.h"
#include "game_values/endhand_reason.h"
#include "game_values/table_info.h"
#include "ui_washout_widget.h"

#include <QDateTime>

class WashoutWindow : public MahjongDialog
{
    Q_OBJECT

public:
    explicit WashoutWindow(QWidget* parent);

    void setReason(endhand_reason_t reason);
    void setTableInfo(const TableInfo& info);
    void setEndOfGame(bool endOfGame);
    void setObserver(bool observer);
    // Counts down to `end` on the server's clock; an end already past hides the count-down.
    void startCountdown(const QDateTime& end);
    void stopCountdown();

signals:
    void readyButtonClicked();
    void leaveButtonClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateButtons();
    void showTextImage();

    Ui_WashoutWidget ui;
    QWidget* content;
    bool observer = false;
    endhand_reason_t reason = 4;
    TableInfo table;
    bool endOfGame = false;
};
