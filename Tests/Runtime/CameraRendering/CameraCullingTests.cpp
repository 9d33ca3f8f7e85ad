/*
 * Runs Camera::Cull against a real renderer scene and checks which renderers become records, which
 * messages go out and in what order. Hooks stand in for scripts: one runs inside the pre-cull
 * message, others when a renderer will be rendered or became visible, and they move, remove or
 * destroy renderers or cull again. A shared event string records the order of the messages. Later
 * tests drive whole frames through the render manager and put a recording terrain manager in place
 * to see what culling asks of it.
 */
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Runtime/CameraRendering/SceneTestRenderer.h"
#include "Tests/Support/LogCapture.h"

#include <functional>
#include <string>

namespace
{
// Namespace-level state, because the message handler is a plain function and cannot reach the
// fixture.
std::function<void()> s_OnPreCull;
std::string s_Events;

void PreCullReceived(Object*, int, MessagePayload&)
{
    // Logged before the hook runs, so events caused by the hook come after it in the string.
    s_Events += "precull ";
    if (s_OnPreCull)
        s_OnPreCull();
}

// Lets a test run code at the moment a script would receive the will-render message, and logs that
// moment.
class WillRenderRenderer : public SceneTestRenderer
{
  public:
    using SceneTestRenderer::SceneTestRenderer;
    void SendWillRenderObject() override
    {
        s_Events += "willrender ";
        if (onWillRender)
            onWillRender();
    }
    std::function<void()> onWillRender;
};

// The camera stands at the origin looking down +z, near 0.3, far 1000.
class CameraCullingTest : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // The scene is a global, so it is dropped before and after a test to keep nodes from
        // carrying over.
        DestroyRendererScene();
        // Registered after the base SetUp, and followed by a rebuild of the handler tables, so
        // that the camera made below has the handler in place.
        RegisterMessageHandler(ClassID::kCamera, Messages::kPreCull, &PreCullReceived, 0);
        BuildMessageHandlerTables();
        s_OnPreCull = nullptr;
        s_Events.clear();
        camera = MakeCamera();
    }
    void TearDown() override
    {
        // The hook's lambda captures locals of the test by reference, and these are gone by now.
        s_OnPreCull = nullptr;
        // The scene points at the renderers, which are members of the fixture and are destroyed
        // after TearDown, so the scene has to go first.
        DestroyRendererScene();
        CameraTest::TearDown();
    }
    WillRenderRenderer& Add(Vector3f center, bool wantsWillRender = false)
    {
        // The vector holds pointers, so references returned by earlier calls stay valid when it
        // grows.
        renderers.push_back(std::make_unique<WillRenderRenderer>(center));
        WillRenderRenderer& r = *renderers.back();
        // The handle is kept on the renderer because tests need it later to remove the renderer or
        // mark its bounds dirty.
        r.m_SceneHandle = GetRendererScene().AddRenderer(r);
        GetRendererScene().SetWantsWillRenderMessage(r.m_SceneHandle, wantsWillRender);
        return r;
    }

    Camera* camera = nullptr;
    std::vector<std::unique_ptr<WillRenderRenderer>> renderers;
};
} // namespace

TEST_F(CameraCullingTest, VisibleRenderersBecomeRecords)
{
    // Of the three, z 10 lies between the planes at 0.3 and 1000, -10 is behind the camera and
    // 2000 is past the far plane.
    WillRenderRenderer& ahead = Add(Vector3f(0, 0, 10));
    Add(Vector3f(0, 0, -10));
    Add(Vector3f(0, 0, 2000));
    CullResults results;
    camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    ASSERT_EQ(1u, results.renderers.size());
    EXPECT_EQ(&ahead, results.renderers[0].renderer);
    EXPECT_FLOAT_EQ(10, results.renderers[0].transformInfo.worldAABB.m_Center.z);
    EXPECT_EQ(1, ahead.becameVisible);
    EXPECT_EQ("precull ", s_Events);

    camera->SetCullingMask(0);
    CullResults none;
    camera->Cull(none);
    // An empty mask still gives a valid result with no records, unlike a refused cull, whose
    // result stays invalid.
    EXPECT_TRUE(none.isValid);
    EXPECT_TRUE(none.renderers.empty());
    EXPECT_EQ("precull precull ", s_Events) << "OnPreCull is sent whatever the mask";
}

TEST_F(CameraCullingTest, PlanarLayerDistancesDefaultToTheFarPlane)
{
    camera->SetFar(250);
    CullResults results;
    camera->Cull(results);
    const SceneCullParams& p = results.sceneCullParams;
    EXPECT_EQ(kLayerCullPlanar, p.layerCullMode);
    // The test sets no layer distance, so every entry has to fall back to the far plane's
    // distance.
    for (float d : p.layerCullDistances)
        EXPECT_NEAR(p.cullingPlanes[SceneCullParams::kFarPlane].d, d, 1e-3f);
    // With the camera at the origin, a plane's d is its distance alone: +250 for the far plane,
    // and -0.3 for the near one because its normal points along the view.
    EXPECT_NEAR(250, p.cullingPlanes[SceneCullParams::kFarPlane].d, 1e-3f);
    EXPECT_NEAR(-0.3f, p.cullingPlanes[4].d, 1e-5f);
}

TEST_F(CameraCullingTest, PreCullComesBeforeWillRenderAndMovesAreDrawn)
{
    WillRenderRenderer& r = Add(Vector3f(0, 0, 10), true);
    r.onWillRender = [&]
    {
        // The move from z 10 to 20 happens after the renderer was found visible, so the record
        // must read its transform after the message to show 20.
        r.center = Vector3f(0, 0, 20);
        r.SetTransformDirty();
        SceneTestRenderer spawned;
        // The refusal also means that the scene keeps no pointer to this local, which dies when
        // the lambda ends.
        EXPECT_EQ(-1, GetRendererScene().AddRenderer(spawned)) << "the scene is locked during the message";
    };
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ("precull willrender ", s_Events);
    ASSERT_EQ(1u, results.renderers.size());
    EXPECT_FLOAT_EQ(20, results.renderers[0].transformInfo.worldAABB.m_Center.z);
}

TEST_F(CameraCullingTest, DisabledInPreCullCullsOnlyWhenExplicit)
{
    Add(Vector3f(0, 0, 10));
    // The hook disables the camera in the middle of the cull, after the message and before the
    // result is made.
    s_OnPreCull = [&] { camera->SetEnabled(false); };
    CullResults frame;
    camera->Cull(frame);
    EXPECT_FALSE(frame.isValid);
    CullResults explicitRender;
    // The hook runs here as well and the camera is already disabled, yet this explicit call goes
    // on and finds the renderer.
    camera->CullWithReplacement(0, "", explicitRender);
    EXPECT_TRUE(explicitRender.isValid);
    EXPECT_EQ(1u, explicitRender.renderers.size());
}

TEST_F(CameraCullingTest, RecursiveCullIsRefused)
{
    WillRenderRenderer& r = Add(Vector3f(0, 0, 10), true);
    CullResults inner;
    // From the camera's own "OnPreCull" (once) and from a will-render script.
    bool once = true;
    s_OnPreCull = [&]
    {
        // Limits this hook to one nested cull, so that the two warnings counted at the end are one
        // from here and one from the will-render hook.
        if (once)
        {
            once = false;
            camera->Cull(inner);
        }
    };
    CullResults innerFromScript;
    r.onWillRender = [&] { camera->Cull(innerFromScript); };
    LogCapture log;
    CullResults outer;
    camera->Cull(outer);
    // The refused inner culls must leave the outer one undisturbed: it still finishes with its
    // renderer.
    EXPECT_TRUE(outer.isValid);
    EXPECT_EQ(1u, outer.renderers.size());
    EXPECT_FALSE(inner.isValid);
    EXPECT_FALSE(innerFromScript.isValid);
    EXPECT_EQ(2u, log.CountContaining("Recursive culling with the same camera is not possible."));
}

TEST_F(CameraCullingTest, RemovalsQueuedByCullingScriptsApplyAfterTheCamera)
{
    WillRenderRenderer& r = Add(Vector3f(0, 0, 10), true);
    WillRenderRenderer& doomed = Add(Vector3f(0, 0, 30));
    r.onWillRender = [&] { GetRendererScene().RemoveRenderer(doomed.m_SceneHandle); };
    // The pass step below captures nothing, so its result leaves it through a static.
    static int nodesAfterCull;
    // Set on its own line because a static's initializer runs once per process; -1 would also
    // reveal a pass that did not run.
    nodesAfterCull = -1;
    GetRenderManager().SetCameraPassSteps({[](Camera& c)
                                           {
                                               CullResults results;
                                               c.Cull(results);
                                               nodesAfterCull = GetRendererScene().GetNodeCount();
                                           },
                                           nullptr});
    GetRenderManager().RenderCameras();
    // Two nodes remain inside the pass although the removal was already asked for, so the node
    // array does not shift under the culling. The queue has been applied by the time RenderCameras
    // returns.
    EXPECT_EQ(2, nodesAfterCull) << "queued while the camera runs";
    EXPECT_EQ(1, GetRendererScene().GetNodeCount());
    EXPECT_EQ(&r, GetRendererScene().GetNodes()[0].renderer);
}

TEST_F(CameraCullingTest, LeavingViewIsReportedOnceByTheFrameAfter)
{
    WillRenderRenderer& r = Add(Vector3f(0, 0, 10));
    InstallCameraRenderingServices();
    GetRenderManager().SetCameraPassSteps({[](Camera& c)
                                           {
                                               CullResults results;
                                               c.Cull(results);
                                           },
                                           nullptr});
    // The player loop's order: visibility moves on early in the frame, the cameras render late.
    const RenderingServices& rendering = GetRenderingServices();
    // Leaving view takes two frames to show. Frame 1 sees the renderer, frame 2 culls it after
    // visibility was already updated, frame 3's update reports it, and frame 4 must not report it
    // again.
    auto frame = [&rendering]
    {
        rendering.updateVisibility();
        rendering.renderCameras();
    };
    frame();
    EXPECT_EQ(1, r.becameVisible);
    r.center = Vector3f(0, 0, -50);
    // Both marks are set, one for the renderer's cached bounds and one for its entry in the scene,
    // so that culling works with z -50, behind the camera.
    r.SetTransformDirty();
    GetRendererScene().SetBoundsDirty(r.m_SceneHandle);
    frame(); // culled away this frame
    EXPECT_EQ(0, r.becameInvisible);
    frame();
    frame();
    EXPECT_EQ(1, r.becameInvisible);
    EXPECT_EQ(1, r.becameVisible);
}

// A script's OnWillRenderObject or OnBecameVisible that destroys a visible renderer: the rest of the
// pass neither calls nor draws it (the freed memory would be read otherwise, which ASan reports).
TEST_F(CameraCullingTest, ARendererDestroyedByAScriptDuringCullingIsSkipped)
{
    struct Case
    {
        const char* name;
        bool fromBecameVisible;
    };
    for (const Case& c : {Case{"OnWillRenderObject", false}, Case{"OnBecameVisible", true}})
    {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the second starts from a fresh scene. As in TearDown,
        // the scene goes before the renderers it points at.
        DestroyRendererScene();
        renderers.clear();
        s_Events.clear();
        // The order of adding matters: the hook sits on index 0, index 1 is destroyed and index 2
        // has to survive. The hook therefore destroys a renderer whose turn is still to come.
        WillRenderRenderer& first = Add(Vector3f(0, 0, 10), true);
        Add(Vector3f(1, 0, 10), true);
        WillRenderRenderer& kept = Add(Vector3f(-1, 0, 10), true);
        auto destroySecond = [this]
        {
            // Removal comes first because the handle is read from the renderer. During culling it
            // is queued, so the node is still in the scene when the renderer is freed.
            GetRendererScene().RemoveRenderer(renderers[1]->m_SceneHandle);
            renderers[1].reset();
        };
        if (c.fromBecameVisible)
            first.onVisible = destroySecond;
        else
            first.onWillRender = destroySecond;

        CullResults results;
        camera->Cull(results);

        // Two will-render messages, from the first and the kept renderer, in both cases. In the
        // OnBecameVisible case this also shows that the second is gone before its will-render
        // turn.
        EXPECT_EQ("precull willrender willrender ", s_Events);
        ASSERT_EQ(2u, results.renderers.size());
        EXPECT_EQ(&first, results.renderers[0].renderer);
        // The kept renderer moves up to index 1 with its own transform, x -1, and not that of the
        // destroyed one, which stood at x 1.
        EXPECT_EQ(&kept, results.renderers[1].renderer);
        EXPECT_FLOAT_EQ(-1, results.renderers[1].transformInfo.worldAABB.m_Center.x);
        // The cull was called directly and not through RenderCameras, so the test applies the
        // queue itself; 3 nodes become 2.
        GetRendererScene().ApplyPendingRemovals();
        EXPECT_EQ(2, GetRendererScene().GetNodeCount());
    }
}

namespace
{
// Records what culling asks of the terrains and hands back one tree mesh renderer.
class RecordingTerrainManager : public ITerrainManager
{
  public:
    PhysicsKit::HeightField* AcquirePhysicsHeightField(Heightmap&) override { return nullptr; }
    int HeightmapMaterialIndex(Heightmap&) override { return 0; }
    Vector3f HeightmapWorldSize(Heightmap&) override { return Vector3f(0, 0, 0); }
    bool SampleTerrainHeight(Object*, const Vector3f&, const Vector3f&, float&) override { return false; }
    void PrepareTerrainsForCamera(uint32_t cullingMask) override
    {
        masks.push_back(cullingMask);
        // Taken at the time of the call, to prove that the camera being culled is already the
        // current one when terrains prepare.
        currentCameras.push_back(GetRenderManager().GetCurrentCamera());
    }
    void ApplyLightmapIndexToAll(int) override {}
    void RegisterTerrain(TerrainCore*) override {}
    void UnregisterTerrain(TerrainCore*) override {}
    TerrainCore* ActiveTerrain() override { return nullptr; }
    const std::list<TerrainCore*>& TerrainList() override { return terrains; }
    void ReleaseAllPatchMeshes() override {}
    void RestoreAllPatchMeshes() override {}
    void AppendTreeMeshRenderers(std::vector<AABB>& bounds, std::vector<RendererSceneNode>& nodes) override
    {
        // Bounds and node are appended together, so both arrays stay in step and an index means
        // the same tree in each.
        bounds.push_back(tree->GetWorldAABB());
        RendererSceneNode node;
        node.renderer = tree;
        nodes.push_back(node);
    }

    // Not owned, and read without a null check, so a test must set it before a cull that asks for
    // trees.
    BaseRenderer* tree = nullptr;
    std::vector<uint32_t> masks;
    std::vector<Camera*> currentCameras;
    std::list<TerrainCore*> terrains;
};
} // namespace

// Each cull with a mask asks the terrains to prepare for that camera first, and the trees they hand
// back are culled with the rest; a camera that renders nothing does not ask.
TEST_F(CameraCullingTest, TerrainsPrepareForTheCameraAndTheirTreesAreCulled)
{
    RecordingTerrainManager terrains;
    // Not added to the scene, so the one record found below can come from nowhere but the terrain
    // manager.
    SceneTestRenderer tree(Vector3f(0, 0, 20));
    terrains.tree = &tree;
    SetITerrainManager(&terrains);
    // Bits 0 and 8, a value unlike a full mask, so the check shows that the camera's own mask is
    // passed on.
    camera->SetCullingMask(0x101);
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(terrains.masks, (std::vector<uint32_t>{0x101}));
    EXPECT_EQ(terrains.currentCameras[0], camera);
    ASSERT_EQ(results.renderers.size(), 1u);
    EXPECT_EQ(results.renderers[0].renderer, &tree);

    camera->SetCullingMask(0);
    CullResults none;
    camera->Cull(none);
    EXPECT_EQ(terrains.masks.size(), 1u);
    // The manager is a local of this test, so the global pointer is cleared before it goes out of
    // scope.
    SetITerrainManager(nullptr);
}
