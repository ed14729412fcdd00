#pragma once
// The remaining time of a server time span, drawn as a shrinking pie or as whole seconds. The time
// left is read from the server clock estimate at every paint, so late refreshes never drift it.

#include "base/clock.h"
#include "game_values/time_span.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <memory>

class TimerView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(DisplayType displayType READ displayType WRITE setDisplayType)
    Q_PROPERTY(PieType pieType READ pieType WRITE setPieType)
    Q_PROPERTY(QColor solidColor READ solidColor WRITE setSolidColor)
    Q_PROPERTY(int shadowOffset READ shadowOffset WRITE setShadowOffset)

public:
    enum DisplayType { DEC_COUNTER = 0, DEC_PIE = 1 };
    Q_ENUM(DisplayType)
    enum PieType { PIE_GRADIENT = 0, PIE_COLOR = 1 };
    Q_ENUM(PieType)

    // Style sheets set the look through the properties; `clock` drives the refresh timer.
    explicit TimerView(QWidget* parent = nullptr, Qt::WindowFlags flags = {}, DisplayType displayType = DEC_PIE,
                       PieType pieType = PIE_GRADIENT, Clock& clock = Clock::system());
    ~TimerView() override;

    // Starts or restarts the count-down; a span with a null end blanks the view, a null start
    // counts from the server's time now.
    void setTimeSpan(const TimeSpan& span);
    // The span from the server's time now to `end`.
    void setEndTime(const QDateTime& end);

    DisplayType displayType() const { return displayType_; }
    void setDisplayType(DisplayType type);
    PieType pieType() const { return pieType_; }
    void setPieType(PieType type);
    QColor solidColor() const { return solidColor_; }
    void setSolidColor(const QColor& color);
    int shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(int offset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onRefresh();

    std::unique_ptr<Clock::Timer> refreshTimer_;
    int refreshInterval_ = 1000;
    qint64 total_ = 0;
    QDateTime deadline_;
    DisplayType displayType_;
    PieType pieType_;
    QColor solidColor_ = Qt::white;
    int shadowOffset_ = 0;
};
