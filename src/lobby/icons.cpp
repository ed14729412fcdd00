#include "lobby/icons.h"

#include <QString>

Icons::Icons()
{
    pixmaps_[EmptySeat] = QPixmap(QStringLiteral("resources:/cap-empty.png"));
    // A bot's seat looks like a person's: the lobby does not tell them apart.
    pixmaps_[BotSeat] = QPixmap(QStringLiteral("resources:/cap-human.png"));
    pixmaps_[HumanSeat] = pixmaps_[BotSeat];
}
