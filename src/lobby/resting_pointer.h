#pragma once
// RestingPointer: keeps the rows of a sorted list where the player sees them while he aims at one.
//
// While his pointer rests on the list, while a click on it is under way (until the double-click time
// has passed since the release), and for a settling time after the pointer left it, the list is to
// hold its order (holdChanged): its rows change their values in place and are sorted again once he is
// elsewhere. A press made within the reaction time after the list was sorted all the same (the pointer
// came back from elsewhere) acts on the row that lay under it before, the one he aimed at, or on
// nothing where nothing lay; so do the release and the second press of its click.
//
// The view (RestingPointerView) tells it of the player's presses and releases and asks it which row a
// point stands for. A press is timed by the window system's stamp of it (PlayerInput), so that a press
// still queued behind the sort counts as made before it.

#include "base/clock.h"

#include <QMetaObject>
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;

class RestingPointer : public QObject
{
    Q_OBJECT

public:
    // How long the list stays still after the pointer left it: a pointer that strays onto the header
    // or a scroll bar and comes back finds the rows where it left them.
    static constexpr int settleMs = 500;
    // About the quickest a player reacts to what he sees: a press made sooner after the list moved was
    // aimed at what lay there before.
    static constexpr int reactionMs = 300;

    // Watches the view and its viewport; the view owns it and destroys it before its own widget goes.
    explicit RestingPointer(QAbstractItemView* view);
    ~RestingPointer() override;

    // Not owned; it must outlive this object. It times the settling, the end of a click and the sorts.
    void setClock(Clock& clock);
    // The model whose sorting moves the view's rows: the view's model or one below it, whose rows are
    // the view's row for row.
    void setSortingModel(QAbstractItemModel* model);

    // Whether the list is to keep its rows where they are.
    bool holds() const { return held_; }

    // The player pressed a button at a point of the viewport: the first press of a click, or the second.
    void pressed(const QPoint& pos);
    void released();
    // At the second press of a double click: whether it lands on another row than the click's first
    // press (the list changed all the same), and so begins a click of its own there.
    bool pressesAnotherRow(const QPoint& pos);

    // The index a point of the viewport stands for, `under` being the one the view shows there.
    QModelIndex aimAt(const QPoint& pos, const QModelIndex& under) const;
    // While a click stands for another row than the one under it: that row (invalid for none).
    std::optional<QModelIndex> aimedRow() const;

Q_SIGNALS:
    void holdChanged(bool held);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ShownRow
    {
        int top;
        int bottom;
        QPersistentModelIndex row;
    };
    // What the player aimed at with the click under way, where its row no longer lies under the point.
    struct Aim
    {
        bool active = false;
        int top = 0;
        int bottom = 0;
        QPersistentModelIndex row;
    };

    void update();
    void clickOver();
    void sortAboutToChange();
    // When the press in hand was made, on the clock.
    qint64 pressMadeAt() const;
    Aim aimOfPress(const QPoint& pos) const;
    int scrollValue() const;

    QAbstractItemView* view_;
    QWidget* viewport_;
    Clock* clock_ = nullptr;
    std::unique_ptr<Clock::Timer> settling_;
    std::unique_ptr<Clock::Timer> clickEnds_;
    QMetaObject::Connection sortConnection_;
    bool over_ = false;
    bool clicking_ = false;
    bool held_ = false;
    Aim aim_;
    // The row the click's first press went to, and whether it went to one: a row that left the list
    // since leaves the index invalid.
    QPersistentModelIndex firstPress_;
    bool firstPressOnRow_ = false;
    // The rows shown before the last sort that the player may not have seen yet, and the scroll
    // position they were shown at.
    std::vector<ShownRow> shownBefore_;
    int scrollBefore_ = 0;
    qint64 sortedAt_ = std::numeric_limits<qint64>::min() / 2;
};
