#include "lobby/table_preview_players_widget.h"

#include "lobby/table_preview_player_widget.h"
#include "player_db/player_db.h"

#include <QDebug>
#include <QEvent>

#include <algorithm>

TablePreviewPlayersWidget::TablePreviewPlayersWidget(QWidget* parent)
    : QFrame(parent), emptySeat_(QStringLiteral("resources:/empty-seat.png"))
{
    ui.setupUi(this);
}

TablePreviewPlayersWidget::~TablePreviewPlayersWidget() = default;

void TablePreviewPlayersWidget::setPlayerDb(PlayerDb* playerDb)
{
    if (playerDb == playerDb_)
        return;
    if (playerDb_)
        disconnect(playerDb_, nullptr, this, nullptr);
    playerDb_ = playerDb;
    if (playerDb_) {
        connect(playerDb_, &PlayerDb::playerNameUpdate, this, &TablePreviewPlayersWidget::onPlayerNameUpdate);
        connect(playerDb_, &PlayerDb::playerPictureUpdate, this, &TablePreviewPlayersWidget::onPlayerPictureUpdate);
    }
}

void TablePreviewPlayersWidget::setSeatCount(int count)
{
    if (count == seatCount())
        return;
    seats_.clear();
    appendSeats(count);
}

void TablePreviewPlayersWidget::appendSeats(int count)
{
    for (int i = 0; i < count; ++i) {
        player_t seat{std::make_unique<TablePreviewPlayerWidget>(this), -1};
        makeEmpty(seat);
        ui.layout->addWidget(seat.widget.get());
        seats_.push_back(std::move(seat));
    }
}

void TablePreviewPlayersWidget::makeEmpty(player_t& seat)
{
    seat.pid = -1;
    seat.widget->setPicture(emptySeat_);
    seat.widget->setScreenName(tr("(empty)"));
}

void TablePreviewPlayersWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        for (player_t& seat : seats_)
            if (seat.pid < 0)
                seat.widget->setScreenName(tr("(empty)"));
    }
    QFrame::changeEvent(event);
}

TablePreviewPlayersWidget::player_t* TablePreviewPlayersWidget::seatOf(qint32 pid)
{
    if (pid < 0)
        return nullptr;
    const auto seat = std::find_if(seats_.begin(), seats_.end(), [pid](const player_t& s) { return s.pid == pid; });
    return seat == seats_.end() ? nullptr : &*seat;
}

void TablePreviewPlayersWidget::onPlayers(const std::vector<qint32>& pids)
{
    if (pids.size() > seats_.size()) {
        qWarning("more players than seats in table preview");
        return;
    }
    // A player listed twice takes one seat.
    std::vector<qint32> remaining;
    remaining.reserve(pids.size());
    for (qint32 pid : pids)
        if (std::find(remaining.begin(), remaining.end(), pid) == remaining.end())
            remaining.push_back(pid);

    // Players still listed keep their seat widgets (picture and name). When a player who left sat
    // before one who stays, the seats of those who stay move left, in their order, and the seats of
    // those who left move behind them: the occupied seats stay the leading ones.
    const auto stays = [&](const player_t& seat) {
        return seat.pid >= 0 && std::find(remaining.begin(), remaining.end(), seat.pid) != remaining.end();
    };
    const auto firstOther = std::find_if_not(seats_.begin(), seats_.end(), stays);
    if (std::any_of(firstOther, seats_.end(), stays)) {
        std::stable_partition(seats_.begin(), seats_.end(), stays);
        for (const player_t& seat : seats_)
            ui.layout->removeWidget(seat.widget.get());
        for (const player_t& seat : seats_)
            ui.layout->addWidget(seat.widget.get());
    }
    std::size_t next = 0;
    for (; next < seats_.size() && stays(seats_[next]); ++next)
        remaining.erase(std::find(remaining.begin(), remaining.end(), seats_[next].pid));

    for (qint32 pid : remaining) {
        player_t& seat = seats_[next++];
        const bool wasEmpty = seat.pid < 0;
        seat.pid = pid;
        if (playerDb_) {
            // Without a cached picture a seat that showed a player keeps that picture until the
            // new one arrives; an empty seat shows the player's default avatar meanwhile, never
            // the empty chair under a name.
            const QPixmap picture = playerDb_->picture(pid, false);
            if (!picture.isNull())
                seat.widget->setPicture(picture);
            else if (wasEmpty)
                seat.widget->setPicture(PlayerDb::defaultPicture(static_cast<unsigned>(pid)));
            seat.widget->setScreenName(playerDb_->screenname(pid));
        }
    }
    for (; next < seats_.size(); ++next)
        if (seats_[next].pid != -1)
            makeEmpty(seats_[next]);
}

void TablePreviewPlayersWidget::onPlayerNameUpdate(qint32 pid, const QString& playerName)
{
    if (player_t* seat = seatOf(pid))
        seat->widget->setScreenName(playerName);
}

void TablePreviewPlayersWidget::onPlayerPictureUpdate(qint32 pid)
{
    if (player_t* seat = seatOf(pid); seat && playerDb_)
        seat->widget->setPicture(playerDb_->picture(pid, true));
}
