// Camera rendering over real renderers and materials on the recording device: the render objects
// culling results turn into, the queue split and cubemap face masks.
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A camera at z = -10 with a 64 by 64 window, and a build step that runs culling and queue
// building without drawing anything. Tests first make renderers and materials, then call Build,
// then read the queues.
class RenderQueues : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 64, 64));
        Norvo::GameObject* cameraObject = Norvo::CreateGameObjectUnchecked("Camera", "Transform", "Camera", nullptr);
        camera = cameraObject->QueryComponent<Camera>();
        static_cast<Transform*>(cameraObject->GetTransform())->SetPosition(Vector3f(0, 0, -10));
    }

    MeshRenderer* Place(MeshRenderer* renderer, const Vector3f& position)
    {
        static_cast<Transform*>(renderer->GetGameObject()->GetTransform())->SetPosition(position);
        return renderer;
    }

    // The pending pass has to come first: a new renderer enters the scene only there, and culling
    // finds nothing that is not in the scene. The results live in a member so that they outlast
    // this call while a test follows visibleNode from the queues.
    RenderLoop& Build()
    {
        Renderer::ProcessPendingList();
        // Each build destroys the results of the one before, so objects taken from an earlier
        // build are not to be read after a later one.
        results.reset(new CullResults());
        camera->Cull(*results);
        RenderLoop& loop = camera->GetRenderLoop();
        BuildRenderQueues(loop, *results);
        return loop;
    }

    Camera* camera = nullptr;
    std::unique_ptr<CullResults> results;
};
} // namespace

TEST_F(RenderQueues, SlotsBecomeObjectsSplitAtQueue2500)
{
    // One material per subset, with queues 2000, 2500 and 2501. The boundary is inclusive: 2500
    // still goes to list 0, and 2501 is the first value that goes to list 1.
    Norvo::Material* opaque = MakeMaterial("Opaque");
    Norvo::Material* lastOpaque = MakeMaterial("AlphaTestEdge");
    lastOpaque->SetCustomRenderQueue(2500);
    Norvo::Material* transparent = MakeMaterial("Transparent");
    transparent->SetCustomRenderQueue(2501);
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1, 1, 1}), {opaque, lastOpaque, transparent});
    RenderLoop& loop = Build();

    ASSERT_EQ(2u, loop.renderQueues[0].size());
    ASSERT_EQ(1u, loop.renderQueues[1].size());
    // List 0 holds queue 2000 and then 2500, so the edge object is at index 1.
    const RenderObjectData& edge = loop.renderQueues[0][1];
    EXPECT_EQ(2500, edge.queueIndex);
    EXPECT_EQ(lastOpaque, edge.material);
    EXPECT_EQ(1, edge.sourceMaterialIndex);
    EXPECT_EQ(1, edge.subsetIndex);
    const RenderObjectData& glass = loop.renderQueues[1][0];
    EXPECT_EQ(2501, glass.queueIndex);
    EXPECT_EQ(2, glass.sourceMaterialIndex);
    // All three slots share the renderer's one visible node.
    EXPECT_EQ(loop.renderQueues[0][0].visibleNode, glass.visibleNode);
    EXPECT_EQ(static_cast<BaseRenderer*>(renderer), glass.visibleNode->renderer);
    EXPECT_EQ(2000, loop.renderQueues[0][0].queueIndex) << "the shader's queue without a custom one";
}

TEST_F(RenderQueues, DistanceKeysFollowTheSortMode)
{
    Norvo::Material* material = MakeMaterial("M");
    // The sideways offset makes the two sort modes differ. The box centre lies at x = 3.5, which
    // adds 12.25 to the squared distance and nothing to the view depth.
    Place(MakeMeshRenderer(MakeMesh({1}), {material}), Vector3f(3, 0, 0));
    RenderLoop& loop = Build();
    ASSERT_EQ(1u, loop.renderQueues[0].size());
    const RenderObjectData& perspective = loop.renderQueues[0][0];
    const Vector3f center = perspective.visibleNode->transformInfo.worldAABB.m_Center;
    const Vector3f offset = center - Vector3f(0, 0, -10);
    EXPECT_NEAR(-Dot(offset, offset), perspective.sortDistance, 1e-3) << "minus the squared distance";
    EXPECT_NEAR(center.z + 10, perspective.viewDepth, 1e-4);

    camera->TransparencySortMode() = 2; // orthographic sorting on a perspective camera
    RenderLoop& ortho = Build();
    EXPECT_NEAR(-(center.z + 10), ortho.renderQueues[0][0].sortDistance, 1e-4) << "the view depth (negative ahead)";
}

TEST_F(RenderQueues, CubemapRenderChecksItsTargetAndDoesNothingForNoFace)
{
    RenderTexture* cube =
        static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(nullptr, cube);
    {
        LogCapture log;
        // Mask 0x3F has six bits set, one per cube face, so the refusal is due to the target and
        // not to an empty mask.
        EXPECT_FALSE(camera->RenderToCubemapRenderTexture(cube, 0x3F));
        EXPECT_TRUE(log.Contains("Render texture must be a cubemap"));
    }
    cube->SetDimension(4);
    // These capabilities are global state, hence the reset at the end. Only non-fatal checks stand
    // between, so the reset is reached even when one of them fails.
    GetGraphicsCaps().hasRenderToTexture = GetGraphicsCaps().hasRenderToCubemap = 1;
    const size_t calls = m_Device->Calls().size();
    EXPECT_TRUE(camera->RenderToCubemapRenderTexture(cube, 0));
    EXPECT_EQ(calls, m_Device->Calls().size()) << "no face: nothing reaches the device";
    ResetGraphicsCaps();
}
