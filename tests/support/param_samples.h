#pragma once
// Parameters as the server sends them with table, tournament and player records.

#include "protocol/param.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace mahjong::test {

inline platform_protocol::param intParam(const std::string& key, int value)
{
    return platform_protocol::make_param<int>(key, value);
}

inline platform_protocol::param textParam(const std::string& key, const std::string& value)
{
    return platform_protocol::param{key, platform_protocol::param_type::string,
                                    platform_protocol::encode_value<std::string>(value)};
}

// A parameter of any type code with the value encoded as an integer.
inline platform_protocol::param typedParam(const std::string& key, std::uint8_t type, int value)
{
    platform_protocol::param p = intParam(key, value);
    p.type = type;
    return p;
}

// The value of an integer parameter, or the fallback when there is none of that key.
inline int intParamOf(const std::vector<platform_protocol::param>& params, const std::string& key, int fallback = 0)
{
    for (const platform_protocol::param& param : params)
        if (param.key == key && param.type == platform_protocol::param_type::int32)
            return std::get<int>(platform_protocol::decode_param_value(param.type, param.value));
    return fallback;
}

} // namespace mahjong::test
