/*
 * Gives the running system as a system_info_t, chosen by the platform macros of the build, and
 * turns its parts into the texts that entries of the versions file are matched with. On macOS the
 * release number is read at run time; on Windows the result is fixed.
 */
#include "app/system_info.h"

#include <QOperatingSystemVersion>

#include <array>

namespace {

// Joins lambdas into one callable, from which std::visit picks the overload for the alternative
// held; an alternative without a lambda fails to compile.
template<class... Ts>
struct overloaded : Ts...
{
    using Ts::operator()...;
};
template<class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

// Indexed by windows_os::enum_t, so the order must follow the enum: WIN_2000 is 3 and gives
// "2000".
constexpr std::array windowsOsTexts{"vista", "xp", "nt", "2000", "2003", "98"};
constexpr std::array macOsXVersionTexts{"10.3", "10.4", "10.5"};

} // namespace

QString platformKey(platform::enum_t platform)
{
    switch (platform) {
    case platform::WINDOWS:
        return QStringLiteral("windows");
    case platform::MAC:
        return QStringLiteral("mac");
    case platform::UNKNOWN:
        break;
    }
    return {};
}

QString osText(const system_info_t& systemInfo)
{
    return std::visit(overloaded{[](unknown_os) { return QString(); },
                                 [](windows_os::enum_t os) { return QString::fromLatin1(windowsOsTexts.at(os)); },
                                 [](mac_os::enum_t) { return QStringLiteral("os x"); }},
                      systemInfo.os);
}

QString osVersionText(const system_info_t& systemInfo)
{
    return std::visit(overloaded{[](no_os_version) { return QString(); },
                                 [](mac_os_x_version::enum_t version) {
                                     return QString::fromLatin1(macOsXVersionTexts.at(version));
                                 }},
                      systemInfo.osVersion);
}

system_info_t macSystemInfo(const QVersionNumber& release)
{
    // Major and minor both count: 10.5.8 gives V10_5, while 11.5 stays at V10_4.
    mac_os_x_version::enum_t version = mac_os_x_version::V10_4;
    if (release.majorVersion() == 10 && release.minorVersion() == 3)
        version = mac_os_x_version::V10_3;
    else if (release.majorVersion() == 10 && release.minorVersion() == 5)
        version = mac_os_x_version::V10_5;
    return {platform::MAC, mac_os::OS_X, version};
}

system_info_t currentSystemInfo()
{
#if defined(Q_OS_MACOS)
    return macSystemInfo(QOperatingSystemVersion::current().version());
#elif defined(Q_OS_WIN)
    return {platform::WINDOWS, windows_os::VISTA, no_os_version{}};
#else
    // Both variants hold their first alternative, so all three texts come out empty.
    return {};
#endif
}

platform::enum_t currentPlatform()
{
#if defined(Q_OS_MACOS)
    return platform::MAC;
#elif defined(Q_OS_WIN)
    return platform::WINDOWS;
#else
    return platform::UNKNOWN;
#endif
}
