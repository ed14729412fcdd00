#pragma once
// TablePreviewPlayersWidget: the seats of the previewed table in a centred row, each with the
// seated player's picture and name from the player directory, or the empty-seat picture. Players
// keep their seats while they stay; the occupied seats always come first.

#include "ui_table_preview_players_widget.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>

#include <memory>
#include <vector>

class PlayerDb;
class TablePreviewPlayerWidget;

class TablePreviewPlayersWidget : public QFrame
{
    Q_OBJECT

public:
    struct player_t
    {
        std::unique_ptr<TablePreviewPlayerWidget> widget;
        qint32 pid = -1;
    };

    explicit TablePreviewPlayersWidget(QWidget* parent = nullptr);
    ~TablePreviewPlayersWidget() override;

    // Not owned; needed before the first onPlayers.
    void setPlayerDb(PlayerDb* playerDb);
    // Rebuilds the row with that many empty seats, unless it has that many already.
    void setSeatCount(int count);

    int seatCount() const { return int(seats_.size()); }
    // The seat widgets and their players, left to right.
    const std::vector<player_t>& seats() const { return seats_; }

public Q_SLOTS:
    // The players seated at the table, in the server's order.
    void onPlayers(const std::vector<qint32>& pids);
    void onPlayerNameUpdate(qint32 pid, const QString& playerName);
    void onPlayerPictureUpdate(qint32 pid);

protected:
    void changeEvent(QEvent* event) override;

private:
    void appendSeats(int count);
    void makeEmpty(player_t& seat);
    player_t* seatOf(qint32 pid);

    std::vector<player_t> seats_;
    QPointer<PlayerDb> playerDb_;
    QPixmap emptySeat_;
    Ui_TablePreviewPlayersWidget ui;
};
