#include "base/search_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// Where the sound files lie: the application bundle's resources directory (as on Mac OS X),
// plus, on Linux, a "sounds" folder beside the executable and in the installed data folders.
QStringList soundDirectories()
{
    const QString executableDir = QCoreApplication::applicationDirPath();
    QStringList dirs{QStringLiteral("%1/../Resources").arg(executableDir)};
#if defined(Q_OS_LINUX)
    dirs << executableDir + QStringLiteral("/sounds");
    const QString dataDir = QStringLiteral("/share/%1/%2/sounds")
                                .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    dirs << QDir::cleanPath(executableDir + QStringLiteral("/..") + dataDir);
    for (const QString& location : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation)) {
        const QString dir = location + QStringLiteral("/sounds");
        if (!dirs.contains(dir))
            dirs << dir;
    }
#endif
    return dirs;
}

} // namespace

void setupSearchPaths(const QStringList& searchPaths)
{
    // The partner tree comes before the default tree so that the edition's files replace the defaults.
    QDir::setSearchPaths(QStringLiteral("resources"),
                         searchPaths + QStringList{QStringLiteral(":saffrell/"), QStringLiteral(":default/")});
    QDir::setSearchPaths(QStringLiteral("translations"), searchPaths + QStringList{QStringLiteral("resources:/translations")});
    QDir::setSearchPaths(QStringLiteral("avatars"), searchPaths + QStringList{QStringLiteral("resources:avatars")});
    QDir::setSearchPaths(QStringLiteral("sounds"), searchPaths + soundDirectories());
}

void setupLanguageSearchPaths(const QString& language)
{
    QDir::setSearchPaths(QStringLiteral("textimages"),
                         {QStringLiteral("resources:/text-images/") + language, QStringLiteral("resources:/text-images")});
    QDir::setSearchPaths(QStringLiteral("localwww"),
                         {QStringLiteral("resources:/www/") + language, QStringLiteral("resources:/www")});
}
