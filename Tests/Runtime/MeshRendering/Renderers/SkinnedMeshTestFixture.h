#pragma once
// Skinned mesh renderers on a recording device whose vertex buffers keep stream 0 in memory, so the
// CPU skinning jobs write where a test reads them, and whose GPU skinning record (when switched on)
// records what it is handed. Player settings with GPU skinning allowed are the current ones.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/GPUSkinningInfo.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

class Mesh;
class PlayerSettings;
class SkinnedMeshRenderer;
class Transform;

class MemoryVBO : public VBO
{
  public:
    void UploadVertices(const VertexBufferData& data) override;
    void UploadIndices(const IndexBufferData&) override {}
    void DrawRange(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override
    {
        ++draws;
    }
    void DrawWithIndices(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                         uint32_t) override
    {
    }
    bool LockStream(StreamLock& out, int stream) override;
    void UnlockStream(int stream) override { SetStreamLocked(stream, false); }
    bool IsBufferLost() const override { return false; }
    int GetMemoryFootprint() const override { return 0; }
    void PrepareAsSkinningTarget() override { skinningTarget = true; }

    // Stream 0 of the last upload, as the skinning wrote it since.
    std::vector<uint8_t> stream0;
    uint32_t stride = 0, vertexCount = 0, channelMask = 0;
    int uploads = 0, draws = 0;
    bool skinningTarget = false;
};

class RecordedGPUSkinningInfo : public GPUSkinningInfo
{
  public:
    void UpdateSourceData(const void*, const void*, bool dirty) override
    {
        ++sourceUploads;
        lastDirty = dirty;
    }
    void UpdateSourceBones(int boneCount, const float*) override { bones = boneCount; }
    void SkinMesh(bool last) override { skins.push_back(last); }

    int sourceUploads = 0, bones = 0;
    bool lastDirty = false;
    std::vector<bool> skins; // the "last of the frame" flag of each skin
};

class SkinningTestDevice : public RecordingGfxDevice
{
  public:
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences, bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses) override;

    bool canSkinOnGPU = false;
    int liveVBOs = 0, liveGPUInfos = 0;
};

class SkinnedMeshTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // vertexCount vertices at (i, 0, 0) with normal (0, 0, 1) and tangent (1, 0, 0, -1), triangles
    // over them, boneCount identity bind poses; vertex i follows bone i % boneCount alone.
    static Mesh* MakeSkinnedMesh(int vertexCount, int boneCount);
    // A renderer on a game object "Body" whose bones are children of it named "Bone<i>".
    SkinnedMeshRenderer* MakeRenderer(Mesh* mesh, int boneCount);
    static std::vector<Vector3f> SkinnedPositions(const SkinnedMeshRenderer& renderer);
    // Each coordinate within 1e-5.
    static void ExpectPositions(const std::vector<Vector3f>& expected, const std::vector<Vector3f>& actual);
    // The frame's render-pass batch; the renderers it kept.
    static std::vector<SkinnedMeshRenderer*> SkinFrame();

    SkinningTestDevice* device = nullptr;
    PlayerSettings* playerSettings = nullptr;
    std::vector<Transform*> bones;
};
