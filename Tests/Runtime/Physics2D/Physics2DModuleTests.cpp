// The module's lifetime: the world it creates at class initialisation, the player-loop slots and the
// interface it publishes, and what its clean-up leaves.
#include <box2d/box2d.h>

#include <vector>

#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

TEST_F(Physics2DTest, ClassInitialisationStartsTheWorldWithDefaultGravityAndAStaticGround)
{
    ASSERT_NE(nullptr, GetPhysics2DWorld());
    // The settings object exists but has not awoken: the world keeps its own start gravity.
    EXPECT_FLOAT_EQ(0.0f, World().GetGravity().x);
    EXPECT_FLOAT_EQ(-9.81f, World().GetGravity().y);
    b2Body* ground = GetPhysics2DGroundBody();
    ASSERT_NE(nullptr, ground);
    EXPECT_EQ(b2_staticBody, ground->GetType());
    EXPECT_EQ(0u, ground->GetUserData().pointer);
    EXPECT_EQ(static_cast<IPhysics2D*>(GetPhysics2DManager()), GetIPhysics2D());
    EXPECT_NE(nullptr, GetPlayerLoopHooks().physics2DFixedStep);
    EXPECT_NE(nullptr, GetPlayerLoopHooks().physics2DAfterFixedSteps);
    const FieldRenameSet* renames = FindFieldRenames("Physics2DSettings", "m_ChangeStopsCallbacks");
    ASSERT_NE(nullptr, renames);
    EXPECT_EQ(1u, renames->count("m_DeleteStopsCallbacks"));
}

TEST_F(Physics2DTest, TheFixedStepSlotStepsTheWorld)
{
    Rigidbody2D* body = MakeBody("Falling");
    GetPlayerLoopHooks().physics2DFixedStep();
    EXPECT_LT(body->GetVelocity().y, 0.0f);
    EXPECT_LT(TransformOf(*body->GetGameObject())->GetPosition().y, 0.0f);
}

TEST_F(Physics2DTest, CleanupFreesTheWorldAndLeavesComponentsWithoutBodies)
{
    Rigidbody2D* body = MakeBody("Body");
    ASSERT_NE(nullptr, body->GetBody());
    CleanupPhysics2DModule();
    EXPECT_EQ(nullptr, GetPhysics2DWorld());
    EXPECT_EQ(nullptr, GetPhysics2DGroundBody());
    EXPECT_EQ(nullptr, GetPhysics2DManager());
    EXPECT_EQ(nullptr, GetIPhysics2D());
    EXPECT_EQ(nullptr, body->GetBody());
    // The slots stay filled and do nothing without a manager.
    GetPlayerLoopHooks().physics2DFixedStep();
    GetPlayerLoopHooks().physics2DAfterFixedSteps();
    // A new module gives the component a new body of its own world.
    InitializePhysics2DModule();
    EXPECT_NE(nullptr, body->CreateBody());
    EXPECT_EQ(&World(), body->GetBody()->GetWorld());
}

namespace
{
// A pile of boxes dropped on a floor and stepped a simulated second. The boxes start close enough to
// knock into each other on the way down, so the order in which Box2D meets their contacts shapes the
// pile.
class RebuiltWorld2DTest : public Physics2DTest
{
  protected:
    std::vector<Vector2f> BuildDropAndDestroy()
    {
        std::vector<Norvo::GameObject*> made;
        Norvo::GameObject* floor = MakeObject("Floor", Vector3f(4.0f, -0.5f, 0.0f));
        Add<BoxCollider2D>(*floor)->SetSize(Vector2f(30.0f, 1.0f));
        made.push_back(floor);
        std::vector<Rigidbody2D*> boxes;
        for (int i = 0; i < 40; ++i)
        {
            Rigidbody2D* box = MakeBody(
                "Box", Vector3f(1.05f * float(i % 8) + 0.1f * float(i / 8), 1.0f + 1.05f * float(i / 8), 0.0f));
            Add<BoxCollider2D>(*box->GetGameObject());
            boxes.push_back(box);
            made.push_back(box->GetGameObject());
        }
        for (int step = 0; step < 50; ++step)
            Manager().StepWith(kStep);
        std::vector<Vector2f> positions;
        for (Rigidbody2D* box : boxes)
            positions.push_back(box->GetPosition());
        for (Norvo::GameObject* object : made)
            Norvo::DestroyGameObjectHierarchy(*object);
        return positions;
    }
};
} // namespace

TEST_F(RebuiltWorld2DTest, APileBuiltAgainAfterEverythingWentSimulatesAsTheFirstDid)
{
    const std::vector<Vector2f> first = BuildDropAndDestroy();
    for (int build = 0; build < 2; ++build)
    {
        const std::vector<Vector2f> again = BuildDropAndDestroy();
        ASSERT_EQ(first.size(), again.size());
        for (size_t i = 0; i < first.size(); ++i)
        {
            EXPECT_EQ(first[i].x, again[i].x) << "box " << i << ", build " << build + 2;
            EXPECT_EQ(first[i].y, again[i].y) << "box " << i << ", build " << build + 2;
        }
    }
}

TEST_F(RebuiltWorld2DTest, TheWorldMadeAnewKeepsTheGravityAndHearsContacts)
{
    m_Settings->SetGravity(Vector2f(1.0f, -2.0f));
    BuildDropAndDestroy();
    EXPECT_EQ(1, World().GetBodyCount());
    EXPECT_FLOAT_EQ(1.0f, World().GetGravity().x);
    EXPECT_FLOAT_EQ(-2.0f, World().GetGravity().y);
    // A body on a floor in the new world: the listener records their touch, and the ground takes shapes.
    Norvo::GameObject* floor = MakeObject("Floor", Vector3f(0.0f, -0.5f, 0.0f));
    Add<BoxCollider2D>(*floor)->SetSize(Vector2f(20.0f, 1.0f));
    EXPECT_NE(nullptr, GetPhysics2DGroundBody()->GetFixtureList());
    Rigidbody2D* crate = MakeBody("Crate", Vector3f(0.0f, 0.49f, 0.0f));
    Add<BoxCollider2D>(*crate->GetGameObject());
    Manager().StepWith(kStep);
    EXPECT_EQ(1u, GetCollisionListener2D()->GetPairCount());
    EXPECT_GT(crate->GetVelocity().x, 0.0f);
}
