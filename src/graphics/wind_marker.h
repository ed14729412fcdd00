#pragma once
// What the seat-wind and the prevalent-wind markers share: a wind named in the tooltip and a size
// of ceil(62 × scale) pixels square, which the table layouts place by.

#include <QGraphicsItem>
#include <QPointF>
#include <QString>

class WindMarker : public QGraphicsItem
{
public:
    int wind() const { return wind_; }
    void setWind(int wind);
    double gameScale() const { return scale_; }
    void setGameScale(double scale);
    // The tooltip again, after a language change.
    void retranslate();

    int width() const;
    int height() const;
    QPointF center() const;

    QRectF boundingRect() const override;

protected:
    WindMarker() = default;
    // The tooltip of a wind.
    virtual QString windText(int wind) const = 0;

private:
    int wind_ = 0;
    double scale_ = 1.0;
};
