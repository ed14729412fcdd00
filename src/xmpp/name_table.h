#pragma once
// Enumerations whose values are positions in a table of their XML names.

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace xmpp {

// The name at `index`; a null text outside the table.
template<std::size_t N>
QString nameText(const std::array<const char*, N>& names, int index)
{
    if (index < 0 || index >= static_cast<int>(N))
        return {};
    return QString::fromLatin1(names[static_cast<std::size_t>(index)]);
}

// The position of `text` in `names` from `first` on (compared exactly, whole text), or -1.
template<std::size_t N>
int nameIndex(const std::array<const char*, N>& names, QStringView text, std::size_t first = 0)
{
    for (std::size_t i = first; i < N; ++i) {
        if (QLatin1String(names[i]) == text)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace xmpp
