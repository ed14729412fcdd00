/*
 * Turns the executable's folder into the bundle's plug-in path and registers it with Qt.
 */
#include "app/plugin_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void addBundlePluginPath(const QString& executableDir)
{
    const QFileInfo plugins(executableDir + QStringLiteral("/../Plugins"));
    if (!plugins.isDir())
        return;
    // For example, "/a/MacOS/../Plugins" becomes "/a/Plugins".
    const QString path = QDir::cleanPath(plugins.absoluteFilePath());
#if defined(Q_OS_MACOS)
    QCoreApplication::setLibraryPaths({path});
#else
    QCoreApplication::addLibraryPath(path);
#endif
}
