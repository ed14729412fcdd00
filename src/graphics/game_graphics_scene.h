#pragma once
// The table's scene. Under its items it paints the union of the shadow outlines of the shadowed
// groups with one translucent fill, so overlapping shadows do not darken each other. Filling that
// union costs far more than drawing the tiles, so the fill is kept as a layer in device pixels and
// redrawn only when an outline, a group's place or the painter's transform changes.

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <vector>

class GameGraphicsScene : public QGraphicsScene
{
public:
    GameGraphicsScene();

    // The colour of every shadow.
    static QColor shadowColour();

    // How often the shadow layer was drawn, for tests of its reuse.
    int shadowLayerRenders() const { return layerRenders_; }

protected:
    // Qt 6 views hand the items to drawItems only in a deprecated mode, so the shadows are painted
    // right after the background, which comes before every item of the pass.
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    // One visible group's outline and where it stands.
    struct Outline
    {
        const QGraphicsItem* item;
        QTransform sceneTransform;
        QPainterPath path;
        bool operator==(const Outline& other) const
        {
            return item == other.item && sceneTransform == other.sceneTransform && path == other.path;
        }
    };

    void renderLayer(const QTransform& deviceTransform, qreal pixelRatio, QPainter::RenderHints hints);

    std::vector<Outline> outlines_;
    QTransform layerTransform_;
    qreal layerPixelRatio_ = 0;
    QPainter::RenderHints layerHints_;
    QImage layer_;
    QPoint layerOrigin_;
    int layerRenders_ = 0;
};
