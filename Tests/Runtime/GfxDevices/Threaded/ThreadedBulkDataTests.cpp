/*
 * Sends blocks of bytes through a CommandStream and checks that they come out whole and that the
 * command behind them still reads correctly. A block travels either inline, where the reader gets
 * a pointer into the stream's own buffer, or in chunks, which are gathered in a scratch vector.
 * The ring test writes and reads on two threads at once, while the recording tests fill a growable
 * stream first and then read it back through a read-only one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Streams/CommandStream.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevices/Threaded/ThreadedBulkData.h"

namespace
{
const uint32_t kBulkRingSize = 64 * 1024;

// Bytes run 3, 10, 17 and so on, and repeat only after 256, so a block shifted by fewer than 256
// bytes does not compare equal.
std::vector<uint8_t> BulkPattern(uint32_t length)
{
    std::vector<uint8_t> bytes(length);
    for (uint32_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// A texture upload as the client frames it: id, a header group with the size, the bulk data, and a
// following command that shows the stream is still in step.
void WriteUpload(CommandStream& stream, const std::vector<uint8_t>& data, bool recording)
{
    stream.WriteValueType<int32_t>(kDeviceCmd_UploadTexture2D, 4);
    stream.WriteValueType<uint32_t>(static_cast<uint32_t>(data.size()), 4);
    // A block of three times the ring size cannot wait for the submit at the end: its chunks have
    // to be handed to the reader while this call is still writing.
    WriteBulkData(stream, data.data(), static_cast<uint32_t>(data.size()), recording);
    stream.WriteValueType<int32_t>(kDeviceCmd_BeginFrame, 4);
    stream.SubmitWriteData();
}

// Holds a copy of the bytes, because a pointer into the ring is good only until the reader
// releases what it has read.
struct ReadUpload
{
    std::vector<uint8_t> data;
    bool inPlace = false;
    int32_t next = 0;
};

ReadUpload ReadUploadCommand(CommandStream& stream, bool replaying, std::vector<uint8_t>& scratch)
{
    ReadUpload result;
    int32_t id = 0;
    uint32_t length = 0;
    EXPECT_TRUE(stream.ReadValueType(id, 4));
    EXPECT_EQ(kDeviceCmd_UploadTexture2D, id);
    EXPECT_TRUE(stream.ReadValueType(length, 4));
    const uint8_t* bytes = static_cast<const uint8_t*>(ReadBulkData(stream, length, replaying, scratch));
    EXPECT_TRUE(bytes != nullptr || length == 0);
    if (bytes)
        result.data.assign(bytes, bytes + length);
    // Decided by address alone: scratch lies outside the stream's buffer, so a chunked block gives
    // false. The zero-length row expects true, so an empty block must still yield a position
    // inside the ring.
    result.inPlace = bytes >= stream.GetBuffer() && bytes < stream.GetBuffer() + stream.GetBufferSize();
    // Comes after the copy above, since the writer may reuse the space from here on.
    stream.ReleaseReadData();
    EXPECT_TRUE(stream.ReadValueType(result.next, 4));
    stream.ReleaseReadData();
    return result;
}

TEST(ThreadedBulkData, HalfTheRingTravelsInlineAndOneByteMoreInChunks)
{
    struct Case
    {
        uint32_t length;
        bool inPlace;
    };
    // The limit itself still counts as inline: 32768 of 65536 bytes are read in place, 32769 go
    // through scratch.
    const Case cases[] = {{kBulkRingSize / 2 - 1, true},
                          {kBulkRingSize / 2, true},
                          {kBulkRingSize / 2 + 1, false},
                          {3 * kBulkRingSize, false},
                          {0, true}};
    for (const Case& c : cases)
    {
        CommandStream stream;
        stream.Create(CommandStream::kModeThreaded, kBulkRingSize);
        std::vector<uint8_t> data = BulkPattern(c.length);
        // Several uploads in a row, so the inline groups wrap round the ring.
        const int kUploads = 5;
        // Writing needs its own thread. Five blocks of 32768 bytes make 163840, more than the ring
        // holds, so a lone thread would wait for space that nobody frees.
        std::thread writer(
            [&]
            {
                for (int i = 0; i < kUploads; ++i)
                    WriteUpload(stream, data, false);
            });
        // Shared by all uploads of a row, so leftovers of the previous block must not show up in
        // the next.
        std::vector<uint8_t> scratch;
        for (int i = 0; i < kUploads; ++i)
        {
            ReadUpload read = ReadUploadCommand(stream, false, scratch);
            EXPECT_EQ(data, read.data) << c.length;
            EXPECT_EQ(c.inPlace, read.inPlace) << c.length;
            EXPECT_EQ(kDeviceCmd_BeginFrame, read.next) << c.length;
        }
        // The writer uses stream and data by reference, so it has to end before they go out of
        // scope.
        writer.join();
    }
}

TEST(ThreadedBulkData, ARecordingKeepsEveryBlockInlineAndItsReplayReadsInPlace)
{
    CommandStream recording;
    recording.Create(CommandStream::kModeGrowable, 0);
    std::vector<uint8_t> large = BulkPattern(50000);
    std::vector<uint8_t> empty;
    WriteUpload(recording, large, true);
    WriteUpload(recording, empty, true);

    CommandStream replay;
    replay.CreateReadOnly(recording.GetBuffer(), recording.GetDataSize());
    std::vector<uint8_t> scratch;
    ReadUpload first = ReadUploadCommand(replay, true, scratch);
    EXPECT_EQ(large, first.data);
    EXPECT_TRUE(first.inPlace);
    // Although 50000 bytes would be a large block for a ring, the replay never gathers chunks.
    EXPECT_TRUE(scratch.empty());
    ReadUpload second = ReadUploadCommand(replay, true, scratch);
    EXPECT_TRUE(second.data.empty());
    EXPECT_EQ(kDeviceCmd_BeginFrame, second.next);
    // Ending exactly at the recorded size shows that both uploads, the empty one included, were
    // consumed to the last byte.
    EXPECT_EQ(recording.GetDataSize(), replay.GetReaderRecord().position);
}

TEST(ThreadedBulkData, StreamedCommandsUseChunksWhateverTheLength)
{
    CommandStream recording;
    recording.Create(CommandStream::kModeGrowable, 0);
    std::vector<uint8_t> small = BulkPattern(10);
    WriteStreamedData(recording, small.data(), 10);
    // A size word, one chunk padded to 12 bytes, and its marker.
    EXPECT_EQ(4u + 12u + 4u, recording.GetDataSize());

    CommandStream replay;
    replay.CreateReadOnly(recording.GetBuffer(), recording.GetDataSize());
    std::vector<uint8_t> scratch;
    const uint8_t* bytes = static_cast<const uint8_t*>(ReadStreamedData(replay, 10, scratch));
    // Asserted, not just expected, because the comparison below reads through the pointer. Even
    // ten bytes arrive in scratch here and not in place.
    ASSERT_EQ(scratch.data(), bytes);
    EXPECT_EQ(0, std::memcmp(small.data(), bytes, 10));
}
} // namespace
