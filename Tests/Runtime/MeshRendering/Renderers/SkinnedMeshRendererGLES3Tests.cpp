// A skinned mesh renderer on the OpenGL ES 3.0 device: the transform-feedback path and the CPU
// skinning jobs give the same vertices for the same bones.
#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevices/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"

namespace
{
const int kVertices = 40;
const int kBones = 6;

// Ten tightly packed floats, 40 bytes, in the order stream 0 holds them. ReadStream0 copies raw
// buffer bytes straight into an array of these, so a change to the mesh's channels has to be
// matched here.
struct SkinnedVertex
{
    float position[3], normal[3], tangent[4];
};

// Runs a renderer on a real OpenGL ES 3.0 context. The helpers build a deliberately irregular mesh
// and skeleton, and read the skinned vertices back from the GL buffer so that two skinning paths
// can be compared.
class SkinnedMeshGLES3 : public GLES30Device
{
  protected:
    void SetUp() override
    {
        // The base creates the device and may skip the test. After a skip nothing else is started,
        // and TearDown makes the same check so that it stops only what was started.
        GLES30Device::SetUp();
        if (IsSkipped())
            return;
        StartRendererRegistryOnDevice(device.get());
        settings = static_cast<PlayerSettings*>(
            Object::Produce(PlayerSettings::kClassID, 0, kMemManager, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            // The context lets go of the settings before the registry stops, and the device goes
            // last, the reverse of the order in SetUp.
            SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
            StopRendererRegistryOnDevice();
        }
        GLES30Device::TearDown();
    }

    // Vertices on a twisted ribbon, each weighted over four bones.
    static ::Mesh* MakeMesh()
    {
        ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> positions, normals;
        std::vector<Vector4f> tangents;
        std::vector<BoneInfluence> skin;
        std::vector<uint32_t> indices;
        for (int v = 0; v < kVertices; ++v)
        {
            // The ribbon turns 0.3 radians and climbs 0.2 per vertex: vertex 10 sits at angle 3
            // and height 2.
            const float t = 0.3f * float(v);
            positions.push_back(Vector3f(std::cos(t), 0.2f * float(v), std::sin(t)));
            normals.push_back(Normalize(Vector3f(std::cos(t), 0.3f, std::sin(t))));
            // The w sign alternates, -1 on even and +1 on odd vertices, so the exact comparison of
            // w covers both signs.
            tangents.push_back(Vector4f(-std::sin(t), 0, std::cos(t), (v & 1) ? 1.0f : -1.0f));
            // The weights add up to 1, and one bone may be named twice: vertex 4 gets bones 4, 5,
            // 4, 5, so bone 4 has 0.6 in total and bone 5 has 0.4. Both paths must add up such
            // repeats the same way.
            skin.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {v % kBones, (v + 1) % kBones, (v * 5 + 2) % kBones, 5}});
            // From the third vertex on, each vertex closes a triangle with the two before it,
            // which gives 38 triangles for 40 vertices.
            if (v >= 2)
                indices.insert(indices.end(), {uint32_t(v - 2), uint32_t(v - 1), uint32_t(v)});
        }
        mesh->SetVertices(positions.data(), kVertices);
        mesh->SetNormals(normals.data(), kVertices);
        mesh->SetTangents(tangents.data(), kVertices);
        mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles, 0);
        mesh->SetBoneWeights(skin.data(), kVertices);
        std::vector<Matrix4x4f> poses(kBones);
        // Each bind pose lowers the mesh by the height at which MakeRenderer places that bone (0.5
        // per bone), so the height cancels out. The bones' x and z offsets, rotations and scale do
        // not, and these deform the mesh.
        for (int b = 0; b < kBones; ++b)
            poses[size_t(b)].SetTranslate(Vector3f(0, -0.5f * float(b), 0));
        mesh->SetBindposes(poses.data(), kBones);
        return mesh;
    }
    SkinnedMeshRenderer* MakeRenderer(::Mesh* mesh)
    {
        Norvo::GameObject* body = Norvo::CreateGameObjectUnchecked("Body", "Transform", "SkinnedMeshRenderer", nullptr);
        Transform* root = static_cast<Transform*>(body->GetTransform());
        // The body stands away from the origin, so bone matrices relative to it differ from the
        // bones' world matrices.
        root->SetPosition(Vector3f(3, -1, 2));
        std::vector<PPtr<Transform>> bones;
        for (int b = 0; b < kBones; ++b)
        {
            Norvo::GameObject* bone = Norvo::CreateGameObjectUnchecked("Bone", "Transform", nullptr);
            Transform* transform = static_cast<Transform*>(bone->GetTransform());
            transform->SetParent(root);
            // Bone 0 gets no offset or rotation, and each further bone a larger one: bone 5 sits
            // at (0.5, 2.5, -1).
            transform->SetLocalPosition(Vector3f(0.1f * float(b), 0.5f * float(b), -0.2f * float(b)));
            Quaternionf rotation;
            EulerToQuaternion(Vector3f(0.35f * float(b), 0.2f * float(b), -0.1f * float(b)), rotation);
            transform->SetLocalRotation(rotation);
            // One scaled bone changes the length of the normals and tangents it influences, which
            // is why the test compares directions after normalising.
            if (b == 3)
                transform->SetLocalScale(Vector3f(1.5f, 1.5f, 1.5f));
            bones.push_back(transform);
        }
        SkinnedMeshRenderer* renderer = body->QueryComponent<SkinnedMeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetBones(bones);
        // All four influences must count, since every vertex carries a non-zero weight in each of
        // its four slots.
        renderer->SetQuality(4);
        return renderer;
    }
    static std::vector<SkinnedVertex> ReadStream0(const VBO& vbo)
    {
        // The cast holds because this fixture's device is the GLES3 one. The slot is asked for at
        // each call, so the read follows the buffer currently in use.
        const GLES3VBO& buffer = static_cast<const GLES3VBO&>(vbo);
        const DataBufferGLES30* data = buffer.GetStreamBuffer(0, buffer.GetCurrentSlot(0));
        // The elements start as zeros and stay so if there is no buffer or the mapping fails. Such
        // a result cannot pass as agreement: normalising the zero CPU normals gives NaN, which
        // fails every EXPECT_NEAR.
        std::vector<SkinnedVertex> out(kVertices);
        if (!data)
            return out;
        // The copy-read target is used because binding to it leaves the vertex and
        // transform-feedback bindings alone.
        glBindBuffer(GL_COPY_READ_BUFFER, data->GetName());
        // A plain read mapping waits for the GL commands that write this buffer, so
        // transform-feedback output is complete when it is copied.
        const void* mapped =
            glMapBufferRange(GL_COPY_READ_BUFFER, 0, GLsizeiptr(out.size() * sizeof(SkinnedVertex)), GL_MAP_READ_BIT);
        if (mapped)
            std::memcpy(out.data(), mapped, out.size() * sizeof(SkinnedVertex));
        glUnmapBuffer(GL_COPY_READ_BUFFER);
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        return out;
    }
    static void Normalize3(float* v)
    {
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
    }

    // Borrowed pointer through which the test switches between the two skinning paths; it stays
    // null when the test is skipped.
    PlayerSettings* settings = nullptr;
};
} // namespace

// Positions within 1e-4; normals and tangent directions (normalised by the shader, not by the CPU
// kernels) within 1e-4 once the CPU's are normalised; tangent w exactly.
TEST_F(SkinnedMeshGLES3, TransformFeedbackAndCPUJobsAgree)
{
    if (IsSkipped())
        return;
    if (!GetGraphicsCapsGLES30().hasTransformFeedbackSkinning)
        GTEST_SKIP() << "the context has no transform-feedback skinning";
    SkinnedMeshRenderer* renderer = MakeRenderer(MakeMesh());
    renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Without this object there would be no GPU side to compare, so the test stops here and does
    // not compare the CPU path with itself.
    ASSERT_NE(nullptr, renderer->GetGPUSkinningInfo());
    renderer->RendererBecameVisible();

    // The first pass goes through the GPU. The stream mode shows which path was really taken, so a
    // silent fall-back to the CPU cannot make the test pass.
    settings->gpuSkinning = true;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kRenderPass, nullptr);
    ASSERT_NE(nullptr, renderer->GetVertexBuffer());
    EXPECT_NE(kStreamModeWriteDiscard, renderer->GetVertexBuffer()->GetStreamMode(0)) << "a GPU skinning target";
    // The vertices are copied out now because the next pass skins the same renderer again.
    const std::vector<SkinnedVertex> gpu = ReadStream0(*renderer->GetVertexBuffer());
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());

    // Nothing but the setting changes between the passes: mesh, bones and visibility stay as they
    // were, so a difference in the vertices comes from the skinning path.
    settings->gpuSkinning = false;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kRenderPass, nullptr);
    ASSERT_NE(nullptr, renderer->GetVertexBuffer());
    EXPECT_EQ(kStreamModeWriteDiscard, renderer->GetVertexBuffer()->GetStreamMode(0)) << "a CPU-written buffer";
    std::vector<SkinnedVertex> cpu = ReadStream0(*renderer->GetVertexBuffer());

    bool moved = false;
    for (int v = 0; v < kVertices; ++v)
    {
        SCOPED_TRACE(v);
        // A reference, because the CPU vectors are normalised in place before they are compared.
        SkinnedVertex& expected = cpu[size_t(v)];
        Normalize3(expected.normal);
        Normalize3(expected.tangent);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(expected.position[i], gpu[size_t(v)].position[i], 1e-4f);
            EXPECT_NEAR(expected.normal[i], gpu[size_t(v)].normal[i], 1e-4f);
            EXPECT_NEAR(expected.tangent[i], gpu[size_t(v)].tangent[i], 1e-4f);
        }
        EXPECT_EQ(expected.tangent[3], gpu[size_t(v)].tangent[3]);
        // The height is compared with the undeformed 0.2 * v. One vertex more than 0.01 away is
        // enough; without this check, two paths that both left the mesh alone would agree.
        moved |= std::fabs(expected.position[1] - 0.2f * float(v)) > 0.01f;
    }
    EXPECT_TRUE(moved) << "the bones really deformed the mesh";
}
