#include "KitTestWorld.h"

using namespace PhysicsKit;

class KitQueries : public KitTestWorld
{
  protected:
    void SetUp() override
    {
        KitTestWorld::SetUp();
        near = AddBox(Vector3f(0, 0, 5), false, 2, &tagNear);
        far = AddBox(Vector3f(0, 0, 10), true, 3, &tagFar);
        far->PutToSleep();
        Step(1, 0.0f);
    }
    int tagNear = 1, tagFar = 2;
    Actor* near = nullptr;
    Actor* far = nullptr;
};

TEST_F(KitQueries, ClosestRayHitsTheNearestShapeInTheMask)
{
    RaycastHit hit;
    Shape* shape =
        scene->RaycastClosestShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hit, 0xFFFFFFFF, 100);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetUserData(), &tagNear);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    shape = scene->RaycastClosestShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hit, 1u << 3, 100);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetUserData(), &tagFar);
    EXPECT_EQ(scene->RaycastClosestShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hit, 0xFFFFFFFF, 4.0f),
              nullptr);
    EXPECT_EQ(scene->RaycastClosestShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryStaticShapes, hit, 1u << 3, 100),
              nullptr);
}

TEST_F(KitQueries, AllHitsComeNearestFirstAndUnraycastableShapesAreSkipped)
{
    std::vector<RaycastHit> hits;
    EXPECT_EQ(scene->RaycastAllShapes(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hits, 0xFFFFFFFF, 100), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].shape->GetUserData(), &tagNear);
    EXPECT_EQ(hits[1].shape->GetUserData(), &tagFar);

    near->GetShape(0).SetFlags(kShapeDisableRaycasting);
    EXPECT_TRUE(scene->RaycastAnyShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, 0xFFFFFFFF, 100));
    EXPECT_FALSE(scene->RaycastAnyShape(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, 1u << 2, 100));
}

TEST_F(KitQueries, OverlapsFindShapesInTheMask)
{
    std::vector<Shape*> shapes;
    EXPECT_EQ(scene->OverlapSphereShapes(Vector3f(0, 0, 5.8f), 0.5f, kQueryAllShapes, shapes, 0xFFFFFFFF), 1);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->GetUserData(), &tagNear);
    EXPECT_EQ(scene->OverlapSphereShapes(Vector3f(0, 0, 5.8f), 0.5f, kQueryAllShapes, shapes, 1u << 3), 0);
    EXPECT_TRUE(scene->CheckOverlapSphere(Vector3f(0, 0, 9.2f), 0.5f, kQueryAllShapes, 0xFFFFFFFF));
    EXPECT_FALSE(scene->CheckOverlapSphere(Vector3f(0, 0, 7.5f), 0.5f, kQueryAllShapes, 0xFFFFFFFF));
    EXPECT_TRUE(
        scene->CheckOverlapCapsule(Vector3f(0, 0, 6.0f), Vector3f(0, 0, 9.2f), 0.6f, kQueryAllShapes, 0xFFFFFFFF));
    EXPECT_FALSE(scene->CheckOverlapCapsule(Vector3f(0, 0, 6.5f), Vector3f(0, 0, 8.5f), 0.6f, kQueryAllShapes, ~0u));
    Pose pose;
    pose.position = Vector3f(0, 0, 7.5f);
    shapes.clear();
    EXPECT_EQ(scene->OverlapBoxShapes(pose, Vector3f(1, 1, 3), kQueryAllShapes, shapes, 0xFFFFFFFF), 2);
}

TEST_F(KitQueries, CapsuleSweepsReportTheFirstOrEveryHit)
{
    std::vector<SweepHit> hits;
    const Vector3f p0(0, -0.5f, 0), p1(0, 0.5f, 0);
    EXPECT_EQ(
        scene->LinearCapsuleSweep(p0, p1, 0.25f, Vector3f(0, 0, 20), kSweepStatics | kSweepDynamics, hits, 0xFFFFFFFF),
        1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape->GetUserData(), &tagNear);
    EXPECT_NEAR(hits[0].t, (4.5f - 0.25f) / 20.0f, 1e-3f);
    hits.clear();
    EXPECT_EQ(scene->LinearCapsuleSweep(p0, p1, 0.25f, Vector3f(0, 0, 20),
                                        kSweepStatics | kSweepDynamics | kSweepAllHits, hits, 0xFFFFFFFF),
              2);
    hits.clear();
    EXPECT_EQ(scene->LinearCapsuleSweep(p0, p1, 0.25f, Vector3f(0, 0, 20), kSweepDynamics, hits, 0xFFFFFFFF), 1);
    EXPECT_EQ(hits[0].shape->GetUserData(), &tagFar);
}

TEST_F(KitQueries, BadQueryInputFindsNothing)
{
    RaycastHit hit;
    const float nan = std::nanf("");
    EXPECT_EQ(scene->RaycastClosestShape(Vector3f(nan, 0, 0), Vector3f(0, 0, 1), kQueryAllShapes, hit, ~0u, 100),
              nullptr);
    std::vector<Shape*> shapes;
    EXPECT_EQ(scene->OverlapSphereShapes(Vector3f(0, 0, 5), -1.0f, kQueryAllShapes, shapes, ~0u), 0);
}
