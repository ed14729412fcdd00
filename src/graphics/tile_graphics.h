#pragma once
// The process-wide owner of the tile pictures: the selected back and face designs, the game scale,
// and two painters, the base painter at scale 1 (previews, score board, minimum sizes) and the game
// painter at the game scale (every tile on a table). A new scale shows at once as a quick scaled
// copy; the exact rendering is made on the program's one worker thread and installed when it is
// done. GUI thread only.

#include "graphics/tile_graphics_resource.h"
#include "graphics/tile_painter.h"

#include <QList>
#include <QObject>
#include <QStringList>

class ResizeWorker;

class TileGraphics : public QObject
{
    Q_OBJECT

public:
    static TileGraphics* get();

    TilePainter* basePainter() { return &basePainter_; }
    TilePainter* gamePainter() { return &gamePainter_; }
    double gameScale() const { return scale_; }

    // Selects a back and a face design by index in tileBlanks and tileFaces; the scale-1 set is
    // loaded or rendered before this returns. Must be called before setScale and before any
    // painter's set is read.
    void setTileSet(int blankIndex, int faceIndex);
    // Sets the game scale, rounded down to a multiple of 1/32.
    void setScale(double scale);
    // An exact rendering is under way on the worker thread; it is installed in the event loop once done.
    bool isRendering() const { return worker_ != nullptr; }

    static QStringList tileBlankNames();
    static QStringList tileFaceNames();
    static QList<TileGraphicsResource> tileBlanks();
    static QList<TileGraphicsResource> tileFaces();

Q_SIGNALS:
    // A new tile set was installed.
    void tileGraphicsChanged();
    // A new scale, or a new rendering of the current scale, was installed.
    void gameScaleChanged();

private Q_SLOTS:
    void onThreadFinished();
    void onAboutToQuit();

private:
    TileGraphics();
    ~TileGraphics() override;

    void startResizeWorker();
    void dropWorker();

    QString blankPath_;
    QString facePath_;
    double scale_ = 1.0;
    bool changing_ = false;
    TilePainter basePainter_;
    TilePainter gamePainter_;
    ResizeWorker* worker_ = nullptr;
};
