/*
 * Searches the live top-level widgets at every call and caches nothing; hidden windows count too.
 */
#include "app/find_main_window.h"

#include <QApplication>
#include <QMainWindow>

QMainWindow* findMainWindow()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* window = qobject_cast<QMainWindow*>(widget))
            return window;
    }
    return nullptr;
}
