/*
 * Keeps a copy of the latest series with its largest value and draws it as joined segments;
 * setting values only schedules the repaint.
 */
#include "app/graph_widget.h"

#include <QPainter>

#include <algorithm>

GraphWidget::GraphWidget(QWidget* parent)
    : QFrame(parent)
{
}

void GraphWidget::setValues(const std::deque<int>& newValues)
{
    values.assign(newValues.begin(), newValues.end());
    if (!values.empty()) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        minimum = *low;
        maximum = *high;
    }
    update();
}

void GraphWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::size_t n = values.size();
    // One point makes no segment, and n - 1 would then divide by zero.
    if (n < 2)
        return;
    const qreal w = width();
    const qreal h = height();
    // With every value 0 there is no scale: the line lies flat on the bottom edge.
    const auto y = [&](int value) { return maximum > 0 ? qreal(maximum - value) * h / maximum : h; };
    // In a widget 100 wide and 40 high, the values 20, 40, 10 give the points (0, 20), (50, 0) and
    // (100, 30).
    for (std::size_t i = 1; i < n; ++i) {
        painter.drawLine(QPointF(qreal(i - 1) * w / qreal(n - 1), y(values[i - 1])),
                         QPointF(qreal(i) * w / qreal(n - 1), y(values[i])));
    }
}
