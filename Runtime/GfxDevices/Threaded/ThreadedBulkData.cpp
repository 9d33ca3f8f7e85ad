/*
 * Carries a block of bytes through the command stream, either as one aligned group or in chunks.
 * Writer and reader both ask IsBulkDataInline, so they must pass the same length and agree on the
 * recording flag.
 */
#include "Runtime/GfxDevices/Threaded/ThreadedBulkData.h"

#include <cstring>

#include "Runtime/Foundation/Streams/CommandStream.h"

bool IsBulkDataInline(uint32_t length, uint32_t streamSize, bool recordingOrReplaying)
{
    // With a 65536-byte stream, 32768 bytes still go inline and 32769 are chunked.
    return recordingOrReplaying || length <= streamSize / 2;
}

void WriteBulkData(CommandStream& stream, const void* data, uint32_t length, bool recording)
{
    if (!IsBulkDataInline(length, stream.GetBufferSize(), recording))
    {
        WriteStreamedData(stream, data, length);
        return;
    }
    stream.SubmitWriteData();
    // The length is rounded up to the alignment, so 10 bytes occupy 12; the reader has to round
    // the same way to stay in step.
    void* group = stream.GetWriteDataPointer(CommandStream::AlignUp(length, kBulkDataAlignment), kBulkDataAlignment);
    if (group && length)
        std::memcpy(group, data, length);
    stream.SubmitWriteData();
}

const void* ReadBulkData(CommandStream& stream, uint32_t length, bool replaying, std::vector<uint8_t>& scratch)
{
    if (!IsBulkDataInline(length, stream.GetBufferSize(), replaying))
        return ReadStreamedData(stream, length, scratch);
    // Everything read before is done with, so the group may take the whole of the ring's free half.
    stream.ReleaseReadData();
    return stream.GetReadDataPointer(CommandStream::AlignUp(length, kBulkDataAlignment), kBulkDataAlignment);
}

void WriteStreamedData(CommandStream& stream, const void* data, uint32_t length)
{
    stream.WriteStreamingData(data, length, kBulkDataAlignment, kBulkDataChunkSize);
}

const void* ReadStreamedData(CommandStream& stream, uint32_t length, std::vector<uint8_t>& scratch)
{
    // The scratch array grows but does not shrink here. Growing may move it, which invalidates a
    // pointer returned by an earlier call.
    if (scratch.size() < length)
        scratch.resize(length);
    if (!stream.ReadStreamingData(scratch.data(), length, kBulkDataAlignment, kBulkDataChunkSize))
        return nullptr;
    return scratch.data();
}
