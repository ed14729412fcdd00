#pragma once
// RowShiftProxy: a flat list's rows and cells as its source has them, for a view that should not
// lay out a long list again whenever one row changes its place. A tree view answers every layout
// change by laying out all rows and repainting all it shows; when the source (a RowMoveReporter)
// says its layout change moves one row, this proxy announces the rows between the row's old and
// new place as changed instead, which the view repaints where it shows them and otherwise lets
// be. Every other layout change is passed on as one. Persistent indexes (the current row, the
// selection) follow their rows either way.

#include <QAbstractProxyModel>
#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>

#include <utility>
#include <vector>

class RowMoveReporter;

class RowShiftProxy : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit RowShiftProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                      QAbstractItemModel::LayoutChangeHint hint);
    void sourceLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);
    // The rows from one place to the other shift by one toward the old place; the moved row takes
    // the new one.
    void shiftRows(int from, int to);

    const RowMoveReporter* reporter_ = nullptr;
    std::vector<QMetaObject::Connection> connections_;
    // The row the source's current layout change moves, counted before it; -1 for any other change.
    int movingFrom_ = -1;
    // During a layout change passed on: each persistent index with the source cell it showed.
    std::vector<std::pair<QPersistentModelIndex, QPersistentModelIndex>> heldAcrossLayout_;
};
