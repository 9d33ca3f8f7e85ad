#pragma once
// The threaded client's per-frame dynamic buffer: chunks are written into scratch memory on the
// client's side and travel to the real device's dynamic buffer when committed. Exists only for a
// threaded client, which owns it; used on the client's thread.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevices/DynamicVBO.h"

class GfxDeviceClient;

class ThreadedDynamicVBO : public DynamicVBO
{
  public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, uint16_t** outIndices) override;
    void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawLastChunk(const VertexChannelBindings& channels) override;

  private:
    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    uint32_t m_VertexCapacity = 0;
    uint32_t m_IndexCapacity = 0;
    bool m_HasChunk = false;
};
