#pragma once
// The ordering of typed item values that the sort proxies of the lobby and tournament lists use.

class QVariant;

// Both values must be valid. Values of the same registered type compare by what they mean
// (buy-in, registrations, cost, seats); otherwise the left value's type decides: numbers
// numerically, dates and times chronologically, everything else by its text in code-unit order.
bool variantLessThan(const QVariant& left, const QVariant& right);
