#include "game_values/value_column_type.h"

#include "base/utils.h"
#include "game_values/money_texts.h"

#include <QCoreApplication>

// Products are formed before divisions and every division truncates toward zero. The arithmetic
// runs in 64 bits and the result is narrowed to 32-bit cents, so that stakes and seat counts from
// the server can never overflow into undefined behaviour.
namespace {

int narrow(qint64 amount)
{
    return static_cast<qint32>(amount);
}

} // namespace

int ValueColumnType::placeBonus(int place) const
{
    return place >= 0 && place < 4 ? placeBonus_[static_cast<std::size_t>(place)] : 0;
}

int ValueColumnType::buyIn() const
{
    return isMoneyKind() ? narrow(qint64(bet_) + fee_) : 0;
}

int ValueColumnType::afterRake(int amount) const
{
    return narrow(amount - qint64(amount) * rakePercent_ / 100);
}

int ValueColumnType::pot() const
{
    return isMoneyKind() ? afterRake(narrow(qint64(bet_) * seats_)) : 0;
}

int ValueColumnType::maxWin() const
{
    if (settlement_ == PlaceBonuses)
        return afterRake(narrow(qint64(bet_) * seats_ + placeBonus_[0]));
    return afterRake(narrow(qint64(bet_) * seats_));
}

int ValueColumnType::feedingPenalty() const
{
    return settlement_ == FeedingPenalty ? narrow((qint64(seats_) - 2) * bet_ / 2) : 0;
}

int ValueColumnType::reservedAmount() const
{
    switch (settlement_) {
    case FeedingPenalty: return narrow(qint64(bet_) + (qint64(seats_) - 2) * bet_ / 2 + fee_);
    case PlainPot: return narrow(qint64(bet_) + fee_);
    case PlaceBonuses: return narrow(qint64(bet_) + fee_ - worstPlaceBonus(placeBonus_));
    default: return 0;
    }
}

QString ValueColumnType::toString() const
{
    return costAmountText(buyIn());
}

QStringList ValueColumnType::placeBonusTexts() const
{
    const QString patterns[] = {
        QCoreApplication::translate("TableValue", "1st %1"),
        QCoreApplication::translate("TableValue", "2nd %1"),
        QCoreApplication::translate("TableValue", "3rd %1"),
        QCoreApplication::translate("TableValue", "4th %1"),
    };
    QStringList texts;
    for (int place = 0; place < 4 && place < seats_; ++place)
        texts << patterns[place].arg(formatMoney(placeBonus(place), false));
    return texts;
}

QString ValueColumnType::potText() const
{
    return prizeAmountText(pot());
}

QString ValueColumnType::potAndMaxWinText() const
{
    return amountPairText(pot(), maxWin());
}

QString ValueColumnType::buyInWithReserveText() const
{
    return reservedPairText(buyIn(), reservedAmount());
}

QString ValueColumnType::feedingPenaltyText() const
{
    return costAmountText(feedingPenalty());
}

QString ValueColumnType::betAndFeeText() const
{
    return amountSumText(narrow(qint64(buyIn()) - fee_), fee_);
}

QString ValueColumnType::buyInDetailText() const
{
    return amountDetailText(narrow(qint64(buyIn()) - fee_), narrow(qint64(reservedAmount()) - fee_), fee_);
}

QString ValueColumnType::buyInAndMaxWinText() const
{
    if (settlement_ == NoMoney)
        return QString();
    QString text = QCoreApplication::translate("TableValue", "buy-in: %1").arg(betAndFeeText());
    if (isMoneyKind() && pot() != 0)
        text += QLatin1Char(' ') + QCoreApplication::translate("TableValue", "max win: %1").arg(prizeAmountText(maxWin()));
    return text;
}
