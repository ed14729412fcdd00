#pragma once
// The running system as the client versions file names it: a platform, an operating system and, on
// Mac OS X, the system's release.

#include <QString>
#include <QVersionNumber>

#include <variant>

namespace platform {
enum enum_t { UNKNOWN = 0, WINDOWS = 1, MAC = 2 };
}

namespace windows_os {
enum enum_t { VISTA = 0, XP = 1, NT = 2, WIN_2000 = 3, WIN_2003 = 4, WIN_98 = 5 };
}

namespace mac_os {
enum enum_t { OS_X = 0 };
}

namespace mac_os_x_version {
enum enum_t { V10_3 = 0, V10_4 = 1, V10_5 = 2 };
}

struct unknown_os
{
    bool operator==(const unknown_os&) const = default;
};

struct no_os_version
{
    bool operator==(const no_os_version&) const = default;
};

struct system_info_t
{
    platform::enum_t platform = platform::UNKNOWN;
    std::variant<unknown_os, windows_os::enum_t, mac_os::enum_t> os;
    std::variant<no_os_version, mac_os_x_version::enum_t> osVersion;

    bool operator==(const system_info_t&) const = default;
};

// The texts the versions file matches: "windows", "mac" or empty; "vista" … "98", "os x" or empty;
// "10.3", "10.4", "10.5" or empty.
QString platformKey(platform::enum_t platform);
QString osText(const system_info_t& systemInfo);
QString osVersionText(const system_info_t& systemInfo);

// Mac OS X of the given release; a release other than 10.3, 10.4 and 10.5 counts as 10.4.
system_info_t macSystemInfo(const QVersionNumber& release);

// The running system. Windows reports "vista", the newest release the versions file knows (Qt runs
// on nothing older); any system other than Mac OS X and Windows is UNKNOWN, for which no newer
// client is looked for.
system_info_t currentSystemInfo();
// The platform of this build.
platform::enum_t currentPlatform();
