#pragma once
// One open table's button in the strip of the main window's top bar: the table's name, shortened in the
// middle only where the strip lacks the room, an icon for its kind, and at its right edge either a small
// pie of the table's time to act or, while the server holds the player inactive there, the inactive-table
// mark.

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

    // The name whole, until fitName() says otherwise; the full name as tool tip.
    void setTableName(const QString& name);
    // The name whole where `width` pixels hold it, else shortened in the middle to that width, but never
    // narrower than its first few characters. Whether the text changed.
    bool fitName(int width);
    // The width of the whole name, and of what the button takes beside its name (border, padding, icon
    // and the pie's room), in pixels.
    int nameWidth() const;
    int widthBesideName() const;
    // The narrowest the name is drawn: its first characters; a name no longer is never shortened.
    int shortestNameWidth() const;
    static constexpr int shortestName = 8;
    // 0 a regular table (smiley), 2 a tournament table (trophy).
    void setIconKind(int kind);
    void setTimeSpan(const TimeSpan& span);
    void setActive(bool active);
    bool isActive() const { return active; }
    // The player gave up his seat there: the name is drawn slanted and the tool tip says what becomes of it.
    void setGivenUp(bool givenUp);
    bool isGivenUp() const { return givenUp; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showName(const QString& shown);

    TimerView* pie;
    QLabel* inactiveMark;
    QString name;
    // The name as the button draws it, whole or shortened.
    QString shownName;
    bool active = true;
    bool givenUp = false;
    void updateToolTip();
};
