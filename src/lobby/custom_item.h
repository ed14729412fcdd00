#pragma once
// List items that show a formatted text but sort and filter by the value behind it: a
// CustomItem<T> keeps the value (answered at ValueRole) and the function that makes its display
// text. The plain item factories of the lobby and tournament lists stand beside them.

#include "lobby/item_roles.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QStandardItem>
#include <QString>
#include <QVariant>

#include <functional>

class CustomItemBase : public QStandardItem
{
public:
    ~CustomItemBase() override;

    // Views ask for several roles at once; each is answered through data(), which the typed
    // items override (the base item would read its stored roles only).
    void multiData(QModelRoleDataSpan roleDataSpan) const override;
};

template<class T>
class CustomItem : public CustomItemBase
{
public:
    using ValueToStringFun = std::function<QString(const T&)>;

    CustomItem(const T& value, ValueToStringFun toString) : value_(value), toString_(std::move(toString)) {}

    const T& value() const { return value_; }
    // Stores the value and announces the item through its model, so that proxies and views above
    // the model see the new value and text.
    void setValue(const T& value)
    {
        value_ = value;
        emitDataChanged();
    }

    QVariant data(int role = Qt::UserRole + 1) const override
    {
        if (role == ValueRole)
            return QVariant::fromValue(value_);
        if (role == Qt::DisplayRole)
            return toString_(value_);
        return QStandardItem::data(role);
    }

private:
    T value_;
    ValueToStringFun toString_;
};

// A new item with copies of the value and the function; not editable, left aligned, with the
// tooltip (never the display text, which always comes from the function). The model that takes
// the item owns it.
template<class T>
CustomItem<T>* makeItem(const T& value, const QString& toolTip, typename CustomItem<T>::ValueToStringFun toString)
{
    auto* item = new CustomItem<T>(value, std::move(toString));
    item->setEditable(false);
    item->setData(int(Qt::AlignLeft), Qt::TextAlignmentRole);
    item->setToolTip(toolTip);
    return item;
}

CustomItem<int>* makeIntItem(int value, const QString& toolTip, CustomItem<int>::ValueToStringFun toString);
CustomItem<QDateTime>* makeDateTimeItem(const QDateTime& value, const QString& toolTip,
                                        CustomItem<QDateTime>::ValueToStringFun toString);
// A plain item with the text; not editable.
QStandardItem* makeTextItem(const QString& text, const QString& toolTip, const int& alignment);
// A plain item whose display data is the int itself, so that views show the number and plain
// sorting is numeric; not editable.
QStandardItem* makeNumberItem(int value, const QString& toolTip, const int& alignment);
// The same for 64-bit numbers, kept whole for display and sorting.
QStandardItem* makeNumberItem(qint64 value, const QString& toolTip, const int& alignment);
