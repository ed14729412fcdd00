/*
 * Decides which of two item values sorts first. The game's own value types are tried first and
 * need both sides to match; whatever is left goes to a switch on the left value's type.
 */
#include "lobby/variant_less_than.h"

#include "game_values/table_capacity.h"
#include "game_values/tournament_cost.h"
#include "game_values/tournament_registered_info.h"
#include "game_values/value_column_type.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace {

template<class T>
bool bothHold(const QVariant& left, const QVariant& right)
{
    const int id = qMetaTypeId<T>();
    return left.userType() == id && right.userType() == id;
}

template<class T>
bool lessAs(const QVariant& left, const QVariant& right)
{
    return left.value<T>() < right.value<T>();
}

} // namespace

bool variantLessThan(const QVariant& left, const QVariant& right)
{
    // Only the buy-in counts, so two values with the same buy-in rank as equal even if their other
    // amounts differ.
    if (bothHold<ValueColumnType>(left, right))
        return left.value<ValueColumnType>().buyIn() < right.value<ValueColumnType>().buyIn();
    if (bothHold<TournamentRegisteredInfo>(left, right))
        return lessAs<TournamentRegisteredInfo>(left, right);
    if (bothHold<TournamentCost>(left, right))
        return lessAs<TournamentCost>(left, right);
    if (bothHold<TableCapacity>(left, right))
        return lessAs<TableCapacity>(left, right);

    // The right value is converted to the left one's type: the number 9 against the text "10"
    // compares as 9 < 10.
    switch (left.userType()) {
    case QMetaType::Int: return lessAs<int>(left, right);
    case QMetaType::UInt: return lessAs<uint>(left, right);
    case QMetaType::LongLong: return lessAs<qlonglong>(left, right);
    case QMetaType::ULongLong: return lessAs<qulonglong>(left, right);
    case QMetaType::Double: return lessAs<double>(left, right);
    case QMetaType::QChar: return lessAs<QChar>(left, right);
    // The byte types are widened to int and so compare as numbers.
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return left.toInt() < right.toInt();
    case QMetaType::QDate: return lessAs<QDate>(left, right);
    case QMetaType::QTime: return lessAs<QTime>(left, right);
    case QMetaType::QDateTime: return lessAs<QDateTime>(left, right);
    // Text compares character by character, so "10" comes before "9".
    default: return left.toString() < right.toString();
    }
}
