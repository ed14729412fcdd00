#pragma once
// The overlay of a player who has just been given a seat: the table's rules and money terms, Play
// and Leave, and a count-down to being unseated that hides the overlay when it runs out.

#include "app/mahjong_dialog.h"
#include "base/clock.h"
#include "game_values/table_info.h"
#include "game_values/time_span.h"
#include "ui_seated_window_widget.h"

class LocalizationDb;
class UTimer;

class SeatedWindow : public MahjongDialog
{
    Q_OBJECT

public:
    SeatedWindow(LocalizationDb* names, QWidget* parent, Clock& clock = Clock::system());

    void startCountdown(const TimeSpan& span);
    void stopCountdown();

signals:
    void leaveButtonClicked();
    void playButtonClicked();
    void timeout();

public slots:
    void onTableInfo(const TableInfo& ti);
    void onLeaveButtonClicked();
    void onPlayButtonClicked();
    void onTimerUpdate(int left_ms);
    void onTableNamesUpdated();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString tableNameText() const;
    void showLeaveWarning();

    Ui_SeatedWindowWidget ui;
    UTimer* countdown;
    TableInfo table;
    LocalizationDb* names;
    QWidget* content;
    // The count-down's last reading; 0 when no warning shows.
    int secondsLeft = 0;
};
