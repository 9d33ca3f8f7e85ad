// Continuous collision of rigid bodies: a fast ball and a thin wall under each collision detection
// mode, the CCD skeletons colliders build, and their release.
#include <cmath>

#include "BodyTestHelpers.h"
#include "PhysicsTestFixture.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCCDSkeleton.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/DestroyObject.h"

namespace
{
// The skeleton's reach along each axis: half its extent.
Vector3f Reach(const PhysicsKit::CCDSkeleton& skeleton)
{
    Vector3f reach(0, 0, 0);
    for (uint32_t i = 0; i < skeleton.GetVertexCount(); ++i)
        for (int axis = 0; axis < 3; ++axis)
            reach[axis] = std::max(reach[axis], std::fabs(skeleton.GetVertices()[i][axis]));
    return reach;
}
} // namespace

class ContinuousCollision : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
        manager->SetGravity(Vector3f(0, 0, 0));
    }

    int SkeletonCount() const { return GetPhysicsSDK()->GetCCDSkeletonCount(); }

    // A ball of radius 0.5 at x = -5 flying at 200 m/s towards a wall 0.1 m thick at x = 0 (4 m a fixed
    // step, so no step ends with the two touching), a kinematic body when `movingWall`; where the ball
    // is after ten steps.
    float FlyAtWall(int mode, bool movingWall)
    {
        Norvo::GameObject& wall = *MakeBox(Vector3f(0, 0, 0), Vector3f(0.1f, 4, 4)).GetGameObject();
        if (movingWall)
        {
            Norvo::AddComponentUnchecked(wall, ClassID::kRigidbody);
            wall.QueryComponent<Rigidbody>()->SetIsKinematic(true);
        }
        Rigidbody& ball = MakeBall(Vector3f(-5, 0, 0));
        ball.SetCollisionDetectionMode(mode);
        ball.SetVelocity(Vector3f(200, 0, 0));
        for (int step = 0; step < 10; ++step)
            manager->StepSimulation();
        const float x = TransformOf(*ball.GetGameObject()).GetPosition().x;
        DestroyObjectWithChecks(ball.GetGameObject());
        DestroyObjectWithChecks(&wall);
        return x;
    }
};

TEST_F(ContinuousCollision, AFastBallPassesAThinWallOnlyInDiscreteMode)
{
    struct Case
    {
        int mode;
        bool movingWall;
        bool passes;
    };
    const Case cases[] = {
        {Rigidbody::kDiscrete, false, true},
        {Rigidbody::kContinuous, false, false},
        {Rigidbody::kContinuousDynamic, false, false},
        // Only the dynamic mode sweeps against other bodies.
        {Rigidbody::kContinuous, true, true},
        {Rigidbody::kContinuousDynamic, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.movingWall ? ", kinematic wall" : ""));
        const float x = FlyAtWall(c.mode, c.movingWall);
        if (c.passes)
            EXPECT_GT(x, 10.0f);
        else
        {
            // Held in front of the wall's near face, pushed out by no more than its own size.
            EXPECT_LT(x, -0.05f);
            EXPECT_GT(x, -1.5f);
        }
    }
}

// Each primitive's skeleton at half its scaled size: box (2, 4, 6) reaches (0.5, 1, 1.5); a sphere of
// radius 2 an octahedron of 1; a capsule of radius 0.5 and height 3 (cylinder 2) rings of 0.25 at +-1
// with tips at +-1.25.
TEST_F(ContinuousCollision, PrimitivesGetHalfSizeSkeletonsAndTheDynamicFlagByMode)
{
    Norvo::GameObject& body = MakeObject("Body", Vector3f(0, 0, 0), "Rigidbody");
    Rigidbody& rigidbody = *body.QueryComponent<Rigidbody>();
    BoxCollider& box =
        *MakeObject("Box", Vector3f(0, 0, 0), "BoxCollider", nullptr, &body).QueryComponent<BoxCollider>();
    box.SetSize(Vector3f(2, 4, 6));
    SphereCollider& sphere =
        *MakeObject("Sphere", Vector3f(0, 0, 0), "SphereCollider", nullptr, &body).QueryComponent<SphereCollider>();
    sphere.SetRadius(2);
    CapsuleCollider& capsule =
        *MakeObject("Capsule", Vector3f(0, 0, 0), "CapsuleCollider", nullptr, &body).QueryComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3);
    EXPECT_EQ(box.GetShapeIfExists()->GetCCDSkeleton(), nullptr);
    EXPECT_EQ(SkeletonCount(), 0);

    struct Case
    {
        const char* name;
        Collider* collider;
        uint32_t vertices;
        uint32_t triangles;
        Vector3f reach;
        Vector3f first; // vertex 0
    };
    const Case cases[] = {
        {"box", &box, 8, 12, Vector3f(0.5f, 1, 1.5f), Vector3f(0.5f, -1, -1.5f)},
        {"sphere", &sphere, 6, 8, Vector3f(1, 1, 1), Vector3f(0, -1, 0)},
        {"capsule", &capsule, 10, 16, Vector3f(0.25f, 1.25f, 0.25f), Vector3f(0, -1.25f, 0)},
    };
    for (int mode : {Rigidbody::kContinuous, Rigidbody::kContinuousDynamic})
    {
        rigidbody.SetCollisionDetectionMode(mode);
        EXPECT_EQ(SkeletonCount(), 3);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const PhysicsKit::Shape& shape = *c.collider->GetShapeIfExists();
            const PhysicsKit::CCDSkeleton* skeleton = shape.GetCCDSkeleton();
            ASSERT_NE(skeleton, nullptr);
            EXPECT_EQ(skeleton->GetVertexCount(), c.vertices);
            EXPECT_EQ(skeleton->GetTriangleCount(), c.triangles);
            const Vector3f reach = Reach(*skeleton);
            const Vector3f first = skeleton->GetVertices()[0];
            for (int axis = 0; axis < 3; ++axis)
            {
                EXPECT_NEAR(reach[axis], c.reach[axis], 1e-5f);
                EXPECT_NEAR(first[axis], c.first[axis], 1e-5f);
            }
            EXPECT_EQ((shape.GetFlags() & PhysicsKit::kShapeDynamicDynamicCCD) != 0,
                      mode == Rigidbody::kContinuousDynamic);
        }
    }
    // Back to discrete: the shapes are built again without skeletons, and the old ones are gone.
    rigidbody.SetCollisionDetectionMode(Rigidbody::kDiscrete);
    EXPECT_EQ(SkeletonCount(), 0);
    EXPECT_EQ(sphere.GetShapeIfExists()->GetCCDSkeleton(), nullptr);
    EXPECT_EQ(sphere.GetShapeIfExists()->GetFlags() & PhysicsKit::kShapeDynamicDynamicCCD, 0u);
}

TEST_F(ContinuousCollision, SkeletonsGoWithTheirShapesAndAreReplacedNotLeaked)
{
    Rigidbody& ball = MakeBall(Vector3f(0, 0, 0));
    ball.SetCollisionDetectionMode(Rigidbody::kContinuous);
    SphereCollider& sphere = *ball.GetGameObject()->QueryComponent<SphereCollider>();
    const PhysicsKit::CCDSkeleton* first = sphere.GetShapeIfExists()->GetCCDSkeleton();
    ASSERT_NE(first, nullptr);

    sphere.SetRadius(1); // a new shape of the new size, with its own skeleton
    EXPECT_EQ(SkeletonCount(), 1);
    EXPECT_NEAR(Reach(*sphere.GetShapeIfExists()->GetCCDSkeleton()).x, 0.5f, 1e-5f);
    sphere.UpdateCCDSkeleton();
    EXPECT_EQ(SkeletonCount(), 1);
    ASSERT_NE(sphere.GetShapeIfExists()->GetCCDSkeleton(), nullptr);

    sphere.SetEnabled(false);
    EXPECT_EQ(SkeletonCount(), 0);
    sphere.SetEnabled(true);
    EXPECT_EQ(SkeletonCount(), 1);
    ball.GetGameObject()->SetActive(false);
    EXPECT_EQ(SkeletonCount(), 0);
    ball.GetGameObject()->SetActive(true);
    EXPECT_EQ(SkeletonCount(), 1);
    DestroyObjectWithChecks(ball.GetGameObject());
    EXPECT_EQ(SkeletonCount(), 0);
}
