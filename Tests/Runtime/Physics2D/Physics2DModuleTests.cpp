// The module's lifetime: the world it creates at class initialisation, the player-loop slots and the
// interface it publishes, and what its clean-up leaves.
#include <box2d/box2d.h>

#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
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
