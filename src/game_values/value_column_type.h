#pragma once
// The money value of a table in cents: settlement kind, stake, place bonuses, fee, rake and
// seats, with the amounts and texts that follow from them. Amounts are 32-bit cents; a value out
// of range is never an error here (kinds outside 1..3 give 0).

#include "game_values/bonus_table.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

class ValueColumnType
{
public:
    // Settlement kinds: no money, pot with a feeding penalty, plain pot, pot with place bonuses.
    enum Settlement { NoMoney = 0, FeedingPenalty = 1, PlainPot = 2, PlaceBonuses = 3 };

    int settlement() const { return settlement_; }
    int bet() const { return bet_; }
    int fee() const { return fee_; }
    int rakePercent() const { return rakePercent_; }
    int seats() const { return seats_; }
    void setSettlement(int kind) { settlement_ = kind; }
    void setBet(int bet) { bet_ = bet; }
    void setFee(int fee) { fee_ = fee; }
    void setSeats(int seats) { seats_ = seats; }
    void setRakePercent(int percent) { rakePercent_ = percent; }

    void setBonusTable(const BonusTable& table) { placeBonus_ = table; }
    void clearBonusTable() { placeBonus_ = BonusTable{}; }
    const BonusTable& bonusTable() const { return placeBonus_; }
    // The bonus of the 0-based place 0..3; 0 for any other place.
    int placeBonus(int place) const;

    int buyIn() const;
    int afterRake(int amount) const;
    int pot() const;
    int maxWin() const;
    int feedingPenalty() const;
    // The most a player can lose at the table.
    int reservedAmount() const;
    bool hasPlaceBonus() const { return placeBonus_[0] != 0; }
    bool hasFeedingPenalty() const { return settlement_ == FeedingPenalty && feedingPenalty() != 0; }
    bool isFree() const { return reservedAmount() == 0; }

    // The lobby's buy-in column.
    QString toString() const;
    QStringList placeBonusTexts() const;
    QString potText() const;
    QString potAndMaxWinText() const;
    QString buyInWithReserveText() const;
    QString feedingPenaltyText() const;
    QString betAndFeeText() const;
    QString buyInDetailText() const;
    QString buyInAndMaxWinText() const;

    bool operator==(const ValueColumnType&) const = default;

private:
    bool isMoneyKind() const { return settlement_ >= FeedingPenalty && settlement_ <= PlaceBonuses; }

    qint32 settlement_ = 0;
    qint32 bet_ = 0;
    BonusTable placeBonus_{};
    qint32 fee_ = 0;
    qint32 rakePercent_ = 0;
    qint32 seats_ = 0;
};

Q_DECLARE_METATYPE(ValueColumnType)
