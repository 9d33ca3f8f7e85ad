#pragma once
// The device's one buffer for geometry built on the CPU each frame, written in chunks:
//
//   if (vbo.AcquireChunk(mask, maxVertices, maxIndices, mode, &vertices, &indices))
//   {   ...write at most maxVertices vertices (default channel layout) and maxIndices indices...
//       vbo.CommitChunk(vertexCount, indexCount);
//       vbo.DrawLastChunk(channels); }
//
// One chunk is open at a time and lives until the next AcquireChunk. The device owns the buffer;
// used from the device's thread only.
#include <cstdint>

class VertexChannelBindings;

// How a chunk is drawn.
enum DynamicVBORenderMode : int
{
    kDrawIndexedTriangles = 0,
    kDrawTriangleStrip = 1,
    kDrawQuads = 2,
    kDrawIndexedTriangleStrip = 3,
    kDrawIndexedLines = 4,
    kDrawIndexedPoints = 5,
    kDrawIndexedQuads = 6,
};

class DynamicVBO
{
  public:
    DynamicVBO() = default;
    virtual ~DynamicVBO() {}
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // Room for maxVertices vertices (8 when 0) and, for the indexed modes, maxIndices indices
    // (*outIndices null otherwise). False when the areas cannot be given: write and commit nothing.
    virtual bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                              void** outVertices, uint16_t** outIndices) = 0;
    // Ends the chunk with what was written.
    virtual void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    // An empty chunk draws nothing.
    virtual void DrawLastChunk(const VertexChannelBindings& channels) = 0;
    // Runs after the device re-created its vertex buffers.
    virtual void RecreateChunkBuffers() {}

    static bool ModeUsesIndices(int renderMode) { return renderMode != kDrawTriangleStrip && renderMode != kDrawQuads; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    uint32_t GetStride() const { return m_Stride; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetIndexCount() const { return m_IndexCount; }
    int GetRenderMode() const { return m_RenderMode; }
    bool IsLocked() const { return m_Locked; }

  protected:
    // The chunk bookkeeping every implementation shares: AcquireChunk starts with BeginChunk
    // (answers the vertex capacity) and CommitChunk is EndChunk plus the implementation's own work.
    uint32_t BeginChunk(uint32_t channelMask, uint32_t maxVertices, int renderMode);
    void EndChunk(uint32_t actualVertices, uint32_t actualIndices);
    // A refused acquire leaves no chunk to draw.
    void DropChunk();

  private:
    uint32_t m_ChannelMask = 0;
    uint32_t m_Stride = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_IndexCount = 0;
    int m_RenderMode = 0;
    bool m_Locked = false;
};
