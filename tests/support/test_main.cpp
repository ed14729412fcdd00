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
    // A test main that prepares more of the process first has already called it.
    if (root)
        return;
    root = std::make_unique<QTemporaryDir>();
    if (!root->isValid()) {
        std::fprintf(stderr, "cannot create a private temporary folder\n");
        std::exit(2);
    }
    const QString base = root->path();
    for (const char* sub : {"tmp", "config", "cache", "runtime", "home"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    // Qt wants a private runtime folder and says so on standard error when it has none.
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("TMPDIR", QFile::encodeName(base + QStringLiteral("/tmp")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(base + QStringLiteral("/cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base + QStringLiteral("/runtime")));
    // In test mode QSettings and QStandardPaths live under $HOME/.qttest, not under the XDG folders:
    // without a private home every test process would share one settings file.
    qputenv("HOME", QFile::encodeName(base + QStringLiteral("/home")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace mahjong::test
