// The payout list: one row per range of places, its share and what the share is worth.
#include "test_main.h"

#include "game_values/meta_types.h"
#include "lobby/item_roles.h"
#include "tournaments/tournament_prize_structure_model.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QtTest>

using PM = TournamentPrizeStructureModel;

namespace {

// The bet is the only part of the cost that reaches the pot: bet x registered + addedPot. With
// 500, 9 and 1000 that is 5500; were the fixed 25 counted too, the amounts expected below would be
// higher.
TournamentInfo withPot(int bet, int registered, int addedPot)
{
    TournamentInfo info;
    info.id = 3;
    info.cost = {bet, 25};
    info.registered = registered;
    info.addedPot = addedPot;
    return info;
}

// Cells whose data is invalid are skipped, so a row without share or amount reads "#4-#10" with no
// trailing blanks.
QStringList rows(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            if (const QVariant value = model.index(row, column).data(); value.isValid())
                cells << value.toString();
        texts << cells.join(QLatin1Char(' '));
    }
    return texts;
}

} // namespace

class TestTournamentPrizeStructureModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void positionRanges_data();
    void positionRanges();
    void amountsRoundTowardZeroToTenCents_data();
    void amountsRoundTowardZeroToTenCents();
    void structureWithPot();
    void noPotShowsSharesOnly();
    void emptyStructureEmptiesTheModel();
};

void TestTournamentPrizeStructureModel::initTestCase()
{
    registerGameValueMetaTypes();
    // The expected texts contain a decimal point and a dollar sign, so the locale is pinned
    // instead of taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTournamentPrizeStructureModel::positionRanges_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("text");
    QTest::newRow("one place") << 1 << 1 << "#1";
    QTest::newRow("places") << 4 << 10 << "#4-#10";
}

void TestTournamentPrizeStructureModel::positionRanges()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QTEST(positionRangeText({first, last}), "text");
}

// Shares are in thousandths and amounts in cents. 865 x 500 / 1000 is 432.5, cut to 430; 9000 x 1
// / 1000 is 9, cut to 0. In the last row the product is 500,000,000,000, which does not fit 32
// bits, so the calculation has to be done in a wider type.
void TestTournamentPrizeStructureModel::amountsRoundTowardZeroToTenCents_data()
{
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("pot");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("half of 865") << 500 << 865 << qint64(430);
    QTest::newRow("a third of 1000") << 333 << 1000 << qint64(330);
    QTest::newRow("whole pot") << 1000 << 123456 << qint64(123450);
    QTest::newRow("below ten cents") << 1 << 9000 << qint64(0);
    QTest::newRow("large pot") << 250 << 2000000000 << qint64(500000000);
}

void TestTournamentPrizeStructureModel::amountsRoundTowardZeroToTenCents()
{
    QFETCH(int, share);
    QFETCH(int, pot);
    QTEST(PM::shareAmount(share, pot), "amount");
}

void TestTournamentPrizeStructureModel::structureWithPot()
{
    PM model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    prize_structure_t structure;
    structure[{1, 1}] = pot_share_t{500};
    structure[{2, 3}] = pot_share_t{125};
    // A prize is a std::any. One that holds something other than a pot_share_t, or nothing at all,
    // still gets its row, but only with the range of places.
    structure[{4, 10}] = std::any(42);
    structure[{11, 12}] = std::any();
    // 500 x 9 registered + 1000 added.
    model.onTournamentPrizeStructure(structure, withPot(500, 9, 1000));
    // The pot is 5500 cents: half is 2750, and 125 thousandths are 687.5, cut to 680.
    QCOMPARE(rows(model), QStringList({"#1 50% ($27.50)", "#2-#3 12.50% ($6.80)", "#4-#10", "#11-#12"}));
    QCOMPARE(model.index(0, 0).data(ValueRole).value<Range<int>>(), (Range<int>{1, 1}));
    // The value must carry the very type registered under this name, so the check relies on
    // initTestCase() having registered it.
    QCOMPARE(model.index(1, 0).data(ValueRole).metaType(), QMetaType::fromName("position_range_t"));
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(model.index(0, column).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
        QVERIFY(!(model.flags(model.index(0, column)) & Qt::ItemIsEditable));
    }
    // A new structure replaces every row.
    prize_structure_t winnerTakesAll;
    winnerTakesAll[{1, 1}] = pot_share_t{1000};
    model.onTournamentPrizeStructure(winnerTakesAll, withPot(500, 9, 1000));
    QCOMPARE(rows(model), QStringList({"#1 100% ($55.00)"}));
}

void TestTournamentPrizeStructureModel::noPotShowsSharesOnly()
{
    PM model;
    prize_structure_t structure;
    structure[{1, 1}] = pot_share_t{700};
    structure[{2, 2}] = pot_share_t{300};
    // 500 x 0 + 0 leaves no pot, and the model then drops the amount column instead of showing
    // zeros.
    model.onTournamentPrizeStructure(structure, withPot(500, 0, 0));
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(rows(model), QStringList({"#1 70%", "#2 30%"}));
}

void TestTournamentPrizeStructureModel::emptyStructureEmptiesTheModel()
{
    PM model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    prize_structure_t structure;
    structure[{1, 1}] = pot_share_t{1000};
    model.onTournamentPrizeStructure(structure, withPot(100, 2, 0));
    // The pot is still 200 here, so it is the empty structure alone that removes the rows and the
    // columns.
    model.onTournamentPrizeStructure({}, withPot(100, 2, 0));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
}

MAHJONG_TEST_MAIN_CORE(TestTournamentPrizeStructureModel)
#include "tst_tournament_prize_structure_model.moc"
