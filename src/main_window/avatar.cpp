/*
 * Draws an avatar in the middle of its list entry, with the selection overlay laid on the same
 * top-left corner.
 */
#include "main_window/avatar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

Avatar::Avatar(const QImage& image)
    : picture(image)
    , selectedOverlay(QStringLiteral("resources:/avatar-selected.png"))
{
}

QImage Avatar::image() const
{
    return picture;
}

QSize Avatar::sizeHint() const
{
    return picture.size() + QSize(4, 4);
}

void Avatar::paint(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const QRect& r = option.rect;
    // QRect::right() is left + width - 1, hence the + 1. In an entry 68 wide starting at 0, a
    // picture 64 wide has its centre at 34 and starts at 2.
    const int centerX = r.left() + (r.right() - r.left() + 1) / 2;
    const int centerY = r.top() + (r.bottom() - r.top() + 1) / 2;
    const QPoint topLeft(centerX - picture.width() / 2, centerY - picture.height() / 2);
    painter->drawImage(topLeft, picture);
    if (option.state & QStyle::State_Selected)
        painter->drawPixmap(topLeft, selectedOverlay);
}
