/*
 * Checks that a TerrainCollider keeps the physics world in step with its terrain data: a height
 * field for the ground and capsules for the trees. Tests link a collider to data by instance ID,
 * then inspect its shape or cast a ray straight down and compare the height it hits. Each
 * heightmap lists the colliders standing on it, and edits and destruction of the data have to
 * reach every collider in that list. Several tests therefore check the list together with the
 * shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/RaycastHitRecord.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "TerrainTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The direction has length 1, so distances along the ray are metres.
Ray DownFrom(const Vector3f& origin)
{
    Ray ray;
    ray.m_Origin = origin;
    ray.m_Direction = Vector3f(0, -1, 0);
    return ray;
}

// Rolling hills: every cell is tilted differently on both sides of its diagonal.
float Bumps(int x, int z)
{
    // The result stays between 0.2 and 0.8, inside the 0 to 1 range of stored heights, so no hill
    // is cut flat. On a terrain 10 m high that is 2 m to 8 m.
    return 0.5f + 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.45f);
}
} // namespace

// MakeHill returns new data on every call, so a test that wants two colliders on the same ground
// has to keep the reference.
class TerrainColliders : public TerrainTest
{
  protected:
    // 33 x 33 samples, 2 m apart: 64 x 64 m, 10 m at its highest.
    TerrainData& MakeHill() { return MakeData(33, Vector3f(64, 10, 64)); }
    // Casts from 50 m up over a length of 100 m, so it finds surfaces between 50 m and -50 m. The
    // mask takes in every layer, so any collider there can answer, not just the terrain. On a miss
    // it returns false and leaves y as it was.
    bool GroundAt(float x, float z, float& y)
    {
        RaycastHitRecord hit;
        if (!GetPhysicsManager().Raycast(DownFrom(Vector3f(x, 50, z)), 100, hit, ~0u))
            return false;
        y = hit.point.y;
        return true;
    }
};

TEST_F(TerrainColliders, WithoutDataThereIsNoShapeAndNoMessage)
{
    LogCapture log;
    TerrainCollider& collider = MakeCollider(Vector3f(0, 0, 0));
    // Having no data yet is an ordinary state, so building gives no shape and must stay silent.
    collider.Create();
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
    EXPECT_TRUE(log.Prints().empty());
}

// Rays on the kit's field read the heightmap's own interpolation, cell diagonals included.
TEST_F(TerrainColliders, KitRaysAgreeWithTheInterpolatedHeights)
{
    TerrainData& data = MakeHill();
    FillHeights(data, Bumps);
    // The collider stands 1 m up, so a ray has to meet the ground at 1 plus the interpolated
    // height.
    TerrainCollider& collider = MakeCollider(Vector3f(100, 1, 50));
    collider.SetTerrainData(data.GetInstanceID());
    ASSERT_NE(collider.GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider.GetShapeIfExists()->GetType(), PhysicsKit::kShapeHeightField);
    const Heightmap& heightmap = data.GetHeightmap();
    // A cell is 1/32 = 0.03125 wide in u and v. Neither step is a multiple of that, so the rays
    // fall at changing places inside the cells and on both sides of the diagonals. Starting above
    // 0 and stopping below 1 keeps them off the outer edge.
    for (float u = 0.013f; u < 1; u += 0.0917f)
        for (float v = 0.021f; v < 1; v += 0.0833f)
        {
            float y = 0;
            ASSERT_TRUE(GroundAt(100 + 64 * u, 50 + 64 * v, y)) << u << ", " << v;
            EXPECT_NEAR(y, 1 + heightmap.GetInterpolatedHeight(u, v), 2e-3f) << u << ", " << v;
        }
    float y = 0;
    // The terrain begins at x = 100, so 99 is one metre outside it.
    EXPECT_FALSE(GroundAt(99, 60, y));
    float perMetreX = 0, perMetreZ = 0;
    ASSERT_TRUE(collider.GetTexCoordScale(perMetreX, perMetreZ));
    EXPECT_FLOAT_EQ(perMetreX, 1.0f / 64);
}

TEST_F(TerrainColliders, TheSameDataKeepsTheShapeAndNullDropsIt)
{
    TerrainCollider& collider = MakeCollider(Vector3f(0, 0, 0));
    TerrainData& data = MakeHill();
    collider.SetTerrainData(data.GetInstanceID());
    PhysicsKit::Shape* shape = collider.GetShapeIfExists();
    ASSERT_NE(shape, nullptr);
    // Setting the same data again must not rebuild anything: the very same shape pointer is
    // expected.
    collider.SetTerrainData(data.GetInstanceID());
    EXPECT_EQ(collider.GetShapeIfExists(), shape);
    EXPECT_EQ(data.GetHeightmap().GetColliders(), (std::vector<TerrainCollider*>{&collider}));
    TerrainData& other = MakeHill();
    // Switching data moves the collider from one heightmap's list to the other's. If it stayed on
    // the old list, edits there would still reach it.
    collider.SetTerrainData(other.GetInstanceID());
    EXPECT_NE(collider.GetShapeIfExists(), nullptr);
    EXPECT_TRUE(data.GetHeightmap().GetColliders().empty());
    // ID 0 stands for no data, so both the shape and the entry in the list go.
    collider.SetTerrainData(0);
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
    EXPECT_TRUE(other.GetHeightmap().GetColliders().empty());
}

// Both colliders share the heightmap's one field; an edit reloads it and rebuilds each, in order.
TEST_F(TerrainColliders, EditsRebuildEveryListedCollider)
{
    TerrainData& data = MakeHill();
    TerrainCollider& first = MakeCollider(Vector3f(0, 0, 0));
    // 100 m further along Z the second terrain covers 100 to 164, clear of the first one's 0 to
    // 64, so a ray at z = 110 can only meet the second.
    TerrainCollider& second = MakeCollider(Vector3f(0, 0, 100));
    first.SetTerrainData(data.GetInstanceID());
    second.SetTerrainData(data.GetInstanceID());
    EXPECT_EQ(data.GetHeightmap().GetColliders(), (std::vector<TerrainCollider*>{&first, &second}));
    // 0.4 of the 10 m height is 4 m, and both colliders must show it from this one edit.
    FillHeights(data, [](int, int) { return 0.4f; });
    EXPECT_EQ(data.GetHeightmap().GetColliders(), (std::vector<TerrainCollider*>{&first, &second}));
    float y = 0;
    ASSERT_TRUE(GroundAt(10, 10, y));
    EXPECT_NEAR(y, 4.0f, 1e-3f);
    ASSERT_TRUE(GroundAt(10, 110, y));
    EXPECT_NEAR(y, 4.0f, 1e-3f);
    // Only the size changes here. The stored 0.4 stays and now means 0.4 x 20 = 8 m, so the shapes
    // have to be rebuilt for a new scale as well as for new heights.
    data.GetHeightmap().SetSize(Vector3f(64, 20, 64));
    ASSERT_TRUE(GroundAt(10, 110, y));
    EXPECT_NEAR(y, 8.0f, 1e-3f);
}

TEST_F(TerrainColliders, DestroyedDataReleasesTheShape)
{
    TerrainData& data = MakeHill();
    TerrainCollider& collider = MakeCollider(Vector3f(0, 0, 0));
    collider.SetTerrainData(data.GetInstanceID());
    // Makes the collider's game object a user of the data, so that it is told when the data is
    // destroyed.
    data.AddUser(collider.GetGameObject());
    ASSERT_NE(collider.GetShapeIfExists(), nullptr);
    DestroySingleObject(&data);
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
    float y = 0;
    EXPECT_FALSE(GroundAt(10, 10, y));
}

// A collider on a game object that is no user of the data hears no DataDestroyed; its shape must
// still go before the shared field it stands on.
TEST_F(TerrainColliders, DestroyedDataReleasesTheShapesOfCollidersThatAreNoUsers)
{
    TerrainData& data = MakeHill();
    TerrainCollider& collider = MakeCollider(Vector3f(0, 0, 0));
    collider.SetTerrainData(data.GetInstanceID());
    ASSERT_NE(collider.GetShapeIfExists(), nullptr);
    DestroySingleObject(&data);
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
    // A simulation step straight after the destruction would touch any shape still standing on the
    // freed field.
    GetPhysicsManager().StepSimulation();
    float y = 0;
    EXPECT_FALSE(GroundAt(10, 10, y));
    // The collider may be asked to build again later. Its ID no longer leads to any data, so it
    // ends up without a shape.
    collider.Create();
    EXPECT_EQ(collider.GetShapeIfExists(), nullptr);
}

// Radius 0.5, height 4, centre (0, 2, 0) at width scale 2 and height scale 1.5: radius 1, 6 - 2 = 4
// between the cap centres, standing 3 above the tree's foot. A prototype without a capsule gets none.
TEST_F(TerrainColliders, TreesGetUprightCapsules)
{
    TerrainData& data = MakeHill();
    Norvo::GameObject& pine = MakeObject("Pine", Vector3f(0, 0, 0), "CapsuleCollider");
    CapsuleCollider& capsule = *pine.QueryComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(4);
    capsule.SetCenter(Vector3f(0, 2, 0));
    // The prefab's own capsule is switched off, yet the tree still gets one: the component serves
    // as a source of measurements whether it is enabled or not.
    capsule.SetEnabled(false);
    Norvo::GameObject& bush = MakeObject("Bush", Vector3f(0, 0, 0));
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetPrototypes().resize(2);
    trees.GetPrototypes()[0].prefab = &pine;
    trees.GetPrototypes()[1].prefab = &bush;
    TreeInstance tree;
    // Tree positions are fractions of the terrain's size: 0.25 x 64 = 16, 0.1 x 10 = 1 and 0.5 x
    // 64 = 32. With the collider at x = 10, the foot stands at (26, 1, 32).
    tree.position = Vector3f(0.25f, 0.1f, 0.5f);
    tree.widthScale = 2;
    tree.heightScale = 1.5f;
    tree.index = 0;
    trees.GetInstances().push_back(tree);
    // The second tree stands in the same place and differs only in its prototype, the bush, so the
    // single actor expected below must be the pine's.
    tree.index = 1;
    trees.GetInstances().push_back(tree);

    TerrainCollider& collider = MakeCollider(Vector3f(10, 0, 0));
    collider.SetTerrainData(data.GetInstanceID());
    ASSERT_EQ(collider.GetTreeActors().size(), 1u);
    const PhysicsKit::Actor& actor = *collider.GetTreeActors()[0];
    EXPECT_FALSE(actor.IsDynamic());
    ASSERT_EQ(actor.GetShapeCount(), 1);
    const PhysicsKit::Shape& shape = actor.GetShape(0);
    EXPECT_EQ(shape.GetType(), PhysicsKit::kShapeCapsule);
    const Vector3f foot(10 + 16, 1, 32);
    EXPECT_NEAR(Magnitude(actor.GetGlobalPosition() - (foot + Vector3f(0, 3, 0))), 0.0f, 1e-4f);
    // Radius 1 across; half the length plus the radius, 3, up and down.
    Vector3f minimum, maximum;
    shape.GetWorldBounds(minimum, maximum);
    EXPECT_NEAR(maximum.x - minimum.x, 2.0f, 0.05f);
    EXPECT_NEAR(maximum.y - minimum.y, 6.0f, 0.05f);

    // The tree actors belong to the linked data just as the ground shape does, so dropping the
    // data removes them too.
    collider.SetTerrainData(0);
    EXPECT_TRUE(collider.GetTreeActors().empty());
}

TEST_F(TerrainColliders, AMaterialIsNotSupported)
{
    TerrainCollider& collider = MakeCollider(Vector3f(0, 0, 0));
    LogCapture log;
    // Even an ID of 0, which names no material, brings the message.
    collider.SetMaterial(0);
    EXPECT_TRUE(log.Contains("Setting the Material property is not supported for Colliders of type TerrainCollider."));
}
