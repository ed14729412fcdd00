#pragma once
// One line of the high-score list: a screen name and its accumulated points.

#include <QMetaType>
#include <QString>

#include <vector>

struct HighscoreEntry
{
    QString name;
    qint64 points = 0;

    bool operator==(const HighscoreEntry&) const = default;
};

using HighscoreList = std::vector<HighscoreEntry>;

Q_DECLARE_METATYPE(HighscoreList)
