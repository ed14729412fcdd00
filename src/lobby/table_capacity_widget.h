#pragma once
// One table's seats as a row of icons in a widget.

#include "game_values/table_capacity.h"

#include <QWidget>

class TableCapacityWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TableCapacityWidget(QWidget* parent = nullptr);

    void setTableCapacity(TableCapacity capacity);
    const TableCapacity& tableCapacity() const { return capacity_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TableCapacity capacity_;
};
