#pragma once
// TableModel: the client's one list of game tables, one row of six typed cells per table, fed by
// the connection's table snapshots, updates and removals. Rows are plain records answered
// through data(): a cell's text and tooltip are made when a view asks for them, and a list of
// snapshots between beginTableBatch() and endTableBatch() is announced as one insertion, so that
// the proxies and the view above sort and lay out a large lobby once instead of once per table.
//
// It keeps only tables under a lobby path that some part of the client has subscribed, and it owns
// the reference counts of those subscriptions: only the first subscribe and the last unsubscribe
// of a path reach the server.
//
// A subscription covers a path when the two are equal or the path continues it after a "/", so
// "101/mtt/1" never covers "101/mtt/12". No subscribed path covers another one: subscribing a
// wider path folds the narrower ones into it, and they are given back to the server together with
// it.

#include "connection/table_log_budget.h"
#include "connection/table_lookup.h"
#include "game_values/table_info.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

class ConnectionManager;
class LocalizationDb;

class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, RulesColumn, GameTypeColumn, PlayersColumn, BuyInColumn, MaxWinColumn, ColumnCount };

    // Not owned; requests go to the connection, which must outlive the model.
    explicit TableModel(ConnectionManager* connection, QObject* parent = nullptr);
    ~TableModel() override;

    // Header labels, names and tooltips in the current language.
    void retranslate();
    // Not owned; null forgets the name source. Names refresh at its next tableNamesUpdated().
    void setLocalizationDb(LocalizationDb* names);

    // The table's name in the user's language; a null text without a name source or name.
    QString tableName(const TableInfo& info) const;
    QString tableNameForId(qint32 tableId) const;
    bool hasTable(qint32 tableId) const;
    // Held and every seat taken.
    bool isTableFull(qint32 tableId) const;
    // Throws std::runtime_error for a table that is not held.
    const TableInfo& tableInfo(qint32 tableId) const;
    // The list as code below the lobby sees it (the localized table names).
    const TableLookup* lookup() const { return &lookup_; }

    // Whether the connection can subscribe the path: the game id in decimal, "/" and the rest. A path
    // that comes from outside (another player's presence) is checked with this before subscribe().
    static bool isLobbyPath(const QString& path);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display text, tooltip, alignment, TableIdRole on every cell, LobbyPathRole and
    // TableAbortedRole on the first, and the typed value (ValueRole) behind the other five.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Selectable and enabled, never editable, never with children.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The flags of every cell, for proxies that answer without mapping each index.
    static constexpr Qt::ItemFlags cellFlags()
    {
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
    // A path the connection would refuse throws std::runtime_error before anything changes.
    void subscribe(const QString& path);
    // Never throws: a path that no subscription covers is only logged, so that giving paths back
    // is safe from destructors.
    void unsubscribe(const QString& path);

Q_SIGNALS:
    // Whether any held table is played for money; the name is the one the rest of the client knows.
    void hasMoneraryTablesChanged(bool newValue);
    void tableAdded(qint32 tableId);
    void tableRemoved(qint32 tableId);
    // The rows carry the names of a newer answer or of another language.
    void tableNamesChanged();

public Q_SLOTS:
    void addOrUpdateTable(const TableInfo& info);
    void updateTableInfo(qint32 tableId, int seated, const TableInfoUpdates& updates);
    void onTableRemoved(qint32 tableId);
    void onTableNamesUpdated();
    // New tables that arrive between the two are announced together at the end (rowsInserted
    // once, then tableAdded for each); tables already listed are refreshed at once. Batches may
    // nest; anything other than a snapshot announces the waiting rows first.
    void beginTableBatch();
    void endTableBatch();

private:
    struct Row
    {
        TableInfo info;
        // The name the first column shows.
        QString name;
        // Built at the first ask and dropped whenever the row changes.
        mutable QString toolTip;
    };
    struct Subscription
    {
        unsigned count = 0;
        // Narrower paths subscribed at the server before this one covered them.
        QStringList folded;
    };
    using Subscriptions = std::map<QString, Subscription>;

    Subscriptions::iterator coveringSubscription(const QString& path);
    bool isCovered(const QString& path) { return coveringSubscription(path) != subscriptions_.end(); }
    QString rowName(const TableInfo& info) const;
    QString toolTip(const TableInfo& info, const QString& name) const;
    QVariant displayText(const Row& row, int column) const;
    QVariant typedValue(const Row& row, int column) const;
    const Row* heldRow(qint32 tableId) const;
    // Takes the new record and announces the row once.
    void refreshRow(int rowNumber, TableInfo info);
    void monetaryStateChanged(bool wasFree, bool isFree);
    // Announces the rows that a batch holds back, then their tableAdded.
    void flushPendingRows();
    // Removes the tables (ids ascending) in runs of adjacent rows, then announces each.
    void removeTables(const std::vector<qint32>& ids);
    void reindexFrom(int rowNumber);

    // In arrival order; the first shownRows_ are announced to the views, the rest wait for the
    // end of a batch.
    std::vector<Row> rows_;
    int shownRows_ = 0;
    int batchDepth_ = 0;
    QHash<qint32, int> rowOf_;
    QStringList headers_;
    ConnectionManager* connection_;
    Subscriptions subscriptions_;
    int monetaryCount_ = 0;
    QPointer<LocalizationDb> names_;
    // Updates and removals of tables not held, told once a table: a server can send them without end.
    static constexpr unsigned updateTold = 1, removalTold = 2;
    TableLogBudget strayRows_{QStringLiteral("updates and removals of further tables not held dropped untold (more "
                                             "than %1 tables told)")};

    struct Lookup : TableLookup
    {
        explicit Lookup(const TableModel* model) : model(model) {}
        bool hasTable(qint32 tableId) const override { return model->hasTable(tableId); }
        TableInfo tableInfo(qint32 tableId) const override { return model->tableInfo(tableId); }
        const TableModel* model;
    };
    Lookup lookup_{this};
};
