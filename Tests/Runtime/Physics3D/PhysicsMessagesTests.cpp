// Trigger and collision messages: who receives them, in which order, from real steps and from records
// put in the queues, and what the dispatch does with objects that go away on the way.
#include "BodyTestHelpers.h"
#include "PhysicsTestFixture.h"

#include <string>
#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Physics3D/Messages/EventReports.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One message as a probe heard it. Tests compare whole lists of these, so the order of delivery is
// checked along with the content.
struct Heard
{
    std::string receiver; // the game object's name
    std::string message;
    int argument; // the collider's instance id; the receiving side for collisions
    bool operator==(const Heard& other) const
    {
        return receiver == other.receiver && message == other.message && argument == other.argument;
    }
};

// Global because the message handlers are plain functions without a fixture to write to. SetUp
// empties it for each test.
std::vector<Heard> s_Heard;
// A copy of the record last heard, since the queue uses its records again after the dispatch. It
// means something only once a collision message has arrived.
ContactEventRecord s_LastContact;

// Stands in for a script: hears the physics messages and asks for contact reports by its mask.
class MessageProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(MessageProbe, 2056, Norvo::Component)

  public:
    explicit MessageProbe(MemLabel label) : Norvo::Component(label) {}
    // Shared by all probes, so a test that wants another mask sets it before it adds its first
    // probe.
    uint32_t GetMessageMask() override { return s_Mask; }

    static uint32_t s_Mask;
    // Run inside the next message this probe hears, then cleared.
    static void (*s_OnMessage)(MessageProbe& probe);
};

// Bit 0x1 asks for persisting touches and bit 0x2 for enter and exit; a test starts with both.
uint32_t MessageProbe::s_Mask = 0x3;
void (*MessageProbe::s_OnMessage)(MessageProbe&) = nullptr;

NORVO_IMPLEMENT_OBJECT_CLASS(MessageProbe)

void Hear(Object* receiver, int messageID, MessagePayload& payload)
{
    // The cast holds because this handler is registered for the probe's class alone.
    MessageProbe& probe = *static_cast<MessageProbe*>(receiver);
    Heard heard;
    heard.receiver = probe.GetGameObject()->GetName();
    heard.message = GetMessageHandler()->GetMessageDescriptor(messageID).name;
    // The payload's type decides what its pointer leads to: a contact record for collisions, the
    // other collider for triggers.
    if (payload.type == kMessageParamCollision)
    {
        s_LastContact = *payload.GetObject<ContactEventRecord>();
        heard.argument = s_LastContact.receivingSide;
    }
    else
        heard.argument = payload.GetObject<Object>()->GetInstanceID();
    // Stored before the action runs, because an action may look up the message it was started by
    // in the last entry.
    s_Heard.push_back(heard);
    if (void (*action)(MessageProbe&) = MessageProbe::s_OnMessage)
    {
        // Cleared before the call, so that a message sent from inside the action cannot start it a
        // second time.
        MessageProbe::s_OnMessage = nullptr;
        action(probe);
    }
}

std::vector<Vector3f> s_HeardVelocities;

// Registered for velocity changes alone, whose payload is the vector itself, so the type needs no
// check.
void HearVelocity(Object*, int, MessagePayload& payload)
{
    s_HeardVelocities.push_back(*payload.GetObject<Vector3f>());
}

// Puts a probe on the component's game object and hands the same component back, so that it can
// wrap a Make call.
template <class T> T& WithProbe(T& component)
{
    Norvo::AddComponentUnchecked(*component.GetGameObject(), MessageProbe::kClassID);
    // The mask is gathered again now that the probe is there; without this the object would not
    // count the reports the probe asks for.
    component.GetGameObject()->UpdateMessageMask();
    return component;
}

int IDOf(const Norvo::Component& component)
{
    return component.GetInstanceID();
}
} // namespace

class PhysicsMessages : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        // These are statics and outlast a test, so they are reset before the classes start.
        s_Heard.clear();
        s_HeardVelocities.clear();
        MessageProbe::s_Mask = 0x3;
        MessageProbe::s_OnMessage = nullptr;
        PhysicsTest::SetUp();
        StartClasses();
    }
    void RegisterExtraClasses() override { NORVO_REGISTER_CLASS(MessageProbe); }
    void RegisterExtraMessageHandlers() override
    {
        // The parameter kind given here has to match the branch in Hear: colliders for the trigger
        // messages, contact records for the collision ones.
        for (const MessageDescriptor* message :
             {&Messages::kOnTriggerEnter, &Messages::kOnTriggerExit, &Messages::kOnTriggerStay})
            RegisterMessageHandler(MessageProbe::kClassID, *message, &Hear, ClassID::kCollider);
        for (const MessageDescriptor* message :
             {&Messages::kOnCollisionEnter, &Messages::kOnCollisionExit, &Messages::kOnCollisionStay})
            RegisterMessageHandler(MessageProbe::kClassID, *message, &Hear, kMessageParamCollision);
        RegisterMessageHandler(MessageProbe::kClassID, Messages::kDidVelocityChange, &HearVelocity,
                               kMessageParamVelocityChange);
    }

    // Picks out one kind of message and keeps the order in which they were heard.
    std::vector<Heard> HeardMessage(const std::string& message) const
    {
        std::vector<Heard> matching;
        for (const Heard& heard : s_Heard)
            if (heard.message == message)
                matching.push_back(heard);
        return matching;
    }

    // Stops after the step that brought the message, or after 100 steps, which are two seconds at
    // 0.02 each. It does not fail by itself, so callers check what was heard. If the message is
    // already in the list, no step runs at all.
    void StepUntilHeard(const std::string& message, int steps = 100)
    {
        for (int step = 0; step < steps && HeardMessage(message).empty(); ++step)
            manager->StepSimulation();
    }
};

TEST_F(PhysicsMessages, AFallingBallAndTheTriggerItReachesBothHearTheEnter)
{
    BoxCollider& trigger = WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(4, 1, 4)));
    trigger.GetGameObject()->SetName("Trigger");
    trigger.SetIsTrigger(true);
    // Falls from height 2 to the trigger's top at 0.5; it arrives after about half a second, well
    // within the step limit.
    Rigidbody& ball = WithProbe(MakeBall(Vector3f(0, 2, 0)));
    SphereCollider& ballCollider = *ball.GetGameObject()->QueryComponent<SphereCollider>();
    StepUntilHeard("OnTriggerEnter");
    // The trigger's side hears first, and each side is given the other's collider.
    EXPECT_EQ(HeardMessage("OnTriggerEnter"), (std::vector<Heard>{{"Trigger", "OnTriggerEnter", IDOf(ballCollider)},
                                                                  {"Ball", "OnTriggerEnter", IDOf(trigger)}}));
}

TEST_F(PhysicsMessages, AChildTriggerAndItsParentBodyBothHearWithTheSameArgument)
{
    Rigidbody& parent = WithProbe(MakeBall(Vector3f(0, 0, 0)));
    // The child has a collider but no body of its own, so it belongs to the body of its parent.
    SphereCollider& child =
        WithProbe(*MakeObject("Child", Vector3f(0, 1, 0), "SphereCollider", nullptr, parent.GetGameObject())
                       .QueryComponent<SphereCollider>());
    child.SetIsTrigger(true);
    BoxCollider& wall = MakeBox(Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    // Put in the queue by hand with no step run, so what is heard comes from this record alone.
    manager->GetEventQueues().triggers.push_back({kTriggerEventEnter, IDOf(child), IDOf(wall)});
    manager->DispatchRecordedEvents();
    // The collider's own game object hears before the one with the body, and both are given the
    // wall.
    EXPECT_EQ(s_Heard,
              (std::vector<Heard>{{"Child", "OnTriggerEnter", IDOf(wall)}, {"Ball", "OnTriggerEnter", IDOf(wall)}}));
}

TEST_F(PhysicsMessages, StatusesOtherThanEnterAndLeaveAreStays)
{
    BoxCollider& trigger = WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    BoxCollider& other = MakeBox(Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    const struct
    {
        uint32_t status;
        const char* message;
    } cases[] = {
        {1, "OnTriggerEnter"}, {2, "OnTriggerExit"}, {4, "OnTriggerStay"}, {0, "OnTriggerStay"}, {8, "OnTriggerStay"}};
    // Only 1 and 2 have a meaning of their own; 4, 0 and 8 all end as a stay.
    for (const auto& row : cases)
    {
        s_Heard.clear();
        manager->GetEventQueues().triggers.push_back({row.status, IDOf(trigger), IDOf(other)});
        manager->DispatchRecordedEvents();
        // Only the trigger carries a probe, so each record gives one message, although there are
        // two sides.
        ASSERT_EQ(s_Heard.size(), 1u) << row.status;
        EXPECT_EQ(s_Heard[0].message, row.message) << row.status;
    }
}

TEST_F(PhysicsMessages, AStoppedClockStillDeliversTheEnter)
{
    BoxCollider& trigger = WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(2, 2, 2)));
    trigger.SetIsTrigger(true);
    // Placed inside the trigger from the start, so that the pair touches without any movement.
    MakeBall(Vector3f(0, 0.2f, 0));
    time->SetTimeScale(0);
    manager->StepWithZeroTime();
    EXPECT_EQ(HeardMessage("OnTriggerEnter").size(), 1u);
    // The pair keeps touching: the next real step hears it stay.
    manager->StepSimulation();
    EXPECT_EQ(HeardMessage("OnTriggerStay").size(), 1u);
}

TEST_F(PhysicsMessages, StartAndTouchBitsGiveEnterForBothSidesThenStayForBoth)
{
    Rigidbody& ball = WithProbe(MakeBall(Vector3f(0, 0, 0)));
    BoxCollider& ground = WithProbe(MakeBox(Vector3f(0, -5, 0), Vector3f(1, 1, 1)));
    ground.GetGameObject()->SetName("Ground");
    // Fills the slot the queue hands out. Side 1 is given a collider but no body, as for static
    // ground, so its messages go to the collider's game object.
    ContactEventRecord& record = manager->GetEventQueues().AppendContact();
    // Two events in one record: 0x2 becomes the enter and 0x8 the stay.
    record.events = 0x2 | 0x8;
    record.body[0] = IDOf(ball);
    record.collider[0] = IDOf(*ball.GetGameObject()->QueryComponent<SphereCollider>());
    record.collider[1] = IDOf(ground);
    manager->DispatchRecordedEvents();
    // Both sides hear the enter before either hears the stay, and side 0 comes before side 1. The
    // number is the side that receives.
    EXPECT_EQ(s_Heard, (std::vector<Heard>{{"Ball", "OnCollisionEnter", 0},
                                           {"Ground", "OnCollisionEnter", 1},
                                           {"Ball", "OnCollisionStay", 0},
                                           {"Ground", "OnCollisionStay", 1}}));
    // The dispatch has used up the records and set the count back.
    EXPECT_EQ(manager->GetEventQueues().contactCount, 0u);
}

TEST_F(PhysicsMessages, AStaticSideHearsOnItsColliderAndTheRecordNamesTheBody)
{
    BoxCollider& ground = WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(10, 1, 10)));
    ground.GetGameObject()->SetName("Ground");
    // The ground's top is at 0.5, so a ball at 1.2 starts 0.2 above its resting height and lands
    // after a few steps.
    Rigidbody& ball = MakeBall(Vector3f(0, 1.2f, 0));
    StepUntilHeard("OnCollisionEnter");
    const std::vector<Heard> enters = HeardMessage("OnCollisionEnter");
    // The ball has no probe; only the ground's side is heard.
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].receiver, "Ground");
    // The sides are 0 and 1, so 1 minus the receiving side is the other one. Which side the kit
    // makes the ground is left open.
    const int other = 1 - s_LastContact.receivingSide;
    EXPECT_EQ(s_LastContact.body[other], IDOf(ball));
    EXPECT_EQ(s_LastContact.collider[other], IDOf(*ball.GetGameObject()->QueryComponent<SphereCollider>()));
    // Static ground has no body, which the record shows as ID 0.
    EXPECT_EQ(s_LastContact.body[s_LastContact.receivingSide], 0);
    EXPECT_FALSE(s_LastContact.points.empty());
}

// A pair's points as the kit gives them for a body of two colliders: each record point names the
// colliders of its own two shapes, however they alternate from point to point.
TEST_F(PhysicsMessages, EachRecordedPointNamesTheCollidersOfItsOwnShapes)
{
    BoxCollider& ground = MakeBox(Vector3f(0, -0.5f, 0), Vector3f(10, 1, 10));
    Norvo::GameObject& body = MakeObject("Body", Vector3f(0, 0.5f, 0), "Rigidbody");
    BoxCollider& left = MakeBox(Vector3f(-1, 0.5f, 0), Vector3f(1, 1, 1), &body);
    BoxCollider& right = MakeBox(Vector3f(1, 0.5f, 0), Vector3f(1, 1, 1), &body);
    // The actor and the shapes are taken only after a step, and the assertion below makes sure
    // that the body has its actor.
    manager->StepSimulation();
    PhysicsKit::ContactPair pair;
    pair.actors[0] = body.QueryComponent<Rigidbody>()->GetActor();
    pair.actors[1] = &ground.GetShape()->GetActor();
    ASSERT_NE(pair.actors[0], nullptr);
    // Left, right, right, left: taking the first point's collider for the whole pair, or simply
    // alternating, would get at least one point wrong.
    BoxCollider* const sides[][2] = {{&left, &ground}, {&right, &ground}, {&right, &ground}, {&left, &ground}};
    PhysicsKit::ContactPoint points[4];
    for (int i = 0; i < 4; ++i)
    {
        points[i].shapes[0] = sides[i][0]->GetShape();
        points[i].shapes[1] = sides[i][1]->GetShape();
    }
    pair.points = points;
    pair.pointCount = 4;
    // A queue of the test's own, which no dispatch of the manager empties before it is checked.
    PhysicsEventQueues queues;
    ContactMessage(queues).OnContactNotify(pair, 0x8);
    // One pair makes one record however many points it has; the four points are inside it.
    ASSERT_EQ(queues.contactCount, 1u);
    const std::vector<ContactPointRecord>& recorded = queues.contacts[0].points;
    ASSERT_EQ(recorded.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(recorded[i].colliderA, IDOf(*sides[i][0])) << "point " << i;
        EXPECT_EQ(recorded[i].colliderB, IDOf(ground)) << "point " << i;
    }
}

TEST_F(PhysicsMessages, AZeroTimeStepAfterAStepSendsNothingAgain)
{
    MessageProbe::s_Mask = 0x2; // enter and exit only
    WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(10, 1, 10)));
    MakeBall(Vector3f(0, 1.2f, 0));
    StepUntilHeard("OnCollisionEnter");
    ASSERT_EQ(HeardMessage("OnCollisionEnter").size(), 1u);
    // Forgets the landing, so that anything in the list afterwards came from the step of zero
    // time.
    s_Heard.clear();
    manager->StepWithZeroTime();
    EXPECT_TRUE(s_Heard.empty());
}

TEST_F(PhysicsMessages, DestroyingAGameObjectAtOnceInsideAMessageIsRefused)
{
    BoxCollider& trigger = WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    BoxCollider& other = MakeBox(Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    // The ID is kept instead of the pointer, as looking it up still gives an answer if the object
    // has gone.
    const int gameObjectID = trigger.GetGameObject()->GetInstanceID();
    MessageProbe::s_OnMessage = [](MessageProbe& probe) { DestroyObjectWithChecks(probe.GetGameObject()); };
    manager->GetEventQueues().triggers.push_back({kTriggerEventEnter, IDOf(trigger), IDOf(other)});
    LogCapture log;
    manager->DispatchRecordedEvents();
    EXPECT_TRUE(log.Contains("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                             "animation event callbacks or OnValidate. You must use Destroy instead."));
    // The refusal is more than a log line: the game object is still found after the dispatch.
    EXPECT_NE(Object::IDToPointer(gameObjectID), nullptr);
}

TEST_F(PhysicsMessages, ARecordWhoseColliderWentAwayIsSkipped)
{
    BoxCollider& trigger = WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    BoxCollider& other = MakeBox(Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    // Read now, because the collider cannot be asked once it is destroyed.
    const int otherID = IDOf(other);
    // The engine itself (as the joint dispatch does) takes the other collider away during the first
    // message; the second record still names it.
    MessageProbe::s_OnMessage = [](MessageProbe&)
    {
        // The dispatch runs with immediate destruction forbidden, so the ban is lifted for this
        // one call and then put back for the rest of the dispatch.
        SetForbidImmediateDestroy(false);
        // The last message heard carries the other collider as its argument.
        DestroyObjectWithChecks(Object::IDToPointer(s_Heard.back().argument));
        SetForbidImmediateDestroy(true);
    };
    manager->GetEventQueues().triggers.push_back({kTriggerEventEnter, IDOf(trigger), otherID});
    manager->GetEventQueues().triggers.push_back({kTriggerEventStay, IDOf(trigger), otherID});
    manager->DispatchRecordedEvents();
    EXPECT_EQ(Object::IDToPointer(otherID), nullptr);
    // Only the first record was delivered; the second finds no object behind its ID and sends
    // nothing, not even to the trigger that still exists.
    EXPECT_EQ(s_Heard.size(), 1u);
}

TEST_F(PhysicsMessages, AReceiverDestroyedInsideTheOtherSidesMessageIsSkipped)
{
    MessageProbe::s_Mask = 0x1; // persisting touches too
    WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(10, 1, 10))).GetGameObject()->SetName("Ground");
    // Height 1 is where the ball rests on the ground's top at 0.5, so the touch goes on from step
    // to step.
    WithProbe(MakeBall(Vector3f(0, 1.0f, 0)));
    StepUntilHeard("OnCollisionStay");
    // Both sides carry a probe and hear each stay; without that the single message below would
    // prove nothing.
    ASSERT_EQ(HeardMessage("OnCollisionStay").size(), 2u);
    // Whichever side hears first takes the other side's game object away, as the engine may.
    MessageProbe::s_OnMessage = [](MessageProbe&)
    {
        const int other = 1 - s_LastContact.receivingSide;
        // The same rule as for delivery: a side's receiver is its body if it has one, otherwise
        // its collider. For the ground the body is 0, so the collider is taken.
        const int receiverID = s_LastContact.body[other] ? s_LastContact.body[other] : s_LastContact.collider[other];
        SetForbidImmediateDestroy(false);
        DestroyObjectWithChecks(static_cast<Norvo::Component*>(Object::IDToPointer(receiverID))->GetGameObject());
        SetForbidImmediateDestroy(true);
    };
    s_Heard.clear();
    manager->StepSimulation();
    // The side that heard first removed the other, whose message from the same record was still to
    // come and is dropped.
    EXPECT_EQ(s_Heard.size(), 1u);
    // Empty only if the action has really run.
    EXPECT_EQ(MessageProbe::s_OnMessage, nullptr);
}

TEST_F(PhysicsMessages, AVelocityListenerAddedBetweenStepsHearsTheBodysVelocity)
{
    MessageProbe::s_Mask = 0x20; // velocity changes only
    Rigidbody& ball = MakeBall(Vector3f(0, 10, 0));
    manager->StepSimulation();
    manager->StepSimulation();
    // Two steps without a listener: the body moves, but no message is sent.
    EXPECT_TRUE(s_HeardVelocities.empty());
    // The probe joins a body that has already been stepped, so the listener has to be noticed
    // after the body was set up.
    WithProbe(ball);
    manager->StepSimulation();
    // One step gives one message.
    ASSERT_EQ(s_HeardVelocities.size(), 1u);
    EXPECT_LT(s_HeardVelocities[0].y, 0.0f);
    EXPECT_FLOAT_EQ(s_HeardVelocities[0].y, ball.GetVelocity().y);
}

TEST_F(PhysicsMessages, TheQueuesKeepTheirStorageStepAfterStep)
{
    MessageProbe::s_Mask = 0x1; // persisting touches too
    WithProbe(MakeBox(Vector3f(0, 0, 0), Vector3f(100, 1, 100)));
    // Ten columns and five rows, 2 apart, so that balls touch the ground but not each other: ball
    // 37 stands at x 14 and z 6.
    for (int i = 0; i < 50; ++i)
        MakeBall(Vector3f(static_cast<float>(i % 10) * 2.0f, 1.0f, static_cast<float>(i / 10) * 2.0f));
    // The first steps may still grow the queues; the sizes are taken after them.
    for (int step = 0; step < 20; ++step)
        manager->StepSimulation();
    const PhysicsEventQueues& queues = manager->GetEventQueues();
    const size_t records = queues.contacts.capacity();
    size_t points = 0;
    // Each record keeps its own list of points, so their room is added up as well.
    for (const ContactEventRecord& record : queues.contacts)
        points += record.points.capacity();
    EXPECT_GE(queues.contacts.size(), 50u);
    s_Heard.clear();
    for (int step = 0; step < 280; ++step)
        manager->StepSimulation();
    size_t pointsAfter = 0;
    for (const ContactEventRecord& record : queues.contacts)
        pointsAfter += record.points.capacity();
    // Equal capacity after 280 more steps means that records and points are used again and not
    // allocated anew.
    EXPECT_EQ(queues.contacts.capacity(), records);
    EXPECT_EQ(pointsAfter, points);
    EXPECT_EQ(queues.contactCount, 0u);
    // At least 14000 stays. It is a lower bound because the ground carries a probe too and hears
    // its own side.
    EXPECT_GE(HeardMessage("OnCollisionStay").size(), 280u * 50u);
}

TEST_F(PhysicsMessages, ThreeHundredStepsOfFiftyContactsKeepTheQueueStorage)
{
    MakeBox(Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40));
    for (int i = 0; i < 50; ++i)
    {
        Rigidbody& ball = WithProbe(MakeBall(Vector3f((i % 10) * 2.0f - 9.0f, 0.5f, (i / 10) * 2.0f - 4.0f)));
        // With both sleep limits at zero the resting balls stay awake and go on reporting their
        // touch in every step.
        ball.SetSleepVelocity(0.0f);
        ball.SetSleepAngularVelocity(0.0f);
    }
    for (int step = 0; step < 20; ++step)
        manager->StepSimulation();
    const PhysicsEventQueues& queues = manager->GetEventQueues();
    ASSERT_GE(queues.contacts.size(), 50u);
    // Addresses are compared here as well as capacities, so storage that was replaced by some of
    // the same size would also be noticed.
    const ContactEventRecord* records = queues.contacts.data();
    const size_t capacity = queues.contacts.capacity();
    std::vector<const ContactPointRecord*> points;
    // One address for each record; a record has to keep its place in the queue and its own points.
    for (const ContactEventRecord& record : queues.contacts)
        points.push_back(record.points.data());
    s_Heard.clear();
    for (int step = 0; step < 300; ++step)
        manager->StepSimulation();
    // An exact count, 15000, as the ground has no probe and each ball hears one stay a step.
    EXPECT_EQ(HeardMessage("OnCollisionStay").size(), 300u * 50u);
    EXPECT_EQ(queues.contacts.data(), records);
    EXPECT_EQ(queues.contacts.capacity(), capacity);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(queues.contacts[i].points.data(), points[i]) << "record " << i;
}
