/*
 * Answers role requests through the virtual data() and builds the read-only items of the lists.
 * The typed factories pass on to makeItem, the plain ones to one helper that stores the display
 * value as a variant, so a number stays a number when sorted.
 */
#include "lobby/custom_item.h"

CustomItemBase::~CustomItemBase() = default;

void CustomItemBase::multiData(QModelRoleDataSpan roleDataSpan) const
{
    // Each role costs one data() call, so a request for the display role runs the item's text
    // function again.
    for (QModelRoleData& roleData : roleDataSpan)
        roleData.setData(data(roleData.role()));
}

CustomItem<int>* makeIntItem(int value, const QString& toolTip, CustomItem<int>::ValueToStringFun toString)
{
    return makeItem<int>(value, toolTip, std::move(toString));
}

CustomItem<QDateTime>* makeDateTimeItem(const QDateTime& value, const QString& toolTip,
                                        CustomItem<QDateTime>::ValueToStringFun toString)
{
    return makeItem<QDateTime>(value, toolTip, std::move(toString));
}

namespace {

QStandardItem* plainItem(const QVariant& display, const QString& toolTip, int alignment)
{
    auto* item = new QStandardItem;
    item->setData(display, Qt::DisplayRole);
    item->setEditable(false);
    item->setData(alignment, Qt::TextAlignmentRole);
    item->setToolTip(toolTip);
    return item;
}

} // namespace

QStandardItem* makeTextItem(const QString& text, const QString& toolTip, const int& alignment)
{
    return plainItem(text, toolTip, alignment);
}

QStandardItem* makeNumberItem(int value, const QString& toolTip, const int& alignment)
{
    return plainItem(value, toolTip, alignment);
}

QStandardItem* makeNumberItem(qint64 value, const QString& toolTip, const int& alignment)
{
    return plainItem(qlonglong(value), toolTip, alignment);
}
