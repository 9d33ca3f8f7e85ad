/*
 * Drives a RendererScene through stub renderers and checks the node array it keeps, where a
 * renderer's handle is the index of its node. Removal fills the hole with the last node, so box,
 * visibility, dirty flag and handle have to travel together. While the scene is locked, additions
 * and static binding are turned down and removals wait for ApplyPendingRemovals. Binding static
 * nodes puts them in front of the dynamic ones, in the order given, with empty nodes where no
 * renderer fits.
 */
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/VisibleLists.h"
#include "Tests/Runtime/CameraRendering/SceneTestRenderer.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct RendererSceneTest : ::testing::Test
{
    // The scene keeps a pointer to the renderer, so each one is allocated on its own: growing the
    // vector then moves the owning pointers and leaves the renderers where they are.
    SceneTestRenderer* Add(Vector3f center = Vector3f(0, 0, 0))
    {
        renderers.push_back(std::make_unique<SceneTestRenderer>(center));
        SceneTestRenderer* r = renderers.back().get();
        r->m_SceneHandle = scene.AddRenderer(*r);
        return r;
    }
    // Clears the stored handle even when the scene is locked and merely queues the node, so a test
    // that needs the handle again calls scene.RemoveRenderer itself.
    void Remove(SceneTestRenderer* r)
    {
        EXPECT_EQ(r, scene.RemoveRenderer(r->m_SceneHandle));
        r->m_SceneHandle = -1;
    }
    // Every registered renderer's stored handle names its own node.
    void ExpectHandlesConsistent()
    {
        for (int i = 0; i < scene.GetNodeCount(); ++i)
            EXPECT_EQ(i, scene.GetNodes()[i].renderer->m_SceneHandle);
    }
    // Stands in for one culling pass: the listed node indices go to NotifyVisible as the dynamic
    // list. Its capacity is the node count, so a call must not name more entries than there are
    // nodes.
    void ShowDynamic(std::initializer_list<int> nodes)
    {
        VisibleLists visible;
        const int capacities[kCullListCount] = {0, scene.GetNodeCount(), 0, 0, 0};
        visible.Allocate(capacities);
        for (int n : nodes)
            visible.lists[kCullDynamicScene].indices[visible.lists[kCullDynamicScene].count++] = n;
        scene.NotifyVisible(visible);
    }

    RendererScene scene;
    std::vector<std::unique_ptr<SceneTestRenderer>> renderers;
};
} // namespace

TEST_F(RendererSceneTest, RemovalSwapsTheLastNodeIn)
{
    SceneTestRenderer* a = Add(Vector3f(1, 0, 0));
    SceneTestRenderer* b = Add(Vector3f(2, 0, 0));
    SceneTestRenderer* c = Add(Vector3f(3, 0, 0));
    // Marks c, at index 2, as seen, so that its visibility bits are something the move to slot 0
    // could lose.
    ShowDynamic({2});
    // The nodes go from a, b, c to c, b: the last one takes slot 0 and b stays at 1, now the last.
    Remove(a);
    ASSERT_EQ(2, scene.GetNodeCount());
    EXPECT_EQ(c, scene.GetNodes()[0].renderer);
    EXPECT_FLOAT_EQ(3, scene.GetBounds()[0].m_Center.x) << "the box moves with the node";
    EXPECT_EQ(RendererScene::kVisibleThisFrame | RendererScene::kBecameVisibleSent, scene.GetVisibility()[0]);
    ExpectHandlesConsistent();
    Remove(b); // the last node: only shrinks
    EXPECT_EQ(1, scene.GetNodeCount());
    EXPECT_EQ(c, scene.GetNodes()[0].renderer);
    ExpectHandlesConsistent();
}

TEST_F(RendererSceneTest, InvalidHandlesAreRefused)
{
    Add();
    // One handle below the range, one equal to the node count (the first index past the end) and
    // one far beyond it.
    for (int handle : {-1, 1, 99})
    {
        LogCapture log;
        EXPECT_EQ(nullptr, scene.RemoveRenderer(handle));
        EXPECT_TRUE(log.Contains("Invalid SceneHandle")) << handle;
    }
    EXPECT_EQ(1, scene.GetNodeCount());
}

TEST_F(RendererSceneTest, ChangesWhileLockedWaitForTheCameraToFinish)
{
    SceneTestRenderer* a = Add();
    SceneTestRenderer* b = Add();
    SceneTestRenderer* c = Add();
    SceneTestRenderer* d = Add();
    scene.LockChanges(true);
    SceneTestRenderer late;
    EXPECT_EQ(-1, scene.AddRenderer(late));
    // Called directly and not through Remove, because b's handle must still hold 1 for the second
    // request below.
    EXPECT_EQ(b, scene.RemoveRenderer(b->m_SceneHandle));
    EXPECT_EQ(d, scene.RemoveRenderer(d->m_SceneHandle));
    EXPECT_EQ(b, scene.RemoveRenderer(b->m_SceneHandle)) << "asked twice";
    EXPECT_EQ(4, scene.GetNodeCount());
    EXPECT_EQ(1, scene.GetNodes()[1].pendingRemoval);
    scene.LockChanges(false);

    // Slots 1, 3 and 1 were asked for. Once c has moved into slot 1, a second removal of that slot
    // would take c, which was not asked for.
    scene.ApplyPendingRemovals();
    ASSERT_EQ(2, scene.GetNodeCount());
    EXPECT_EQ(a, scene.GetNodes()[0].renderer);
    EXPECT_EQ(c, scene.GetNodes()[1].renderer) << "a queued twice removal must not take the moved node";
    ExpectHandlesConsistent();
    scene.ApplyPendingRemovals(); // nothing queued
    EXPECT_EQ(2, scene.GetNodeCount());
}

TEST_F(RendererSceneTest, VisibilityCallbacksComeOncePerChange)
{
    SceneTestRenderer* a = Add();
    SceneTestRenderer* b = Add();
    // Frame 1: a seen by two passes, b unseen.
    scene.NotifyInvisible();
    ShowDynamic({0});
    ShowDynamic({0});
    EXPECT_EQ(1, a->becameVisible);
    // Frame 2: a still seen: no new callback; b appears.
    scene.NotifyInvisible();
    ShowDynamic({0, 1});
    EXPECT_EQ(1, a->becameVisible);
    EXPECT_EQ(1, b->becameVisible);
    EXPECT_EQ(0, a->becameInvisible);
    // Frame 3: nothing seen: both leave exactly once.
    scene.NotifyInvisible();
    // A single call after a frame that saw the renderer sends nothing, as a's count of 0 in frame
    // 2 shows. It takes this second call, with no sighting in between, to report both as gone.
    scene.NotifyInvisible();
    EXPECT_EQ(1, a->becameInvisible);
    EXPECT_EQ(1, b->becameInvisible);
}

TEST_F(RendererSceneTest, ScriptRemovingFromBecameVisibleOnlyQueues)
{
    SceneTestRenderer* a = Add();
    SceneTestRenderer* b = Add();
    // The hook runs inside NotifyVisible while the list {0, 1} is being worked through. Node 1 has
    // to stay in place until that ends, so the removal is queued and the addition gets -1.
    a->onVisible = [&]
    {
        Remove(b);
        SceneTestRenderer spawned;
        EXPECT_EQ(-1, scene.AddRenderer(spawned));
    };
    ShowDynamic({0, 1});
    EXPECT_EQ(2, scene.GetNodeCount());
    EXPECT_FALSE(scene.IsLocked());
    scene.ApplyPendingRemovals();
    EXPECT_EQ(1, scene.GetNodeCount());
    EXPECT_EQ(a, scene.GetNodes()[0].renderer);
}

TEST_F(RendererSceneTest, DirtyBoundsRefreshAndSurviveAMove)
{
    SceneTestRenderer* a = Add(Vector3f(1, 0, 0));
    SceneTestRenderer* b = Add(Vector3f(2, 0, 0));
    // Changing the centre leaves the scene's stored box at x = 2. The renderer computes a new one
    // in UpdateTransformInfo, and the node is flagged through the handle it has before the move.
    b->center = Vector3f(9, 0, 0);
    b->SetTransformDirty();
    scene.SetBoundsDirty(b->m_SceneHandle);
    Remove(a); // b moves to slot 0 with its dirty flag
    scene.UpdateDirtyBounds();
    EXPECT_FLOAT_EQ(9, scene.GetBounds()[0].m_Center.x);
    EXPECT_EQ(0, scene.GetNodes()[0].boundsDirty);
}

TEST_F(RendererSceneTest, OcclusionObjectsGetANodeEachEvenWhenNamedTwiceOrNotAtAll)
{
    SceneTestRenderer* a = Add(Vector3f(1, 0, 0));
    SceneTestRenderer* b = Add(Vector3f(2, 0, 0));
    SceneTestRenderer* dynamic = Add(Vector3f(3, 0, 0));
    // Object 1 names no live renderer (or an id out of range), object 2 repeats a.
    ASSERT_TRUE(scene.BindStaticNodes({b, nullptr, a, a}));
    ASSERT_EQ(4, scene.GetStaticNodeCount());
    ASSERT_EQ(5, scene.GetNodeCount());
    const RendererSceneNode* nodes = scene.GetNodes();
    // A renderer has one handle and so can own one node: the first mention of a gets slot 2, and
    // the repeat in slot 3 becomes an empty node like slot 1.
    const BaseRenderer* expected[4] = {b, nullptr, a, nullptr};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i], nodes[i].renderer) << i;
        EXPECT_EQ(i, nodes[i].occlusionIndex) << i;
    }
    // The dynamic renderer is pushed from slot 2 to slot 4, behind the four static nodes, and its
    // handle must follow.
    EXPECT_EQ(dynamic, scene.GetDynamicNodes()[0].renderer);
    for (SceneTestRenderer* r : {a, b, dynamic})
        EXPECT_EQ(r, scene.GetNodes()[r->m_SceneHandle].renderer);
    EXPECT_FLOAT_EQ(2, scene.GetBounds()[0].m_Center.x) << "boxes move with their nodes";

    // A static renderer leaves a placeholder: static indices keep matching the data.
    Remove(b);
    EXPECT_EQ(5, scene.GetNodeCount());
    EXPECT_EQ(nullptr, scene.GetNodes()[0].renderer);

    // Unbinding drops the placeholders and makes every node dynamic again.
    scene.UnbindStaticNodes();
    EXPECT_EQ(0, scene.GetStaticNodeCount());
    // Of five nodes, slots 0, 1 and 3 are empty by now, which leaves a and the dynamic renderer.
    ASSERT_EQ(2, scene.GetNodeCount());
    ExpectHandlesConsistent();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(-1, scene.GetNodes()[i].occlusionIndex);
}

TEST_F(RendererSceneTest, BindingWaitsWhileLocked)
{
    SceneTestRenderer* a = Add();
    scene.LockChanges(true);
    // A refused bind changes nothing and is not queued, so the caller has to ask again after
    // unlocking.
    EXPECT_FALSE(scene.BindStaticNodes({a}));
    scene.LockChanges(false);
    EXPECT_EQ(0, scene.GetStaticNodeCount());
    EXPECT_TRUE(scene.BindStaticNodes({a}));
    EXPECT_EQ(1, scene.GetStaticNodeCount());
}
