#pragma once
// The strip of the main window's top bar that switches between the lobby and the open tables: a
// checkable Lobby button, then one button per open table in the order they were opened. A table's button
// shows its whole name where the strip has the room; where it has not, the longest names are shortened in
// the middle, as little as makes the buttons fit, down to a few characters. When they still do not fit,
// two arrows scroll the buttons sideways. The main window feeds it and follows its clicks.

#include "base/clock.h"
#include "game_values/table_info.h"
#include "ui_table_selector.h"

#include <QMetaObject>
#include <QWidget>

#include <map>
#include <set>
#include <vector>

class LocalizationDb;
class QAbstractButton;
class QButtonGroup;
class QPushButton;
class SelectorButton;
class TimeSpan;

class TableSelector : public QWidget
{
    Q_OBJECT

public:
    // `clock` drives the tables' count-down pies.
    explicit TableSelector(QWidget* parent = nullptr, Clock& clock = Clock::system());
    ~TableSelector() override;

    // Throws std::runtime_error for a table that already has its page's button (a seat's becomes the page's).
    void addTable(const TableInfo& info);
    // Checks the table's button, or the lobby button for -1; throws std::runtime_error for an id
    // without a button.
    void setActiveTable(int tableId);
    // The checked button's id; -1 for the lobby button and when none is checked.
    int activeTable() const;
    // Not owned; the names of the table buttons come from it. Set it before adding tables.
    void setLocalizationDb(LocalizationDb* names);
    // A seat the player gave up that the service may still hold: its button says so, and where the table has
    // no page, a button of its own stands for the seat until it goes; false takes both away.
    void setSeatGivenUp(qint32 tableId, const TableInfo& info, bool givenUp);
    bool isSeatGivenUp(qint32 tableId) const { return givenUp.count(tableId) != 0; }
    // Whether the strip has a button for the table (its page's, or its seat's).
    bool hasButton(qint32 tableId) const { return tableButton(tableId) != nullptr; }

    QSize sizeHint() const override;

    static constexpr int lobbyId = -1;
    static constexpr int scrollStep = 40;

signals:
    // A button of the strip was clicked: the table id, or -1 for the lobby.
    void tableClicked(int tableId);

public slots:
    // Throws std::runtime_error for an id without a button; a seat given up keeps its button.
    void removeTable(qint32 tableId);
    // Renames the table's button and gives a tournament table its trophy; throws std::runtime_error
    // for an id without a button.
    void onTableInfo(const TableInfo& info);
    // Unknown ids are ignored: the table's window may be gone already.
    void onTableActivity(qint32 tableId, bool activity, const TimeSpan& span);
    void onTableActiveChanged(qint32 tableId, bool active);
    void onTableNamesUpdated();
    void scrollButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QAbstractButton* groupButton(int id) const;
    int stripId(int groupId) const;
    SelectorButton* tableButton(qint32 tableId) const;
    QString tableName(const TableInfo& info) const;
    void applyNames();
    // Shortens the names as the strip's width asks; whether a button's text changed.
    bool fitNames();
    void refresh();
    void adjustScrolling();
    void scrollTo(int x);

    Clock& clock;
    QButtonGroup* group;
    QPushButton* lobbyButton;
    Ui_TableSelector ui;
    LocalizationDb* names = nullptr;
    std::vector<QMetaObject::Connection> nameConnections;
    // The last record of each open table, for naming its button again.
    std::map<qint32, TableInfo> tables;
    // The tables whose page has its button, and the seats given up.
    std::set<qint32> pages;
    std::set<qint32> givenUp;
    SelectorButton* addButton(const TableInfo& info);
};
