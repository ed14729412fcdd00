/*
 * Builds filter conditions and turns tagged parameter bytes back into typed values and text. Both
 * stream operators go through params_to_string, which decodes each value before formatting it.
 * Printing a list therefore throws when one of its type codes is unknown or a value is too short.
 */
#include "protocol/param.h"

#include <stdexcept>

namespace platform_protocol {

param_filter make_filter(const char* key, int op, int value)
{
    param p = make_param<int>(key, value);
    // make_param supplies the int32 tag and the four value bytes, so 4 becomes 00 00 00 04. The
    // cast keeps only the low eight bits of op: 260 would become 4.
    return param_filter{std::move(p.key), p.type, std::move(p.value), static_cast<std::uint8_t>(op)};
}

param_value decode_param_value(std::uint8_t type, const std::vector<unsigned char>& value)
{
    if (type != param_type::string && type != param_type::int32 && type != param_type::int32_alt)
        throw std::runtime_error("invalid param type received: " + std::to_string(type));

    // The value is read as a field sequence of its own; the reader expects a class id in front.
    message_t message;
    message.reserve(value.size() + 1);
    // For an int32 of 4 the reader gets 00 00 00 00 04: this placeholder id, then the value.
    message.push_back(0);
    message.insert(message.end(), value.begin(), value.end());
    styx_istream in(std::move(message));

    if (type == param_type::string) {
        std::string text;
        in >> text;
        return text;
    }
    std::int32_t number = 0;
    in >> number;
    return number;
}

std::string param_to_string(const param_value& value)
{
    if (const int* number = std::get_if<int>(&value))
        return "int32(" + std::to_string(*number) + ")";
    return "string(" + std::get<std::string>(value) + ")";
}

std::string params_to_string(const std::vector<param>& params)
{
    std::string text = "[";
    for (const param& p : params)
        text += p.key + " => " + param_to_string(decode_param_value(p.type, p.value)) + ",";
    text += "]";
    return text;
}

std::ostream& operator<<(std::ostream& out, const std::vector<param>& params)
{
    return out << params_to_string(params);
}

QDebug operator<<(QDebug debug, const std::vector<param>& params)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << QString::fromUtf8(params_to_string(params));
    return debug;
}

} // namespace platform_protocol
