#pragma once
// HighscoreModel: the players with the highest accumulated scores, one row each: position, name
// and points (64-bit, kept whole for display and sorting).

#include "game_values/highscore_entry.h"

#include <QList>
#include <QStandardItemModel>

#include <map>

class QStandardItem;

class HighscoreModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column { PositionColumn, UserColumn, ScoreColumn, ColumnCount = 4 };

    explicit HighscoreModel(QObject* parent = nullptr);

public Q_SLOTS:
    // Replaces the whole list; ranks start at 1 again.
    void updateHighscoreList(const HighscoreList& list);
    void retranslateUi();

private:
    struct Row
    {
        HighscoreEntry entry;
        QList<QStandardItem*> items;
    };

    static QString toolTip(const HighscoreEntry& entry);

    int counter_ = 0;
    std::map<int, Row> rows_;
};
