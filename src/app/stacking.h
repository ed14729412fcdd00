#pragma once

#include <QWidget>

#include <algorithm>
#include <vector>

// Whether `a` is drawn over `b` in the window: below the parent they share, a's branch comes later among its
// siblings, or `a` lies inside `b`.
inline bool isDrawnOver(const QWidget* a, const QWidget* b, const QWidget* window)
{
    const auto lineage = [window](const QWidget* widget) {
        std::vector<const QWidget*> line;
        for (const QWidget* at = widget; at; at = at->parentWidget()) {
            line.push_back(at);
            if (at == window)
                break;
        }
        std::reverse(line.begin(), line.end());
        return line;
    };
    const std::vector<const QWidget*> lineA = lineage(a);
    const std::vector<const QWidget*> lineB = lineage(b);
    std::size_t shared = 0;
    while (shared < lineA.size() && shared < lineB.size() && lineA[shared] == lineB[shared])
        ++shared;
    if (shared == lineA.size())
        return false;
    if (shared == lineB.size())
        return true;
    if (shared == 0)
        return false;
    const QObjectList& siblings = lineA[shared - 1]->children();
    return siblings.indexOf(const_cast<QWidget*>(lineA[shared])) > siblings.indexOf(const_cast<QWidget*>(lineB[shared]));
}

// The part of the widget its parents let show, in the window's coordinates.
inline QRect shownArea(const QWidget* widget, const QWidget* window)
{
    QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* at = widget->parentWidget(); at && at != window; at = at->parentWidget())
        area &= QRect(at->mapTo(window, QPoint(0, 0)), at->size());
    return area;
}
