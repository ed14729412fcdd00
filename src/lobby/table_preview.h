#pragma once
// TablePreview: the side panel that describes the table selected in the lobby: its name, rules and
// game type, the players seated, the money of the table, its speed and duration, with Join and
// Watch. It reads the table from the lobby's table list, asks the server who is seated and follows
// the connection's table notifications, which the table list has applied before they reach here.

#include "game_values/table_info.h"

#include "ui_table_preview.h"

#include <QFrame>
#include <QPointer>

#include <vector>

class ConnectionManager;
class PlayerDb;
class TableModel;

class TablePreview : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int contentMinimumHeight READ contentMinimumHeight WRITE setContentMinimumHeight)

public:
    explicit TablePreview(QWidget* parent = nullptr);

    // Not owned. The table list must be wired to the same connection before this panel is.
    void setTableModel(TableModel* model);
    void setPlayerDb(PlayerDb* playerDb);
    void setConnectionManager(ConnectionManager* cm);

    int contentMinimumHeight() const;
    void setContentMinimumHeight(int height);

    // -1 before the first selection.
    qint32 tableId() const { return tableId_; }
    // "%1-%2 min" from the game type and wind rounds; empty for a tournament table.
    static QString durationText(const TableInfo& info);

Q_SIGNALS:
    // For the main window's player menu.
    void userMenuRequested(const QString& nick, const QPoint& pos);
    void joinTable(qint32 tableId);
    void watchTable(qint32 tableId);

public Q_SLOTS:
    void onPreviewTable(qint32 tableId);
    void on_joinButton_clicked();
    void on_watchButton_clicked();
    void onTableSeated(qint32 tableId, const std::vector<qint32>& pids);
    void onTableRemoved(qint32 tableId);
    void onTableInfo(const TableInfo& info);
    void onSeatedUpdate(qint32 tableId);

protected:
    void changeEvent(QEvent* event) override;

private:
    void onTableNamesChanged();
    void showNoTable();
    void refresh();
    void showTable(const TableInfo& info);

    qint32 tableId_ = -1;
    Ui_TablePreview ui;
    QPointer<TableModel> tableModel_;
    QPointer<ConnectionManager> cm_;
};
