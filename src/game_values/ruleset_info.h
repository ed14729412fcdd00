#pragma once
// The wall sizes of each ruleset at the start of a hand.

#include "game_values/ruleset.h"

class RulesetInfo
{
public:
    virtual ~RulesetInfo() = default;
    virtual int deadWallSize() const = 0;
    virtual int liveWallSize() const = 0;

    // The one instance for the ruleset; throws std::runtime_error "Ruleset not supported"
    // for any value outside the three rulesets.
    static const RulesetInfo* instance(Ruleset::enum_t ruleset);

protected:
    RulesetInfo() = default;
    RulesetInfo(const RulesetInfo&) = delete;
    RulesetInfo& operator=(const RulesetInfo&) = delete;
};
