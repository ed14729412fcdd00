#include "graphics/tile_graphics.h"

#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

// Renders one set at the game scale on its own thread. Its inputs are copied in before the
// thread starts and never change; the GUI thread takes the result after the thread has ended.
class ResizeWorker : public QThread
{
public:
    ResizeWorker(const QString& blankPath, const QString& facePath, double scale)
        : blankPath(blankPath), facePath(facePath), scale(scale)
    {
    }

    const QString blankPath;
    const QString facePath;
    const double scale;
    std::unique_ptr<TileImages> result;

protected:
    void run() override { result.reset(loadOrRenderTileImages(blankPath, facePath, scale)); }
};

TileGraphics* TileGraphics::get()
{
    static TileGraphics instance;
    return &instance;
}

TileGraphics::TileGraphics()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TileGraphics::onAboutToQuit);
    // A program that ends without its event loop's end (a test, an error path) must not leave the
    // worker writing images while the application object takes the image plugins down.
    qAddPostRoutine([] { TileGraphics::get()->onAboutToQuit(); });
}

// onAboutToQuit normally has let the worker go; a program that never ran its event loop must not
// leave a thread running into the end of the process.
TileGraphics::~TileGraphics()
{
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

QList<TileGraphicsResource> TileGraphics::tileBlanks()
{
    return {{tr("Bamboo"), QStringLiteral("resources:/tiles-blank-default.png")},
            {tr("Green 1"), QStringLiteral("resources:/tiles-blank-green.png")},
            {tr("Red"), QStringLiteral("resources:/tiles-blank-red.png")},
            {tr("Green 2"), QStringLiteral("resources:/tiles-blank-green.svg")},
            {tr("Dark wood"), QStringLiteral("resources:/tiles-blank-darkwood.svg")}};
}

QList<TileGraphicsResource> TileGraphics::tileFaces()
{
    return {{tr("Numbered"), QStringLiteral("resources:/tiles-fg.svg")},
            {tr("Mixed numbered"), QStringLiteral("resources:/tiles-fg-half-marked.svg")},
            {tr("Without numbers"), QStringLiteral("resources:/tiles-fg-no-marks.svg")},
            {tr("Rustic numbered"), QStringLiteral("resources:/tiles-fg.png")},
            {tr("Simple tiles"), QStringLiteral("resources:/tiles-fg-simple.svg")}};
}

namespace {

QStringList namesOf(const QList<TileGraphicsResource>& resources)
{
    QStringList names;
    for (const TileGraphicsResource& resource : resources)
        names << resource.name;
    return names;
}

} // namespace

QStringList TileGraphics::tileBlankNames()
{
    return namesOf(tileBlanks());
}

QStringList TileGraphics::tileFaceNames()
{
    return namesOf(tileFaces());
}

void TileGraphics::setTileSet(int blankIndex, int faceIndex)
{
    const QList<TileGraphicsResource> blanks = tileBlanks();
    const QList<TileGraphicsResource> faces = tileFaces();
    // The preferences page never passes an index outside the lists; the first design stands in.
    const QString blankPath = blanks.value(blankIndex, blanks.first()).path;
    const QString facePath = faces.value(faceIndex, faces.first()).path;
    if (blankPath == blankPath_ && facePath == facePath_)
        return;
    blankPath_ = blankPath;
    facePath_ = facePath;
    basePainter_.setTileImages(loadOrRenderTileImages(blankPath_, facePath_, 1.0));
    gamePainter_.setTileImages(new TileImages(*basePainter_.images(), scale_));
    startResizeWorker();
    Q_EMIT tileGraphicsChanged();
}

void TileGraphics::setScale(double scale)
{
    const double q = static_cast<int>(32 * scale) / 32.0;
    if (q == scale_ || changing_)
        return;
    if (!basePainter_.images()) {
        // Called before any tile set was chosen: the first setTileSet renders at this scale.
        scale_ = q;
        return;
    }
    changing_ = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{changing_};
    scale_ = q;
    gamePainter_.setTileImages(new TileImages(*basePainter_.images(), scale_));
    startResizeWorker();
    Q_EMIT gameScaleChanged();
}

void TileGraphics::startResizeWorker()
{
    if (worker_)
        return;
    worker_ = new ResizeWorker(blankPath_, facePath_, scale_);
    connect(worker_, &QThread::finished, this, &TileGraphics::onThreadFinished, Qt::QueuedConnection);
    worker_->start(QThread::InheritPriority);
}

// Waits for the worker's thread to end and deletes the worker with any result it still holds.
void TileGraphics::dropWorker()
{
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

void TileGraphics::onThreadFinished()
{
    // A finish posted by a worker that onAboutToQuit already let go.
    if (!worker_ || sender() != worker_)
        return;
    const bool stale = worker_->blankPath != blankPath_ || worker_->facePath != facePath_ || worker_->scale != scale_;
    if (stale) {
        dropWorker();
        startResizeWorker();
    } else {
        worker_->wait();
        TileImages* result = worker_->result.release();
        dropWorker();
        gamePainter_.setTileImages(result);
    }
    Q_EMIT gameScaleChanged();
}

void TileGraphics::onAboutToQuit()
{
    if (worker_)
        dropWorker();
}
