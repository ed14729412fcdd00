#pragma once
// RowMoveReporter: a sorting list model that can say which one row its current layout change
// moves, so that a RowShiftProxy above it can pass the move on as changed rows.

class RowMoveReporter
{
public:
    // Between the model's layoutAboutToBeChanged and layoutChanged: the row that the change moves,
    // counted before the change; -1 when the change is anything other than one row's move.
    virtual int movingRowBefore() const = 0;
    // After layoutChanged: the same row's place now.
    virtual int movingRowAfter() const = 0;

protected:
    ~RowMoveReporter() = default;
};
