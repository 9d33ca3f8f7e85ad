#include <algorithm>
#include <array>
#include <cstring>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Geometry/TriangleStrips.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MeshRendering/RecordingVBO.h"

namespace
{
class ImmediateMeshDrawing : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // The mesh classes are registered after the base set-up has run, so the classes have to be
        // initialized again to take them in.
        RegisterMeshRenderingClasses();
        Object::InitializeAllClasses();
        m_Device = &MakeRecordingGfxDeviceCurrent();
        // Tests switch instancing and compute support on and off in the global caps; the copy lets
        // TearDown undo that for the tests that follow.
        m_SavedCaps = GetGraphicsCaps();
        m_Channels.Bind(kVertexChannelVertex, 0);
    }
    void TearDown() override
    {
        CameraTest::TearDown();
        GetGraphicsCaps() = m_SavedCaps;
        ResetGfxDeviceGlobals();
    }
    // Three submeshes of one triangle each over four vertices.
    Mesh* MakeMesh()
    {
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        mesh->SetVertices(positions, 4);
        mesh->SetSubMeshCount(3, false);
        const uint32_t triangles[3][3] = {{0, 1, 2}, {1, 3, 2}, {2, 3, 0}};
        for (int i = 0; i < 3; ++i)
            mesh->SetTriangles(triangles[i], 3, i, kTopologyTriangles, 0);
        return mesh;
    }
    // The newest buffer created. A mesh has to be drawn first, as back() on an empty list is
    // undefined.
    RecordingVBO& LastBuffer() { return *m_VBOs.Created().back(); }

    RecordingGfxDevice* m_Device = nullptr;
    RecordingVBOServices m_VBOs;
    VertexChannelBindings m_Channels;
    GraphicsCaps m_SavedCaps;
};

// Sets just the last column, so it relies on a new matrix being the identity.
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.Get(0, 3) = x;
    m.Get(1, 3) = y;
    m.Get(2, 3) = z;
    return m;
}
} // namespace

TEST_F(ImmediateMeshDrawing, SubmeshPastTheLastDrawsTheLast)
{
    Mesh* mesh = MakeMesh();
    // Index 5 is past the three submeshes, so it is brought back to 2, the last, and the draw
    // covers that submesh's three indices.
    DrawMeshRaw(m_Channels, *mesh, 5);
    ASSERT_EQ(1u, LastBuffer().draws.size());
    EXPECT_EQ(mesh->GetSubMesh(2).firstByte, LastBuffer().draws[0].firstIndexByte);
    EXPECT_EQ(3u, LastBuffer().draws[0].indexCount);
}

TEST_F(ImmediateMeshDrawing, MeshWithoutSubmeshesDrawsNothing)
{
    Mesh* mesh = MakeMesh();
    // The first draw makes the buffer that is examined afterwards. Its count has to stay at 1 when
    // the mesh is drawn again without submeshes.
    DrawMeshRaw(m_Channels, *mesh, 0);
    RecordingVBO& vbo = LastBuffer();
    mesh->SetSubMeshCount(0, false);
    DrawMeshRaw(m_Channels, *mesh, 0);
    EXPECT_EQ(1u, vbo.draws.size());
}

TEST_F(ImmediateMeshDrawing, AllSubmeshesDrawInOrderAndTheMatricesComeBack)
{
    Mesh* mesh = MakeMesh();
    const Matrix4x4f view = Translation(0, 0, -5), world = Translation(1, 2, 3);
    m_Device->SetViewMatrix(view.m_Data);
    m_Device->SetWorldMatrix(world.m_Data);
    // A camera renders: the draw takes its view.
    Camera* camera = MakeCamera();
    GetRenderManager().SetCurrentCamera(camera);
    // The calls that set up the matrices and the camera are dropped here, so the exact list
    // compared below holds what the draw itself did.
    m_Device->ClearCalls();
    DrawMeshNow(m_Channels, *mesh, Vector3f(7, 0, 0), Quaternionf::identity(), kDrawAllSubMeshes);

    ASSERT_EQ(3u, LastBuffer().draws.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mesh->GetSubMesh(i).firstByte, LastBuffer().draws[i].firstIndexByte);
    // The matrices are compared byte for byte: the old values must be put back as they were and
    // not computed again.
    EXPECT_EQ(0, std::memcmp(view.m_Data, m_Device->GetViewMatrix(), sizeof(view.m_Data)));
    EXPECT_EQ(0, std::memcmp(world.m_Data, m_Device->GetWorldMatrix(), sizeof(world.m_Data)));
    // The camera's view (z flipped), the mesh's matrix, then the saved view and world again.
    EXPECT_EQ((std::vector<std::string>{"SetViewMatrix([(1 0 0 0) (0 1 0 0) (0 0 -1 0) (0 0 0 1)])",
                                        "SetWorldMatrix([(1 0 0 0) (0 1 0 0) (0 0 1 0) (7 0 0 1)])",
                                        "SetNormalizationBackface(0, 0)",
                                        "SetViewMatrix([(1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 -5 1)])",
                                        "SetWorldMatrix([(1 0 0 0) (0 1 0 0) (0 0 1 0) (1 2 3 1)])"}),
              m_Device->Calls());
}

// A strip orders its triangles differently and flips every second one, so the indices can't be
// compared directly. The test expands the drawn strip back into a list and compares both in a
// common form.
TEST_F(ImmediateMeshDrawing, AStripDrawsTheTrianglesOfTheListItCameFrom)
{
    // A 3 x 2 grid of quads, stripped and read back from what the buffer draws.
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::vector<Vector3f> positions;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            positions.push_back(Vector3f(float(x), float(y), 0));
    mesh->SetVertices(positions.data(), 12);
    std::vector<uint32_t> list;
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x)
        {
            // a and b are the lower corners of a quad and c and d the upper ones. The first quad
            // has corners 0, 1, 4 and 5 and gives the triangles (0, 1, 4) and (4, 1, 5), both
            // wound the same way.
            const uint32_t a = y * 4 + x, b = a + 1, c = a + 4, d = c + 1;
            list.insert(list.end(), {a, b, c, c, b, d});
        }
    // One more triangle along the right edge.
    list.insert(list.end(), {11, 3, 7});
    // The list now has 6 quads x 6 indices plus 3, which makes 39 indices or 13 triangles. The
    // last one joins three vertices on the line x = 3, so it has no area, but its indices differ
    // and it must survive the conversion.
    ASSERT_TRUE(mesh->SetTriangles(list.data(), (uint32_t)list.size(), 0, kTopologyTriangles, 0));
    IndexArray triangles, strip;
    mesh->GetTriangles(triangles, 0);
    ASSERT_TRUE(ConvertTrianglesToStrip(triangles.data(), (int)triangles.size(), strip));
    ASSERT_TRUE(mesh->SetTriangles(strip.data(), (uint32_t)strip.size(), 0, kTopologyTriangleStrip, 0));

    DrawMeshRaw(m_Channels, *mesh, 0);
    const RecordingVBO& vbo = LastBuffer();
    ASSERT_EQ(1u, vbo.draws.size());
    EXPECT_EQ(kTopologyTriangleStrip, vbo.draws[0].topology);
    // firstIndexByte counts bytes, and the indices are 16 bits wide, so it is halved to get an
    // element offset.
    const uint16_t* drawn = vbo.indices.data() + vbo.draws[0].firstIndexByte / 2;
    IndexArray back;
    AppendStripAsTriangles16(drawn, (int)vbo.draws[0].indexCount, back);
    // Compare as sets of triangles, each rotated to start at its smallest index (winding kept).
    auto canonical = [](const uint32_t* t, size_t n)
    {
        // Rotating a triangle keeps its winding, so (4, 1, 5) becomes (1, 5, 4), whereas a flipped
        // triangle would give a different triple and fail. Sorting then removes the order in which
        // the triangles were drawn.
        std::vector<std::array<uint32_t, 3>> set;
        for (size_t i = 0; i + 2 < n; i += 3)
        {
            std::array<uint32_t, 3> r = {t[i], t[i + 1], t[i + 2]};
            std::rotate(r.begin(), std::min_element(r.begin(), r.end()), r.end());
            set.push_back(r);
        }
        std::sort(set.begin(), set.end());
        return set;
    };
    EXPECT_EQ(canonical(list.data(), list.size()), canonical(back.data(), back.size()));
}

TEST_F(ImmediateMeshDrawing, ProceduralDrawsNeedInstancingForSeveralInstances)
{
    // One instance has to draw even without instancing. Two are refused with a log message and
    // leave the draw count alone, and the same call succeeds once the cap is set.
    GetGraphicsCaps().hasInstancing = false;
    const uint32_t before = m_Device->GetFrameStats().drawCalls;
    DrawProcedural(kPrimitiveTriangles, 6, 1);
    EXPECT_EQ(before + 1, m_Device->GetFrameStats().drawCalls);
    LogCapture log;
    DrawProcedural(kPrimitiveTriangles, 6, 2);
    EXPECT_TRUE(log.Contains("Can't do instanced Graphics.DrawProcedural"));
    EXPECT_EQ(before + 1, m_Device->GetFrameStats().drawCalls);
    GetGraphicsCaps().hasInstancing = true;
    DrawProcedural(kPrimitiveTriangles, 6, 2);
    EXPECT_EQ(before + 2, m_Device->GetFrameStats().drawCalls);
}

TEST_F(ImmediateMeshDrawing, IndirectDrawsNeedTheFeaturesAndABuffer)
{
    for (bool supported : {true, false})
    {
        // With the features present the call gets as far as the buffer check and complains about
        // buffer 0; without them it stops earlier with the other message. Just one of the two
        // messages may appear, and each round has its own log capture so that they don't mix.
        GetGraphicsCaps().hasInstancing = GetGraphicsCaps().hasComputeShader = supported;
        LogCapture log;
        DrawProceduralIndirect(kPrimitiveTriangles, 0, 0);
        EXPECT_EQ(supported, log.Contains("Graphics.DrawProcedural with invalid buffer"));
        EXPECT_EQ(!supported, log.Contains("Can't do indirect Graphics.DrawProcedural"));
    }
}
