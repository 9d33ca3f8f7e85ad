// The obstacle component as an avoidance obstacle: its crowd slot follows the transform, the scale
// and the velocity, and comes and goes with the navigation mesh.
#include <gtest/gtest.h>

#include "NavigationSceneFixture.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

namespace
{
// The tests change an obstacle through its component or its transform and then read the crowd slot
// directly. No crowd step runs in between, so what they see was pushed by the component at the
// time of the change.
class NavMeshObstacleTest : public NavigationSceneTest
{
  protected:
    NavMesh& Floor()
    {
        GridTileSpec spec;
        spec.cells = 4;
        spec.tileSize = 4.0f;
        return MakeAsset(TileSet({spec}));
    }
    // CreateGameObject takes component names up to the closing nullptr. The position is set once
    // the component is already there, so the obstacle first exists at the default place.
    NavMeshObstacle& MakeObstacle(const Vector3f& position)
    {
        Norvo::GameObject* go = Norvo::CreateGameObject("Obstacle", "Transform", "NavMeshObstacle", nullptr);
        static_cast<Transform*>(go->GetTransform())->SetPosition(position);
        return *go->QueryComponent<NavMeshObstacle>();
    }
    Transform& TransformOf(NavMeshObstacle& o) { return *static_cast<Transform*>(o.GetGameObject()->GetTransform()); }
    // Needs a loaded mesh and a handle other than -1. The slot is looked up anew on each call; do
    // not keep the reference over a change of mesh, which can take the crowd away.
    const dtCrowdObstacle& Slot(const NavMeshObstacle& o)
    {
        return GetNavMeshManager()->GetCrowd()->GetObstacle(o.GetCrowdHandle());
    }
};

TEST_F(NavMeshObstacleTest, ANewObstacleHasTheDefaults)
{
    NavMeshObstacle& o = MakeObstacle(Vector3f(1, 0, 1));
    EXPECT_EQ(o.GetRadius(), 0.5f);
    EXPECT_EQ(o.GetHeight(), 2.0f);
    EXPECT_EQ(o.GetMoveThreshold(), 0.0f);
    EXPECT_FALSE(o.GetCarving());
    EXPECT_EQ(o.GetMessageMask(), 32u);
    // The radius is held at its lower limit by the setter itself, while a bad move threshold stays
    // until CheckConsistency runs.
    o.SetRadius(-1.0f);
    EXPECT_EQ(o.GetRadius(), 0.00001f);
    o.SetMoveThreshold(-2.0f);
    EXPECT_EQ(o.GetMoveThreshold(), -2.0f) << "the setter stores without a check";
    o.CheckConsistency();
    EXPECT_EQ(o.GetMoveThreshold(), 0.0f);
}

TEST_F(NavMeshObstacleTest, TheSlotComesAndGoesWithTheMesh)
{
    NavMeshObstacle& o = MakeObstacle(Vector3f(1, 0, 1));
    EXPECT_EQ(o.GetCrowdHandle(), -1) << "no mesh, no crowd";
    // The obstacle is on the manager's list although it has no slot yet, so a mesh loaded later
    // can still give it one.
    ASSERT_EQ(GetNavMeshManager()->GetObstacles().size(), 1u);
    LoadScene(&Floor());
    ASSERT_NE(o.GetCrowdHandle(), -1);
    EXPECT_EQ(Slot(o).position[0], 1.0f);
    LoadScene(nullptr);
    // The handle has to return to -1 with the crowd, or it would go on naming a slot in a crowd
    // that is gone.
    EXPECT_EQ(o.GetCrowdHandle(), -1);
    o.SetEnabled(false);
    EXPECT_TRUE(GetNavMeshManager()->GetObstacles().empty());
}

TEST_F(NavMeshObstacleTest, TheSlotFollowsTheTransformScaleAndVelocity)
{
    LoadScene(&Floor());
    Norvo::GameObject* parent = Norvo::CreateGameObject("Parent", "Transform", nullptr);
    // Three different scales tell the axes apart: the radius must take 4 from z and not 2 from x,
    // and the height only 3 from y.
    static_cast<Transform*>(parent->GetTransform())->SetLocalScale(Vector3f(2, 3, 4));
    NavMeshObstacle& o = MakeObstacle(Vector3f(1, 0, 1));
    TransformOf(o).SetParent(static_cast<Transform*>(parent->GetTransform()), kLocalPositionStays);
    TransformOf(o).SendTransformChanged(kScaleChanged);
    EXPECT_FLOAT_EQ(Slot(o).radius, 2.0f) << "0.5 x max(|2|, |4|)";
    EXPECT_FLOAT_EQ(Slot(o).height, 6.0f) << "2 x |3|";

    TransformOf(o).SetPosition(Vector3f(2.5f, 0, 3));
    TransformOf(o).SendTransformChanged(kPositionChanged);
    EXPECT_FLOAT_EQ(Slot(o).position[0], 2.5f);
    EXPECT_FLOAT_EQ(Slot(o).position[2], 3.0f);

    Vector3f velocity(1, 0, -2);
    // The payload is made from the vector's address, so velocity has to live until SendMessage
    // returns.
    MessagePayload payload = MessagePayload::FromObject(&velocity, kMessageParamVelocityChange);
    o.GetGameObject()->SendMessage(Messages::kDidVelocityChange, payload);
    EXPECT_EQ(o.GetVelocity(), velocity);
    EXPECT_EQ(Slot(o).velocity[2], -2.0f);
}
} // namespace
