#pragma once

#include <QStackedWidget>

// The page stack of UTabWidget: a stacked widget of its own type, so that style sheets can address
// the tab pages apart from every other stack.
class UStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit UStackedWidget(QWidget* parent = nullptr);
};
