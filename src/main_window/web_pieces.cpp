#include "main_window/web_pieces.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>
#include <QStringList>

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

WebPieces* openModule()
{
    shareOpenGlContexts();
    // Beside the program, as installed and in the build tree's program folder; else where the
    // build put it (the test programs live in folders of their own).
    const QStringList folders{QCoreApplication::applicationDirPath(), QStringLiteral(MAHJONG_WEB_MODULE_DIR)};
    QStringList errors;
    for (const QString& folder : folders) {
        QLibrary module(QDir(folder).filePath(QStringLiteral("mahjong_web")));
        // Every symbol now, so that one the program lacks fails here and not at its first call.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!module.load()) {
            errors.append(module.errorString());
            continue;
        }
        const auto create = reinterpret_cast<CreateWebPiecesFunction>(module.resolve(createWebPiecesSymbol));
        if (!create) {
            errors.append(module.errorString());
            continue;
        }
        return create();
    }
    qWarning().noquote() << QStringLiteral("web pages unavailable: %1").arg(errors.join(QStringLiteral("; ")));
    return nullptr;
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

WebPieces* webPieces()
{
    static WebPieces* const pieces = openModule();
    return pieces;
}
