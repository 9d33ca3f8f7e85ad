/*
 * Drops boxes onto a plane and tells from their final height whether group flags or pair flags let
 * the two collide: about 0.5 is resting, below -1 is fallen through.
 */
#include "KitTestWorld.h"

using namespace PhysicsKit;

// The alias gives these tests their own suite name without adding to the fixture.
typedef KitTestWorld KitFilter;

TEST_F(KitFilter, GroupFlagsDecideWhetherShapesCollide)
{
    AddPlane(3);
    Actor* falls = AddBox(Vector3f(-3, 1, 0), true, 3);
    Actor* rests = AddBox(Vector3f(3, 1, 0), true, 4);
    scene->SetGroupCollisionFlag(3, 3, false);
    EXPECT_FALSE(scene->GetGroupCollisionFlag(3, 3));
    EXPECT_TRUE(scene->GetGroupCollisionFlag(3, 4));
    Step(60);
    EXPECT_LT(falls->GetGlobalPosition().y, -1.0f);
    EXPECT_NEAR(rests->GetGlobalPosition().y, 0.5f, 0.05f);
}

TEST_F(KitFilter, ChangingAFlagAffectsPairsThatAlreadyTouch)
{
    AddPlane(1);
    Actor* box = AddBox(Vector3f(0, 0.6f, 0), true, 2);
    Step(30);
    EXPECT_NEAR(box->GetGlobalPosition().y, 0.5f, 0.05f);
    // The box already rests on the plane, so the existing contact has to be dropped too. Thirty
    // steps of free fall cover about 1.8 m, from 0.5 to roughly -1.3.
    scene->SetGroupCollisionFlag(1, 2, false);
    Step(30);
    EXPECT_LT(box->GetGlobalPosition().y, -1.0f);
}

TEST_F(KitFilter, AnIgnoredShapePairPassesThrough)
{
    Actor* plane = AddPlane();
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    scene->SetShapePairFlags(plane->GetShape(0), box->GetShape(0), kIgnorePair);
    // Asked with the shapes swapped, because the flags belong to the pair in either order.
    EXPECT_EQ(scene->GetShapePairFlags(box->GetShape(0), plane->GetShape(0)), kIgnorePair);
    Step(60);
    EXPECT_LT(box->GetGlobalPosition().y, -1.0f);
}

TEST_F(KitFilter, BadGroupsAreRefused)
{
    // Valid groups are 0 to 31, so 32 is the first one refused.
    scene->SetGroupCollisionFlag(32, 1, false);
    EXPECT_EQ(output.codes, std::vector<int>{kErrorInvalidParameter});
    EXPECT_FALSE(scene->GetGroupCollisionFlag(40, 1));
}
