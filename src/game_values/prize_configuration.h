#pragma once
// How a tournament pays: for each range of registered-player counts, a prize structure that gives
// each range of finishing positions a share of the pot.

#include <QMetaType>

#include <any>
#include <map>

// A closed range of values, both ends included.
template<class T>
struct Range
{
    T first{};
    T last{};

    bool operator==(const Range&) const = default;
};

// Map keys order by "ends before the other begins"; overlapping ranges are equivalent, so looking
// up the one-value range (n, n) finds the stored range that contains n.
template<class T>
struct left_of_range
{
    bool operator()(const Range<T>& a, const Range<T>& b) const { return a.first < b.first && a.last < b.first; }
};

// A share of the pot in thousandths (1000 is the whole pot).
struct pot_share_t
{
    int share = 0;

    bool operator==(const pot_share_t&) const = default;
};

// Finishing positions to a pot_share_t, or to nothing for a prize of a kind the client does not know.
using prize_structure_t = std::map<Range<int>, std::any, left_of_range<int>>;
// Registered-player counts to the prize structure that applies.
using tournament_prize_configuration_t = std::map<Range<int>, prize_structure_t, left_of_range<int>>;

Q_DECLARE_METATYPE(Range<int>)
Q_DECLARE_METATYPE(prize_structure_t)
Q_DECLARE_METATYPE(tournament_prize_configuration_t)
