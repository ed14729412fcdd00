#pragma once
// How amounts of money are put together in the lobby, the previews and the game window,
// translated in the context "TableValue". "Money" below is formatMoney without forced cents.

#include <QString>

// The money of an amount won (pot, maximum win); the translated "-" for 0.
QString prizeAmountText(int amount);
// The money of an amount paid (buy-in, fee, feeding penalty); the translated "-" for 0.
QString costAmountText(int amount);
// prizeAmountText(shown) when both are equal, else "%1 (%2)" with the money of other.
QString amountPairText(int shown, int other);
// costAmountText(shown) when both are equal, else "%1 (%2 reserved)" with the money of reserved.
QString reservedPairText(int shown, int reserved);
// One amount alone when the other is 0, else "%1 + %2".
QString amountSumText(int first, int second);
// A stake with what it reserves and a fee: "%1 (%2) + %3", shortened where parts coincide.
QString amountDetailText(int stake, int stakeReserved, int fee);
