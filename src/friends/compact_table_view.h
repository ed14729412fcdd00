#pragma once
// A vertical list of table cards, one per row of a lobby model, newest on top, with a single selection and a
// double click that names the table.

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

#include <map>

class CompactTableItem;
class LocalizationDb;
class QAbstractItemModel;
class QVBoxLayout;

class CompactTableView : public QWidget
{
    Q_OBJECT

public:
    explicit CompactTableView(QWidget* parent = nullptr);

    // Not owned. Its records are read through LobbyModel::tableInfo, so it should be a LobbyModel.
    void setModel(QAbstractItemModel* model);
    // For cards made from now on.
    void setLocalizationDb(LocalizationDb* localizationDb);
    // -1 without a selection.
    qint32 selectedTableId() const;
    void selectCard(CompactTableItem* card);
    void unselectCard(CompactTableItem* card);

    // The cards from top to bottom.
    QList<CompactTableItem*> cards() const;

signals:
    void tableDoubleClicked(qint32 table);
    // The selected table changed; -1 when none is.
    void selectionChanged(qint32 table);

public slots:
    void onRowsInserted(const QModelIndex& parent, int start, int end);
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onTableClicked();
    void onTableDoubleClicked();

private slots:
    void onModelRebuilt();

private:
    void clearCards();
    // Marks the card (or none) as the selection and tells when it changed.
    void changeSelection(CompactTableItem* card);
    void addCard(int row);
    void refreshRow(int row);
    qint32 tableIdOf(int row) const;

    QPointer<QAbstractItemModel> model;
    std::map<qint32, CompactTableItem*> cardsById;
    CompactTableItem* selected = nullptr;
    LocalizationDb* localizationDb = nullptr;
    QVBoxLayout* layout;
};
