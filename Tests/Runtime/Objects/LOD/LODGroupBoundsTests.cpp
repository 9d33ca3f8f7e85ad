/*
 * Tests how a LOD group derives its reference point and size from the renderers in its levels, and
 * how a forced level reaches the manager's entry for the group. A hook supplies each object's
 * local bounds, so the expected numbers follow from positions and scale alone, without real
 * meshes. Groups are built on the stack over fixture game objects; a test that adds one to the
 * global manager removes it again before the group goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Objects/LOD/LODGroup.h"
#include "Runtime/Objects/LOD/LODGroupManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"
#include "Tests/Support/LogCapture.h"

using Norvo::GameObject;

namespace
{
// Every renderer's object has a unit cube around its origin, unless it is called "empty".
bool UnitCubeBounds(GameObject& gameObject, AABB& bounds)
{
    // Reports that the object has no bounds, which the recalculation has to skip rather than count
    // as a box of size zero.
    if (std::string(gameObject.GetName()) == "empty")
        return false;
    // The second vector is the half size, so 0.5 gives a cube with an edge of 1.
    bounds = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    return true;
}

class LODBounds : public TransformTest
{
  protected:
    // The hooks and the manager are global, so each test installs its own hook and begins with no
    // registered groups; TearDown puts the default hooks back.
    void SetUp() override
    {
        TransformTest::SetUp();
        LODGroupHooks hooks;
        hooks.calculateLocalAABB = &UnitCubeBounds;
        SetLODGroupHooks(hooks);
        GetLODGroupManager().Clear();
    }
    void TearDown() override
    {
        GetLODGroupManager().Clear();
        SetLODGroupHooks(LODGroupHooks());
        TransformTest::TearDown();
    }
    // A renderer on a new child of the group's game object at the local position.
    PPtr<Norvo::Component> AddRenderer(GameObject& owner, const char* name, const Vector3f& position)
    {
        GameObject* object = MakeGameObject(name, &owner, false);
        TransformOf(*object)->SetLocalPosition(position);
        return PPtr<Norvo::Component>(Norvo::AddComponentUnchecked(*object, TransformTestMeshRenderer::kClassID));
    }
    // Two levels: cubes at x = 0 and x = 3 in level 0, one at z = 1 in level 1.
    void FillGroup(LODGroup& group)
    {
        GameObject& owner = *group.GetGameObject();
        group.GetLODs().resize(2);
        group.GetLODs()[0].renderers = {AddRenderer(owner, "r0", Vector3f(0, 0, 0)),
                                        AddRenderer(owner, "r1", Vector3f(3, 0, 0))};
        // Level 1 also holds two references that must add nothing: an object without bounds at x =
        // 50, which would pull the box far to the right if counted, and a null reference.
        group.GetLODs()[1].renderers = {AddRenderer(owner, "r2", Vector3f(0, 0, 1)),
                                        AddRenderer(owner, "empty", Vector3f(50, 0, 0)), PPtr<Norvo::Component>()};
    }
};

TEST_F(LODBounds, BoundsOfAllLevelsGiveTheReferencePointAndTheLargestEdge)
{
    LODGroup group(MakeGameObject("group"));
    GetLODGroupManager().AddLODGroup(group);
    FillGroup(group);
    // Moving the group shows that the result is in its local space: a world-space centre would
    // have x = 11.5.
    TransformOf(*group.GetGameObject())->SetPosition(Vector3f(10, 0, 0));
    // The cubes span x from -0.5 to 3.5, y from -0.5 to 0.5 and z from -0.5 to 1.5. The centre is
    // (1.5, 0, 0.5) and the longest edge is 4.
    group.RecalculateBounds();
    const Vector3f center = group.GetLocalReferencePoint();
    EXPECT_NEAR(center.x, 1.5f, 1e-5f);
    EXPECT_NEAR(center.y, 0.0f, 1e-5f);
    EXPECT_NEAR(center.z, 0.5f, 1e-5f);
    EXPECT_NEAR(group.GetSize(), 4.0f, 1e-5f);
    const LODGroupEntry& entry = GetLODGroupManager().GetEntry(group.GetLODGroupIndex());
    // A registered group passes its new values on to its manager entry, so exact equality is
    // expected here, not just closeness.
    EXPECT_EQ(entry.size, group.GetSize());
    EXPECT_EQ(entry.localReferencePoint, center);
    GetLODGroupManager().RemoveLODGroup(group);
}

TEST_F(LODBounds, WorldScaleDividesTheSize)
{
    struct Case
    {
        Vector3f scale;
        float size;
    };
    // The same renderers: scaling the group stretches them in world space but not in its own space.
    const Case cases[] = {
        {Vector3f(1, 1, 1), 4.0f},
        {Vector3f(2, 1, 1), 2.0f},
        {Vector3f(1, -4, 1), 1.0f},
        {Vector3f(0.0001f, 0.0001f, 0.0001f), 4.0f},
    };
    for (const Case& c : cases)
    {
        // This group is never added to the manager, so the recalculation must also work without an
        // entry.
        LODGroup group(MakeGameObject("group"));
        FillGroup(group);
        TransformOf(*group.GetGameObject())->SetLocalScale(c.scale);
        group.RecalculateBounds();
        EXPECT_NEAR(group.GetSize(), c.size, 1e-3f) << c.scale.x << " " << c.scale.y;
        EXPECT_NEAR(group.GetLocalReferencePoint().x, 1.5f, 1e-3f);
    }
}

TEST_F(LODBounds, WithoutRenderersTheSphereIsAUnitAtTheOrigin)
{
    LODGroup group(MakeGameObject("group"));
    group.GetLODs().resize(1);
    // The only reference is to a Transform, which is no renderer and is ignored, so the group
    // counts as having none.
    group.GetLODs()[0].renderers = {PPtr<Norvo::Component>(TransformOf(*group.GetGameObject()))};
    group.RecalculateBounds();
    EXPECT_EQ(group.GetLocalReferencePoint(), Vector3f(0, 0, 0));
    EXPECT_EQ(group.GetSize(), 1.0f);

    TransformOf(*group.GetGameObject())->SetLocalScale(Vector3f(2, 2, 2));
    group.RecalculateBounds();
    // The fallback size of 1 is divided by the scale as well: 1 / 2 = 0.5.
    EXPECT_EQ(group.GetSize(), 0.5f);
}

TEST_F(LODBounds, RendererReferencesResolveOnlyToRenderers)
{
    GameObject* object = MakeGameObject("o");
    Norvo::Component* renderer = Norvo::AddComponentUnchecked(*object, TransformTestMeshRenderer::kClassID);
    EXPECT_EQ(DereferenceRendererPPtr(PPtr<Norvo::Component>(renderer)), renderer);
    EXPECT_EQ(DereferenceRendererPPtr(PPtr<Norvo::Component>()), nullptr);
    EXPECT_EQ(DereferenceRendererPPtr(PPtr<Norvo::Component>(TransformOf(*object))), nullptr);
    // An id that belongs to no object resolves to null, like a component of the wrong type.
    EXPECT_EQ(DereferenceRendererPPtr(PPtr<Norvo::Component>::FromInstanceID(-424242)), nullptr);
}

TEST_F(LODBounds, ForcingALevelSetsOneBitAndRefusesLevelsOutsideTheGroup)
{
    LODGroup group(MakeGameObject("group"));
    group.GetLODs().resize(3);
    {
        LogCapture log;
        // Level 1 exists, but the group is not in the manager yet and has no entry to hold the
        // mask, so the call is refused with the same message.
        group.ForceLOD(1);
        EXPECT_EQ(log.CountContaining("SetLODs: Attempting to force a LOD outside the number available LODs"), 1u);
    }
    GetLODGroupManager().AddLODGroup(group);
    LODGroupEntry& entry = GetLODGroupManager().GetEntry(group.GetLODGroupIndex());
    group.ForceLOD(2);
    // Level 2 is bit 2: 1 << 2 = 4.
    EXPECT_EQ(entry.forceLODMask, 4u);
    {
        LogCapture log;
        group.ForceLOD(3);
        EXPECT_EQ(log.CountContaining("Attempting to force a LOD outside"), 1u);
        // With three levels the highest index is 2. A refused call leaves the earlier mask in
        // force.
        EXPECT_EQ(entry.forceLODMask, 4u);
    }
    // -1 is no error: it ends the forcing by clearing the mask.
    group.ForceLOD(-1);
    EXPECT_EQ(entry.forceLODMask, 0u);

    group.GetLODs().resize(40);
    group.ForceLOD(31);
    EXPECT_EQ(entry.forceLODMask, 0x80000000u);
    // Level 35 exists in the group but has no bit in a 32-bit mask. The result must be 0, not a
    // shift that wraps round to bit 3.
    group.ForceLOD(35);
    EXPECT_EQ(entry.forceLODMask, 0u);
    GetLODGroupManager().RemoveLODGroup(group);
    EXPECT_LT(group.GetLODGroupIndex(), 0);
}
} // namespace
