/*
 * Checks mesh skinning by comparing the output of the device's jobs with a plain scalar
 * calculation. SkinSource holds the bones, positions and influences, describes them as a
 * SkinMeshInfo, and later recomputes the expected positions. SkinMesh calls go between
 * BeginSkinning and EndSkinning, and results are read only after EndSkinning. Output goes either
 * to the locked stream of a vertex buffer or to memory the caller supplies. A job scheduler must
 * exist for the whole of each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Geometry/BufferedVBO.h"
#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const int kBones = 5;
// 301 is 75 groups of four plus one, so code that handles vertices in groups also has to deal with
// a remainder.
const int kVertices = 301;

// A buffer whose stream 0 (positions, stride 12) keeps a CPU copy it can lock.
class PositionVBO : public BufferedVBO
{
  public:
    explicit PositionVBO(VBOStreamMode mode)
    {
        // The mode is set before buffering so that it is already in force when the stream is laid
        // out.
        SetStreamMode(0, mode);
        VertexBufferData data{};
        // Only the layout and the vertex count are given here: three floats per position make the
        // stride of 12. The positions themselves come from skinning.
        data.channels[0] = {0, 0, 0, 3};
        data.streams[0] = {0x1, 0, 0, 0, 12, 0};
        data.vertexCount = kVertices;
        BufferAllStreams(data);
    }
    void UploadVertices(const VertexBufferData& data) override { BufferAllStreams(data); }
    void UploadIndices(const IndexBufferData&) override {}
    void DrawRange(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawWithIndices(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                         uint32_t) override
    {
    }
    bool IsBufferLost() const override { return false; }
    const float* Positions() const { return reinterpret_cast<const float*>(GetBufferedData()); }
};

struct SkinSource
{
    alignas(16) Matrix4x4f bones[kBones];
    std::vector<float> positions;
    std::vector<int32_t> skin1;
    std::vector<BoneInfluence2> skin2;
    std::vector<BoneInfluence> skin4;

    SkinSource()
    {
        // Each bone differs, so using the wrong one changes the result. Bone 0 is the identity;
        // bone 2 scales x by 3, adds 1 times x to y, and moves x by 4 and z by -2.
        for (int b = 0; b < kBones; ++b)
        {
            bones[b].SetIdentity();
            bones[b].Get(0, 0) = 1.0f + b;
            bones[b].Get(1, 0) = 0.5f * b;
            bones[b].Get(0, 3) = 2.0f * b;
            bones[b].Get(2, 3) = -1.0f * b;
        }
        for (int v = 0; v < kVertices; ++v)
        {
            positions.insert(positions.end(), {0.1f * v, 1.0f - 0.05f * v, 0.25f * (v % 7)});
            skin1.push_back(v % kBones);
            // The weights of a vertex add up to 1, and the indices wrap around at kBones: vertex 4
            // uses bones 4 and 0.
            skin2.push_back({{0.7f, 0.3f}, {v % kBones, (v + 1) % kBones}});
            // The fourth bone is fixed at 0, so a bone can occur twice. Vertex 2 uses 2, 4, 0 and
            // 0, and the two shares of bone 0, 0.2 and 0.1, must both count.
            skin4.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {v % kBones, (v + 2) % kBones, (v + 3) % kBones, 0}});
        }
    }

    SkinMeshInfo Info(int bonesPerVertex, float* destination)
    {
        SkinMeshInfo info;
        info.bonesPerVertex = bonesPerVertex;
        // The pointer is untyped, so bonesPerVertex must match the array it points to. Values
        // other than 1 and 2 select the four-bone array.
        info.influences = bonesPerVertex == 1   ? (const void*)skin1.data()
                          : bonesPerVertex == 2 ? (const void*)skin2.data()
                                                : (const void*)skin4.data();
        info.boneCount = kBones;
        info.sourceVertices = positions.data();
        info.destinationVertices = destination;
        info.sourceStride = info.destinationStride = 12;
        info.vertexCount = kVertices;
        // The info holds pointers into this object, so the SkinSource has to stay alive and
        // unchanged until EndSkinning has returned.
        info.boneMatrices = bones;
        return info;
    }

    // p' = (sum of w_k B_k) p, written out element by element.
    void ExpectSkinned(int bonesPerVertex, const float* out) const
    {
        for (int v = 0; v < kVertices; ++v)
        {
            // Blends the matrices first and then transforms once. A single-bone vertex has an
            // implied weight of 1.
            float m[16] = {};
            for (int k = 0; k < bonesPerVertex; ++k)
            {
                const float w = bonesPerVertex == 1   ? 1.0f
                                : bonesPerVertex == 2 ? skin2[v].weight[k]
                                                      : skin4[v].weight[k];
                const int b = bonesPerVertex == 1   ? skin1[v]
                              : bonesPerVertex == 2 ? skin2[v].boneIndex[k]
                                                    : skin4[v].boneIndex[k];
                for (int e = 0; e < 16; ++e)
                    m[e] += w * bones[b].m_Data[e];
            }
            const float* p = &positions[3 * v];
            for (int r = 0; r < 3; ++r)
            {
                // Matrices are stored by column, so row r is found at r, r + 4, r + 8 and r + 12,
                // the last being the translation.
                const float expected = m[r] * p[0] + m[r + 4] * p[1] + m[r + 8] * p[2] + m[r + 12];
                // The tolerance allows for rounding, as the kernels may add and multiply in a
                // different order.
                ASSERT_NEAR(out[3 * v + r], expected, 1e-4f) << "vertex " << v << " row " << r;
            }
        }
    }
};

class GfxDeviceSkinning : public GfxDevicesTest
{
  protected:
    void SetUp() override
    {
        GfxDevicesTest::SetUp();
        CreateJobScheduler();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, so the scheduler goes before the base fixture is torn
        // down.
        DestroyJobScheduler();
        GfxDevicesTest::TearDown();
    }
    RecordingGfxDevice device;
    SkinSource source;
};
} // namespace

TEST_F(GfxDeviceSkinning, JobsSkinIntoTheLockedStreamsOfTheirTargets)
{
    // Held by pointer because the vector grows while earlier targets are still locked for their
    // jobs, and growing must not move them.
    std::vector<std::unique_ptr<PositionVBO>> targets;
    const int kMeshes = 12; // more than the round was sized for
    device.BeginSkinning(4);
    for (int i = 0; i < kMeshes; ++i)
    {
        targets.emplace_back(new PositionVBO(kStreamModeWritePersist));
        // 1 << (i % 3) cycles through 1, 2 and 4 bones per vertex, four meshes each. The
        // destination is null because the target's locked stream provides it.
        ASSERT_TRUE(device.SkinMesh(source.Info(1 << (i % 3), nullptr), targets.back().get()));
        // The stream stays locked after SkinMesh returns; EndSkinning is what releases it, once
        // the vertices are written.
        EXPECT_TRUE(targets.back()->IsStreamLocked(0));
    }
    device.EndSkinning();
    for (int i = 0; i < kMeshes; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(targets[i]->IsStreamLocked(0));
        source.ExpectSkinned(1 << (i % 3), targets[i]->Positions());
    }
}

TEST_F(GfxDeviceSkinning, WithoutATargetTheCallersDestinationIsUsed)
{
    std::vector<float> out(3 * kVertices);
    device.BeginSkinning(1);
    ASSERT_TRUE(device.SkinMesh(source.Info(2, out.data()), nullptr));
    device.EndSkinning();
    source.ExpectSkinned(2, out.data());
}

TEST_F(GfxDeviceSkinning, ATargetThatCannotTakeTheVerticesIsRefused)
{
    LogCapture capture;
    // A stream in this mode can't be locked for writing, so the mesh has nowhere to go and is
    // refused.
    PositionVBO staticTarget(kStreamModeNoAccess);
    device.BeginSkinning(2);
    SkinMeshInfo info = source.Info(4, nullptr);
    info.allocation = NORVO_MALLOC_ALIGNED(kMemSkinning, 64, 64); // released on refusal
    EXPECT_FALSE(device.SkinMesh(info, &staticTarget));

    PositionVBO target(kStreamModeWritePersist);
    // Built afresh so that the allocation already given up with the first mesh is not handed over
    // a second time.
    info = source.Info(4, nullptr);
    // One vertex more than the target holds. The refusal must also leave the stream unlocked, as
    // no job will come to release it.
    info.vertexCount = kVertices + 1;
    EXPECT_FALSE(device.SkinMesh(info, &target));
    EXPECT_FALSE(target.IsStreamLocked(0));
    // The round must still be closed although neither mesh was accepted.
    device.EndSkinning();
    EXPECT_TRUE(capture.Contains("does not match the skinned vertices"));
}
