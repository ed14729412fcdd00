#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace mahjong::test {

void isolateProcess()
{
    // QTemporaryDir honours TMPDIR, so make the private folder first, then point everything at it.
    static std::unique_ptr<QTemporaryDir> root;
    root = std::make_unique<QTemporaryDir>();
    if (!root->isValid()) {
        std::fprintf(stderr, "cannot create a private temporary folder\n");
        std::exit(2);
    }
    const QString base = root->path();
    for (const char* sub : {"tmp", "config", "cache"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    qputenv("TMPDIR", QFile::encodeName(base + QStringLiteral("/tmp")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(base + QStringLiteral("/cache")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace mahjong::test
