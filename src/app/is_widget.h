#pragma once

#include <QWidget>

// Whether an object that an application-wide event filter sees is a widget. Such a filter also sees the
// web engine's own objects, whose classes are built without run-time type information: the sanitized
// build cannot check a member call on them against their type, so they are asked only through the
// meta-object system, whose code takes no such check.
inline bool isWidget(const QObject* object)
{
    return QWidget::staticMetaObject.cast(object) != nullptr;
}
