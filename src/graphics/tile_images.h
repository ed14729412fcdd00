#pragma once
// One ready-to-draw set of tile pictures at one scale: the backs of every style seen from each side
// of the table, the 42 faces turned for each side, the own standing tile with its faces, the
// highlight overlays, and the geometry the table views lay tiles out with. Pictures are QImages
// only, so a set can be built on the resize thread. A finished set is immutable apart from the
// lazily built dimming mask of the own tile.

#include "graphics/shadow_geometry.h"
#include "graphics/tile_size.h"
#include "graphics/tile_style.h"

#include <QImage>
#include <QRectF>
#include <QString>

class QDataStream;
class QSvgRenderer;

class TileImages
{
public:
    static constexpr double TABLE_TILE_PROPORTION = 1.0;
    static constexpr double HAND_TILE_PROPORTION = 1.15;

    // Renders a set from a back design, a face design (each SVG when the suffix is "svg", else a
    // PNG) and the highlight sheet. A missing or broken design leaves empty pictures.
    TileImages(const QString& blankPath, const QString& facePath, const QString& highlightPath, double scale);
    // A quick copy of base scaled to another scale.
    TileImages(const TileImages& base, double scale);
    // Reads a set from a tileset cache stream; throws std::runtime_error (see tileset_cache.h).
    explicit TileImages(QDataStream& stream);
    virtual ~TileImages();

    TileImages(const TileImages&) = delete;
    TileImages& operator=(const TileImages&) = delete;

    double scale() const { return scale_; }
    const TileSize& size(int orientation, int style) const { return sizes_[orientation][style]; }
    const QRectF& rect(int orientation, int style) const { return rects_[orientation][style]; }
    const ShadowGeometry& shadow(int orientation, int style) const { return shadows_[orientation][style]; }
    const QImage& image(int orientation, int style) const { return images_[orientation][style]; }
    const QImage& face(int orientation, int tile) const { return faces_[orientation][tile]; }
    const QImage& handImage(bool highlighted) const { return highlighted ? handHighlightImage_ : handImage_; }
    const QImage& handFace(int tile) const { return handFaces_[tile]; }
    const QImage& highlight(int orientation) const { return highlights_[orientation]; }

    // The own tile's dimming mask: black at a third of the tile's alpha. Built on first use (GUI thread).
    QImage handMask() const;

    // Whether this set has the geometry a set of that back kind (SVG or PNG) at exactly that scale
    // has: equal sizes, pictures within a pixel of their expected size (or null), rectangles the size
    // of their pictures at their expected offsets. A cache file is trusted only when this holds.
    bool hasLayoutOf(bool svgBacks, double scale) const;

    // The SVG element id of a tile face: its debug text in lower case, blanks as "_" ("bamboo_5").
    static QString faceElementId(int tile);

    friend QDataStream& operator<<(QDataStream& stream, const TileImages& images);
    friend QDataStream& operator>>(QDataStream& stream, TileImages& images);

private:
    TileImages();

    void renderSvgBacks(QSvgRenderer& renderer, double scale);
    void renderPngBacks(const QImage& sheet, double scale);
    void renderSvgFaces(QSvgRenderer& renderer);
    void renderPngFaces(const QImage& strip);
    void renderHighlights(const QImage& sheet);
    void setRectsFromImages();
    void setHandRect();
    void updateShadows();
    ShadowGeometry shadowGeometry(int orientation, int style) const;

    double scale_ = 1.0;
    QImage images_[ORIENTATION_COUNT][TILE_STYLE_COUNT];
    QImage handImage_;
    QImage handHighlightImage_;
    mutable QImage handMaskImage_;
    QImage faces_[ORIENTATION_COUNT][TILE_FACE_COUNT];
    QImage handFaces_[TILE_FACE_COUNT];
    QImage highlights_[ORIENTATION_COUNT];
    TileSize sizes_[ORIENTATION_COUNT][TILE_STYLE_COUNT];
    QRectF rects_[ORIENTATION_COUNT][TILE_STYLE_COUNT];
    ShadowGeometry shadows_[ORIENTATION_COUNT][TILE_STYLE_COUNT];
};
