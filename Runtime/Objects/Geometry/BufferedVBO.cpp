#include "Runtime/Objects/Geometry/BufferedVBO.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"

#include <cstring>

namespace
{
uint32_t AlignTo16(uint32_t value)
{
    return (value + 15) & ~15u;
}
} // namespace

BufferedVBO::BufferedVBO()
    : m_Channels{}, m_Streams{}, m_Data(nullptr), m_DataSize(0), m_VertexCount(0), m_AllocatedSize(0)
{
}

BufferedVBO::~BufferedVBO()
{
    FreeBufferedData();
}

void BufferedVBO::FreeBufferedData()
{
    if (m_AllocatedSize != 0)
        NORVO_FREE(kMemVertexData, m_Data);
    m_AllocatedSize = 0;
    m_Data = nullptr;
}

void BufferedVBO::FillBufferedData(const VertexDataRecord& data, uint32_t modeSelection)
{
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));

    uint32_t total = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const VertexStreamRecord& source = data.streams[s];
        bool selected = (modeSelection >> GetStreamMode(s)) & 1;
        if (selected && source.channelMask != 0)
        {
            m_Streams[s] = source;
            m_Streams[s].offset = total;
            total += AlignTo16(source.stride * data.vertexCount);
        }
        else
            m_Streams[s] = VertexStreamRecord{};
    }

    if (total + 16 != m_AllocatedSize)
    {
        FreeBufferedData();
        m_Data = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemVertexData, total + 16, 32));
        m_AllocatedSize = m_Data ? total + 16 : 0;
    }
    m_DataSize = (int32_t)total;
    m_VertexCount = data.vertexCount;
    if (!m_Data || !data.data)
        return;

    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        if (m_Streams[s].channelMask == 0)
            continue;
        std::memcpy(m_Data + m_Streams[s].offset, data.data + data.streams[s].offset,
                    (size_t)data.vertexCount * m_Streams[s].stride);
    }
}

bool BufferedVBO::MapStream(int stream, VBOStreamMapping& mapping)
{
    if (!IsValidStream(stream) || GetStreamMode(stream) == kStreamModeNoAccess || !m_Data)
        return false;
    const VertexStreamRecord& record = m_Streams[stream];
    mapping.data = m_Data + record.offset;
    mapping.channelMask = record.channelMask;
    mapping.stride = record.stride;
    mapping.vertexCount = m_VertexCount;
    SetStreamMapped(stream, true);
    return true;
}

void BufferedVBO::UnmapStream(int stream)
{
    if (IsValidStream(stream))
        SetStreamMapped(stream, false);
}
