/*
 * Checks how data form fields, whole forms and report tables hold their data. A form owns its
 * fields through pointers, lists the field names in order and maps each name to a position, so
 * adding, copying and assigning have to keep these three in step. Two helpers build a filled text
 * field and read a text value back by position. The other cases cover the start value of each
 * field type, the column labels of a report and a value check that leaves a mismatched value
 * alone.
 */
#include "test_main.h"

#include "xmpp/xmpp_data_form.h"
#include "xmpp/xmpp_data_report.h"

#include <QtTest>

#include <memory>

// Makes the variant known to Qt's meta-type system, which it needs to serve as a column type in
// the data table and in QFETCH.
Q_DECLARE_METATYPE(XMPPDataField::value_t)

namespace {

// The caller owns the returned field and passes it on to addField(). The label is the upper-cased
// name and there is one option, so a copy that dropped either would show: "search" must come back
// with the label "SEARCH".
std::unique_ptr<XMPPDataField> textField(const QString& var, const QString& value)
{
    auto field = std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, var, var.toUpper(),
                                                 QList<XMPPDataField::Option>{{QStringLiteral("l"), QStringLiteral("v")}});
    field->value = value;
    return field;
}

// Takes an int because fieldIndex stores positions as int. The position is not range-checked, and
// std::get throws std::bad_variant_access if the field holds anything but a QString.
QString textOf(const XMPPDataForm& form, int position)
{
    return std::get<QString>(form.fields[static_cast<std::size_t>(position)]->value);
}

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix.
class TestXmppDataForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newFieldHoldsEmptyValueOfItsType_data();
    void newFieldHoldsEmptyValueOfItsType();
    void sameVarTwice();
    void copyIsIndependent();
    void assignmentReplacesFields();
    void selfAssignmentKeepsFields();
    void reportColumns();
    void checkValueAcceptsAnything();
};

void TestXmppDataForm::newFieldHoldsEmptyValueOfItsType_data()
{
    // The type travels as a plain int, so the rows also pin the numbers of the enumerators and one
    // row can use a number past the last of them.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<XMPPDataField::value_t>("value");

    using V = XMPPDataField::value_t;
    QTest::newRow("boolean") << 0 << "boolean" << V(false);
    QTest::newRow("fixed") << 1 << "fixed" << V(QString());
    QTest::newRow("hidden") << 2 << "hidden" << V(QString());
    QTest::newRow("jid-single") << 3 << "jid-single" << V(XMPPJid());
    QTest::newRow("jid-multi") << 4 << "jid-multi" << V(QList<XMPPJid>());
    QTest::newRow("list-single") << 5 << "list-single" << V(QString());
    QTest::newRow("list-multi") << 6 << "list-multi" << V(QStringList());
    QTest::newRow("text-single") << 7 << "text-single" << V(QString());
    QTest::newRow("text-multi") << 8 << "text-multi" << V(QStringList());
    QTest::newRow("text-private") << 9 << "text-private" << V(QString());
    // 10 is one past text-private. The constructor must still give a defined result: no type name,
    // and false as the value, the same as for boolean.
    QTest::newRow("outside the enumeration") << 10 << QString() << V(false);
}

void TestXmppDataForm::newFieldHoldsEmptyValueOfItsType()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(XMPPDataField::value_t, value);

    const XMPPDataField field(static_cast<XMPPDataField::type_t>(type), QStringLiteral("v"), QStringLiteral("L"), {});
    QCOMPARE(field.typeName(), name);
    // Comparing the alternative first separates a wrong type from a wrong value, such as an empty
    // string list where an empty string belongs.
    QCOMPARE(field.value.index(), value.index());
    QVERIFY(field.value == value);
    QCOMPARE(field.var, QStringLiteral("v"));
    QCOMPARE(field.label, QStringLiteral("L"));
    QVERIFY(field.desc.isEmpty());
    QVERIFY(!field.required);
    QVERIFY(field.options.isEmpty());
}

// A repeated name is not merged. Both "a" fields stay at positions 0 and 2, while the name map
// points to the later one, so a lookup by name yields "second".
void TestXmppDataForm::sameVarTwice()
{
    XMPPDataForm form(XMPPDataForm::DATA_FORM);
    form.addField(textField(QStringLiteral("a"), QStringLiteral("first")));
    form.addField(textField(QStringLiteral("b"), QStringLiteral("other")));
    form.addField(textField(QStringLiteral("a"), QStringLiteral("second")));
    QCOMPARE(form.fields.size(), std::size_t{3});
    QCOMPARE(form.varOrder, (QStringList{"a", "b", "a"}));
    QCOMPARE(form.fieldIndex.value(QStringLiteral("a")), 2);
    QCOMPARE(form.fieldIndex.value(QStringLiteral("b")), 1);
    QCOMPARE(textOf(form, form.fieldIndex.value(QStringLiteral("a"))), QStringLiteral("second"));
}

void TestXmppDataForm::copyIsIndependent()
{
    auto source = std::make_unique<XMPPDataForm>(XMPPDataForm::DATA_FORM);
    source->title = QStringLiteral("T");
    source->instructions = QStringLiteral("I");
    source->addField(textField(QStringLiteral("search"), QString()));
    source->fields[0]->desc = QStringLiteral("D");
    source->fields[0]->required = true;

    XMPPDataForm copy(*source);
    // The pointers must differ, otherwise both forms would edit one field and the write of "abc"
    // would show up in the source.
    QVERIFY(copy.fields[0].get() != source->fields[0].get());
    copy.fields[0]->value = QStringLiteral("abc");
    QCOMPARE(textOf(*source, 0), QString());

    // The source is destroyed before the copy is read, so the copy has to own everything that the
    // checks below touch.
    source.reset();
    QCOMPARE(copy.kind, XMPPDataForm::DATA_FORM);
    QCOMPARE(copy.title, QStringLiteral("T"));
    QCOMPARE(copy.instructions, QStringLiteral("I"));
    QCOMPARE(copy.varOrder, QStringList{"search"});
    QCOMPARE(copy.fieldIndex.value(QStringLiteral("search")), 0);
    QCOMPARE(textOf(copy, 0), QStringLiteral("abc"));
    QCOMPARE(copy.fields[0]->label, QStringLiteral("SEARCH"));
    QCOMPARE(copy.fields[0]->desc, QStringLiteral("D"));
    QVERIFY(copy.fields[0]->required);
    QCOMPARE(copy.fields[0]->options, (QList<XMPPDataField::Option>{{QStringLiteral("l"), QStringLiteral("v")}}));
}

// The target starts with more fields than the source and with a title the source lacks. Anything
// left over, such as the keys "x" and "y" in the name map, would show as a failure.
void TestXmppDataForm::assignmentReplacesFields()
{
    XMPPDataForm source(XMPPDataForm::LEGACY_SEARCH);
    source.addField(textField(QStringLiteral("nick"), QStringLiteral("n")));

    XMPPDataForm target(XMPPDataForm::DATA_FORM);
    target.title = QStringLiteral("old");
    target.addField(textField(QStringLiteral("x"), QString()));
    target.addField(textField(QStringLiteral("y"), QString()));
    target = source;
    QCOMPARE(target.kind, XMPPDataForm::LEGACY_SEARCH);
    QVERIFY(target.title.isEmpty());
    QCOMPARE(target.fields.size(), std::size_t{1});
    QCOMPARE(target.varOrder, QStringList{"nick"});
    QCOMPARE(target.fieldIndex.keys(), QStringList{"nick"});
    QCOMPARE(textOf(target, 0), QStringLiteral("n"));
}

void TestXmppDataForm::selfAssignmentKeepsFields()
{
    XMPPDataForm form(XMPPDataForm::DATA_FORM);
    form.addField(textField(QStringLiteral("a"), QStringLiteral("kept")));
    XMPPDataForm& alias = form;
    // Both sides are the same object. An assignment that cleared its fields before reading the
    // source would lose "kept" here.
    form = alias;
    QCOMPARE(form.fields.size(), std::size_t{1});
    QCOMPARE(textOf(form, 0), QStringLiteral("kept"));
}

void TestXmppDataForm::reportColumns()
{
    XMPPDataReport report;
    QVERIFY(report.columns.isEmpty() && report.labels.isEmpty() && report.items.isEmpty());
    // A null label and an empty one are treated alike: the column is listed, but no label is
    // stored for it.
    report.addColumn(QStringLiteral("jid"), QString());
    report.addColumn(QStringLiteral("nick"), QStringLiteral(""));
    report.addColumn(QStringLiteral("first"), QStringLiteral("Given name"));
    // Adding "jid" again lists the column twice and gives it the label it lacked so far, which
    // leaves two labels for four columns.
    report.addColumn(QStringLiteral("jid"), QStringLiteral("JID"));
    QCOMPARE(report.columns, (QStringList{"jid", "nick", "first", "jid"}));
    QCOMPARE(report.labels, (QMap<QString, QString>{{"first", "Given name"}, {"jid", "JID"}}));

    XMPPDataReport copy = report;
    copy.items.append({{QStringLiteral("jid"), QStringLiteral("a@d")}});
    QVERIFY(report.items.isEmpty());
}

// A boolean field is given a list of addresses. checkValue() must neither throw nor convert it.
// The index 4 is the position of the list within the variant, not a field type: several types
// share the QString alternative, so the two numberings differ.
void TestXmppDataForm::checkValueAcceptsAnything()
{
    XMPPDataField field(XMPPDataField::BOOLEAN, QStringLiteral("b"), QString(), {});
    field.required = true;
    field.value = QList<XMPPJid>{XMPPJid(QStringLiteral("d"), QString(), QString())};
    field.checkValue();
    QCOMPARE(field.value.index(), std::size_t{4});
}

// The .moc file has to be included below because a class with Q_OBJECT is defined in a .cpp file
// here, not in a header.
MAHJONG_TEST_MAIN_CORE(TestXmppDataForm)
#include "tst_xmpp_data_form.moc"
