#pragma once
// One open table's button in the strip of the main window's top bar: the table's shortened name, an
// icon for its kind, and at its right edge either a small pie of the table's time to act or, while
// the server holds the player inactive there, the inactive-table mark.

#include "base/clock.h"

#include <QPushButton>

class QLabel;
class TimeSpan;
class TimerView;

class SelectorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit SelectorButton(QWidget* parent = nullptr, Clock& clock = Clock::system());

    // The name middle-elided to eight characters; the full name as tool tip.
    void setTableName(const QString& name);
    // 0 a regular table (smiley), 2 a tournament table (trophy).
    void setIconKind(int kind);
    void setTimeSpan(const TimeSpan& span);
    void setActive(bool active);
    bool isActive() const { return active; }

    static constexpr int nameLength = 8;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TimerView* pie;
    QLabel* inactiveMark;
    bool active = true;
};
