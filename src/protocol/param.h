#pragma once
// Named properties of tables, tournaments and players, and the conditions of a filtered join.
// A value travels as bytes tagged with a type code and is decoded only when its key is applied.

#include "protocol/styx.h"

#include <QDebug>

#include <concepts>
#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace platform_protocol {

// Type codes of a parameter value.
namespace param_type {
inline constexpr std::uint8_t string = 0;    // a styx string: u16 count and UTF-8 bytes
inline constexpr std::uint8_t int32 = 1;     // four bytes, big-endian
inline constexpr std::uint8_t int32_alt = 2; // read like int32; never written by the client
} // namespace param_type

struct param
{
    std::string key;
    std::uint8_t type = 0;
    std::vector<unsigned char> value;
    STYX_FIELDS(key, type, value)
    bool operator==(const param&) const = default;
};

struct param_filter
{
    std::string key;
    std::uint8_t type = 0;
    std::vector<unsigned char> value;
    std::uint8_t op = 0; // the server's comparison code, passed through unchanged
    STYX_FIELDS(key, type, value, op)
    bool operator==(const param_filter&) const = default;
};

// A decoded value; the integer comes first (index 0), the string second (index 1).
using param_value = std::variant<int, std::string>;

// The value's own encoding without any frame around it.
template<class T>
std::vector<unsigned char> encode_value(const T& value)
{
    styx_ostream out(0);
    out << value;
    std::vector<unsigned char> bytes = out.finalize();
    bytes.erase(bytes.begin(), bytes.begin() + 5);
    return bytes;
}

// The client only ever writes integer parameters.
template<std::same_as<int> T>
param make_param(const std::string& key, T value)
{
    return param{key, param_type::int32, encode_value<int>(value)};
}

param_filter make_filter(const char* key, int op, int value);

// Throws std::runtime_error for an unknown type code and server_error for a value
// shorter than its type needs. Bytes after the value are ignored.
param_value decode_param_value(std::uint8_t type, const std::vector<unsigned char>& value);

// "int32(4)" or "string(Table 1)".
std::string param_to_string(const param_value& value);

// "[CAPACITY => int32(4),NAME => string(Table 1),]": every element is followed by a comma.
std::string params_to_string(const std::vector<param>& params);

std::ostream& operator<<(std::ostream& out, const std::vector<param>& params);
QDebug operator<<(QDebug debug, const std::vector<param>& params);

} // namespace platform_protocol
