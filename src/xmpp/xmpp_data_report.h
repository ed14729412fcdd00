#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The result of a search: columns named by field var, and one row per found item.
class XMPPDataReport
{
public:
    // Appends a column; a non-empty label is kept for it. An existing column is not looked for.
    void addColumn(const QString& var, const QString& label);

    bool operator==(const XMPPDataReport&) const = default;

    QStringList columns;
    // Only for columns added with a non-empty label.
    QMap<QString, QString> labels;
    // One row per item: field var to value text.
    QList<QMap<QString, QString>> items;
};
