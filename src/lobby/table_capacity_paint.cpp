/*
 * Lays square seat icons out from right to left at a fixed pitch: the alignment gives a right-hand
 * anchor and a top edge, and each seat's state picks its pixmap.
 */
#include "lobby/table_capacity_paint.h"

#include "lobby/icons.h"

#include <QPainter>
#include <QRect>

void paintTableCapacity(const TableCapacity& capacity, QPainter* painter, const QRect& rect, const QPalette&,
                        Qt::Alignment alignment)
{
    const int pitch = Icons::seatPitch, size = Icons::seatSize;
    const int seats = capacity.capacity();
    // Icon i starts at end - pitch * (i + 1), so with AlignLeft the last seat begins exactly at
    // rect.left().
    int end;
    if (alignment & Qt::AlignLeft)
        end = rect.left() + pitch * seats;
    else if (alignment & Qt::AlignHCenter)
        end = rect.left() + (rect.right() - rect.left() + pitch * seats) / 2 + 1;
    else
        end = rect.right() + 2;

    int top;
    if (alignment & Qt::AlignVCenter)
        top = rect.top() + (rect.bottom() - rect.top() + 1) / 2 - size / 2;
    else if (alignment & Qt::AlignBottom)
        top = rect.bottom() - (size - 1);
    else
        top = rect.top();

    const Icons* icons = Icons::instance();
    for (int i = 0; i < seats; ++i) {
        // With 2 bots and 3 seated of 4, icons 0 and 1 are bots, 2 is a human and 3 is empty.
        const Icons::Icon icon = i >= capacity.seated() ? Icons::EmptySeat
                                 : i < capacity.bots()  ? Icons::BotSeat
                                                        : Icons::HumanSeat;
        painter->drawPixmap(QRect(end - pitch * (i + 1), top, size, size), icons->pixmap(icon));
    }
}
