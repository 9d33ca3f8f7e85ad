#pragma once
// A vertex buffer for mesh tests: it keeps copies of what it was given and counts the uploads, and
// logs its draws, so a test can see what a mesh uploaded and drew. RecordingVBOServices installs a
// device table whose buffers are RecordingVBOs and keeps every buffer it made until it goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/Objects/Geometry/VBO.h"

class RecordingVBO : public VBO
{
  public:
    struct Draw
    {
        uint32_t firstIndexByte, indexCount;
        int topology;
        uint32_t firstVertex, vertexCount;
    };

    void UploadVertices(const VertexBufferData& data) override;
    void UploadIndices(const IndexBufferData& data) override;
    void DrawRange(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                   GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                         uint32_t) override
    {
    }
    bool LockStream(StreamLock&, int) override { return false; }
    void UnlockStream(int) override {}
    bool IsBufferLost() const override { return lost; }
    bool NeedsVertexSourceData() const override { return usesSourceVertices; }
    bool NeedsIndexSourceData() const override { return usesSourceIndices; }
    void ReleaseSourceData() override { ++sourceReleases; }
    int GetMemoryFootprint() const override { return 0; }

    // The last upload: its layout, its bytes and its indices.
    VertexBufferData vertexLayout = {};
    std::vector<uint8_t> vertexBytes;
    std::vector<uint16_t> indices;
    uint32_t topologyMask = 0;
    int vertexUploads = 0, indexUploads = 0, sourceReleases = 0;
    std::vector<Draw> draws;
    bool deleted = false, lost = false, usesSourceVertices = false, usesSourceIndices = false;
};

class RecordingVBOServices
{
  public:
    RecordingVBOServices();
    ~RecordingVBOServices();

    // Every buffer made so far, the deleted ones included (they are kept, marked, until this goes).
    const std::vector<RecordingVBO*>& Created() const { return m_Created; }
    int DeletedCount() const { return m_Deleted; }

  private:
    static VBO* Create();
    static void Delete(VBO* vbo);
    static RecordingVBOServices* s_Current;
    std::vector<RecordingVBO*> m_Created;
    std::vector<std::unique_ptr<RecordingVBO>> m_Owned;
    int m_Deleted = 0;
};
