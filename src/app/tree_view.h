#pragma once

#include <QTreeView>

#include <functional>

// A tree view whose tool tips can come from a function of the model and the row under the pointer.
class UTreeView : public QTreeView
{
    Q_OBJECT

public:
    using RowToolTip = std::function<QString(QAbstractItemModel*, int)>;

    explicit UTreeView(QWidget* parent = nullptr);

    void setRowToolTip(const RowToolTip& function);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    RowToolTip rowToolTip;
};
