// A mesh's triangle list and the one strip the stripifier makes of it, drawn by the OpenGL ES 2
// device through the mesh's own buffer with back faces culled, give the same picture.
#include <algorithm>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/MeshDrawing.h"
#include "Runtime/Objects/Geometry/TriangleStrips.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"
#include "Tests/Support/MeshRendering/MeshTestRegistry.h"

namespace
{
GfxDevice* s_Device = nullptr;

class MeshStripReadback : public GLES20Device
{
  protected:
    void SetUp() override
    {
        GLES20Device::SetUp();
        if (IsSkipped())
            return;
        StartMeshTestRegistry();
        s_Device = device.get();
        MeshDeviceServices services;
        services.createVBO = [] { return s_Device->CreateVBO(); };
        services.deleteVBO = [](VBO* vbo) { s_Device->DeleteVBO(vbo); };
        SetMeshDeviceServices(services);
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            StopMeshTestRegistry();
            SetMeshDeviceServices(MeshDeviceServices());
        }
        GLES20Device::TearDown();
    }
    std::vector<uint32_t> Picture(::Mesh& mesh)
    {
        ClearTo(0, 0, 1);
        VBO* vbo = mesh.GetSharedVBO(kVertexChannelMaskVertex | kVertexChannelMaskColor);
        EXPECT_NE(nullptr, vbo);
        if (vbo)
            DrawVBOSubMesh(*vbo, mesh, bindings, 0);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixels.push_back(target->Pixel(x, y));
        return pixels;
    }
};
} // namespace

TEST_F(MeshStripReadback, StripDrawsTheTrianglesOfItsList)
{
    // A 4 x 4 grid over the target, nudged so that no edge runs through a pixel centre.
    std::vector<Vector3f> positions;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            positions.push_back(Vector3f(-1 + 0.5f * x + 0.03f * (y % 2), -1 + 0.5f * y + 0.02f * (x % 2), 0));
    std::vector<ColorRGBA32> colors(positions.size(), ColorRGBA32(0, 255, 0, 255));
    // Whole quads, lone front faces and lone back faces (which the cull drops): a wrong winding in
    // the strip would cull a front face or show a back face.
    std::vector<uint32_t> list;
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
        {
            const uint32_t a = y * 5 + x, b = a + 1, c = a + 5, d = c + 1;
            switch ((x + 2 * y) % 3)
            {
            case 0:
                list.insert(list.end(), {a, b, c, c, b, d});
                break;
            case 1:
                list.insert(list.end(), {a, b, d});
                break;
            default:
                list.insert(list.end(), {a, c, d});
                break;
            }
        }
    // The fixture's own Mesh helper hides the class name here.
    ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetColors32(colors.data(), uint32_t(colors.size()));
    ASSERT_TRUE(mesh->SetTriangles(list.data(), uint32_t(list.size()), 0, kTopologyTriangles, 0));
    device->SetRasterState(device->CreateRasterState(RasterStateDesc()));
    const std::vector<uint32_t> fromList = Picture(*mesh);

    IndexArray strip;
    ASSERT_TRUE(ConvertTrianglesToStrip(list.data(), int(list.size()), strip));
    ASSERT_TRUE(mesh->SetTriangles(strip.data(), uint32_t(strip.size()), 0, kTopologyTriangleStrip, 0));
    const std::vector<uint32_t> fromStrip = Picture(*mesh);

    EXPECT_EQ(fromList, fromStrip);
    // The picture has both drawn and culled parts, so the comparison means something.
    const size_t green = std::count(fromList.begin(), fromList.end(), 0xFF00FF00u);
    EXPECT_GT(green, 40u);
    EXPECT_LT(green, fromList.size() - 40);
}
