#include "client_environment.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

ClientEnvironment::ClientEnvironment()
{
    if (!root_.isValid())
        return;
    for (const char* sub : {"tmp", "config", "cache", "runtime"})
        QDir(root_.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment ClientEnvironment::environment(const QString& display) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tempPath());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root_.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root_.filePath(QStringLiteral("runtime")));
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DISPLAY"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A client built with AddressSanitizer would end with an error for what the system's libraries
    // keep until the process ends, and for the web engine's own code, which frees some objects
    // through a base of another size (a closed browser's page, for one).
    QString asanOptions = environment.value(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    asanOptions += QStringLiteral(":new_delete_type_mismatch=0");
    environment.insert(QStringLiteral("ASAN_OPTIONS"), asanOptions);
    // The web engine of the embedded pages refuses to start as root with its sandbox on.
    if (geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return environment;
}

QString ClientEnvironment::tempPath() const
{
    return root_.filePath(QStringLiteral("tmp"));
}

QString ClientEnvironment::logPath() const
{
    return tempPath() + QStringLiteral("/mahjong.log");
}

QStringList ClientEnvironment::logLines() const
{
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool ClientEnvironment::logContains(const QString& fragment) const
{
    for (const QString& line : logLines())
        if (line.contains(fragment))
            return true;
    return false;
}

QString ClientEnvironment::writeFile(const QString& name, const QByteArray& contents) const
{
    const QString path = root_.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contents);
    return path;
}
