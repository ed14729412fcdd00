#pragma once
// RestingPointerView: an item view (a QTreeView, a QListView) of a sorted flat list whose rows keep
// still while the player aims at one (RestingPointer): its owner holds the list's order while
// restingPointer() says so, and the view's presses act on the rows he aimed at.
//
// A double click means the row pressed first: should another row lie under the pointer at the second
// press (the list changed all the same), it is taken as a press, not as a double click on that row.

#include "lobby/resting_pointer.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

#include <memory>

template<class View>
class RestingPointerView : public View
{
public:
    explicit RestingPointerView(QWidget* parent = nullptr)
        : View(parent), pointer_(std::make_unique<RestingPointer>(this))
    {
    }

    RestingPointer* restingPointer() const { return pointer_.get(); }
    // Not owned; it must outlive the view.
    void setClock(Clock& clock) { pointer_->setClock(clock); }

    QModelIndex indexAt(const QPoint& point) const override { return pointer_->aimAt(point, View::indexAt(point)); }

protected:
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override
    {
        // A click that stands for another row than the one under it selects that row alone.
        if (const std::optional<QModelIndex> aimed = pointer_->aimedRow()) {
            if (QItemSelectionModel* selection = this->selectionModel())
                selection->select(*aimed, command);
            return;
        }
        View::setSelection(rect, command);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        pointer_->pressed(event->position().toPoint());
        View::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        View::mouseReleaseEvent(event);
        pointer_->released();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (pointer_->pressesAnotherRow(event->position().toPoint())) {
            View::mousePressEvent(event);
            return;
        }
        View::mouseDoubleClickEvent(event);
    }

private:
    // Gone before the base widget's destruction sends its last events.
    std::unique_ptr<RestingPointer> pointer_;
};
