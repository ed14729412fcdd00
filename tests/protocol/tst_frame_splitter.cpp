/*
 * Checks how a byte stream is cut into messages, whatever the sizes of the chunks it arrives in. A
 * frame is a four-byte big-endian length, which counts itself, followed by the payload; only the
 * payload comes out as a message. The cases share one helper that hands a splitter its input chunk
 * by chunk and notes which chunk completed which message. They cover split points, the size still
 * awaited, lengths at and beyond the limits, and dropping a half-read frame.
 */
#include "hex.h"
#include "test_main.h"

#include "protocol/frame_splitter.h"

#include <QtTest>

#include <algorithm>
#include <cstring>

using mahjong::test::hexBytes;
using mahjong::test::toHex;

namespace {

struct fed
{
    // Payloads as hex text and, at the same index, the zero-based number of the chunk that
    // completed each.
    std::vector<QString> messages;
    std::vector<std::size_t> completedAtChunk;
};

// Feeds the stream in chunks of the given sizes (the last size repeats) and collects the messages.
fed feed(frame_splitter& splitter, const std::vector<unsigned char>& stream, const std::vector<int>& chunks)
{
    fed result;
    std::size_t offset = 0;
    for (std::size_t chunk = 0; offset < stream.size(); ++chunk) {
        // `chunks` must not be empty, or the index would wrap around, and its last size must be
        // positive, or the loop could stop advancing.
        const auto size = static_cast<std::size_t>(chunks[std::min(chunk, chunks.size() - 1)]);
        const std::size_t end = offset + std::min(size, stream.size() - offset);
        auto source = [&](unsigned char* data, std::size_t max) {
            // Returns 0 once the chunk is used up, which stands for "no more data yet" and lets
            // read_frame come back without a message.
            const std::size_t n = std::min(max, end - offset);
            std::memcpy(data, stream.data() + offset, n);
            offset += n;
            return n;
        };
        // One chunk can finish several frames, so reading goes on until no message comes back; a
        // partial frame stays in the splitter for the next chunk.
        while (message_ptr message = splitter.read_frame(source)) {
            result.messages.push_back(toHex(*message));
            result.completedAtChunk.push_back(chunk);
        }
    }
    return result;
}

} // namespace

class TestFrameSplitter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splits_data();
    void splits();
    void pendingLength();
    void badLength_data();
    void badLength();
    void largestFrame();
    void smallerCap();
    void resetDropsPartialFrame();
};

void TestFrameSplitter::splits_data()
{
    QTest::addColumn<std::vector<int>>("chunks");
    QTest::addColumn<std::vector<std::size_t>>("completedAtChunk");

    // Stream: frames of length 9, 5 and 10 (23 + 1 bytes of the fourth frame's length field).
    QTest::newRow("all at once") << std::vector<int>{1000} << std::vector<std::size_t>{0, 0, 0};
    // The frames end after 9, 14 and 24 bytes, hence at chunks 8, 13 and 23.
    QTest::newRow("byte by byte") << std::vector<int>{1} << std::vector<std::size_t>{8, 13, 23};
    QTest::newRow("length field in two halves") << std::vector<int>{2, 2, 5, 1000} << std::vector<std::size_t>{2, 3, 3};
    QTest::newRow("payload in pieces") << std::vector<int>{6, 2, 1, 1000} << std::vector<std::size_t>{2, 3, 3};
    QTest::newRow("cut after first frame") << std::vector<int>{9, 3, 1000} << std::vector<std::size_t>{0, 2, 2};
    // The chunks end at bytes 11, 22 and 25, so each one finishes a single frame and the first two
    // also carry the start of the next.
    QTest::newRow("frames straddling chunks") << std::vector<int>{11, 11} << std::vector<std::size_t>{0, 1, 2};
}

void TestFrameSplitter::splits()
{
    QFETCH(std::vector<int>, chunks);
    QFETCH(std::vector<std::size_t>, completedAtChunk);

    const auto stream = hexBytes("00 00 00 09 07 00 00 00 05"
                                 "00 00 00 05 2a"
                                 "00 00 00 0a 01 00 03 61 62 63"
                                 "00");
    frame_splitter splitter;
    const fed result = feed(splitter, stream, chunks);
    QCOMPARE(result.messages, (std::vector<QString>{QStringLiteral("07 00 00 00 05"), QStringLiteral("2a"),
                                                    QStringLiteral("01 00 03 61 62 63")}));
    QCOMPARE(result.completedAtChunk, completedAtChunk);
    QCOMPARE(splitter.next_buffer().size(), std::size_t{3}); // the trailing byte began a length field
}

void TestFrameSplitter::pendingLength()
{
    frame_splitter splitter;
    QCOMPARE(splitter.pending_length(), 0u);
    QCOMPARE(splitter.next_buffer().size(), std::size_t{4});
    feed(splitter, hexBytes("00 00 01 00 07 08"), {6});
    // The length 0x100 is 256, less its own four bytes: 252. This stays the whole payload size,
    // while next_buffer shrinks by the two bytes already read.
    QCOMPARE(splitter.pending_length(), 252u);
    QCOMPARE(splitter.next_buffer().size(), std::size_t{250});
}

void TestFrameSplitter::badLength_data()
{
    QTest::addColumn<std::vector<unsigned char>>("stream");

    QTest::newRow("zero") << hexBytes("00 00 00 00");
    QTest::newRow("only the length field") << hexBytes("00 00 00 04");
    QTest::newRow("one byte over the cap") << hexBytes("01 00 00 01");
    QTest::newRow("negative as i32") << hexBytes("80 00 00 05");
    QTest::newRow("all ones") << hexBytes("ff ff ff ff");
}

void TestFrameSplitter::badLength()
{
    QFETCH(std::vector<unsigned char>, stream);
    frame_splitter splitter;
    QVERIFY_THROWS_EXCEPTION(server_error, feed(splitter, stream, {1}));
    // After the throw the splitter is back at a frame boundary, awaiting a full length field.
    QCOMPARE(splitter.pending_length(), 0u);
    QCOMPARE(splitter.next_buffer().size(), std::size_t{4});
}

void TestFrameSplitter::largestFrame()
{
    std::vector<unsigned char> stream = hexBytes("01 00 00 00 63");
    stream.resize(frame_splitter::max_frame_length, 0xab);
    frame_splitter splitter;
    const fed result = feed(splitter, stream, {65536});
    QCOMPARE(result.messages.size(), std::size_t{1});
    // 256 chunks of 65536 bytes make 16777216, or 0x01000000, so the last has index 255.
    QCOMPARE(result.completedAtChunk.front(), std::size_t{255});
}

void TestFrameSplitter::smallerCap()
{
    frame_splitter splitter(64);
    std::vector<unsigned char> stream = hexBytes("00 00 00 40 63");
    stream.resize(64, 0);
    QCOMPARE(feed(splitter, stream, {64}).messages.size(), std::size_t{1});
    // 0x41 is 65, one over the cap, and is refused from the length field alone, before any
    // payload.
    QVERIFY_THROWS_EXCEPTION(server_error, feed(splitter, hexBytes("00 00 00 41"), {4}));
}

void TestFrameSplitter::resetDropsPartialFrame()
{
    frame_splitter splitter;
    feed(splitter, hexBytes("00 00 00 09 07 00"), {6});
    // Three payload bytes are still due here; without the reset the next frame's leading zeros
    // would be taken for them.
    splitter.reset();
    const fed result = feed(splitter, hexBytes("00 00 00 05 2a"), {5});
    QCOMPARE(result.messages, std::vector<QString>{QStringLiteral("2a")});
}

MAHJONG_TEST_MAIN_CORE(TestFrameSplitter)
#include "tst_frame_splitter.moc"
