/*
 * Fills the table from a highscore list and keeps each entry beside its items, so that tooltips
 * can be made again after a language change without a new list. Ranks follow the list's order,
 * starting at 1.
 */
#include "lobby/highscore_model.h"

#include "lobby/custom_item.h"
#include "lobby/item_roles.h"

HighscoreModel::HighscoreModel(QObject* parent) : QStandardItemModel(parent)
{
    retranslateUi();
}

QString HighscoreModel::toolTip(const HighscoreEntry& entry)
{
    // Tool tips read markup: the name is escaped and the text kept on one line.
    return QStringLiteral("<p style='white-space:pre'>%1</p>")
        .arg(tr("%1 - %L2 pts").arg(entry.name.toHtmlEscaped()).arg(entry.points));
}

void HighscoreModel::updateHighscoreList(const HighscoreList& list)
{
    // Removing the rows deletes their items, so the pointers kept in rows_ are dead from here
    // until the map is cleared.
    removeRows(0, rowCount());
    rows_.clear();
    counter_ = 0;
    int position = 0;
    for (const HighscoreEntry& entry : list) {
        ++position;
        const int rank = ++counter_;
        const QString tip = toolTip(entry);
        QList<QStandardItem*> items{makeNumberItem(position, tip, Qt::AlignRight | Qt::AlignVCenter),
                                    makeTextItem(entry.name, tip, Qt::AlignLeft | Qt::AlignVCenter),
                                    makeNumberItem(entry.points, tip, Qt::AlignRight | Qt::AlignVCenter)};
        // Every cell carries the rank, so a click in whichever column leads to the entry.
        for (QStandardItem* item : items)
            item->setData(rank, TableIdRole);
        rows_.emplace(rank, Row{entry, items});
        appendRow(items);
    }
}

void HighscoreModel::retranslateUi()
{
    setHorizontalHeaderLabels({tr("#"), tr("User"), tr("Score"), QString()});
    // The constructor gets here with no rows yet and sets just the headers.
    for (const auto& [rank, row] : rows_) {
        const QString tip = toolTip(row.entry);
        for (QStandardItem* item : row.items)
            item->setToolTip(tip);
    }
}
