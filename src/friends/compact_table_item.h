#pragma once
// One table as a small card: its name in the user's language, rules and game type, speed, buy-in, maximum win
// and the seats. The card only marks itself selected; the style sheet decides what that looks like.

#include "game_values/table_info.h"

#include "ui_compact_table_item.h"

#include <QFrame>
#include <QPointer>

class LocalizationDb;

class CompactTableItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    // Without a name source the card shows no name.
    CompactTableItem(qint32 tableId, LocalizationDb* localizationDb, QWidget* parent);

    qint32 tableId() const { return tableId_; }
    const TableInfo& tableInfo() const { return info; }
    void setTableInfo(const TableInfo& table);
    // Fills the card again from the record it holds.
    void refresh();

    bool isSelected() const { return selected; }
    void setSelected(bool selected);

signals:
    void clicked();
    void doubleClicked();

public slots:
    void onTableNamesUpdated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qint32 tableId_;
    bool selected = false;
    TableInfo info;
    QPointer<LocalizationDb> localizationDb;
    Ui_CompactTableItem ui;
};
