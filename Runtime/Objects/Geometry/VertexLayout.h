#pragma once
// Vertex data layout records shared by the vertex buffers and the vertex data they are filled from.
#include <cstdint>

enum
{
    kMaxVertexChannels = 6,
    kMaxVertexStreams = 4,
};

// Where one vertex channel lives: which stream, and where inside one vertex of that stream.
struct VertexChannelRecord
{
    uint8_t stream;
    uint8_t offset;    // bytes from the start of a vertex of the stream
    uint8_t format;    // carried over, not interpreted by the buffers
    uint8_t dimension; // 0 = channel absent
};
static_assert(sizeof(VertexChannelRecord) == 4, "channel records are 4 bytes");

struct VertexStreamRecord
{
    uint32_t channelMask; // 0 = the stream carries no channel
    uint32_t offset;      // bytes from the start of the data
    uint8_t carried0;     // the next four bytes are copied with the record
    uint8_t carried1;
    uint8_t stride; // bytes per vertex
    uint8_t carried3;
};
static_assert(sizeof(VertexStreamRecord) == 12, "stream records are 12 bytes");

// Vertex data a buffer is filled from. Not owned: data points at the caller's bytes (may be null, in
// which case only the layout is taken).
struct VertexBufferData
{
    VertexChannelRecord channels[kMaxVertexChannels];
    VertexStreamRecord streams[kMaxVertexStreams];
    const uint8_t* data;
    int32_t dataSize;
    uint32_t vertexCount;
};

// Indices an upload hands over. Not owned.
struct IndexBufferData
{
    const uint16_t* indices;
    int32_t count;
    uint32_t carried; // passed on unchanged
};
