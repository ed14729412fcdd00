/*
 * Draws table cells whose display data is a TableCapacity as seat icons and leaves every other
 * cell to QItemDelegate. Painting and sizing make the same type check, so a cell is measured by
 * the same rule that draws it.
 */
#include "lobby/table_capacity_delegate.h"

#include "game_values/table_capacity.h"
#include "lobby/table_capacity_paint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

TableCapacityDelegate::TableCapacityDelegate(QObject* parent) : QItemDelegate(parent) {}

void TableCapacityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.userType() != qMetaTypeId<TableCapacity>()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    // paintTableCapacity() draws only icons, so the selection background has to be filled before
    // it.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    paintTableCapacity(value.value<TableCapacity>(), painter, option.rect, option.palette,
                       Qt::AlignRight | Qt::AlignVCenter);
}

QSize TableCapacityDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.userType() == qMetaTypeId<TableCapacity>())
        return value.value<TableCapacity>().sizeHint();
    return QItemDelegate::sizeHint(option, index);
}
