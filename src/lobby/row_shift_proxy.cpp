/*
 * Mirrors the top level of a source model row for row, and passes on a layout change that moves a
 * single row as changed data instead. setSourceModel wires the source's signals: inserts,
 * removals, moves and resets are repeated as they come, while layout changes go through a pair of
 * handlers. The first handler asks the reporter whether one row moves and leaves the answer in
 * movingFrom_; the second either shifts the rows between the two places or completes an ordinary
 * layout change with the indexes saved by the first. Both must therefore run in turn for each
 * change.
 */
#include "lobby/row_shift_proxy.h"

#include "lobby/row_move_reporter.h"

#include <algorithm>

RowShiftProxy::RowShiftProxy(QObject* parent) : QAbstractProxyModel(parent) {}

void RowShiftProxy::setSourceModel(QAbstractItemModel* source)
{
    // The reset spans the whole switch, so views drop their old indexes and read again only once
    // the new source is wired.
    beginResetModel();
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    // A layout change begun by the former source will not be finished here, so what was noted for
    // it is dropped.
    movingFrom_ = -1;
    heldAcrossLayout_.clear();
    QAbstractProxyModel::setSourceModel(source);
    // Null when the source is no RowMoveReporter; each of its layout changes is then passed on as
    // a full one.
    reporter_ = dynamic_cast<const RowMoveReporter*>(source);
    if (source) {
        using Model = QAbstractItemModel;
        // Only top-level rows exist here, so changes below another row are left out. Each "about
        // to" handler and its counterpart make the same test, which keeps the begin and end calls
        // paired.
        const auto atTop = [](const QModelIndex& parent) { return !parent.isValid(); };
        connections_ = {
            connect(source, &Model::dataChanged, this,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                        if (!topLeft.parent().isValid())
                            emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
                    }),
            connect(source, &Model::headerDataChanged, this, &Model::headerDataChanged),
            connect(source, &Model::rowsAboutToBeInserted, this,
                    [this, atTop](const QModelIndex& parent, int first, int last) {
                        if (atTop(parent))
                            beginInsertRows({}, first, last);
                    }),
            connect(source, &Model::rowsInserted, this,
                    [this, atTop](const QModelIndex& parent) {
                        if (atTop(parent))
                            endInsertRows();
                    }),
            connect(source, &Model::rowsAboutToBeRemoved, this,
                    [this, atTop](const QModelIndex& parent, int first, int last) {
                        if (atTop(parent))
                            beginRemoveRows({}, first, last);
                    }),
            connect(source, &Model::rowsRemoved, this,
                    [this, atTop](const QModelIndex& parent) {
                        if (atTop(parent))
                            endRemoveRows();
                    }),
            connect(source, &Model::rowsAboutToBeMoved, this,
                    [this, atTop](const QModelIndex& from, int first, int last, const QModelIndex& to, int row) {
                        // Both ends must be at the top level, since the move is announced with the
                        // root as source and destination parent.
                        if (atTop(from) && atTop(to))
                            beginMoveRows({}, first, last, {}, row);
                    }),
            connect(source, &Model::rowsMoved, this,
                    [this, atTop](const QModelIndex& from, int, int, const QModelIndex& to) {
                        if (atTop(from) && atTop(to))
                            endMoveRows();
                    }),
            connect(source, &Model::columnsAboutToBeInserted, this,
                    [this, atTop](const QModelIndex& parent, int first, int last) {
                        if (atTop(parent))
                            beginInsertColumns({}, first, last);
                    }),
            connect(source, &Model::columnsInserted, this,
                    [this, atTop](const QModelIndex& parent) {
                        if (atTop(parent))
                            endInsertColumns();
                    }),
            connect(source, &Model::columnsAboutToBeRemoved, this,
                    [this, atTop](const QModelIndex& parent, int first, int last) {
                        if (atTop(parent))
                            beginRemoveColumns({}, first, last);
                    }),
            connect(source, &Model::columnsRemoved, this,
                    [this, atTop](const QModelIndex& parent) {
                        if (atTop(parent))
                            endRemoveColumns();
                    }),
            connect(source, &Model::columnsAboutToBeMoved, this,
                    [this, atTop](const QModelIndex& from, int first, int last, const QModelIndex& to, int column) {
                        if (atTop(from) && atTop(to))
                            beginMoveColumns({}, first, last, {}, column);
                    }),
            connect(source, &Model::columnsMoved, this,
                    [this, atTop](const QModelIndex& from, int, int, const QModelIndex& to) {
                        if (atTop(from) && atTop(to))
                            endMoveColumns();
                    }),
            connect(source, &Model::modelAboutToBeReset, this, [this] { beginResetModel(); }),
            connect(source, &Model::modelReset, this, [this] { endResetModel(); }),
            connect(source, &Model::layoutAboutToBeChanged, this, &RowShiftProxy::sourceLayoutAboutToBeChanged),
            connect(source, &Model::layoutChanged, this, &RowShiftProxy::sourceLayoutChanged),
            // The base class lets go of a destroyed source without a word to the views.
            connect(source, &QObject::destroyed, this,
                    [this] {
                        beginResetModel();
                        // It points into the object being destroyed and must not be asked again.
                        reporter_ = nullptr;
                        connections_.clear();
                        movingFrom_ = -1;
                        heldAcrossLayout_.clear();
                        endResetModel();
                    }),
        };
    }
    endResetModel();
}

QModelIndex RowShiftProxy::index(int row, int column, const QModelIndex& parent) const
{
    // Row and column are an index's whole identity, with no internal pointer, so an index maps to
    // the source by its numbers alone.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex RowShiftProxy::parent(const QModelIndex&) const
{
    return {};
}

QModelIndex RowShiftProxy::sibling(int row, int column, const QModelIndex&) const
{
    // Goes through index(), so a place outside the list gives an invalid index.
    return index(row, column);
}

int RowShiftProxy::rowCount(const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source && !parent.isValid() ? source->rowCount() : 0;
}

int RowShiftProxy::columnCount(const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source && !parent.isValid() ? source->columnCount() : 0;
}

bool RowShiftProxy::hasChildren(const QModelIndex& parent) const
{
    // Only the root has children; the rows themselves are leaves.
    return !parent.isValid() && rowCount() > 0;
}

QModelIndex RowShiftProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    const QAbstractItemModel* source = sourceModel();
    // An index of another model would otherwise be read as a cell of this one by its numbers.
    if (!source || !proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    return source->index(proxyIndex.row(), proxyIndex.column());
}

QModelIndex RowShiftProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.parent().isValid())
        return {};
    return index(sourceIndex.row(), sourceIndex.column());
}

QVariant RowShiftProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections are the source's own, also while the list is empty.
    const QAbstractItemModel* source = sourceModel();
    return source ? source->headerData(section, orientation, role) : QVariant();
}

void RowShiftProxy::sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex>&,
                                                 QAbstractItemModel::LayoutChangeHint hint)
{
    // Asked now because the reporter counts this row in the order before the change. For a single
    // move the views hear nothing until the source has finished.
    movingFrom_ = reporter_ ? reporter_->movingRowBefore() : -1;
    if (movingFrom_ >= 0)
        return;
    // Sent before the persistent indexes are collected, because views and selections may create
    // more of them in answer to this signal.
    emit layoutAboutToBeChanged({}, hint);
    heldAcrossLayout_.clear();
    const QModelIndexList held = persistentIndexList();
    heldAcrossLayout_.reserve(std::size_t(held.size()));
    // Pairs each held index with its source cell while the row numbers on both sides still agree.
    for (const QModelIndex& index : held)
        heldAcrossLayout_.emplace_back(index, mapToSource(index));
}

void RowShiftProxy::sourceLayoutChanged(const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint hint)
{
    // Cleared as it is read, so the next layout change starts without a leftover move.
    if (const int from = std::exchange(movingFrom_, -1); from >= 0) {
        shiftRows(from, reporter_ ? reporter_->movingRowAfter() : -1);
        return;
    }
    QModelIndexList before, after;
    before.reserve(qsizetype(heldAcrossLayout_.size()));
    after.reserve(qsizetype(heldAcrossLayout_.size()));
    for (const auto& [held, cell] : heldAcrossLayout_) {
        before << held;
        // A cell that is no longer valid maps to an invalid index, which makes the held one
        // invalid too.
        after << mapFromSource(cell);
    }
    heldAcrossLayout_.clear();
    // Must come before layoutChanged, so that listeners find their indexes already at the new
    // places.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, hint);
}

void RowShiftProxy::shiftRows(int from, int to)
{
    const int rows = rowCount(), columns = columnCount();
    // Without a cell there is no valid range to report.
    if (rows == 0 || columns == 0)
        return;
    if (from >= rows || to < 0 || to >= rows) {
        // The source moved something else than it said: every row may have changed.
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
        return;
    }
    // The rows between the two places close the gap by one. Moving row 1 to 4 gives step -1: 1
    // becomes 4, while 2, 3 and 4 become 1, 2 and 3. Moving 4 to 1 gives step 1: 4 becomes 1,
    // while 1, 2 and 3 become 2, 3 and 4.
    const int low = std::min(from, to), high = std::max(from, to), step = from < to ? -1 : 1;
    if (from != to) {
        QModelIndexList before, after;
        for (const QModelIndex& held : persistentIndexList()) {
            const int row = held.row();
            // Rows outside the span keep their numbers, so indexes held on them stay right.
            if (row < low || row > high)
                continue;
            before << held;
            after << index(row == from ? to : row + step, held.column());
        }
        // All are changed in one call, after the loop, so no index is shifted twice.
        changePersistentIndexList(before, after);
    }
    // Each row in the span now shows another row's values, and rows outside it need no repaint.
    // With from equal to to, just that row is reported.
    emit dataChanged(index(low, 0), index(high, columns - 1));
}
