#pragma once
// Paints a cell whose display data holds a TableCapacity as a row of seat icons.

#include <QItemDelegate>

class TableCapacityDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit TableCapacityDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
