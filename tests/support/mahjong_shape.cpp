#include "mahjong_shape.h"

#include <array>

namespace mahjong_shape {

namespace {

constexpr int faceCount = 34;
constexpr int setsInHand = 4;

using Counts = std::array<int, faceCount>;

bool startsChow(int tile)
{
    // A run stays inside one suit: its lowest tile is 1 to 7 of Bamboo, Character or Circle.
    return tile < 27 && tile % 9 <= 6;
}

// Splits every tile left in the counts into sets, taking the lowest tile first: it can only be the
// first tile of a pong or of a chow, so trying both at that tile finds every split.
bool splitSets(Counts& counts, std::vector<Group>& groups)
{
    int lowest = 0;
    while (lowest < faceCount && counts[lowest] == 0)
        ++lowest;
    if (lowest == faceCount)
        return true;
    if (counts[lowest] >= 3) {
        counts[lowest] -= 3;
        groups.push_back({Group::Pong, lowest});
        if (splitSets(counts, groups))
            return true;
        groups.pop_back();
        counts[lowest] += 3;
    }
    if (startsChow(lowest) && counts[lowest + 1] > 0 && counts[lowest + 2] > 0) {
        --counts[lowest];
        --counts[lowest + 1];
        --counts[lowest + 2];
        groups.push_back({Group::Chow, lowest});
        if (splitSets(counts, groups))
            return true;
        groups.pop_back();
        ++counts[lowest];
        ++counts[lowest + 1];
        ++counts[lowest + 2];
    }
    return false;
}

} // namespace

std::optional<std::vector<Group>> standardShape(const std::vector<int>& concealed, int declaredSets)
{
    if (declaredSets < 0 || declaredSets > setsInHand)
        return std::nullopt;
    const std::size_t expected = static_cast<std::size_t>(3 * (setsInHand - declaredSets) + 2);
    if (concealed.size() != expected)
        return std::nullopt;
    Counts counts{};
    for (const int tile : concealed) {
        if (tile < 0 || tile >= faceCount)
            return std::nullopt;
        ++counts[tile];
    }
    for (int pair = 0; pair < faceCount; ++pair) {
        if (counts[pair] < 2)
            continue;
        counts[pair] -= 2;
        std::vector<Group> groups{{Group::Pair, pair}};
        Counts rest = counts;
        if (splitSets(rest, groups))
            return groups;
        counts[pair] += 2;
    }
    return std::nullopt;
}

bool isStandardShape(const std::vector<int>& concealed, int declaredSets)
{
    return standardShape(concealed, declaredSets).has_value();
}

} // namespace mahjong_shape
