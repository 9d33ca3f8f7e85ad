/*
 * Checks how LOD groups turn screen heights into switching distances and how the manager turns a
 * camera position into one level mask and one fade per group. Groups register with the shared
 * manager and get entries from 1 up, in creation order; entry 0 stands for no group. Most tests
 * build a group, then ask for the mask of entry 1 at several distances. The later ones follow the
 * links between groups, manager entries and scene nodes as groups are disabled, destroyed or given
 * new renderers. Bias and maximum level belong to the manager, so a test that changes them puts
 * them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/MeshRendering/Renderers/LOD/LODGroup.h"
#include "Runtime/MeshRendering/Renderers/LOD/LODGroupManager.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The cast relies on the object having been created with a Transform.
Transform* TransformOf(Norvo::Component& component)
{
    return static_cast<Transform*>(component.GetGameObject()->GetTransform());
}

class LODGroupTest : public RendererTest
{
  protected:
    // Makes one level per height, without renderers, on an object of its own. The first group made
    // in a test takes entry 1, which is the one MaskAt reads.
    LODGroup* MakeGroup(const std::vector<float>& heights)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Group", "Transform", "LODGroup", nullptr);
        LODGroup* group = gameObject->QueryComponent<LODGroup>();
        std::vector<LOD> levels(heights.size());
        for (size_t i = 0; i < heights.size(); ++i)
            levels[i].screenRelativeHeight = heights[i];
        group->SetLODs(levels);
        return group;
    }
    // The level mask the camera at distance d along z (field of view 60) chooses for entry 1.
    static uint8_t MaskAt(float distance, float* fade = nullptr)
    {
        LODCameraParameters camera;
        camera.position = Vector3f(0, 0, -distance);
        std::vector<uint8_t> masks;
        std::vector<float> fades;
        GetLODGroupManager().CalculateLODMasks(camera, masks, fades);
        // Entry 0 belongs to no group, so it must not choose a level at any distance.
        EXPECT_EQ(masks[0], 0);
        if (fade)
            *fade = fades[1];
        return masks[1];
    }
};
} // namespace

TEST_F(LODGroupTest, ANewGroupHasThreeLevelsAndAtMostEightSurviveAConsistencyCheck)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Group", "Transform", "LODGroup", nullptr);
    LODGroup* group = gameObject->QueryComponent<LODGroup>();
    ASSERT_EQ(group->GetLODCount(), 3);
    EXPECT_FLOAT_EQ(group->GetLOD(0).screenRelativeHeight, 0.6f);
    EXPECT_FLOAT_EQ(group->GetLOD(2).screenRelativeHeight, 0.1f);
    EXPECT_EQ(group->GetLODGroupIndex(), 1) << "an enabled group on an active object has entry 1";

    // Masks are 8 bits wide with one bit per level, so a ninth level would have no bit.
    group->SetLODs(std::vector<LOD>(9));
    group->CheckConsistency();
    EXPECT_EQ(group->GetLODCount(), 8);
}

TEST_F(LODGroupTest, SwitchingDistancesFollowTheScreenHeightsAndTheBias)
{
    MakeGroup({0.6f, 0.3f, 0.1f}); // world size 1: distances 1.667, 3.333 and 10
    const LODGroupEntry& entry = GetLODGroupManager().GetEntry(1);
    EXPECT_NEAR(entry.distances[0], 1.6667f, 1e-3f);
    EXPECT_NEAR(entry.cullDistanceSquared, 100.0f, 1e-3f);
    // √l = 2 tan 30° × d ≈ 1.1547 d: level 0 below 1.443, 1 below 2.887, 2 below 8.660, then nothing.
    struct Case
    {
        float distance;
        uint8_t mask;
    };
    // The distances sit just either side of each switch: 1.4 scales to 1.617, below 1.667, and 1.5
    // to 1.732, above it; 8.6 scales to 9.93, below 10, and 8.7 to 10.05, where nothing is left to
    // draw.
    const Case cases[] = {{1.4f, 1}, {1.5f, 2}, {2.8f, 2}, {2.95f, 4}, {8.6f, 4}, {8.7f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MaskAt(c.distance), c.mask) << c.distance;

    GetLODGroupManager().SetLODBias(2.0f); // every switching distance doubles
    // 2.8 scales to 3.233, now under the doubled first switch of 3.333; 17 scales to 19.63, under
    // the doubled last one of 20.
    EXPECT_EQ(MaskAt(2.8f), 1);
    EXPECT_EQ(MaskAt(17.0f), 4);
    GetLODGroupManager().SetLODBias(1.0f);

    GetLODGroupManager().SetMaximumLODLevel(1);
    // 0.5 scales to 0.577, well inside level 0, so only the maximum level can have moved the
    // choice to bit 1.
    EXPECT_EQ(MaskAt(0.5f), 2) << "the first level is never chosen, bits start at 1";
    GetLODGroupManager().SetMaximumLODLevel(0);
}

TEST_F(LODGroupTest, NearASwitchTwoLevelsShowWithACrossFade)
{
    LODGroup* group = MakeGroup({0.5f, 0.25f});
    group->SetScreenRelativeTransitionHeight(0.1f);
    group->SetSize(1.0f); // refreshes the entry
    // Level 0 ends at 2; the fade band is 1 ÷ 0.4 − 1 ÷ 0.5 = 0.5 wide.
    EXPECT_NEAR(GetLODGroupManager().GetEntry(1).fadeDistance, 0.5f, 1e-5f);
    float fade = 0;
    // Dividing by this factor undoes the field of view scaling, so the distances below can be
    // given in the same units as the entry's switches.
    const float k = 2.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_EQ(MaskAt(1.0f / k, &fade), 1) << "a whole unit before the switch: outside the band";
    EXPECT_EQ(fade, 1.0f);
    // The scaled distance is 1.9, inside the band from 1.5 to 2. Bits 0 and 1 are both set, and
    // the fade is what remains of the band: (2 - 1.9) / 0.5 = 0.2.
    EXPECT_EQ(MaskAt(1.0f / k * 1.9f, &fade), 3);
    EXPECT_NEAR(fade, 0.2f, 1e-3f);
}

TEST_F(LODGroupTest, ForcingALevelOverridesTheDistanceAndOutOfRangeIsRefused)
{
    LODGroup* group = MakeGroup({0.6f, 0.3f, 0.1f});
    group->ForceLOD(2);
    float fade = 0;
    // Bit 2 is set even though 100 lies far beyond the cull distance of 10; a forced level also
    // shows without a fade.
    EXPECT_EQ(MaskAt(100.0f, &fade), 4);
    EXPECT_EQ(fade, 1.0f);
    {
        LogCapture log;
        // Three levels allow 0 to 2, so 3 is the first index refused.
        group->ForceLOD(3);
        EXPECT_TRUE(log.Contains("SetLODs: Attempting to force a LOD outside the number available LODs"));
    }
    EXPECT_EQ(MaskAt(100.0f), 4) << "the refused force changed nothing";
    // A level of -1 ends the forcing, so the distance decides again and the group is culled.
    group->ForceLOD(-1);
    EXPECT_EQ(MaskAt(100.0f), 0);
}

TEST_F(LODGroupTest, RemovingAGroupMovesTheLastEntryAndItsRenderersNodes)
{
    LODGroup* first = MakeGroup({0.5f});
    MakeGroup({0.5f});
    LODGroup* third = MakeGroup({0.5f});
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("m")});
    std::vector<LOD> levels(2);
    levels[0].screenRelativeHeight = 0.5f;
    levels[1].screenRelativeHeight = 0.2f;
    // The renderer sits in level 1 only, so its node is expected to carry the mask 1 << 1 = 2.
    levels[1].renderers.push_back({PPtr<Renderer>(renderer)});
    third->SetLODs(levels);
    Renderer::ProcessPendingList();
    ASSERT_TRUE(renderer->IsInScene());
    EXPECT_EQ(GetRendererScene().GetNodes()[renderer->m_SceneHandle].lodGroup, 3);
    EXPECT_EQ(GetRendererScene().GetNodes()[renderer->m_SceneHandle].lodMask, 2u);

    // Entries stay packed: the last one, 3, moves into the freed slot 1. The node stores the entry
    // number, so it has to be rewritten too, or it would point at an entry that is gone. The count
    // of 3 is entry 0 plus the two groups left.
    first->SetEnabled(false);
    EXPECT_EQ(first->GetLODGroupIndex(), 0) << "disabled on an active object: registered without an entry";
    EXPECT_EQ(third->GetLODGroupIndex(), 1);
    EXPECT_EQ(GetLODGroupManager().GetEntryCount(), 3);
    EXPECT_EQ(GetRendererScene().GetNodes()[renderer->m_SceneHandle].lodGroup, 1);

    {
        LogCapture log;
        LODGroup* other = MakeGroup({0.5f});
        std::vector<LOD> again(1);
        again[0].screenRelativeHeight = 0.5f;
        again[0].renderers.push_back({PPtr<Renderer>(renderer)});
        // The renderer already belongs to the third group; a second claim is logged and the first
        // owner stays.
        other->SetLODs(again);
        EXPECT_TRUE(log.Contains("is registered with more than one LODGroup"));
        EXPECT_EQ(renderer->GetLODGroup(), third);
    }
    // Destroying the group has to clear both links, the renderer's pointer to it and the level
    // mask in the scene node.
    Norvo::DestroyGameObjectHierarchy(*third->GetGameObject());
    EXPECT_EQ(renderer->GetLODGroup(), nullptr);
    EXPECT_EQ(GetRendererScene().GetNodes()[renderer->m_SceneHandle].lodMask, 0u);
}

TEST_F(LODGroupTest, RecalculatedBoundsAreInTheGroupsUnscaledSpace)
{
    LODGroup* group = MakeGroup({0.5f});
    TransformOf(*group)->SetLocalScale(Vector3f(2, 2, 2));
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {MakeMaterial("m")});
    TransformOf(*renderer)->SetLocalScale(Vector3f(4, 4, 4)); // the triangle spans 4 world units on x and y
    std::vector<LOD> levels(1);
    levels[0].screenRelativeHeight = 0.5f;
    levels[0].renderers.push_back({PPtr<Renderer>(renderer)});
    group->SetLODs(levels);
    // The 4 world units are 2 in the group's local space, and dividing by its scale of 2 gives 1.
    // For the distance the scale is applied again: 1 * 2 / 0.5 = 4.
    group->RecalculateBounds();
    EXPECT_NEAR(group->GetSize(), 1.0f, 1e-5f) << "local size 2 divided by the world-space scale 2";
    EXPECT_NEAR(GetLODGroupManager().GetEntry(group->GetLODGroupIndex()).distances[0], 4.0f, 1e-5f)
        << "world size 2 at half the screen";

    group->SetLODs(std::vector<LOD>(1));
    group->RecalculateBounds();
    EXPECT_EQ(group->GetLocalReferencePoint(), Vector3f(0, 0, 0));
    EXPECT_NEAR(group->GetSize(), 0.5f, 1e-6f) << "no renderers: a unit, divided by the scale";
}
