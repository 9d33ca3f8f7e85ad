// One-frame renderers: creation (boxes, clamped layer and sub-mesh), the per-camera and scene-wide
// lists culling reads, their clearing, and a mesh deleted while queued.
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

namespace
{
// Queues meshes for drawing and checks what each queued renderer carries and which cameras get to
// see it. The last argument of a draw picks the list: a camera's own, or the scene-wide one when
// it is null. Culling a camera gathers from both, and the fixture counts the result by renderer
// type. The lists are shared state that lasts until cleared, so teardown resets them before the
// camera fixture is taken down.
class IntermediateRendererTest : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        RegisterMeshRenderingClasses();
        // The mesh classes are registered after the base set-up, so initialisation has to run
        // here, before a test produces a Mesh.
        Object::InitializeAllClasses();
        InstallCameraRenderingServices();
    }
    void TearDown() override
    {
        ResetIntermediateRenderers();
        CameraTest::TearDown();
    }
    // Two submeshes over a unit square at the origin.
    Mesh* MakeMesh()
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        mesh->SetVertices(positions, 4);
        mesh->SetSubMeshCount(2, false);
        // The box is given as centre and extent: 0.5 plus or minus 0.5 spans 0 to 1 in x and y,
        // with no depth. No triangles are set, as the tests look only at queues, boxes and
        // indices.
        mesh->SetLocalAABB(AABB(Vector3f(0.5f, 0.5f, 0), Vector3f(0.5f, 0.5f, 0)));
        return mesh;
    }
    static Matrix4x4f At(float x, float y, float z)
    {
        Matrix4x4f m;
        m.SetTranslate(Vector3f(x, y, z));
        return m;
    }
    // The renderers camera culling hands on for this camera.
    static int VisibleIntermediates(Camera& camera)
    {
        CullResults results;
        camera.Cull(results);
        int count = 0;
        // The results may hold other kinds of renderer and null entries, so the pointer is tested
        // before its type is read. Each match adds 1.
        for (const VisibleRenderer& visible : results.renderers)
            count +=
                visible.renderer && visible.renderer->GetRendererType() == IntermediateRenderer::kRendererIntermediate;
        return count;
    }
};
} // namespace

TEST_F(IntermediateRendererTest, NullMeshQueuesAnEmptyBoxAtTheMatrixThatDrawsNothing)
{
    MeshIntermediateRenderer* renderer =
        DrawMeshIntermediate(At(1, 2, 3), nullptr, PPtr<Norvo::Material>(), 0, true, true, 7, nullptr);
    EXPECT_EQ(1, GetSceneIntermediateRenderers().GetCount());
    const AABB& box = renderer->GetWorldAABB();
    // The centre is the translation of the matrix, and the extent is zero because there is no mesh
    // to take bounds from.
    EXPECT_FLOAT_EQ(2, box.m_Center.y);
    EXPECT_FLOAT_EQ(0, box.m_Extent.x);
    // Without a mesh there is no sub-mesh count to check against, so 7 is kept as passed.
    EXPECT_EQ(7, renderer->GetSubsetIndex(0));
    EXPECT_TRUE(renderer->IsVisibleInScene());
}

// A value out of range becomes 0, not the nearest valid one: layer 32 gives 0, while 31 stays. The
// mesh has two sub-meshes, so -1 and 2 give 0, while 1 stays.
TEST_F(IntermediateRendererTest, LayerAndSubMeshOutOfRangeBecomeZero)
{
    Mesh* mesh = MakeMesh();
    const struct
    {
        int layer, subMesh, layerOut, subMeshOut;
    } cases[] = {{32, -1, 0, 0}, {-1, 2, 0, 0}, {31, 1, 31, 1}};
    for (const auto& c : cases)
    {
        MeshIntermediateRenderer* renderer =
            DrawMeshIntermediate(At(0, 0, 0), mesh, PPtr<Norvo::Material>(), c.layer, false, false, c.subMesh, nullptr);
        EXPECT_EQ(c.layerOut, renderer->GetLayer()) << c.layer;
        EXPECT_EQ(c.subMeshOut, renderer->GetSubsetIndex(0)) << c.subMesh;
        EXPECT_EQ(0u, renderer->GetCustomSortKey());
    }
    // Order -2 in the layer of value 3: the key a component renderer of that layer and order carries.
    const int32_t key = int32_t((uint32_t(uint16_t(-2)) << 16) | 3u);
    // As 16 bits, -2 is 0xFFFE, so the key is 0xFFFE0003: the order in the upper half, the layer
    // value in the lower. The separate custom key of 40000 is above the signed 16-bit range and
    // must come back unchanged.
    MeshIntermediateRenderer* sorted = DrawMeshIntermediateWithSortingOrder(
        At(0, 0, 0), mesh, key, 40000, AABB(), PPtr<Norvo::Material>(), 0, false, false, 0, nullptr);
    EXPECT_EQ(40000u, sorted->GetCustomSortKey());
    EXPECT_EQ(key, sorted->m_SortingKey);
}

TEST_F(IntermediateRendererTest, CameraQueuesAreSeenByTheirCameraAndSceneQueuesByAll)
{
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    Mesh* mesh = MakeMesh();
    // Both cameras look down +z from the origin.
    DrawMeshIntermediate(At(0, 0, 10), mesh, PPtr<Norvo::Material>(), 0, false, false, 0, a);
    EXPECT_EQ(1, VisibleIntermediates(*a));
    EXPECT_EQ(0, VisibleIntermediates(*b));

    DrawMeshIntermediate(At(0, 0, 10), mesh, PPtr<Norvo::Material>(), 0, false, false, 0, nullptr);
    // Camera a now sees its own renderer plus the scene-wide one, 1 + 1, while b sees the
    // scene-wide one alone.
    EXPECT_EQ(2, VisibleIntermediates(*a));
    EXPECT_EQ(1, VisibleIntermediates(*b));

    // After present the scene-wide list is empty again.
    ASSERT_NE(nullptr, GetRenderingServices().releaseIntermediate);
    GetRenderingServices().releaseIntermediate();
    EXPECT_EQ(0, GetSceneIntermediateRenderers().GetCount());
    // The release empties the scene-wide list only; the renderer queued for camera a is still in
    // that camera's list.
    EXPECT_EQ(1, GetCameraIntermediateRenderers(*a).GetCount());
}

TEST_F(IntermediateRendererTest, DeletedMeshLeavesTheRendererQueuedDrawingNothing)
{
    Mesh* mesh = MakeMesh();
    MeshIntermediateRenderer* renderer =
        DrawMeshIntermediate(At(0, 0, 0), mesh, PPtr<Norvo::Material>(), 0, false, false, 1, nullptr);
    DestroySingleObject(mesh);
    // The renderer must report null here and not keep a pointer to the destroyed mesh, since it
    // stays queued.
    EXPECT_EQ(nullptr, renderer->GetMesh());
    EXPECT_EQ(1, GetSceneIntermediateRenderers().GetCount());
    // Clearing has to cope with an entry whose mesh is already gone.
    GetSceneIntermediateRenderers().Clear(0);
    EXPECT_EQ(0, GetSceneIntermediateRenderers().GetCount());
}
