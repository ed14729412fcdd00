/*
 * Builds the platform's installer command as plain data, apart from starting it, so the choice can
 * be examined without running anything.
 */
#include "app/installer_launcher.h"

#include <QDir>
#include <QProcess>
#include <QThread>

InstallerLauncher::~InstallerLauncher() = default;

InstallerLauncher::Command InstallerLauncher::command(platform::enum_t platform, const QString& installerPath)
{
    switch (platform) {
    case platform::MAC:
        return {QStringLiteral("hdiutil"), {QStringLiteral("attach"), QStringLiteral("-autoopen"), installerPath}};
    case platform::WINDOWS:
        return {QDir::toNativeSeparators(installerPath), {QStringLiteral("/DoDelete=Yes")}};
    case platform::UNKNOWN:
        break;
    }
    return {};
}

void InstallerLauncher::pause(std::chrono::milliseconds duration)
{
    // The duration must not be negative: the unsigned cast would turn it into a huge wait.
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}

bool InstallerLauncher::startDetached(const Command& command)
{
    // The empty command stops here, before any process start is tried.
    return !command.program.isEmpty() && QProcess::startDetached(command.program, command.arguments);
}
