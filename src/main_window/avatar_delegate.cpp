/*
 * Lets an Avatar in an entry's display role supply its own size and drawing, and leaves other
 * entries to QItemDelegate. Both methods make the same test, so the space reserved fits what is
 * drawn.
 */
#include "main_window/avatar_delegate.h"

#include "main_window/avatar.h"

AvatarDelegate::AvatarDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

void AvatarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.canConvert<Avatar>())
        value.value<Avatar>().paint(painter, option);
    else
        QItemDelegate::paint(painter, option, index);
}

QSize AvatarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    return value.canConvert<Avatar>() ? value.value<Avatar>().sizeHint() : QItemDelegate::sizeHint(option, index);
}
