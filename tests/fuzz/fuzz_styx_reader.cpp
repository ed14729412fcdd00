// Reads arbitrary bytes as a message holding a mix of records. Every read either succeeds or throws
// server_error; a failed read leaves its target untouched, and every record read writes back to
// bytes that read again to the same record.

#include "seed_check.h"

#include "protocol/styx.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct numbers
{
    std::int8_t s8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    bool flag = false;
    STYX_FIELDS(s8, u8, i16, i32, i64, flag)
    bool operator==(const numbers&) const = default;
};

struct texts
{
    std::string name;
    std::vector<std::string> names;
    std::vector<unsigned char> bytes;
    STYX_FIELDS(name, names, bytes)
    bool operator==(const texts&) const = default;
};

struct lists
{
    std::int32_t id = 0;
    std::vector<numbers> rows;
    std::vector<std::vector<std::int32_t>> grid;
    texts labels;
    STYX_FIELDS(id, rows, grid, labels)
    bool operator==(const lists&) const = default;
};

template<class R>
void readAndRoundTrip(styx_istream& in)
{
    R record;
    try {
        in >> record;
    } catch (const server_error&) {
        if (!(record == R{}))
            std::abort(); // a failed read delivered part of a record
        throw;
    }
    styx_ostream out(in.class_id());
    out << record;
    const std::vector<unsigned char> frame = out.finalize();
    styx_istream again(message_t(frame.begin() + 4, frame.end()));
    R back;
    again >> back;
    if (!(back == record) || !again.at_end())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    if (size == 0) {
        refusals.refuse("no class id");
        return 0;
    }
    try {
        styx_istream in(message_t(data, data + size));
        // The class id chooses four records in turn, two bits each; 3 is a nested message.
        unsigned selector = in.class_id();
        for (int i = 0; i < 4; ++i, selector >>= 2) {
            switch (selector & 3) {
            case 0:
                readAndRoundTrip<numbers>(in);
                break;
            case 1:
                readAndRoundTrip<texts>(in);
                break;
            case 2:
                readAndRoundTrip<lists>(in);
                break;
            default: {
                std::vector<unsigned char> nested;
                in >> nested;
                remove_length(nested);
                styx_istream inner(std::move(nested));
                readAndRoundTrip<lists>(inner);
            }
            }
        }
    } catch (const server_error& error) {
        refusals.refuse(error.what());
    }
    return 0;
}
