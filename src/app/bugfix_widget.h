#pragma once

#include <QWidget>

// A plain widget that paints the background and border the style sheets give it, which a plain
// QWidget subclass does not do by itself.
class BugfixWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BugfixWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
