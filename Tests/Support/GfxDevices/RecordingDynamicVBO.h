#pragma once
// The recording device's dynamic buffer: chunks live in plain memory that a test reads back, and
// each draw is logged to the device's call list. refuseChunks makes AcquireChunk fail.
#include <string>
#include <vector>

#include "Runtime/GfxDevices/DynamicVBO.h"

class RecordingDynamicVBO : public DynamicVBO
{
  public:
    explicit RecordingDynamicVBO(std::vector<std::string>& calls) : m_Calls(calls) {}

    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, uint16_t** outIndices) override;
    void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawLastChunk(const VertexChannelBindings& channels) override;

    // The last chunk's memory: what was written, and the room that was handed out.
    const std::vector<uint8_t>& GetVertexBytes() const { return m_Vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }

    bool refuseChunks = false;

  private:
    std::vector<std::string>& m_Calls;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};
