#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>

// A client build's version: three numbers, compared major first, then minor, then patch.
struct version_t
{
    quint16 major = 0;
    quint16 minor = 0;
    quint16 patch = 0;

    auto operator<=>(const version_t&) const = default;
};

// The version of this client.
inline constexpr version_t clientVersion{1, 9, 3};

// "major.minor.patch" in decimal: the application version and what the main window's title shows.
QString clientVersionString();
