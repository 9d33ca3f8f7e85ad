/*
 * Culls four small boxes against a box-shaped view and compares the node indices that come back.
 * Cull points the dynamic list at the scene's current bounds and nodes, runs CullScene and returns
 * the filled part of the result. Each test starts from BoxView and narrows one filter, such as
 * layers, distances or LOD, so a missing index can be put down to that filter.
 */
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/SceneCulling.h"
#include "Tests/Runtime/CameraRendering/SceneTestRenderer.h"

#include <gtest/gtest.h>

namespace
{
// A box frustum [-10, 10] on x and y, looking down +z from 0 to 100 (the far plane faces -z).
SceneCullParams BoxView()
{
    SceneCullParams p;
    // A point is inside when dot(normal, point) + distance is not negative. For x = 50 the second
    // plane gives -50 + 10 = -40, which is outside.
    p.cullingPlanes[0] = Plane{Vector3f(1, 0, 0), 10};
    p.cullingPlanes[1] = Plane{Vector3f(-1, 0, 0), 10};
    p.cullingPlanes[2] = Plane{Vector3f(0, 1, 0), 10};
    p.cullingPlanes[3] = Plane{Vector3f(0, -1, 0), 10};
    p.cullingPlanes[4] = Plane{Vector3f(0, 0, 1), 0};
    p.cullingPlanes[5] = Plane{Vector3f(0, 0, -1), 100};
    p.planeCount = 6;
    p.cullingMask = ~0u;
    return p;
}

std::vector<int> Visible(const VisibleIndexList& list)
{
    // The index array is sized for the capacity; entries from count onwards are not results.
    return std::vector<int>(list.indices.begin(), list.indices.begin() + list.count);
}

struct SceneCullingTest : ::testing::Test
{
    // Renderers at z = 10, 50, 90 on layers 0, 1, 2, and one outside the frustum.
    SceneCullingTest()
        : renderers{SceneTestRenderer(Vector3f(0, 0, 10), 0), SceneTestRenderer(Vector3f(0, 0, 50), 1),
                    SceneTestRenderer(Vector3f(0, 0, 90), 2), SceneTestRenderer(Vector3f(50, 0, 50), 0)}
    {
        // Handles come out as 0 to 3 in array order, so the expected indices below are also
        // positions in renderers.
        for (SceneTestRenderer& r : renderers)
            r.m_SceneHandle = scene.AddRenderer(r);
    }
    // Takes the parameters by value, so filling in the list leaves the caller's copy free for
    // another run.
    std::vector<int> Cull(SceneCullParams params)
    {
        params.lists[kCullDynamicScene] = {scene.GetDynamicBounds(), scene.GetDynamicNodes(),
                                           scene.GetDynamicNodeCount()};
        VisibleLists visible;
        const int capacities[kCullListCount] = {0, scene.GetDynamicNodeCount(), 0, 0, 0};
        visible.Allocate(capacities);
        CullScene(params, visible);
        return Visible(visible.lists[kCullDynamicScene]);
    }

    SceneTestRenderer renderers[4];
    RendererScene scene;
};
} // namespace

TEST_F(SceneCullingTest, FrustumAndLayerMask)
{
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Cull(BoxView()));
    SceneCullParams p = BoxView();
    p.cullingMask = 1u << 1;
    EXPECT_EQ((std::vector<int>{1}), Cull(p));
    p.cullingMask = 0;
    EXPECT_TRUE(Cull(p).empty());
}

TEST_F(SceneCullingTest, LayerCullDistances)
{
    SceneCullParams spherical = BoxView();
    spherical.layerCullMode = kLayerCullSpherical;
    spherical.layerCullDistances[1] = 30; // z = 50 is too far
    spherical.layerCullDistances[2] = 0;  // no limit
    EXPECT_EQ((std::vector<int>{0, 2}), Cull(spherical));

    // Planar distances are already far-plane distances along its normal (0, 0, -1).
    SceneCullParams planar = BoxView();
    planar.layerCullMode = kLayerCullPlanar;
    for (float& d : planar.layerCullDistances)
        d = 100;
    planar.layerCullDistances[2] = 60; // z = 90 lies beyond 60
    EXPECT_EQ((std::vector<int>{0, 1}), Cull(planar));
}

TEST_F(SceneCullingTest, LODPendingRemovalAndPlaceholdersAreFiltered)
{
    // Indexed by LOD group. Node 0 passes with 0b01 & 0b01, node 1 fails with 0b01 & 0b10, and
    // node 2 has had no LOD set.
    const uint8_t lodMasks[2] = {0, 0b01};
    scene.SetLOD(0, 1, 0b01); // active level
    scene.SetLOD(1, 1, 0b10); // inactive level
    SceneCullParams p = BoxView();
    p.lodMasks = lodMasks;
    EXPECT_EQ((std::vector<int>{0, 2}), Cull(p)) << "lodMask 0 ignores LOD state";

    // The lock keeps node 2 in the array, merely marked, so culling itself has to skip it.
    scene.LockChanges(true);
    scene.RemoveRenderer(2);
    EXPECT_EQ((std::vector<int>{0}), Cull(p)) << "a node pending removal is skipped";
    scene.LockChanges(false);

    // The box lies inside the view and all layers are on, so the missing renderer is what hides
    // this node.
    RendererSceneNode placeholder;
    AABB box(Vector3f(0, 0, 10), Vector3f(1, 1, 1));
    EXPECT_FALSE(IsNodeVisible(placeholder, box, BoxView()));
}
