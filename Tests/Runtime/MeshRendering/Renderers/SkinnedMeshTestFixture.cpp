/*
 * Provides the in-memory graphics device and the scene builders behind the skinned mesh tests. The
 * device hands out vertex buffers that keep stream 0 in ordinary memory, and passes GPU skinning
 * calls on to an info object whose records the tests inspect. A test builds a mesh, attaches it to
 * a renderer, moves the bones and runs a frame. It then reads the positions back from the
 * renderer's buffer and compares them. The bones list is shared state that describes the renderer
 * made last, so bones must be moved before the next one is built.
 */
#include "Tests/Runtime/MeshRendering/Renderers/SkinnedMeshTestFixture.h"

#include <cstring>
#include <string>

#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Tests/Runtime/MeshRendering/Renderers/FakeAnimator.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"

void MemoryVBO::UploadVertices(const VertexBufferData& data)
{
    ++uploads;
    // The stride and vertex count are stored first because the size of the copy below is worked
    // out from them: 4 vertices of 40 bytes take 160 bytes. Stream 0 is the only one kept, and the
    // bytes are copied, so the caller's data is not needed afterwards.
    stride = data.streams[0].stride;
    vertexCount = data.vertexCount;
    channelMask = data.streams[0].channelMask;
    const uint8_t* begin = data.data + data.streams[0].offset;
    stream0.assign(begin, begin + size_t(stride) * vertexCount);
}

bool MemoryVBO::LockStream(StreamLock& out, int stream)
{
    // A lock fails for other streams and before the first upload, and then leaves the output
    // untouched.
    if (stream != 0 || stream0.empty())
        return false;
    // The lock points straight into the stored bytes, so what is written through it is what
    // SkinnedPositions reads. A later upload may reallocate them, so the pointer must not be kept
    // across one.
    out = {stream0.data(), channelMask, stride, vertexCount};
    SetStreamLocked(0, true);
    return true;
}

VBO* SkinningTestDevice::CreateVBO()
{
    // Creation and deletion go through a counter of live buffers, which stays right only if every
    // buffer comes from here and is returned through DeleteVBO.
    ++liveVBOs;
    return new MemoryVBO();
}

void SkinningTestDevice::DeleteVBO(VBO* vbo)
{
    // A null pointer is accepted and not counted, so the counter cannot drop below the number of
    // buffers alive.
    if (vbo)
        --liveVBOs;
    delete vbo;
}

GPUSkinningInfo* SkinningTestDevice::CreateGPUSkinningInfo()
{
    // Null tells the caller that there is no GPU skinning. The flag is read at creation time, so
    // changing it later does not affect an info object that already exists.
    if (!canSkinOnGPU)
        return nullptr;
    ++liveGPUInfos;
    return new RecordedGPUSkinningInfo();
}

void SkinningTestDevice::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    if (info)
        --liveGPUInfos;
    delete info;
}

void SkinningTestDevice::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    // The flag for the frame's last job is passed on unchanged, as tests check it in the recorded
    // info.
    info->SkinMesh(lastThisFrame);
}

void SkinningTestDevice::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences,
                                              bool dirty)
{
    info->UpdateSourceData(vertices, influences, dirty);
}

void SkinningTestDevice::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses)
{
    info->UpdateSourceBones(boneCount, poses);
}

void SkinnedMeshTest::SetUp()
{
    // The Animator class id is free among the renderer classes: the stand-in takes it.
    StartRendererRegistry(&RegisterFakeAnimatorClass);
    device = NORVO_NEW(SkinningTestDevice, kMemGfxDevice);
    SetGfxDevice(device);
    // The settings are published through the manager context, and tests change them later through
    // the same pointer. GPU skinning starts switched on, which leaves the device's canSkinOnGPU to
    // decide.
    playerSettings =
        static_cast<PlayerSettings*>(Object::Produce(PlayerSettings::kClassID, 0, kMemManager, kCreateObjectDefault));
    ASSERT_NE(nullptr, playerSettings);
    playerSettings->gpuSkinning = true;
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, playerSettings);
}

void SkinnedMeshTest::TearDown()
{
    // What the test may have registered globally is withdrawn first, then the registry stops, and
    // the device globals are reset last.
    SetIAnimation(nullptr);
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    StopRendererRegistry();
    ResetGfxDeviceGlobals();
}

Mesh* SkinnedMeshTest::MakeSkinnedMesh(int vertexCount, int boneCount)
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<BoneInfluence> influences;
    std::vector<uint32_t> indices;
    for (int i = 0; i < vertexCount; ++i)
    {
        positions.push_back(Vector3f(float(i), 0, 0));
        normals.push_back(Vector3f(0, 0, 1));
        tangents.push_back(Vector4f(1, 0, 0, -1));
        // Vertex i gives its full weight to bone i % boneCount, so with two bones the odd vertices
        // follow bone 1. The condition avoids a modulo by zero for a mesh without bones.
        BoneInfluence influence = {{1, 0, 0, 0}, {boneCount > 0 ? i % boneCount : 0, 0, 0, 0}};
        influences.push_back(influence);
        if (i >= 2)
            indices.insert(indices.end(), {uint32_t(i - 2), uint32_t(i - 1), uint32_t(i)});
    }
    mesh->SetVertices(positions.data(), uint32_t(vertexCount));
    mesh->SetNormals(normals.data(), uint32_t(vertexCount));
    mesh->SetTangents(tangents.data(), uint32_t(vertexCount));
    mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles, 0);
    // With no bones the mesh gets neither weights nor bind poses and counts as unskinned, which is
    // what the test of refused draws needs.
    if (boneCount > 0)
    {
        mesh->SetBoneWeights(influences.data(), uint32_t(vertexCount));
        // Default matrices leave the vertices where they are, so a bone's local position is
        // directly the shift of its vertices: a bone at (0, 5, 0) lifts them by 5.
        const std::vector<Matrix4x4f> poses(static_cast<size_t>(boneCount));
        mesh->SetBindposes(poses.data(), uint32_t(boneCount));
    }
    mesh->RecalculateBounds();
    return mesh;
}

SkinnedMeshRenderer* SkinnedMeshTest::MakeRenderer(Mesh* mesh, int boneCount)
{
    Norvo::GameObject* body = Norvo::CreateGameObjectUnchecked("Body", "Transform", "SkinnedMeshRenderer", nullptr);
    Transform* root = static_cast<Transform*>(body->GetTransform());
    // The list is started afresh, so after this call it refers to this renderer's bones alone. The
    // earlier renderers keep their own references.
    bones.clear();
    std::vector<PPtr<Transform>> references;
    for (int b = 0; b < boneCount; ++b)
    {
        const std::string name = "Bone" + std::to_string(b);
        Norvo::GameObject* bone = Norvo::CreateGameObjectUnchecked(name.c_str(), "Transform", nullptr);
        Transform* transform = static_cast<Transform*>(bone->GetTransform());
        // Being children of the body, the bones move with it, and a local position set by a test
        // is the offset from the root.
        transform->SetParent(root);
        bones.push_back(transform);
        references.push_back(transform);
    }
    SkinnedMeshRenderer* renderer = body->QueryComponent<SkinnedMeshRenderer>();
    // The mesh may be null and the bone count may differ from the mesh's; tests use both to build
    // renderers the batch must refuse.
    renderer->SetMesh(mesh);
    renderer->SetBones(references);
    return renderer;
}

std::vector<Vector3f> SkinnedMeshTest::SkinnedPositions(const SkinnedMeshRenderer& renderer)
{
    std::vector<Vector3f> positions;
    // The cast relies on the test device creating every buffer. A renderer that was never skinned
    // has none and yields an empty list.
    const MemoryVBO* vbo = static_cast<const MemoryVBO*>(renderer.GetVertexBuffer());
    if (!vbo)
        return positions;
    for (uint32_t v = 0; v < vbo->vertexCount; ++v)
    {
        Vector3f p;
        // The position is taken to be the first channel of each vertex, so the copy starts at v *
        // stride and skips the rest of the vertex.
        std::memcpy(&p, vbo->stream0.data() + size_t(v) * vbo->stride, sizeof(p));
        positions.push_back(p);
    }
    return positions;
}

void SkinnedMeshTest::ExpectPositions(const std::vector<Vector3f>& expected, const std::vector<Vector3f>& actual)
{
    const float tolerance = 1e-5f;
    // The sizes are compared first because the loop indexes both lists. A failed ASSERT leaves
    // just this function; the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i].x, actual[i].x, tolerance);
        EXPECT_NEAR(expected[i].y, actual[i].y, tolerance);
        EXPECT_NEAR(expected[i].z, actual[i].z, tolerance);
    }
}

std::vector<SkinnedMeshRenderer*> SkinnedMeshTest::SkinFrame()
{
    // The batch fills this list with the renderers it accepted, so an empty result means that none
    // was visible or that all were refused.
    std::vector<SkinnedMeshRenderer*> kept;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kRenderPass, &kept);
    return kept;
}
