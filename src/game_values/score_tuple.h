#pragma once
// One scoring element of a player's hand result: its translated name and its value.

#include <QMetaType>
#include <QString>

struct score_tuple
{
    QString name;
    int value = 0;

    bool operator==(const score_tuple&) const = default;
};

Q_DECLARE_METATYPE(score_tuple)
