#pragma once
// How the threaded device moves large payloads (texture images, vertex and index data) through its
// command stream. Writer and reader take the same decision from the same length and stream size:
// up to half the stream travels inline as one group that the reader uses in place; more travels
// in 4096-byte chunks, so the ring never has to hold it whole, and is gathered into the reader's
// scratch array. A recording (growable) stream and its read-only replay always use the inline form.
//
//     WriteBulkData(stream, pixels, size, recording);           // client thread
//     const void* data = ReadBulkData(stream, size, replaying, scratch); // worker thread
//
// Each side is called only from that side's thread.
#include <cstdint>
#include <vector>

class CommandStream;

enum : uint32_t
{
    kBulkDataChunkSize = 4096,
    kBulkDataAlignment = 4,
};

// True when `length` bytes travel as one inline group in a stream of `streamSize` bytes.
bool IsBulkDataInline(uint32_t length, uint32_t streamSize, bool recordingOrReplaying);

// Submits what was written before, the data, and submits again (inline), or streams it in chunks.
void WriteBulkData(CommandStream& stream, const void* data, uint32_t length, bool recording);
// The data, valid until the next read or release of the stream (inline) or the next use of the
// scratch array (chunks). Null when the stream could not deliver it.
const void* ReadBulkData(CommandStream& stream, uint32_t length, bool replaying, std::vector<uint8_t>& scratch);

// The always-chunked form of the compute commands and the streamed buffer commands.
void WriteStreamedData(CommandStream& stream, const void* data, uint32_t length);
const void* ReadStreamedData(CommandStream& stream, uint32_t length, std::vector<uint8_t>& scratch);
