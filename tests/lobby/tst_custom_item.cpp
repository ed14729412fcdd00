// Typed list items and the ordering of their values.
#include "test_main.h"

#include "game_values/meta_types.h"
#include "game_values/table_capacity.h"
#include "game_values/table_texts.h"
#include "game_values/tournament_cost.h"
#include "game_values/tournament_registered_info.h"
#include "game_values/value_column_type.h"
#include "lobby/custom_item.h"
#include "lobby/variant_less_than.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Checks items that hold a typed value beside its text, and the comparison that sorts such values.
// The item tests create an item through a factory function and read it back role by role; one of
// them puts the item in a model under a filtering proxy to see that a write is passed on. The
// comparison test is table driven: one method lists pairs with the expected answers, the other
// runs each pair in both directions. The meta types are registered once, before the tests run.
ValueColumnType buyIn(int bet, int fee)
{
    ValueColumnType value;
    value.setSettlement(ValueColumnType::PlainPot);
    value.setBet(bet);
    value.setFee(fee);
    return value;
}

// Serves as the formatter for an int item: it takes the stored int and casts it back to the enum
// to look up the name.
QString rulesText(const int& ruleset)
{
    return rulesetName(static_cast<Ruleset::enum_t>(ruleset));
}

} // namespace

class TestCustomItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tooltipIsNeverTheDisplayText();
    void intItemAnswersValueAndName();
    void writtenValueReachesAProxy();
    void plainItems();
    void lessThan_data();
    void lessThan();
};

void TestCustomItem::initTestCase()
{
    registerGameValueMetaTypes();
    // A fixed default locale keeps number texts the same on machines with different regional
    // settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCustomItem::tooltipIsNeverTheDisplayText()
{
    // The item is not put in a model here, so the unique pointer has to delete it.
    std::unique_ptr<CustomItem<ValueColumnType>> item(
        makeItem<ValueColumnType>(buyIn(500, 25), QStringLiteral("the tip"), &ValueColumnType::toString));
    QCOMPARE(item->data(Qt::ToolTipRole).toString(), QStringLiteral("the tip"));
    QCOMPARE(item->data(Qt::DisplayRole).toString(), buyIn(500, 25).toString());
    // The type id is checked as well as the value, so a variant holding only text that looks right
    // would fail.
    QCOMPARE(item->data(ValueRole).userType(), qMetaTypeId<ValueColumnType>());
    QCOMPARE(item->data(ValueRole).value<ValueColumnType>(), buyIn(500, 25));
    QCOMPARE(item->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    QVERIFY(!item->isEditable());
}

void TestCustomItem::intItemAnswersValueAndName()
{
    std::unique_ptr<CustomItem<int>> item(makeIntItem(Ruleset::Riichi, QString(), rulesText));
    QCOMPARE(item->data(ValueRole).userType(), int(QMetaType::Int));
    QCOMPARE(item->data(ValueRole).toInt(), int(Ruleset::Riichi));
    QCOMPARE(item->data(Qt::DisplayRole).toString(), rulesetName(Ruleset::Riichi));
    // Changing the tool tip must leave the value and the display text alone, so both are read
    // again afterwards.
    item->setToolTip(QStringLiteral("another"));
    QCOMPARE(item->data(ValueRole).toInt(), int(Ruleset::Riichi));
    QCOMPARE(item->data(Qt::DisplayRole).toString(), rulesetName(Ruleset::Riichi));
}

// A proxy above the model only learns of a new value through dataChanged.
void TestCustomItem::writtenValueReachesAProxy()
{
    QStandardItemModel model;
    // A plain pointer is enough because appendRow hands the item to the model, which deletes it.
    CustomItem<int>* item = makeIntItem(3, QString(), [](const int& v) { return QString::number(v); });
    model.appendRow(item);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterRole(Qt::DisplayRole);
    // The filter works on the display text. The value 3 is shown as "3" and passes; once 4 is
    // written the text is "4" and the row has to leave the proxy.
    proxy.setFilterFixedString(QStringLiteral("3"));
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(proxy.rowCount(), 1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    item->setValue(4);
    // Exactly one signal is expected: none would leave the proxy stale, and a second would make it
    // filter the row again for nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("4"));

    // Views ask for several roles at once and get the typed item's own answers.
    QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(ValueRole),
                              QModelRoleData(Qt::TextAlignmentRole)};
    // The row was filtered out above, so the filter is cleared first; an empty fixed string
    // matches every row and index (0, 0) exists again.
    proxy.setFilterFixedString(QString());
    proxy.index(0, 0).multiData(roles);
    QCOMPARE(roles[0].data().toString(), QStringLiteral("4"));
    QCOMPARE(roles[1].data().toInt(), 4);
    QCOMPARE(roles[2].data().toInt(), int(Qt::AlignLeft));
}

void TestCustomItem::plainItems()
{
    std::unique_ptr<QStandardItem> text(makeTextItem(QStringLiteral("East"), QStringLiteral("tip"), Qt::AlignRight));
    QCOMPARE(text->text(), QStringLiteral("East"));
    QCOMPARE(text->toolTip(), QStringLiteral("tip"));
    QCOMPARE(text->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
    QVERIFY(!text->isEditable());

    // Numbers sort as numbers: 9 before 10.
    QStandardItemModel model;
    // The larger number goes in first, so the sort has to move a row to pass. Compared as text,
    // "10" would stay ahead of "9".
    model.appendRow(makeNumberItem(10, QString(), Qt::AlignLeft));
    model.appendRow(makeNumberItem(9, QString(), Qt::AlignLeft));
    model.sort(0);
    QCOMPARE(model.index(0, 0).data().toInt(), 9);
    QCOMPARE(model.index(0, 0).data().userType(), int(QMetaType::Int));
}

void TestCustomItem::lessThan_data()
{
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<bool>("less");
    // This is the answer with the sides swapped, not the opposite of the column before it. Both
    // false means the two values rank as equal.
    QTest::addColumn<bool>("greater");
    // Wraps a value in a variant of its own type, so the comparison sees the registered type and
    // not a conversion.
    const auto v = [](const auto& value) { return QVariant::fromValue(value); };
    // Bet and fee count together: 475 + 25 = 500 against 900 + 100 = 1000.
    QTest::newRow("buy-in 500 < 1000") << v(buyIn(475, 25)) << v(buyIn(900, 100)) << true << false;
    // 500 + 0 and 400 + 100 both make 500, so neither side is less although the parts differ.
    QTest::newRow("equal buy-ins") << v(buyIn(500, 0)) << v(buyIn(400, 100)) << false << false;
    QTest::newRow("registrations 12/40 < 12/50")
        << v(TournamentRegisteredInfo{12, 40}) << v(TournamentRegisteredInfo{12, 50}) << true << false;
    // The first number decides before the second is looked at: 11 is below 12 even though 100 is
    // above 40.
    QTest::newRow("registrations 11/100 < 12/40")
        << v(TournamentRegisteredInfo{11, 100}) << v(TournamentRegisteredInfo{12, 40}) << true << false;
    // The sums are 150 and 160, while the fees alone, 50 and 20, would give the opposite order.
    QTest::newRow("costs by bet plus fee") << v(TournamentCost{100, 50}) << v(TournamentCost{140, 20}) << true << false;
    // The second argument leads: 2 comes before 3 although the first arguments, 8 and 3, run the
    // other way.
    QTest::newRow("seats by seated whatever the capacity")
        << v(TableCapacity(8, 2, 0)) << v(TableCapacity(3, 3, 0)) << true << false;
    QTest::newRow("seats then capacity") << v(TableCapacity(3, 2, 0)) << v(TableCapacity(4, 2, 0)) << true << false;
    // With the first two arguments equal, the third sorts downwards, so 1 comes before 0.
    QTest::newRow("seats then more bots first")
        << v(TableCapacity(4, 2, 1)) << v(TableCapacity(4, 2, 0)) << true << false;
    QTest::newRow("ints numerically") << QVariant(9) << QVariant(10) << true << false;
    // These are 2^40 and 2^41. Cut down to 32 bits both would be 0 and compare as equal.
    QTest::newRow("64-bit ints") << QVariant(qlonglong(1) << 40) << QVariant(qlonglong(1) << 41) << true << false;
    QTest::newRow("doubles") << QVariant(1.5) << QVariant(1.25) << false << true;
    // The left value's type decides: 9 < int("10"), but "10" < "9" as text.
    QTest::newRow("right converted to the left's type") << QVariant(9) << QVariant(QStringLiteral("10")) << true << true;
    QTest::newRow("date-times chronologically")
        << QVariant(QDateTime::fromSecsSinceEpoch(2000)) << QVariant(QDateTime::fromSecsSinceEpoch(1000)) << false
        << true;
    QTest::newRow("dates") << QVariant(QDate(2020, 1, 2)) << QVariant(QDate(2020, 1, 10)) << true << false;
    // The code of "B" is 66 and that of "a" is 97, so "B" comes first; a comparison that ignored
    // case would put it last.
    QTest::newRow("strings by code unit: B before a") << QVariant(QStringLiteral("B")) << QVariant(QStringLiteral("a"))
                                                      << true << false;
    // Both sides are strings, so no number is read out of them: the character "9" is above "1",
    // and "9" sorts after "10".
    QTest::newRow("numbers as strings are text") << QVariant(QStringLiteral("9")) << QVariant(QStringLiteral("10"))
                                                 << false << true;
    // For two unrelated registered types neither direction answers less, so a sort treats the pair
    // as equal.
    QTest::newRow("different registered types by text")
        << v(TableCapacity(4, 3, 0)) << v(buyIn(1, 0)) << false << false;
}

void TestCustomItem::lessThan()
{
    QFETCH(QVariant, left);
    QFETCH(QVariant, right);
    QFETCH(bool, less);
    QFETCH(bool, greater);
    QCOMPARE(variantLessThan(left, right), less);
    // The swapped call catches a comparison that answers true both ways where the row does not
    // expect it, which would give a sort no consistent order.
    QCOMPARE(variantLessThan(right, left), greater);
}

MAHJONG_TEST_MAIN_CORE(TestCustomItem)
#include "tst_custom_item.moc"
