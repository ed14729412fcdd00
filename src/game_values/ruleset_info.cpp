#include "game_values/ruleset_info.h"

#include <stdexcept>

namespace {

template<Ruleset::enum_t R>
class RulesetInfoInstance;

template<>
class RulesetInfoInstance<Ruleset::Classic> final : public RulesetInfo
{
public:
    int deadWallSize() const override { return 14; }
    int liveWallSize() const override { return 130; }
};

template<>
class RulesetInfoInstance<Ruleset::International> final : public RulesetInfo
{
public:
    int deadWallSize() const override { return 0; }
    int liveWallSize() const override { return 144; }
};

template<>
class RulesetInfoInstance<Ruleset::Riichi> final : public RulesetInfo
{
public:
    int deadWallSize() const override { return 14; }
    int liveWallSize() const override { return 122; }
};

template<Ruleset::enum_t R>
const RulesetInfo* instanceOf()
{
    static const RulesetInfoInstance<R> info;
    return &info;
}

} // namespace

const RulesetInfo* RulesetInfo::instance(Ruleset::enum_t ruleset)
{
    switch (ruleset) {
    case Ruleset::Classic: return instanceOf<Ruleset::Classic>();
    case Ruleset::International: return instanceOf<Ruleset::International>();
    case Ruleset::Riichi: return instanceOf<Ruleset::Riichi>();
    }
    throw std::runtime_error("Ruleset not supported");
}
