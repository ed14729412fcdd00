/*
 * Keeps one card per table id in step with the rows of a model. Inserted rows add cards, changed
 * rows refill them and removed rows delete them, while a reset or new order rebuilds them all.
 * Cards are found through a map by id, because their place in the layout does not match the row.
 * Every change of selection passes through changeSelection, which keeps at most one card marked
 * and reports the id, and it must run before a selected card is deleted.
 */
#include "friends/compact_table_view.h"

#include "friends/compact_table_item.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_model.h"

#include <QDebug>
#include <QVBoxLayout>

#include <stdexcept>

CompactTableView::CompactTableView(QWidget* parent)
    : QWidget(parent)
    , layout(new QVBoxLayout(this))
{
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last, as cards are inserted at the front, and pushes them to the top.
    layout->addStretch();
}

void CompactTableView::setModel(QAbstractItemModel* newModel)
{
    // Drops the old model's cards, and with them the selection, before the new rows are read.
    clearCards();
    if (model)
        disconnect(model, nullptr, this, nullptr);
    model = newModel;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &CompactTableView::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CompactTableView::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &CompactTableView::onDataChanged);
    // A reset or a new order leaves the rows the cards were made for unknown: the cards are made again.
    connect(model, &QAbstractItemModel::modelReset, this, &CompactTableView::onModelRebuilt);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CompactTableView::onModelRebuilt);
    for (int row = 0; row < model->rowCount(); ++row)
        addCard(row);
}

void CompactTableView::setLocalizationDb(LocalizationDb* db)
{
    // Reaches only cards made from now on; existing ones keep the source they were built with.
    localizationDb = db;
}

qint32 CompactTableView::selectedTableId() const
{
    return selected ? selected->tableId() : -1;
}

QList<CompactTableItem*> CompactTableView::cards() const
{
    // Lists the cards from top to bottom; the stretch has no widget and is skipped by the cast.
    QList<CompactTableItem*> list;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* card = qobject_cast<CompactTableItem*>(layout->itemAt(i)->widget()))
            list << card;
    }
    return list;
}

void CompactTableView::clearCards()
{
    // Done while the card still exists, since changeSelection unmarks the old one.
    changeSelection(nullptr);
    for (const auto& [id, card] : cardsById)
        delete card;
    cardsById.clear();
}

qint32 CompactTableView::tableIdOf(int row) const
{
    return model->index(row, 0).data(TableIdRole).toInt();
}

void CompactTableView::addCard(int row)
{
    const qint32 id = tableIdOf(row);
    // An id already shown gets no second card, only fresh data.
    if (cardsById.contains(id)) {
        refreshRow(row);
        return;
    }
    auto* card = new CompactTableItem(id, localizationDb, this);
    connect(card, &CompactTableItem::clicked, this, &CompactTableView::onTableClicked);
    connect(card, &CompactTableItem::doubleClicked, this, &CompactTableView::onTableDoubleClicked);
    // Read before the insertion below; the first card of an empty view becomes the selected one.
    const bool first = cardsById.empty();
    cardsById.emplace(id, card);
    if (first)
        changeSelection(card);
    // Each new card goes on top, so rows 0, 1, 2 added in turn are shown as 2, 1, 0.
    layout->insertWidget(0, card);
    refreshRow(row);
}

void CompactTableView::refreshRow(int row)
{
    const qint32 id = tableIdOf(row);
    const auto card = cardsById.find(id);
    if (card == cardsById.end())
        return;
    const auto* lobby = qobject_cast<const LobbyModel*>(model.data());
    if (!lobby) {
        qWarning().noquote() << QStringLiteral("compact table view: the model is no lobby model");
        return;
    }
    try {
        card->second->setTableInfo(lobby->tableInfo(id));
    } catch (const std::runtime_error& error) {
        // The table may have left the table list before this row did; the card keeps what it showed.
        qWarning().noquote() << QStringLiteral("compact table view: %1").arg(QString::fromUtf8(error.what()));
    }
}

void CompactTableView::onRowsInserted(const QModelIndex& parent, int start, int end)
{
    if (parent.isValid())
        return;
    for (int row = start; row <= end; ++row)
        addCard(row);
}

void CompactTableView::onRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    if (parent.isValid())
        return;
    for (int row = start; row <= end; ++row) {
        // The id can still be read here because the model signals before it removes the rows.
        const auto card = cardsById.find(tableIdOf(row));
        if (card == cardsById.end())
            continue;
        // No neighbour takes over: the selection becomes empty and -1 is reported.
        if (card->second == selected)
            changeSelection(nullptr);
        delete card->second;
        cardsById.erase(card);
    }
}

void CompactTableView::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (topLeft.parent().isValid())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        refreshRow(row);
}

void CompactTableView::onModelRebuilt()
{
    // The id is kept rather than the card, which clearCards deletes.
    const qint32 keep = selectedTableId();
    clearCards();
    // The first card added is selected for the moment. With table 7 selected and rows 5 and 7,
    // listeners hear -1, 5 and then 7.
    for (int row = 0; row < model->rowCount(); ++row)
        addCard(row);
    // The same table stays selected when it is still listed.
    if (const auto card = cardsById.find(keep); card != cardsById.end())
        selectCard(card->second);
}

void CompactTableView::selectCard(CompactTableItem* card)
{
    changeSelection(card);
}

void CompactTableView::unselectCard(CompactTableItem* card)
{
    if (card && card == selected)
        changeSelection(nullptr);
}

void CompactTableView::changeSelection(CompactTableItem* card)
{
    // Selecting the same card again sends no signal.
    if (card == selected)
        return;
    if (selected)
        selected->setSelected(false);
    // Set before the signal, so listeners that ask for selectedTableId get the new id.
    selected = card;
    if (selected)
        selected->setSelected(true);
    emit selectionChanged(selectedTableId());
}

void CompactTableView::onTableClicked()
{
    if (auto* card = qobject_cast<CompactTableItem*>(sender()))
        selectCard(card);
}

void CompactTableView::onTableDoubleClicked()
{
    auto* card = qobject_cast<CompactTableItem*>(sender());
    if (!card)
        return;
    // Selected first, so a change of selection is reported before the double click.
    selectCard(card);
    emit tableDoubleClicked(card->tableId());
}
