/*
 * Shows one table record in the widgets of a designer form. The record is stored first and the
 * form is then filled from it, so that new names or a new language need only another refresh, not
 * a new record. Mouse events are passed on as signals; the card does not select itself.
 */
#include "friends/compact_table_item.h"

#include "connection/localization_db.h"
#include "game_values/table_texts.h"

#include <QEvent>
#include <QMouseEvent>

CompactTableItem::CompactTableItem(qint32 tableId, LocalizationDb* localizationDb, QWidget* parent)
    : QFrame(parent)
    , tableId_(tableId)
    , localizationDb(localizationDb)
{
    ui.setupUi(this);
    if (localizationDb)
        connect(localizationDb, &LocalizationDb::tableNamesUpdated, this, &CompactTableItem::onTableNamesUpdated);
}

void CompactTableItem::setTableInfo(const TableInfo& table)
{
    info = table;
    refresh();
}

void CompactTableItem::refresh()
{
    // The guarded pointer turns null if the name source is destroyed; the name is then blank.
    ui.tableName->setText(localizationDb ? localizationDb->tableName(info) : QString());
    ui.tableRulesGametype->setText(info.rulesAndGameTypeText());
    ui.tableSpeed->setText(speedText(info.speed));
    ui.buyIn->setText(info.value.buyInDetailText());
    ui.maxWin->setText(info.value.potAndMaxWinText());
    ui.playersWidget->setTableCapacity(info.capacity);
}

void CompactTableItem::setSelected(bool selectedNow)
{
    // Spares the style sheet change, which makes Qt style the card anew.
    if (selected == selectedNow)
        return;
    selected = selectedNow;
    // A change of the card's own style sheet makes the style read the property again.
    setStyleSheet(selected ? QStringLiteral("/* */") : QString());
}

void CompactTableItem::onTableNamesUpdated()
{
    refresh();
}

void CompactTableItem::mouseReleaseEvent(QMouseEvent*)
{
    emit clicked();
}

void CompactTableItem::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

void CompactTableItem::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // Must follow retranslateUi, which puts the form's own texts back over the table's.
        refresh();
    }
    QFrame::changeEvent(event);
}
