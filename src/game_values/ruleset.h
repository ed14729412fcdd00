#pragma once
// The three rulesets a table plays by.

#include <QMetaType>

struct Ruleset
{
    enum enum_t : int { Classic = 0, International = 1, Riichi = 2 };
};

Q_DECLARE_METATYPE(Ruleset::enum_t)
