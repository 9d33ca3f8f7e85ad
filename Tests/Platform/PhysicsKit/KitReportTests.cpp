/*
 * Checks which contact and trigger events a scene reports, and in what order, as actors touch,
 * part, overlap or are released. The fixture registers one recorder for both kinds of report, and
 * stepping the scene fills its lists. Tests then compare those lists with the expected sequence,
 * either exactly or with runs of equal events collapsed where the number of touching steps depends
 * on the motion. Contact events also depend on the flags set for a pair of actor groups, so those
 * tests set the flags and the box's group before stepping.
 */
#include "KitTestWorld.h"

#include <utility>

using namespace PhysicsKit;

namespace
{
// Stores each event beside the user data of its two parties. The event list and the data list of a
// kind grow together, so one index describes one event in both, and a test that looks events up by
// tag must clear both lists.
struct RecordingReports : public TriggerReport, public ContactReport
{
    void OnTrigger(Shape& trigger, Shape& other, uint32_t status) override
    {
        triggers.push_back(status);
        triggerData.emplace_back(trigger.GetUserData(), other.GetUserData());
    }
    void OnContactNotify(const ContactPair& pair, uint32_t events) override
    {
        contacts.push_back(events);
        contactData.emplace_back(pair.actors[0]->GetUserData(), pair.actors[1]->GetUserData());
        // A pair that has just parted need not have contact points, but an event that includes a
        // start or a continued touch must carry at least one.
        if (events != kNotifyOnEndTouch)
        {
            EXPECT_GT(pair.pointCount, 0);
        }
    }
    std::vector<uint32_t> triggers;
    std::vector<std::pair<void*, void*>> triggerData;
    std::vector<uint32_t> contacts;
    std::vector<std::pair<void*, void*>> contactData;
};

// Events in order of arrival, repeats collapsed.
std::vector<uint32_t> Collapse(const std::vector<uint32_t>& events)
{
    // Only neighbouring repeats are dropped: start, touch, touch, end becomes start, touch, end,
    // while a second start after an end would still show up.
    std::vector<uint32_t> out;
    for (uint32_t e : events)
        if (out.empty() || out.back() != e)
            out.push_back(e);
    return out;
}
} // namespace

class KitReports : public KitTestWorld
{
  protected:
    void SetUp() override
    {
        KitTestWorld::SetUp();
        // The scene gets pointers to a fixture member. This holds because TearDown releases the
        // SDK before the fixture's members are destroyed.
        scene->SetUserTriggerReport(&reports);
        scene->SetUserContactReport(&reports);
    }
    RecordingReports reports;
    int tagA = 1, tagB = 2;
};

TEST_F(KitReports, ContactPairsReportStartPersistAndEndAsTheirGroupsAsk)
{
    scene->SetActorGroupPairFlags(0, 1, kNotifyOnStartTouch | kNotifyOnEndTouch | kNotifyOnTouch);
    Actor* ground = AddBox(Vector3f(0, -0.5f, 0), false, 0, &tagA);
    Actor* box = AddBox(Vector3f(0, 0.6f, 0), true, 0, &tagB);
    // AddBox's group argument goes to the shape, while pair flags are looked up by actor group, so
    // the actor's group is set separately here.
    box->SetGroup(1);
    // The box starts 0.1 above the ground and falls that far in about seven steps, which leaves
    // the rest of the 20 for continued touching.
    Step(20);
    // Both actors are moved 50 units apart from the contact, so the pair must end within the next
    // steps.
    ground->SetGlobalPose(Pose{Vector3f(0, -50, 0), Quaternionf(0, 0, 0, 1)});
    box->SetGlobalPose(Pose{Vector3f(0, 50, 0), Quaternionf(0, 0, 0, 1)});
    Step(2);
    EXPECT_EQ(Collapse(reports.contacts),
              (std::vector<uint32_t>{kNotifyOnStartTouch, kNotifyOnTouch, kNotifyOnEndTouch}));
    ASSERT_FALSE(reports.contactData.empty());
    const std::pair<void*, void*>& actors = reports.contactData[0];
    // The order of the two actors in a pair is not fixed, so either is accepted.
    EXPECT_TRUE((actors.first == &tagA && actors.second == &tagB) || (actors.first == &tagB && actors.second == &tagA));
}

TEST_F(KitReports, GroupsWithoutFlagsReportNothing)
{
    AddBox(Vector3f(0, -0.5f, 0), false);
    AddBox(Vector3f(0, 0.6f, 0), true);
    Step(20);
    EXPECT_TRUE(reports.contacts.empty());
}

TEST_F(KitReports, TriggersReportEnterStayAndLeaveWithUserData)
{
    AddBox(Vector3f(0, 0, 0), false, 0, &tagA, kShapeTriggerEnable);
    Actor* visitor = AddBox(Vector3f(0, 3, 0), true, 0, &tagB);
    // After 60 steps the box has dropped about 7.2, to y -4.2. It enters when its centre passes 1
    // and leaves at -1, so all three phases fit in.
    Step(60); // falls through the trigger
    EXPECT_LT(visitor->GetGlobalPosition().y, -2.0f);
    EXPECT_EQ(Collapse(reports.triggers), (std::vector<uint32_t>{kTriggerOnEnter, kTriggerOnStay, kTriggerOnLeave}));
    ASSERT_FALSE(reports.triggerData.empty());
    EXPECT_EQ(reports.triggerData[0].first, &tagA);
    EXPECT_EQ(reports.triggerData[0].second, &tagB);
}

TEST_F(KitReports, ZeroTimeStepsStillReportTriggers)
{
    AddBox(Vector3f(0, 0, 0), false, 0, &tagA, kShapeTriggerEnable);
    AddBox(Vector3f(0, 0.2f, 0), true, 0, &tagB);
    Step(1, 0.0f);
    // The boxes overlap from the start, and the uncollapsed list proves that a single step gives
    // exactly one enter event.
    EXPECT_EQ(reports.triggers, std::vector<uint32_t>{kTriggerOnEnter});
}

TEST_F(KitReports, ReleasingAnActorForgetsItsPairs)
{
    // Asking for end events alone makes the empty list below meaningful: releasing the touching
    // box must not be reported as the end of its touch.
    scene->SetActorGroupPairFlags(0, 0, kNotifyOnEndTouch);
    AddBox(Vector3f(0, -0.5f, 0), false);
    Actor* box = AddBox(Vector3f(0, 0.6f, 0), true);
    Step(10);
    scene->ReleaseActor(*box);
    Step(2);
    EXPECT_TRUE(reports.contacts.empty());
    EXPECT_EQ(scene->GetActorCount(), 1);
}

TEST_F(KitReports, ABodyBuiltShapeByShapeReportsTriggers)
{
    AddBox(Vector3f(0, 0, 0), false, 0, &tagA, kShapeTriggerEnable);
    ActorDescription description;
    description.hasBody = true;
    description.globalPose.position = Vector3f(0, 3, 0);
    // The body is created without any shape, so its shape and mass arrive through later calls, and
    // triggers must still notice it.
    Actor* visitor = scene->CreateActor(description);
    ASSERT_NE(visitor, nullptr);
    ShapeDescription sphere;
    sphere.type = kShapeSphere;
    sphere.radius = 0.5f;
    sphere.userData = &tagB;
    ASSERT_NE(visitor->CreateShape(sphere), nullptr);
    visitor->UpdateMassFromShapes(0, 1);
    Step(60);
    EXPECT_LT(visitor->GetGlobalPosition().y, -2.0f);
    EXPECT_EQ(Collapse(reports.triggers), (std::vector<uint32_t>{kTriggerOnEnter, kTriggerOnStay, kTriggerOnLeave}));
}

// Pairs that go on touching keep reporting touches while pairs beside them end and start, also one
// ending in the step another starts.
TEST_F(KitReports, PairsEndingAndStartingBesideOthersLeaveThoseTouching)
{
    scene->SetActorGroupPairFlags(0, 1, kNotifyOnStartTouch | kNotifyOnEndTouch | kNotifyOnTouch);
    int tags[3] = {10, 11, 12};
    AddPlane();
    std::vector<Actor*> boxes;
    for (int i = 0; i < 3; ++i)
    {
        // Unit boxes 2 apart leave a gap of 1, so they touch the plane but not one another.
        boxes.push_back(AddBox(Vector3f(2.0f * float(i), 0.5f, 0), true, 0, &tags[i]));
        boxes.back()->SetGroup(1);
    }
    Step(10);
    // Matches the tag on either side of a pair. The plane has null user data, so it is never
    // mistaken for a box.
    const auto eventsOf = [this](void* tag)
    {
        std::vector<uint32_t> events;
        for (size_t i = 0; i < reports.contacts.size(); ++i)
            if (reports.contactData[i].first == tag || reports.contactData[i].second == tag)
                events.push_back(reports.contacts[i]);
        return events;
    };
    reports.contacts.clear();
    reports.contactData.clear();
    const Pose away{Vector3f(2, 30, 0), Quaternionf(0, 0, 0, 1)};
    boxes[1]->SetGlobalPose(away);
    // In three steps the lifted box falls about 0.02 from y 30, so it cannot touch again, and the
    // other two report one touch per step.
    Step(3);
    EXPECT_EQ(eventsOf(&tags[1]), std::vector<uint32_t>{kNotifyOnEndTouch});
    EXPECT_EQ(eventsOf(&tags[0]), (std::vector<uint32_t>{kNotifyOnTouch, kNotifyOnTouch, kNotifyOnTouch}));
    EXPECT_EQ(eventsOf(&tags[2]), (std::vector<uint32_t>{kNotifyOnTouch, kNotifyOnTouch, kNotifyOnTouch}));
    reports.contacts.clear();
    reports.contactData.clear();
    boxes[1]->SetGlobalPose(Pose{Vector3f(2, 0.5f, 0), Quaternionf(0, 0, 0, 1)});
    // The box gained about 0.59 m/s of fall while it was away, which would otherwise drive it into
    // the plane.
    boxes[1]->SetLinearVelocity(Vector3f(0, 0, 0));
    boxes[0]->SetGlobalPose(Pose{Vector3f(0, 30, 0), Quaternionf(0, 0, 0, 1)});
    Step(2);
    EXPECT_EQ(eventsOf(&tags[1]), (std::vector<uint32_t>{kNotifyOnStartTouch, kNotifyOnTouch}));
    EXPECT_EQ(eventsOf(&tags[0]), std::vector<uint32_t>{kNotifyOnEndTouch});
    EXPECT_EQ(eventsOf(&tags[2]), (std::vector<uint32_t>{kNotifyOnTouch, kNotifyOnTouch}));
}

// An actor made where a released one touched (and likely at its address) starts touching anew.
TEST_F(KitReports, AnActorMadeInPlaceOfAReleasedOneStartsItsTouch)
{
    scene->SetActorGroupPairFlags(0, 1, kNotifyOnStartTouch | kNotifyOnTouch);
    AddBox(Vector3f(0, -0.5f, 0), false, 0, &tagA);
    Actor* box = AddBox(Vector3f(0, 0.5f, 0), true, 0, &tagB);
    box->SetGroup(1);
    Step(5);
    scene->ReleaseActor(*box);
    box = AddBox(Vector3f(0, 0.5f, 0), true, 0, &tagB);
    box->SetGroup(1);
    // Clearing here leaves just the new box's events. A pair left over from the released actor
    // would show up as a touch with no start before it.
    reports.contacts.clear();
    Step(2);
    EXPECT_EQ(reports.contacts, (std::vector<uint32_t>{kNotifyOnStartTouch, kNotifyOnTouch}));
}
