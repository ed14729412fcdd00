#pragma once

#include <QFrame>

#include <deque>
#include <vector>

// A line graph of a short series of non-negative values, scaled so that the largest touches the top
// edge and 0 lies on the bottom edge, spread over the full width.
class GraphWidget : public QFrame
{
    Q_OBJECT

public:
    explicit GraphWidget(QWidget* parent = nullptr);

    void setValues(const std::deque<int>& values);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int minimum = 0;
    int maximum = 0;
    std::vector<int> values;
};
