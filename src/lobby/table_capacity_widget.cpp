/*
 * Shows one TableCapacity as left-aligned, vertically centred seat icons, using the shared
 * painting function over the widget's whole area.
 */
#include "lobby/table_capacity_widget.h"

#include "lobby/table_capacity_paint.h"

#include <QPainter>
#include <QPalette>

TableCapacityWidget::TableCapacityWidget(QWidget* parent) : QWidget(parent) {}

void TableCapacityWidget::setTableCapacity(TableCapacity capacity)
{
    capacity_ = capacity;
    update();
    // The size hint comes from the capacity, so the layout must ask again.
    updateGeometry();
}

QSize TableCapacityWidget::sizeHint() const
{
    return capacity_.sizeHint();
}

void TableCapacityWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintTableCapacity(capacity_, &painter, QRect(QPoint(0, 0), size()), QPalette(), Qt::AlignLeft | Qt::AlignVCenter);
}
