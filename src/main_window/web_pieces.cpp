#include "main_window/web_pieces.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>

#include <dlfcn.h>

// Qt's global share context, which Qt GUI keeps for the modules that need one (it is what
// Qt::AA_ShareOpenGLContexts makes at the application object's construction).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

QOpenGLContext* ownShareContext = nullptr;

void deleteShareContext()
{
    if (qt_gl_global_share_context() == ownShareContext)
        qt_gl_set_global_share_context(nullptr);
    delete ownShareContext;
    ownShareContext = nullptr;
}

// The context reserved before the application object, made now; or, where nothing was reserved (a
// test program), one made and set now.
void shareOpenGlContexts()
{
    QOpenGLContext* context = qt_gl_global_share_context();
    if (context && context != ownShareContext)
        return; // the engine's own, when it was loaded with the program
    if (!context) {
        ownShareContext = new QOpenGLContext;
        qAddPostRoutine(deleteShareContext);
        qt_gl_set_global_share_context(ownShareContext);
    }
    if (!ownShareContext->isValid()) {
        ownShareContext->setScreen(QGuiApplication::primaryScreen());
        ownShareContext->create();
    }
}

// The folder of the library this function is built into: the client's library folder, in the build
// tree and installed alike, whichever program loaded it.
QString librariesFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&librariesFolder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

QString& moduleFolder()
{
    static QString folder = librariesFolder();
    return folder;
}

WebPieces* openModule()
{
    shareOpenGlContexts();
    QLibrary module(QDir(moduleFolder()).filePath(QStringLiteral("mahjong_web")));
    // Every symbol now, so that one a library lacks fails here and not at its first call.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto create = module.load() ? reinterpret_cast<CreateWebPiecesFunction>(module.resolve(createWebPiecesSymbol))
                                      : nullptr;
    if (!create) {
        qWarning().noquote() << QStringLiteral("web pages unavailable: %1").arg(module.errorString());
        return nullptr;
    }
    return create();
}

} // namespace

void reserveOpenGlShareContext()
{
    if (qt_gl_global_share_context())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ownShareContext = new QOpenGLContext;
    qAddPostRoutine(deleteShareContext);
    qt_gl_set_global_share_context(ownShareContext);
}

void setWebModuleFolder(const QString& folder)
{
    moduleFolder() = folder;
}

WebPieces* webPieces()
{
    static WebPieces* const pieces = openModule();
    return pieces;
}
