/*
 * Checks the behaviour renderers share, using mesh renderers: entering and leaving the scene,
 * visibility, bounds, material slots, sorting and property blocks. A new or re-enabled renderer is
 * only queued; the pending pass gives it a scene node, and its handle then indexes the scene's
 * nodes and bounds. Tests that look at the scene therefore run that pass first. The remaining
 * tests work on the renderer or its game object alone and need no scene node.
 */
#include <string>

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/VisibleLists.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class RendererBase : public RendererTest
{
};

// Global because the event callback is a plain function. It keeps its value between tests, so a
// test sets it to 0 before counting.
int s_Invisible = 0;
void CountInvisible(void*, Object*, int code)
{
    if (code == kObjectEventBecameInvisible)
        ++s_Invisible;
}

// Marks every node visible and lets the scene tell the renderers, as a camera's culling does.
void SeeEverything()
{
    RendererScene& scene = GetRendererScene();
    VisibleLists visible;
    // Only the dynamic list gets room, one index per scene node, because it is the only list
    // filled below.
    int capacities[kCullListCount] = {0, scene.GetNodeCount(), 0, 0, 0};
    visible.Allocate(capacities);
    for (int i = 0; i < scene.GetNodeCount(); ++i)
        visible.lists[kCullDynamicScene].indices[i] = i;
    // The count is kept apart from the index array and has to be set to match what was written.
    visible.lists[kCullDynamicScene].count = scene.GetNodeCount();
    scene.NotifyVisible(visible);
}
} // namespace

TEST_F(RendererBase, JoinsTheSceneAtThePendingPassAndLeavesItWhenDisabled)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("A")});
    EXPECT_TRUE(renderer->IsPending());
    EXPECT_FALSE(renderer->IsInScene()) << "registration waits for the pending pass";

    Renderer::ProcessPendingList();
    ASSERT_TRUE(renderer->IsInScene());
    EXPECT_TRUE(Renderer::IsPendingListEmpty());
    // The handle is an index into both the node array and the bounds array, and is only meaningful
    // while the renderer is in the scene.
    EXPECT_EQ(GetRendererScene().GetNodes()[renderer->m_SceneHandle].renderer, renderer);
    const AABB& box = GetRendererScene().GetBounds()[renderer->m_SceneHandle];
    EXPECT_FLOAT_EQ(box.m_Center.x, 0.5f) << "the node holds the renderer's world box";

    // The two directions differ: disabling removes the node at once, while enabling only queues
    // the renderer until the next pending pass.
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0);
    renderer->SetEnabled(true);
    EXPECT_FALSE(renderer->IsInScene());
    Renderer::ProcessPendingList();
    EXPECT_TRUE(renderer->IsInScene());

    renderer->GetGameObject()->SetActive(false);
    EXPECT_FALSE(renderer->IsInScene()) << "deactivation removes it at once";
    // A further pass must not bring back a renderer whose game object is inactive.
    Renderer::ProcessPendingList();
    EXPECT_FALSE(renderer->IsInScene());
}

TEST_F(RendererBase, ASeenRendererThatIsDisabledBecomesInvisible)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("A")});
    // The renderer needs a scene node before SeeEverything runs, since that function marks scene
    // nodes.
    Renderer::ProcessPendingList();
    SeeEverything();
    EXPECT_TRUE(renderer->IsVisible());
    s_Invisible = 0;
    // Added after the renderer has been seen, so only events from the disabling are counted. It is
    // removed again below to leave no callback behind.
    renderer->AddEvent(&CountInvisible, nullptr);
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_GE(s_Invisible, 1);
    renderer->RemoveEvent(&CountInvisible, nullptr);
}

TEST_F(RendererBase, BoundsFollowTheTransformOnceTheSceneRefreshes)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("A")});
    Renderer::ProcessPendingList();
    static_cast<Transform*>(renderer->GetGameObject()->GetTransform())->SetPosition(Vector3f(10, 0, 0));
    // Moving the transform is not enough for the scene's copy of the box; this refresh brings it
    // up to date. The mesh box is centred at x = 0.5, so a move to 10 gives 10.5.
    GetRendererScene().UpdateDirtyBounds();
    EXPECT_FLOAT_EQ(GetRendererScene().GetBounds()[renderer->m_SceneHandle].m_Center.x, 10.5f);
}

TEST_F(RendererBase, LightmapIndexKeepsNoneForOutOfRangeValues)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {});
    renderer->SetLightmapIndex(3);
    EXPECT_EQ(renderer->GetLightmapIndex(), 3);
    renderer->SetLightmapIndex(-1);
    EXPECT_EQ(renderer->GetLightmapIndex(), -1);
    LogCapture log;
    // -1 stands for no lightmap. An index of 300 is over the limit, so it is logged and the
    // renderer ends up with -1 rather than a truncated number.
    renderer->SetLightmapIndex(300);
    EXPECT_EQ(renderer->GetLightmapIndex(), -1);
    EXPECT_TRUE(log.Contains("Lightmap index must be less than 256"));
}

TEST_F(RendererBase, SubsetIndicesStayAsLongAsTheMaterials)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("A")});
    // New slots get their own position as subset index, so three materials give {0, 1, 2} before
    // slot 2 is changed to 7. Growing keeps the 7 and appends 3 and 4, while shrinking cuts the
    // list from the end.
    renderer->SetMaterialCount(3);
    renderer->SetSubsetIndex(2, 7);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{0, 1, 7}));
    renderer->SetMaterialCount(5);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{0, 1, 7, 3, 4}));
    renderer->SetSubsetIndex(9, 1);
    EXPECT_EQ(renderer->GetSubsetIndices().size(), 5u) << "indices past the materials are ignored";
    EXPECT_EQ(renderer->GetSubsetIndex(2), 7);
    renderer->SetMaterialCount(2);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{0, 1}));
}

TEST_F(RendererBase, InstantiatedMaterialsAreMadeOnceAndReplaceTheSharedOnes)
{
    Norvo::Material* shared = MakeMaterial("Stone");
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {shared});
    // The copy takes the shared material's place in the slot, so a second request finds it there
    // and does not make another.
    Norvo::Material* copy = renderer->GetInstantiatedMaterial(0, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shared);
    EXPECT_STREQ(copy->GetName(), "Stone (Instance)");
    EXPECT_EQ(renderer->GetMaterialInstanceID(0), copy->GetInstanceID());
    EXPECT_EQ(renderer->GetInstantiatedMaterial(0, true), copy) << "the second request gives the same copy";
}

TEST_F(RendererBase, SortingKeyPacksOrderAboveLayer)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {});
    EXPECT_EQ(renderer->GetSortingLayerName(), "");
    EXPECT_EQ(renderer->GetSortingLayerUserID(), 0u);
    // The order fills the upper 16 bits and the layer the lower 16. As a 16-bit number -2 is
    // 0xFFFE, and with layer 0 the key is 0xFFFE0000.
    renderer->SetSortingOrder(-2);
    EXPECT_EQ(uint32_t(renderer->m_SortingKey), 0xFFFE0000u);
    renderer->SetSortingLayerName("No such layer");
    EXPECT_EQ(renderer->GetSortingLayerValue(), 0) << "an unknown name is the default layer";
}

TEST_F(RendererBase, PropertyBlockIsCopiedAndHashed)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {});
    EXPECT_EQ(renderer->GetPropertyBlockHash(), 0u);
    MaterialPropertyBlock block;
    block.SetFloat(5, 0.25f);
    renderer->SetPropertyBlock(&block);
    // Changing the caller's block after handing it over must not reach the renderer. Setting it
    // again takes in 0.75, which is why the hash then differs.
    block.SetFloat(5, 0.75f);
    ASSERT_NE(renderer->GetPropertyBlock(), nullptr);
    EXPECT_FLOAT_EQ(*renderer->GetPropertyBlock()->FindFloat(5), 0.25f) << "the renderer keeps its own copy";
    const uint32_t hash = renderer->GetPropertyBlockHash();
    EXPECT_NE(hash, 0u);
    renderer->SetPropertyBlock(&block);
    EXPECT_NE(renderer->GetPropertyBlockHash(), hash);
    // Null removes the block, and the hash returns to 0, the value for a renderer without one.
    renderer->SetPropertyBlock(nullptr);
    EXPECT_EQ(renderer->GetPropertyBlock(), nullptr);
    EXPECT_EQ(renderer->GetPropertyBlockHash(), 0u);
}

TEST_F(RendererBase, LocalBoundsComeFromTheRendererEvenWhenDisabled)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("A")});
    Norvo::GameObject& gameObject = *renderer->GetGameObject();
    static_cast<Transform*>(gameObject.GetTransform())->SetPosition(Vector3f(5, 0, 0));
    renderer->SetEnabled(false);
    AABB bounds;
    ASSERT_TRUE(CalculateLocalAABB(gameObject, bounds));
    // With the object at x = 5, a world-space result would be 5.5; 0.5 shows that the position is
    // left out.
    EXPECT_NEAR(bounds.m_Center.x, 0.5f, 1e-5f) << "in the game object's own space";
    EXPECT_NEAR(bounds.m_Extent.y, 0.5f, 1e-5f);

    Norvo::GameObject* empty = Norvo::CreateGameObjectUnchecked("Empty", "Transform", nullptr);
    // Without a renderer or mesh the call returns false and also clears the box, so the values
    // from the call above do not remain.
    EXPECT_FALSE(CalculateLocalAABB(*empty, bounds));
    EXPECT_EQ(bounds.m_Extent.x, 0.0f);
}

TEST_F(RendererBase, WorldBoundsFallBackFromTheRendererToTheMeshFilter)
{
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("A")});
    Norvo::GameObject& gameObject = *renderer->GetGameObject();
    static_cast<Transform*>(gameObject.GetTransform())->SetPosition(Vector3f(5, 0, 0));
    renderer->SetEnabled(false);
    AABB bounds;
    ASSERT_TRUE(CalculateWorldAABB(gameObject, bounds));
    EXPECT_NEAR(bounds.m_Center.x, 5.5f, 1e-5f) << "the renderer's world box, enabled or not";

    // Inactive: the mesh filter's mesh, carried into the world.
    gameObject.SetActive(false);
    // Filled with values that cannot be right, so that a box left unwritten would be noticed.
    bounds = AABB(Vector3f(9, 9, 9), Vector3f(9, 9, 9));
    ASSERT_TRUE(CalculateWorldAABB(gameObject, bounds));
    EXPECT_NEAR(bounds.m_Center.x, 5.5f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.y, 0.5f, 1e-5f);

    Norvo::GameObject* empty = Norvo::CreateGameObjectUnchecked("Empty", "Transform", nullptr);
    EXPECT_FALSE(CalculateWorldAABB(*empty, bounds));
    EXPECT_EQ(bounds.m_Center, Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f(0, 0, 0));
}
