#pragma once
// Lets a debug line take any value that has a standard-stream form, as a blank-separated item. The
// template steps aside for every type QDebug writes itself (numbers, enums, pointers, character and
// string types), so it never competes with QDebug's own overloads, and a type's own QDebug operator,
// being no template, is always preferred.

#include <QByteArrayView>
#include <QChar>
#include <QDebug>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <ostream>
#include <sstream>
#include <type_traits>

template<class T>
concept StandardStreamable = requires(std::ostream& out, const T& value) { out << value; };

template<class T>
concept WrittenByQDebug = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> || std::is_array_v<T>
                       || std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, QChar>
                       || std::is_convertible_v<const T&, QString> || std::is_convertible_v<const T&, QStringView>
                       || std::is_convertible_v<const T&, QByteArrayView>
                       || std::is_convertible_v<const T&, QLatin1String>;

template<class T>
    requires StandardStreamable<T> && (!WrittenByQDebug<T>)
QDebug operator<<(QDebug debug, const T& value)
{
    std::ostringstream text;
    text << value;
    debug << text.str().c_str();
    return debug;
}
