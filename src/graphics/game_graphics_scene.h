#pragma once
// The table's scene. Under its items it paints the union of the shadow outlines of the shadowed
// groups with one translucent fill, so overlapping shadows do not darken each other. Filling that
// union costs far more than drawing the tiles, so the fill is kept as a layer in device pixels.
// After a change only the pixels a changed outline reaches are filled again, from every outline
// that reaches them: where a moved or hidden group's shadow was and is, or, for a group that kept
// its place, where its subpaths that differ were and are (a tile drawn or discarded is one). The
// layer grows when an outline leaves it; a new painter transform fills it all again.

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <vector>

class GameGraphicsScene : public QGraphicsScene
{
public:
    GameGraphicsScene();

    // The colour of every shadow.
    static QColor shadowColour();

    // How often the shadow layer was filled, whole or in part, and the device pixels filled last
    // (in the painter's device, pixel ratio applied): for tests of its reuse.
    int shadowLayerRenders() const { return layerRenders_; }
    const QRegion& lastShadowRedraw() const { return lastRedraw_; }

protected:
    // Qt 6 views hand the items to drawItems only in a deprecated mode, so the shadows are painted
    // right after the background, which comes before every item of the pass.
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    // One visible group's outline as the group holds it, where the group stands, the outline in
    // scene coordinates and the layer pixels its fill can touch.
    struct Outline
    {
        const QGraphicsItem* item;
        QTransform sceneTransform;
        QPainterPath path;
        QPainterPath scenePath;
        QRect pixels;
    };

    std::vector<Outline> collectOutlines() const;
    // The layer pixels a fill of the scene rectangle can touch.
    QRect pixelsOf(const QRectF& sceneRect) const;
    // Places the outline in the scene and on the layer.
    void place(Outline& outline) const;
    // Places the new outlines, taking over what is known of the unchanged ones, and returns the
    // pixels where they differ from those the layer shows.
    QRegion changedPixels(std::vector<Outline>& outlines) const;
    QImage::Format layerFormat() const;
    // The whole layer over the outlines and the exposed device pixels.
    void renderLayer(const QRect& exposed);
    // The layer over a larger area of device pixels.
    void growLayer(const QRect& area);
    void fillLayer(const QRect& pixels);

    std::vector<Outline> outlines_;
    // Scene to device pixels (the painter's transform with its device's pixel ratio), and the
    // render hints the layer was filled with.
    QTransform layerTransform_;
    QPainter::RenderHints layerHints_;
    // The background brush under the shadows; none for a layer of shadows alone.
    QBrush layerBrush_;
    QImage layer_;
    QPoint layerOrigin_;
    int layerRenders_ = 0;
    QRegion lastRedraw_;
};
