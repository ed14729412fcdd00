#pragma once

#include <QItemDelegate>

// Paints the avatar chooser's entries as their pictures, with the overlay on the chosen one.
class AvatarDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit AvatarDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
