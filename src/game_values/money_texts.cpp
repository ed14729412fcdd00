#include "game_values/money_texts.h"

#include "base/utils.h"

#include <QCoreApplication>

namespace {

QString money(int amount)
{
    return formatMoney(amount, false);
}

} // namespace

QString prizeAmountText(int amount)
{
    return amount == 0 ? QCoreApplication::translate("TableValue", "-") : money(amount);
}

QString costAmountText(int amount)
{
    return amount == 0 ? QCoreApplication::translate("TableValue", "-") : money(amount);
}

QString amountPairText(int shown, int other)
{
    if (shown == other)
        return prizeAmountText(shown);
    return QStringLiteral("%1 (%2)").arg(prizeAmountText(shown), money(other));
}

QString reservedPairText(int shown, int reserved)
{
    if (shown == reserved)
        return costAmountText(shown);
    return QCoreApplication::translate("TableValue", "%1 (%2 reserved)").arg(costAmountText(shown), money(reserved));
}

QString amountSumText(int first, int second)
{
    if (second == 0)
        return costAmountText(first);
    if (first == 0)
        return costAmountText(second);
    return QStringLiteral("%1 + %2").arg(money(first), money(second));
}

QString amountDetailText(int stake, int stakeReserved, int fee)
{
    if (fee == 0)
        return reservedPairText(stake, stakeReserved);
    if (stake == stakeReserved)
        return amountSumText(stake, fee);
    return QStringLiteral("%1 (%2) + %3").arg(money(stake), money(stakeReserved), money(fee));
}
