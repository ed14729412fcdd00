#include "game_values/protocol_conversions.h"

#include "protocol/styx.h"

#include <QString>

#include <sstream>

namespace {

template<class Value>
[[noreturn]] void refuse(const char* text, Value value)
{
    throw server_error(text + std::to_string(value));
}

[[noreturn]] void refuse(const QString& text)
{
    throw server_error(text.toStdString());
}

// Reads past blanks (the character 32 only), then takes the expected character; anything else
// marks the stream failed. A failed stream is left as it is.
void expect(std::istream& in, char expected)
{
    if (!in)
        return;
    while (in.peek() == ' ')
        in.get();
    if (in.get() != expected)
        in.setstate(std::ios::failbit);
}

} // namespace

tile tile_from_code(std::uint8_t code)
{
    const tile t(code);
    if (!t.isValid())
        refuse("illegal tile ", unsigned(code));
    return t;
}

meld meld_from_protocol(unsigned value)
{
    static constexpr meld melds[] = {CHOW, PONG, KONG, MAHJONG, PONG_TO_KONG, PAIR, RIICHI, BONUS};
    if (value >= std::size(melds))
        refuse("illegal meld value ", value);
    return melds[value];
}

int visibility_from_protocol(unsigned value)
{
    if (value > 2)
        refuse("illegal visibility ", value);
    return static_cast<int>(value);
}

wind wind_from_protocol(int value)
{
    if (value < EAST || value > NORTH)
        refuse("illegal wind ", value);
    return static_cast<wind>(value);
}

Ruleset::enum_t ruleset_from_protocol(int value)
{
    if (value < Ruleset::Classic || value > Ruleset::Riichi)
        refuse("illegal ruleset value ", value);
    return static_cast<Ruleset::enum_t>(value);
}

GameType::enum_t game_type_from_protocol(int value)
{
    if (value < GameType::SingleHand || value > GameType::FullGame)
        refuse("illegal game_type value ", value);
    return static_cast<GameType::enum_t>(value);
}

int settlement_from_protocol(int value)
{
    if (value < 0 || value > 3)
        refuse("illegal settlement value ", value);
    return (value + 1) % 4;
}

server_game_state::enum_t server_game_state_from_protocol(unsigned value)
{
    if (value > 8)
        refuse("illegal game state ", value);
    return static_cast<server_game_state::enum_t>(value == 8 ? 0 : value);
}

WaitCondition::enum_t wait_condition_from_protocol(int value)
{
    if (value != 0 && value != 1)
        throw server_error("illegal wait condition");
    return static_cast<WaitCondition::enum_t>(value);
}

int coming_event_type_from_protocol(int value)
{
    if (value != 0)
        throw server_error("Unexpected coming event type");
    return value;
}

endhand_reason_t scoring_type_from_protocol(unsigned value)
{
    if (value > 4 || value == 3)
        throw server_error("Unexpected scoring type");
    return static_cast<endhand_reason_t>(value + 1);
}

endhand_reason_t endhand_reason_from_protocol(unsigned value)
{
    if (value < 3 || value > 8)
        throw server_error("Unexpected non scoring type");
    return static_cast<endhand_reason_t>(value + 1);
}

WebPageRequest::enum_t web_page_request_from_protocol(unsigned value)
{
    if (value > 13)
        throw server_error("Unexpected web page type type");
    return static_cast<WebPageRequest::enum_t>(value);
}

std::uint8_t web_page_request_to_protocol(WebPageRequest::enum_t request)
{
    if (request < 0 || request > 13)
        throw server_error("Unexpected web page type type");
    return static_cast<std::uint8_t>(request);
}

join_failed_reason::enum_t join_failed_reason_from_protocol(int code)
{
    if (code == -1)
        return join_failed_reason::NOT_ALLOWED;
    if (code < 1 || code > 8)
        refuse(QStringLiteral("Unexpected join failed reason: %1").arg(code));
    return static_cast<join_failed_reason::enum_t>(code);
}

tmnt_register_failed_reason::enum_t register_status_from_protocol(int status)
{
    if (status < 1 || status > 7)
        refuse(QStringLiteral("Unexpected join failed reason: %1").arg(status));
    return static_cast<tmnt_register_failed_reason::enum_t>(status - 1);
}

kick_reason::enum_t kick_reason_from_protocol(int value)
{
    const auto reason = static_cast<qint16>(value);
    if (reason < 0 || reason > 5)
        refuse(QStringLiteral("Unexpected kick reason: %1").arg(reason));
    return static_cast<kick_reason::enum_t>(reason);
}

int winner_from_protocol(int value)
{
    if (value != 0 && value != 1)
        throw server_error("Server error in score");
    return value;
}

QDateTime datetime_from_protocol(qint64 milliseconds)
{
    return QDateTime::fromSecsSinceEpoch(milliseconds / 1000, Qt::UTC).addMSecs(milliseconds % 1000);
}

BonusTable parse_bonus_table(const std::string& text)
{
    BonusTable table{};
    std::istringstream in(text);
    expect(in, '[');
    for (std::size_t place = 0; place < table.size(); ++place) {
        if (place > 0)
            expect(in, ',');
        in >> table[place];
    }
    expect(in, ']');
    if (!in)
        throw server_error("Invalid bonus table format");
    if (qint64(table[0]) + table[1] + table[2] + table[3] != 0)
        throw server_error("Unbalanced bonus table from server");
    return table;
}
