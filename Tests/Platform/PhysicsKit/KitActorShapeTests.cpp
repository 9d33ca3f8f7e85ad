#include "KitTestWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <set>

using namespace PhysicsKit;

namespace
{
ShapeDescription Box(const Vector3f& centre)
{
    ShapeDescription box;
    box.type = kShapeBox;
    box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    box.localPose.position = centre;
    return box;
}

Pose At(const Vector3f& position)
{
    return Pose{position, Quaternionf(0, 0, 0, 1)};
}

// Records which shapes the points of every reported pair name.
struct PointShapes : public ContactReport
{
    void OnContactNotify(const ContactPair& pair, uint32_t) override
    {
        for (int i = 0; i < pair.pointCount; ++i)
            for (Shape* shape : pair.points[i].shapes)
                shapes.insert(shape);
    }
    std::set<Shape*> shapes;
};
} // namespace

class KitActorShapes : public KitTestWorld
{
  protected:
    Actor* AddBody(const Vector3f& position)
    {
        ActorDescription description;
        description.hasBody = true;
        description.globalPose.position = position;
        description.body.flags = kBodyDisableGravity;
        return scene->CreateActor(description);
    }

    // Whether a ray along +x at height 0 and depth z meets anything.
    bool RayHitsAt(float z)
    {
        RaycastHit hit;
        return scene->RaycastClosestShape(Vector3f(-10, 0, z), Vector3f(1, 0, 0), kQueryAllShapes, hit, 0xFFFFFFFF,
                                          100) != nullptr;
    }
};

// Shapes added one by one, moved and released, with the mass worked out from them or not: the world
// collides where each shape sits. A body whose one shape sits at its centre of mass holds that shape
// itself; otherwise it holds its compound.
TEST_F(KitActorShapes, ABodyCollidesWhereItsShapesSitAsTheyComeMoveAndGo)
{
    enum Change
    {
        kNone,
        kMoveFirstOut,
        kMoveFirstIn,
        kReleaseFirst,
        kReleaseSecond
    };
    struct Case
    {
        const char* name;
        std::vector<Vector3f> centres;
        bool massBefore;
        Change change;
        bool massAfter;
        bool hitsCentre, hitsOut, holdsOneShape;
    };
    const Vector3f centre(0, 0, 0), out(0, 0, 3);
    const Case cases[] = {
        {"one at the centre", {centre}, true, kNone, false, true, false, true},
        {"one off the centre", {out}, false, kNone, false, false, true, false},
        {"one off the centre, the mass at it", {out}, true, kNone, false, false, true, true},
        {"two", {centre, out}, true, kNone, false, true, true, false},
        {"one moved off the centre", {centre}, true, kMoveFirstOut, false, false, true, false},
        {"one moved to the centre", {out}, false, kMoveFirstIn, false, true, false, true},
        {"the second of two released", {centre, out}, true, kReleaseSecond, false, true, false, false},
        {"the second of two released, the mass again", {centre, out}, true, kReleaseSecond, true, true, false, true},
        {"the first of two released", {centre, out}, false, kReleaseFirst, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Actor* body = AddBody(Vector3f(0, 0, 0));
        ASSERT_NE(body, nullptr);
        for (const Vector3f& at : c.centres)
            ASSERT_NE(body->CreateShape(Box(at)), nullptr);
        if (c.massBefore)
            body->UpdateMassFromShapes(0, 1);
        if (c.change == kMoveFirstOut || c.change == kMoveFirstIn)
            body->SetShapeLocalPose(body->GetShape(0), At(c.change == kMoveFirstOut ? out : centre));
        if (c.change == kReleaseFirst || c.change == kReleaseSecond)
            body->ReleaseShape(body->GetShape(c.change == kReleaseFirst ? 0 : 1));
        if (c.massAfter)
            body->UpdateMassFromShapes(0, 1);
        EXPECT_EQ(RayHitsAt(0), c.hitsCentre);
        EXPECT_EQ(RayHitsAt(3), c.hitsOut);
        EXPECT_EQ(body->GetBody()->getCollisionShape() == body->GetShape(0).GetCollisionShape(), c.holdsOneShape);
        scene->ReleaseActor(*body);
    }
}

// A body built with its shape in the description holds it too, and still rests on a plane, its
// contacts naming the shape; a body of two shapes has contacts naming each.
TEST_F(KitActorShapes, ContactsNameTheShapesOfHeldAndCompoundBodies)
{
    PointShapes report;
    scene->SetUserContactReport(&report);
    scene->SetActorGroupPairFlags(0, 1, kNotifyOnStartTouch | kNotifyOnTouch);
    AddPlane();
    Actor* single = AddBox(Vector3f(-3, 0.6f, 0), true);
    single->SetGroup(1);
    EXPECT_EQ(single->GetBody()->getCollisionShape(), single->GetShape(0).GetCollisionShape());
    ActorDescription description;
    description.hasBody = true;
    description.globalPose.position = Vector3f(3, 0.6f, 0);
    Actor* pair = scene->CreateActor(description);
    pair->SetGroup(1);
    ASSERT_NE(pair->CreateShape(Box(Vector3f(-0.75f, 0, 0))), nullptr);
    ASSERT_NE(pair->CreateShape(Box(Vector3f(0.75f, 0, 0))), nullptr);
    pair->UpdateMassFromShapes(0, 2);
    Step(50);
    EXPECT_NEAR(single->GetGlobalPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(pair->GetGlobalPosition().y, 0.5f, 0.05f);
    EXPECT_EQ(report.shapes.count(&single->GetShape(0)), 1u);
    EXPECT_EQ(report.shapes.count(&pair->GetShape(0)), 1u);
    EXPECT_EQ(report.shapes.count(&pair->GetShape(1)), 1u);
}
