// Renderer components drawing on the OpenGL ES 2.0 device: what they hand the device reaches the
// framebuffer.
#include "Runtime/CameraRendering/BatchInstance.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"

namespace
{
// Joins the renderer registry to a real device. The registry's life lies inside the device's:
// started after the base set-up and stopped before the base teardown.
class RenderersGLES : public GLES20Device
{
  protected:
    void SetUp() override
    {
        GLES20Device::SetUp();
        // A skip raised in the base set-up returns only from that function, so it has to be
        // checked here before the device is used.
        if (IsSkipped())
            return;
        // The base class keeps ownership; the registry only borrows the pointer.
        StartRendererRegistryOnDevice(device.get());
        channels.Bind(kShaderChannelVertex, 1);
        channels.Bind(kShaderChannelColor, 2);
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            // Must come before the base teardown, because destroying the meshes gives their
            // buffers back to the device. After a skip there is no registry to stop.
            StopRendererRegistryOnDevice();
        }
        GLES20Device::TearDown();
    }
    // A quad from (x0, -1) to (x1, 1) in clip space, one colour.
    static ::Mesh* ColouredQuad(float x0, float x1, const ColorRGBA32& color)
    {
        ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const Vector3f positions[] = {{x0, -1, 0}, {x1, -1, 0}, {x0, 1, 0}, {x1, 1, 0}};
        mesh->SetVertices(positions, 4);
        const ColorRGBA32 colors[] = {color, color, color, color};
        mesh->SetColors32(colors, 4);
        // The corners run bottom left, bottom right, top left, top right. The two triangles share
        // the edge 1-2 and wind the same way, so culling treats both alike.
        const uint32_t indices[] = {0, 1, 2, 2, 1, 3};
        mesh->SetTriangles(indices, 6, 0, kTopologyTriangles, 0);
        return mesh;
    }
    static MeshRenderer* MakeRenderer(::Mesh* mesh)
    {
        // No material is set; the colours the tests expect are those of the vertices.
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Quad", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
        return gameObject->QueryComponent<MeshRenderer>();
    }
    static BatchInstance Entry(BaseRenderer* renderer)
    {
        // The box is dropped. The call stands ahead of the GetTransformInfo reads so that they see
        // the transform as it is now, after a SetPosition for instance.
        renderer->GetWorldAABB();
        BatchInstance entry;
        entry.worldMatrix = renderer->GetTransformInfo().worldMatrix;
        entry.renderer = renderer;
        entry.transformType = renderer->GetTransformInfo().transformType;
        return entry;
    }

    VertexChannelBindings channels;
};
} // namespace

TEST_F(RenderersGLES, MeshRendererDrawsItsMesh)
{
    // The quad covers the whole clip space, so the centre pixel must turn from the blue clear
    // colour to red.
    MeshRenderer* renderer = MakeRenderer(ColouredQuad(-1, 1, ColorRGBA32(255, 0, 0, 255)));
    ClearTo(0, 0, 1);
    renderer->Render(0, channels);
    ExpectColor(target->Pixel(8, 8), 255, 0, 0, 2);
}

TEST_F(RenderersGLES, DynamicallyBatchedMeshesLandWhereTheirMatricesPutThem)
{
    // Both meshes cover the left half; the second renderer's transform moves it to the right half.
    MeshRenderer* left = MakeRenderer(ColouredQuad(-1, 0, ColorRGBA32(255, 0, 0, 255)));
    MeshRenderer* right = MakeRenderer(ColouredQuad(-1, 0, ColorRGBA32(0, 255, 0, 255)));
    // Moves x from -1..0 to 0..1. This has to precede Entry, which takes the matrix as it stands
    // at that moment.
    static_cast<Transform*>(right->GetGameObject()->GetTransform())->SetPosition(Vector3f(1, 0, 0));
    const BatchInstance entries[] = {Entry(left), Entry(right)};
    ClearTo(0, 0, 1);
    // The counter isn't assumed to be zero, so the check uses the difference. One batch of two
    // meshes counts as 2.
    const uint32_t batchedBefore = device->GetFrameStats().batchedDrawCalls;
    MeshRenderer::RenderMultiple(entries, 2, channels);
    EXPECT_EQ(device->GetFrameStats().batchedDrawCalls, batchedBefore + 2) << "one dynamic batch of both";
    // Column 3 lies in the left half and column 12 in the right. Were the second matrix ignored,
    // green would land on the left and the right would stay blue.
    ExpectColor(target->Pixel(3, 8), 255, 0, 0, 2);
    ExpectColor(target->Pixel(12, 8), 0, 255, 0, 2);
}

TEST_F(RenderersGLES, SpriteRendererDrawsItsSpriteTinted)
{
    Sprite* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SpriteRect rect;
    rect.width = rect.height = 100; // one unit at 100 pixels per unit: the quad spans -0.5 .. 0.5
    sprite->Initialize(nullptr, rect, Vector2f(0.5f, 0.5f), 100, 0, kSpriteMeshTypeFullRect, Vector4f(0, 0, 0, 0));
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("S", "Transform", "SpriteRenderer", nullptr);
    SpriteRenderer* renderer = gameObject->QueryComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    // Red and green at full and blue at zero, so the drawn pixel is yellow and can't be mistaken
    // for the blue clear colour.
    renderer->SetColor(ColorRGBAf(1, 1, 0, 1));
    ClearTo(0, 0, 1);
    renderer->Render(0, channels);
    ExpectColor(target->Pixel(8, 8), 255, 255, 0, 2);
    ExpectColor(target->Pixel(1, 1), 0, 0, 255, 2); // outside the sprite the clear colour stays

    // The same renderer twice: both quads fall on the same place, so the centre stays yellow. The
    // frame is cleared again first, so that colour has to come from RenderMultiple and not from
    // the draw above.
    const BatchInstance entries[] = {Entry(renderer), Entry(renderer)};
    ClearTo(0, 0, 1);
    SpriteRenderer::RenderMultiple(entries, 2, channels);
    ExpectColor(target->Pixel(8, 8), 255, 255, 0, 2);
}
