#pragma once

#include "app/system_info.h"

#include <QString>
#include <QStringList>

#include <chrono>

// Starts a downloaded installer the way its platform opens it: on Mac OS X "hdiutil attach -autoopen"
// mounts the disk image and opens it; on Windows the installer itself runs with "/DoDelete=Yes".
// Other platforms have no installer. Tests replace the pause and the process start.
class InstallerLauncher
{
public:
    struct Command
    {
        QString program;
        QStringList arguments;

        bool operator==(const Command&) const = default;
    };

    virtual ~InstallerLauncher();

    // The command for the platform; an empty one, which never starts, where there is no installer.
    static Command command(platform::enum_t platform, const QString& installerPath);

    // Blocks the calling thread.
    virtual void pause(std::chrono::milliseconds duration);
    // Starts the command as a process that outlives the client; false when it could not be started.
    virtual bool startDetached(const Command& command);
};
