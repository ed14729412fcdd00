#pragma once
// Draws single tiles from the pictures of one TileImages, one operation per drawing style, and
// tells its listeners before and after its pictures are replaced. GUI thread only.

#include <QPoint>
#include <QString>

#include <memory>
#include <set>

class QPainter;
class TileImages;

class TilePainter
{
public:
    // Told around a change of the painter's set: tile items announce a geometry change before it
    // and refresh their shadow geometry after it.
    class Listner
    {
    public:
        virtual ~Listner();
        virtual void imagesAboutToChange(TilePainter* painter);
        virtual void imagesChanged(TilePainter* painter);
    };

    TilePainter();
    ~TilePainter();

    TilePainter(const TilePainter&) = delete;
    TilePainter& operator=(const TilePainter&) = delete;

    TileImages* images() const { return images_.get(); }
    // Takes ownership of a new set and replaces the current one, telling every listener before and after.
    void setTileImages(TileImages* images);

    void addListener(Listner* listener);
    void removeListener(Listner* listener);

    // Each draws at the tile's top-left position; tile codes 0-41, and 255 (face down) where noted.
    void paintDeclared(QPainter* painter, const QPoint& pos, int tile, int orientation, bool highlighted) const; // 255 too
    void paintFaceDown(QPainter* painter, const QPoint& pos, int orientation) const;
    void paintSideways(QPainter* painter, const QPoint& pos, int tile, int orientation) const;
    void paintHand(QPainter* painter, const QPoint& pos, int tile, bool highlighted, bool enabled) const;
    void paintHidden(QPainter* painter, const QPoint& pos, int orientation) const;
    void paintWall(QPainter* painter, const QPoint& pos, int orientation, int level) const; // level 0-2
    void paintWallDora(QPainter* painter, const QPoint& pos, int tile, int orientation) const; // 255 draws nothing

    // Writes the 42 face-up tiles as "tile_BAMBOO1.png" … "tile_SEASON4.png" into folder.
    // Returns false when a file could not be written.
    bool exportTileFaces(const QString& folder) const;

    // The orientation whose faces a SIDEWAYS tile shows.
    static int nextOrientation(int orientation) { return (orientation + 1) & 3; }

private:
    QPoint offset(int orientation, int style) const;

    std::unique_ptr<TileImages> images_;
    std::set<Listner*> listeners_;
};
