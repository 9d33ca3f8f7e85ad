/*
 * Exercises a byte stream that a writer fills and a reader drains, in its growable, threaded ring,
 * caller-memory and read-only forms. The writer reserves space and submits it; the reader asks for
 * the same sizes and alignments in the same order, then releases what it has read so that the ring
 * can be reused. Both sides work out padding and wrapping for themselves, so a differing request
 * would put the reader at the wrong offset. The tests therefore check exact offsets and limits as
 * well as content.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Streams/CommandStream.h"
#include "Tests/Support/LogCapture.h"

#include <cstring>
#include <thread>
#include <vector>

namespace
{
// The shifted term keeps the pattern from repeating every 256 bytes, so data displaced by 256 is
// noticed: for stream 1, index 0 gives 7 and index 256 gives 8.
uint8_t PatternByte(uint32_t stream, uint32_t i)
{
    return (uint8_t)(i * 31u + stream * 7u + (i >> 8));
}

std::vector<uint8_t> Pattern(uint32_t stream, uint32_t size)
{
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = PatternByte(stream, i);
    return bytes;
}
} // namespace

TEST(CommandStreamGrowable, GrowsByAtLeastTheGrowStepAndKeepsWrittenBytes)
{
    CommandStream stream;
    stream.Create(CommandStream::kModeGrowable, 0);
    EXPECT_EQ(stream.GetBufferSize(), 0u);

    void* first = stream.GetWriteDataPointer(10, 4);
    ASSERT_NE(first, nullptr);
    std::memcpy(first, "0123456789", 10);
    // The buffer starts empty, and a request of 10 bytes still grows it by the full step of 8192.
    EXPECT_EQ(stream.GetBufferSize(), 8192u);
    EXPECT_EQ(stream.GetDataSize(), 10u);

    std::vector<uint8_t> big = Pattern(1, 20000);
    void* second = stream.GetWriteDataPointer(20000, 4);
    ASSERT_NE(second, nullptr);
    std::memcpy(second, big.data(), big.size());
    // A request above the step grows the buffer by its own size, to 28192, although 12 + 20000 =
    // 20012 bytes would have been enough.
    EXPECT_EQ(stream.GetBufferSize(), 8192u + 20000u);
    EXPECT_EQ(stream.GetDataSize(), 12u + 20000u); // the second value starts 4-aligned
    // Growing may move the buffer, so the earlier bytes are looked up through GetBuffer again and
    // not through the old pointer.
    EXPECT_EQ(std::memcmp(stream.GetBuffer(), "0123456789", 10), 0);
    EXPECT_EQ(std::memcmp(stream.GetBuffer() + 12, big.data(), big.size()), 0);

    // The recording replays through a read-only view.
    CommandStream replay;
    replay.CreateReadOnly(stream.GetBuffer(), stream.GetDataSize());
    // The reads repeat the sizes and alignments of the writes; that is how the second one skips
    // the 2 padding bytes and lands at offset 12.
    const void* replayFirst = replay.GetReadDataPointer(10, 4);
    const void* replaySecond = replay.GetReadDataPointer(20000, 4);
    ASSERT_NE(replaySecond, nullptr);
    EXPECT_EQ(std::memcmp(replayFirst, "0123456789", 10), 0);
    EXPECT_EQ(std::memcmp(replaySecond, big.data(), big.size()), 0);

    // Resetting empties the stream but keeps its memory: the limit stays at 28192 and the next
    // write starts at the beginning.
    stream.ResetGrowable();
    EXPECT_EQ(stream.GetDataSize(), 0u);
    EXPECT_EQ(stream.GetWriterRecord().limit, 28192u);
    EXPECT_EQ(stream.GetWriteDataPointer(8, 4), stream.GetBuffer());

    // A full buffer of unaligned size: the padding before an aligned piece still fits after growing.
    CommandStream odd;
    odd.Create(CommandStream::kModeGrowable, 8190);
    ASSERT_NE(odd.GetWriteDataPointer(8190, 1), nullptr);
    // Alignment moves the piece from 8190 to 8192, so it ends at 17192. Growing by just the 9000
    // requested bytes would give 17190, two too few.
    uint8_t* piece = static_cast<uint8_t*>(odd.GetWriteDataPointer(9000, 16));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece, odd.GetBuffer() + 8192);
    EXPECT_GE(odd.GetBufferSize(), 8192u + 9000u);
}

TEST(CommandStreamThreaded, ValuePastTheEndOfTheRingWrapsToTheStart)
{
    CommandStream stream;
    stream.Create(CommandStream::kModeThreaded, 1024);
    for (uint32_t i = 0; i < 10; ++i)
        ASSERT_NE(stream.GetWriteDataPointer(100, 4), nullptr);
    stream.SubmitWriteData();
    for (uint32_t i = 0; i < 10; ++i)
        ASSERT_NE(stream.GetReadDataPointer(100, 4), nullptr);
    // Without this release the start of the ring would still belong to the reader, and the write
    // below could not wrap into it.
    stream.ReleaseReadData();

    // Bytes 1000..1100 would run past 1024: the value goes to offset 0 on the next lap.
    uint8_t* wrapped = static_cast<uint8_t*>(stream.GetWriteDataPointer(100, 4));
    EXPECT_EQ(wrapped, stream.GetBuffer());
    EXPECT_EQ(stream.GetWriterRecord().wrapCount, 1u);
    EXPECT_EQ(stream.GetWriterRecord().position, 100u);
    // One lap ahead, the writer may go up to what the reader has released.
    EXPECT_EQ(stream.GetWriterRecord().limit, 1000u);
    std::memset(wrapped, 0xAB, 100);
    stream.SubmitWriteData();
    EXPECT_EQ(stream.GetWriterRecord().publishedWrapCount.load(), 1u);

    const uint8_t* read = static_cast<const uint8_t*>(stream.GetReadDataPointer(100, 4));
    EXPECT_EQ(read, stream.GetBuffer());
    EXPECT_EQ(stream.GetReaderRecord().wrapCount, 1u);
    EXPECT_EQ(read[99], 0xAB);
}

TEST(CommandStreamThreaded, PieceLargerThanTheRingIsRefusedInsteadOfWaitingForever)
{
    LogCapture capture;
    CommandStream stream;
    stream.Create(CommandStream::kModeThreaded, 256);
    EXPECT_EQ(stream.GetWriteDataPointer(300, 4), nullptr);
    EXPECT_EQ(stream.GetReadDataPointer(300, 4), nullptr);
    EXPECT_EQ(capture.CountContaining("larger than the ring buffer"), 2u);
    // The stream is still usable afterwards.
    EXPECT_EQ(stream.GetWriteDataPointer(16, 4), stream.GetBuffer());
}

TEST(CommandStreamInMemory, RecordsAndRingLiveInCallerMemory)
{
    // Holds two records of 20 bytes, the reader's first and the writer's at offset 20, then 4096
    // bytes of ring from offset 40.
    alignas(16) static uint8_t memory[4136];
    {
        CommandStream stream;
        stream.CreateInMemory(CommandStream::kModeThreaded, sizeof(memory), memory);
        EXPECT_EQ(stream.GetBufferSize(), 4096u);
        EXPECT_EQ(stream.GetBuffer(), memory + 40);
        EXPECT_EQ(stream.GetWriterRecord().limit, 4096u);
        EXPECT_EQ((const void*)&stream.GetReaderRecord(), (const void*)memory);
        EXPECT_EQ((const void*)&stream.GetWriterRecord(), (const void*)(memory + 20));

        ASSERT_TRUE(stream.WriteValueType<uint32_t>(0xC0FFEEu));
        stream.SubmitWriteData();
        uint32_t value = 0;
        ASSERT_TRUE(stream.ReadValueType(value));
        EXPECT_EQ(value, 0xC0FFEEu);
        // The published writer position sits in the caller's memory, right after the reader record.
        uint32_t published;
        // Reads the raw memory 12 bytes into the writer record. The value is 4 because one 32-bit
        // value has been submitted.
        std::memcpy(&published, memory + 20 + 12, 4);
        EXPECT_EQ(published, 4u);

        // Destroying must not free the caller's memory.
        stream.Destroy();
        EXPECT_EQ(stream.GetBuffer(), nullptr);
        EXPECT_EQ(stream.GetBufferSize(), 0u);
        EXPECT_EQ(stream.GetMode(), CommandStream::kModeReadOnly);
    }

    LogCapture capture;
    CommandStream tooSmall;
    // One byte less than the two records need, so the stream gets no buffer.
    tooSmall.CreateInMemory(CommandStream::kModeThreaded, 39, memory);
    EXPECT_TRUE(capture.Contains("too small"));
    EXPECT_EQ(tooSmall.GetBuffer(), nullptr);

    // A growable stream in caller memory works until it would have to grow.
    CommandStream growable;
    // Leaves exactly 64 data bytes after the records: the first write fills them and the next 4
    // bytes would need growth.
    growable.CreateInMemory(CommandStream::kModeGrowable, 40 + 64, memory);
    EXPECT_NE(growable.GetWriteDataPointer(64, 4), nullptr);
    EXPECT_EQ(growable.GetWriteDataPointer(4, 4), nullptr);
    EXPECT_TRUE(capture.Contains("cannot grow"));
}

TEST(CommandStreamReadOnly, ReadsTheDataAndRefusesToGoPastItOrWrite)
{
    const uint32_t data[3] = {7, 8, 9};
    CommandStream stream;
    stream.CreateReadOnly(data, sizeof(data));
    EXPECT_EQ(stream.GetDataSize(), sizeof(data));
    uint32_t a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(stream.ReadValueType(a));
    EXPECT_TRUE(stream.ReadValueType(b));
    EXPECT_TRUE(stream.ReadValueType(c));
    // The weights 1, 10 and 100 make the sum depend on the order of the values, so one comparison
    // checks all three.
    EXPECT_EQ(a + 10 * b + 100 * c, 7u + 80u + 900u);

    LogCapture capture;
    EXPECT_FALSE(stream.ReadValueType(d));
    EXPECT_TRUE(capture.Contains("read past the end"));
    EXPECT_FALSE(stream.WriteValueType<uint32_t>(1));
    EXPECT_TRUE(capture.Contains("read-only"));
    EXPECT_EQ(data[0], 7u);
}

// One writer thread, one reader thread, a ring much smaller than what goes through it: variable-size
// commands first, then streaming blocks larger than the ring, one of them skipped by the reader.
struct CommandStreamTransferCase
{
    uint32_t ringSize;
    uint32_t alignment;
    uint32_t chunkSize;
    uint32_t blockSize;
};

class CommandStreamTransfer : public ::testing::TestWithParam<CommandStreamTransferCase>
{
};

TEST_P(CommandStreamTransfer, TwoThreadsPassEveryByteIntact)
{
    const CommandStreamTransferCase c = GetParam();
    const uint32_t kCommands = 400; // about 12 KB of commands
    CommandStream stream;
    stream.Create(CommandStream::kModeThreaded, c.ringSize);
    const std::vector<uint8_t> block = Pattern(2, c.blockSize);
    const std::vector<uint8_t> skipped = Pattern(3, c.blockSize);

    std::thread writer(
        [&]
        {
            for (uint32_t i = 0; i < kCommands; ++i)
            {
                // Lengths run from 0 to 52, so empty payloads occur too; for those the pointer is
                // not dereferenced.
                uint16_t length = (uint16_t)(i % 53);
                stream.WriteValueType<uint32_t>(i);
                stream.WriteValueType<uint16_t>(length);
                uint8_t* payload = static_cast<uint8_t*>(stream.GetWriteDataPointer(length, 1));
                for (uint32_t b = 0; b < length; ++b)
                    payload[b] = PatternByte(i, b);
                // Submitting only every third command makes the reader wait for batches. At most
                // three commands of up to 60 bytes are pending, which fits even the 1024-byte
                // ring, and the last command, 399, is submitted as well.
                if (i % 3 == 0)
                    stream.SubmitWriteData();
            }
            stream.WriteStreamingData(block.data(), c.blockSize, c.alignment, c.chunkSize);
            stream.WriteStreamingData(skipped.data(), c.blockSize, c.alignment, c.chunkSize);
            stream.WriteValueType<uint64_t>(0x0123456789ABCDEFull);
            stream.SubmitWriteData();
        });

    uint32_t badCommands = 0;
    for (uint32_t i = 0; i < kCommands; ++i)
    {
        uint32_t id = 0;
        uint16_t length = 0;
        stream.ReadValueType(id);
        stream.ReadValueType(length);
        const uint8_t* payload = static_cast<const uint8_t*>(stream.GetReadDataPointer(length, 1));
        // Failures are counted, not asserted: leaving the test early would destroy a thread that
        // is still joinable, which ends the program. A wrong length also keeps the payload loop
        // from running.
        bool good = id == i && length == i % 53;
        for (uint32_t b = 0; good && b < length; ++b)
            good = payload[b] == PatternByte(i, b);
        badCommands += good ? 0 : 1;
        // Releasing after each command lets the writer go on; the commands and blocks together are
        // far larger than the ring.
        stream.ReleaseReadData();
    }
    std::vector<uint8_t> received(c.blockSize, 0);
    EXPECT_TRUE(stream.ReadStreamingData(received.data(), c.blockSize, c.alignment, c.chunkSize));
    // A null destination reads past the block without copying it. The sentinel after it shows that
    // the reader ended up exactly behind the block.
    EXPECT_TRUE(stream.ReadStreamingData(nullptr, c.blockSize, c.alignment, c.chunkSize));
    uint64_t sentinel = 0;
    stream.ReadValueType(sentinel);
    stream.ReleaseReadData();
    // The writer's record is inspected below, so its thread must have ended first.
    writer.join();

    EXPECT_EQ(badCommands, 0u);
    EXPECT_TRUE(received == block);
    EXPECT_EQ(sentinel, 0x0123456789ABCDEFull);
    EXPECT_GT(stream.GetWriterRecord().wrapCount, 2u);
    EXPECT_EQ(stream.GetReaderRecord().wrapCount, stream.GetWriterRecord().wrapCount);
}

// In each case the block ends with a partial chunk: 10007 bytes in chunks of 200 make 50 full ones
// and 7 bytes. The chunk of 1000 is also no multiple of its alignment of 16.
INSTANTIATE_TEST_SUITE_P(Rings, CommandStreamTransfer,
                         ::testing::Values(CommandStreamTransferCase{4096, 4, 1024, 10000},
                                           CommandStreamTransferCase{4096, 16, 1000, 10240},
                                           CommandStreamTransferCase{1024, 8, 200, 10007}));

TEST(CommandStreamStreaming, BlockLayoutHasSizeWordAlignedChunksAndMarkers)
{
    CommandStream stream;
    stream.Create(CommandStream::kModeGrowable, 0);
    const std::vector<uint8_t> block = Pattern(4, 10);
    // Ten bytes in chunks of 6 give one of 6 and one of 4, each padded to 16. The size word is at
    // 0, the chunks at 16 and 48 and the markers at 32 and 64, so the data ends at 68.
    ASSERT_TRUE(stream.WriteStreamingData(block.data(), 10, 16, 6));

    const uint8_t* bytes = stream.GetBuffer();
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    EXPECT_EQ(word, 10u);
    EXPECT_EQ(std::memcmp(bytes + 16, block.data(), 6), 0); // chunk 1 at 16, rounded to 16 bytes
    std::memcpy(&word, bytes + 32, 4);
    EXPECT_EQ(word, 1234u);
    EXPECT_EQ(std::memcmp(bytes + 48, block.data() + 6, 4), 0); // chunk 2 at the next 16 boundary
    std::memcpy(&word, bytes + 64, 4);
    EXPECT_EQ(word, 1234u);
    EXPECT_EQ(stream.GetDataSize(), 68u);
}
