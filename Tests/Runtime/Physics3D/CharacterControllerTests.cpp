/*
 * Drives CharacterController through SimpleMove, Move and the animator's root motion message, and
 * checks where the transform, the fall speed, the collision flags and the kit controller end up.
 * Nothing moves by itself: a test calls Frame to advance time by a fixed 0.02 seconds and then
 * moves the controller, so results can be worked out by hand. The later tests add a probe
 * component with a message handler that copies each controller hit into a static list, and that
 * can disable the controller in the middle of a move. That list and switch are shared by the
 * tests, so the fixture resets them before each one.
 */
#include "PhysicsTestFixture.h"

#include <cmath>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitController.h"
#include "Runtime/Animation/AnimatorMoveRecord.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/CharacterController.h"
#include "Runtime/Physics3D/Colliders/ControllerHitReport.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Height 2, radius 0.3: the capsule's bottom is 1 below the transform.
CharacterController& MakeController(const Vector3f& position, const Vector3f& scale = Vector3f(1, 1, 1))
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Walker", "Transform", "CharacterController", nullptr);
    Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
    transform->SetLocalScale(scale);
    transform->SetPosition(position);
    return *gameObject->QueryComponent<CharacterController>();
}

// A floor whose top is at y 0, from x -50 to x `edge`.
void MakeFloor(float edge = 50)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Floor", "Transform", "BoxCollider", nullptr);
    // A box 1 thick centred at y -0.5 has its top at 0. With edge 1 the centre is at x -24.5 and
    // the width 51, which spans -50 to 1.
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(Vector3f((edge - 50) * 0.5f, -0.5f, 0));
    gameObject->QueryComponent<BoxCollider>()->SetSize(Vector3f(edge + 50, 1, 100));
}

Vector3f PositionOf(CharacterController& controller)
{
    return controller.GetTransform()->GetPosition();
}
} // namespace

class CharacterControllers : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
        // Fixes every frame at 1 / 50 second whatever the real clock says; the distances and
        // speeds expected below rest on that.
        time->SetCaptureFramerate(50);
    }
    // Only advances time. A move uses the length of the latest frame, so a test calls this before
    // each move.
    void Frame() { time->Update(); }
};

TEST_F(CharacterControllers, WalkingOnTheGroundKeepsTheFallSpeedNearZero)
{
    MakeFloor();
    // Starts 0.1 above the resting height of 1, so the first frames are a short fall. The second
    // controller walks 10 units away in z, where the two cannot touch.
    CharacterController& walker = MakeController(Vector3f(0, 1.1f, 0));
    CharacterController& climber = MakeController(Vector3f(0, 1.1f, 10));
    for (int i = 0; i < 50; ++i)
    {
        Frame();
        walker.SimpleMove(Vector3f(1, 0, 0));
        climber.SimpleMove(Vector3f(1, 100, 0)); // the y of the speed plays no part
    }
    EXPECT_TRUE(walker.IsGrounded());
    // A fall speed that kept growing on the ground would be far below this after a second of
    // frames.
    EXPECT_GT(walker.GetFallSpeed(), -0.5f);
    EXPECT_NEAR(PositionOf(walker).y, 1.0f, 0.1f);
    // 50 frames of 0.02 at speed 1 would cover 1 unit; the lower bound allows for the frames lost
    // while landing.
    EXPECT_GT(PositionOf(walker).x, 0.85f); // it walks once it has landed
    EXPECT_NEAR(PositionOf(climber).x, PositionOf(walker).x, 1e-4f);
    EXPECT_NEAR(PositionOf(climber).y, PositionOf(walker).y, 1e-4f);
    EXPECT_NEAR(walker.GetVelocity().x, 1.0f, 0.01f);
}

TEST_F(CharacterControllers, WalkingOffALedgeKeepsTheLastHorizontalSpeed)
{
    MakeFloor(1);
    CharacterController& walker = MakeController(Vector3f(0, 1.1f, 0));
    int frames = 0;
    // At least 20 frames run first, because the walker also counts as airborne before it lands and
    // the loop would stop there. After that it goes on until the ground ends, with 200 frames as
    // the limit. At 0.04 per frame the edge at x 1 takes a little over 25.
    do
    {
        Frame();
        walker.SimpleMove(Vector3f(2, 0, 0));
    } while (++frames < 20 || (walker.IsGrounded() && frames < 200));
    // Tells a real walk off the edge from a loop that ran into its limit.
    ASSERT_FALSE(walker.IsGrounded());
    for (int i = 0; i < 40; ++i)
    {
        Frame();
        walker.SimpleMove(Vector3f(0, 0, 0)); // airborne, the new speed is not taken
    }
    EXPECT_FALSE(walker.IsGrounded());
    EXPECT_LT(walker.GetFallSpeed(), -3.0f);
    EXPECT_NEAR(walker.GetVelocity().x, 2.0f, 0.01f);
    EXPECT_LT(PositionOf(walker).y, 0.5f);
}

TEST_F(CharacterControllers, MovingIntoTheFloorReportsBelow)
{
    MakeFloor();
    // The capsule's bottom is 1 above the floor, so of the 3 units asked for only about 1 can be
    // travelled before it is blocked.
    CharacterController& walker = MakeController(Vector3f(0, 2, 0));
    Frame();
    const uint32_t flags = walker.Move(Vector3f(0, -3, 0));
    EXPECT_EQ(flags, uint32_t(PhysicsKit::kControllerCollisionDown));
    EXPECT_TRUE(walker.IsGrounded());
    // The flags returned by the move are also kept on the controller, and the kit's down flag is
    // read here as plain 4.
    EXPECT_EQ(walker.GetCollisionFlags(), 4u);
    EXPECT_NEAR(PositionOf(walker).y, 1.0f, 0.1f);
}

TEST_F(CharacterControllers, TeleportingResetsTheFallSpeed)
{
    CharacterController& walker = MakeController(Vector3f(0, 10, 0));
    for (int i = 0; i < 10; ++i)
    {
        Frame();
        walker.SimpleMove(Vector3f(0, 0, 0));
    }
    // Makes sure there is a fall speed to lose; otherwise the zero below would hold without any
    // reset.
    ASSERT_LT(walker.GetFallSpeed(), -1.0f);
    // Placed through the transform and not through a move, so the controller has to notice the
    // change, drop its fall speed and take the kit controller along.
    walker.GetTransform()->SetPosition(Vector3f(5, 20, 0));
    EXPECT_EQ(walker.GetFallSpeed(), 0.0f);
    EXPECT_NEAR(walker.GetKitController()->GetPositionf().y, 20.0f, 1e-4f);
}

TEST_F(CharacterControllers, NoTimeMeansNoFallNoMoveAndNoSpeed)
{
    CharacterController& walker = MakeController(Vector3f(0, 10, 0));
    // Turns the fixed frame length off, so that setting the time to its current value leaves a
    // frame of length zero.
    time->SetCaptureFramerate(0);
    time->SetTime(time->GetCurTime()); // a frame of no time
    EXPECT_FALSE(walker.SimpleMove(Vector3f(3, 0, 0)));
    EXPECT_EQ(walker.GetFallSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(PositionOf(walker).y, 10.0f);
    walker.Move(Vector3f(1, 0, 0));
    // Velocity is distance over time. With no time passed it has to read 0, not the result of a
    // division by zero.
    EXPECT_EQ(walker.GetVelocity().x, 0.0f);
}

TEST_F(CharacterControllers, ExtentsFollowTheScaleWithKitMinimums)
{
    struct Case
    {
        Vector3f scale;
        float height, radius;
        float kitRadius, kitHeight;
    } cases[] = {
        {Vector3f(1, 1, 1), 2.0f, 0.3f, 0.3f, 1.4f},
        {Vector3f(2, 3, 1), 2.0f, 0.5f, 1.0f, 4.0f},
        {Vector3f(1, 1, 1), 0.4f, 0.3f, 0.3f, 0.00001f}, // shorter than its two caps
        {Vector3f(1, 0, 1), 2.0f, 0.0f, 0.00001f, 0.00001f},
    };
    for (const Case& c : cases)
    {
        CharacterController& controller = MakeController(Vector3f(0, 0, 0), c.scale);
        controller.SetHeight(c.height);
        controller.SetRadius(c.radius);
        const Vector2f extents = controller.GetGlobalExtents();
        EXPECT_FLOAT_EQ(extents.x, c.kitRadius);
        EXPECT_FLOAT_EQ(extents.y, c.kitHeight);
    }
}

TEST_F(CharacterControllers, SlopeLimitsBeyondAQuarterTurnClimbAnything)
{
    // The kit takes the cosine of the angle: 60 degrees gives 0.5. Beyond 90 the cosine turns
    // negative, as with -1 at 180, and is held at 0, the value that stops no slope.
    const struct
    {
        float degrees, kit;
    } cases[] = {{0, 1}, {45, 0.70710677f}, {60, 0.5f}, {90, 0}, {180, 0}, {270, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(CharacterController::KitSlopeLimit(c.degrees), c.kit, 1e-5f) << c.degrees;
}

TEST_F(CharacterControllers, CannotBeATrigger)
{
    CharacterController& controller = MakeController(Vector3f(0, 0, 0));
    LogCapture log;
    controller.SetIsTrigger(true);
    EXPECT_TRUE(log.Contains("A Character Controller cannot be a trigger."));
    EXPECT_FALSE(controller.GetIsTrigger());
}

TEST_F(CharacterControllers, ItsShapeIsTheKitControllersCapsule)
{
    CharacterController& controller = MakeController(Vector3f(0, 3, 0));
    ASSERT_NE(controller.GetKitController(), nullptr);
    PhysicsKit::Shape* shape = controller.GetShapeIfExists();
    ASSERT_NE(shape, nullptr);
    // The collider has no shape of its own making: it must return the very one on the kit
    // controller's actor.
    EXPECT_EQ(shape, &controller.GetKitController()->GetActor().GetShape(0));
    controller.SetRadius(0.6f);
    // Both sides are fetched again, since a change of radius may replace the shape and the earlier
    // pointer must not be relied on.
    EXPECT_EQ(controller.GetShapeIfExists(), &controller.GetKitController()->GetActor().GetShape(0));
    EXPECT_EQ(controller.GetAttachedRigidbody(), nullptr);
    const AABB bounds = controller.GetBounds();
    // The y extent is half the height of 2, and the x extent is the new radius.
    EXPECT_NEAR(bounds.m_Extent.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.x, 0.6f, 1e-5f);
    controller.GetGameObject()->Deactivate(0);
    EXPECT_EQ(controller.GetKitController(), nullptr);
    // Without a kit controller a move is harmless and reports no collisions.
    EXPECT_EQ(controller.Move(Vector3f(0, -1, 0)), 0u);
}

TEST_F(CharacterControllers, WithoutAHandlerNoHitsAreRecorded)
{
    CharacterController& controller = MakeController(Vector3f(0, 3, 0));
    // Hands a made-up hit straight to the report, so no move or floor is needed. The object has no
    // component that handles the hit message, so the report has to drop it.
    PhysicsKit::ControllerShapeHit hit;
    hit.controller = controller.GetKitController();
    hit.shape = controller.GetShapeIfExists();
    GetControllerHitReport().OnShapeHit(hit);
    std::vector<ControllerHitEntry> entries;
    GetControllerHitReport().TakeEntries(entries);
    EXPECT_TRUE(entries.empty());
}

TEST_F(CharacterControllers, RootMotionMovesWithTheFallWeightedByGravity)
{
    CharacterController& walker = MakeController(Vector3f(0, 10, 0));
    Frame();
    AnimatorMoveRecord record;
    record.deltaPosition = Vector3f(1, 0.5f, 0);
    // A quarter turn about y.
    record.rotation = Quaternionf(0, 0.70710677f, 0, 0.70710677f);
    // At weight 0 gravity plays no part and the animation's own y counts in full: 10 + 0.5.
    record.gravityWeight = 0;
    // The payload points at the record itself. Later changes to the record are seen by the next
    // send, and the controller's answer comes back in handled.
    MessagePayload payload = MessagePayload::FromObject(&record, kMessageParamAnimatorMove);
    walker.GetGameObject()->SendMessage(Messages::kAnimatorMoveBuiltin, payload);
    EXPECT_TRUE(record.handled);
    EXPECT_NEAR(PositionOf(walker).x, 1.0f, 1e-4f);
    EXPECT_NEAR(PositionOf(walker).y, 10.5f, 1e-4f);
    EXPECT_NEAR(walker.GetTransform()->GetRotation().y, 0.70710677f, 1e-5f);

    record.handled = false;
    record.gravityWeight = 2; // taken as 1: only the fall counts
    const float before = PositionOf(walker).y;
    walker.GetGameObject()->SendMessage(Messages::kAnimatorMoveBuiltin, payload);
    // With the weight held at 1 the 0.5 of the animation drops out, leaving one frame of 0.02
    // seconds at the fall speed. An unclamped 2 would give twice the fall less 0.5.
    EXPECT_NEAR(PositionOf(walker).y - before, 0.02f * walker.GetFallSpeed(), 1e-4f);

    record.handled = false;
    walker.SetEnabled(false);
    // A disabled controller must leave the record unhandled, so that the sender can tell nobody
    // applied the motion.
    walker.GetGameObject()->SendMessage(Messages::kAnimatorMoveBuiltin, payload);
    EXPECT_FALSE(record.handled);
}

namespace
{
// Stands in for a script that handles "OnControllerColliderHit".
class HitProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(HitProbe, 2061, Norvo::Component)

  public:
    explicit HitProbe(MemLabel label) : Norvo::Component(label) {}
    // Static because the handler is a free function and the tests read the hits without looking up
    // the probe.
    static std::vector<ControllerHitEntry> s_Hits;
    static bool s_DisableController;
};
std::vector<ControllerHitEntry> HitProbe::s_Hits;
bool HitProbe::s_DisableController = false;

NORVO_IMPLEMENT_OBJECT_CLASS(HitProbe)

void HearHit(Object* receiver, int, MessagePayload& payload)
{
    // Copies the entry, so that the tests can read it after the message is over.
    HitProbe::s_Hits.push_back(*payload.GetObject<ControllerHitEntry>());
    // Switches off the controller whose move is still running, the hardest moment for the move to
    // lose it.
    if (HitProbe::s_DisableController)
        static_cast<HitProbe*>(receiver)->GetGameObject()->QueryComponent<CharacterController>()->SetEnabled(false);
}
} // namespace

class ControllerHits : public CharacterControllers
{
  protected:
    void SetUp() override
    {
        // Statics outlive a test, so leftovers are cleared before the base sets anything up.
        HitProbe::s_Hits.clear();
        HitProbe::s_DisableController = false;
        CharacterControllers::SetUp();
    }
    void RegisterExtraClasses() override { NORVO_REGISTER_CLASS(HitProbe); }
    void RegisterExtraMessageHandlers() override
    {
        RegisterMessageHandler(HitProbe::kClassID, Messages::kControllerColliderHit, &HearHit,
                               kMessageParamControllerColliderHit);
    }
    CharacterController& MakeHeardController(const Vector3f& position)
    {
        CharacterController& controller = MakeController(position);
        Norvo::AddComponentUnchecked(*controller.GetGameObject(), HitProbe::kClassID);
        // The probe was added without the usual checks, so the object's message mask is refreshed
        // by hand. A stale mask would not show that the object handles the hit message, and the
        // hit would be dropped.
        controller.GetGameObject()->UpdateMessageMask();
        return controller;
    }
};

TEST_F(ControllerHits, AHandlerHearsWhatTheMoveMet)
{
    MakeFloor();
    CharacterController& walker = MakeHeardController(Vector3f(0, 2, 0));
    Frame();
    walker.Move(Vector3f(0, -3, 0));
    ASSERT_EQ(HitProbe::s_Hits.size(), 1u);
    const ControllerHitEntry& hit = HitProbe::s_Hits[0];
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->GetClassID(), ClassID::kBoxCollider);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
    EXPECT_NEAR(hit.moveDirection.y, -1.0f, 1e-5f);
    // The length is that of the whole move asked for, not the 1 unit or so travelled before the
    // floor. The direction is its unit vector.
    EXPECT_NEAR(hit.moveLength, 3.0f, 1e-5f);
}

TEST_F(ControllerHits, DisablingTheControllerInsideTheMessageEndsTheMove)
{
    MakeFloor();
    CharacterController& walker = MakeHeardController(Vector3f(0, 2, 0));
    HitProbe::s_DisableController = true;
    Frame();
    // The caller still gets the flags of what was met, while the controller's stored flags read 0
    // once it has been disabled.
    EXPECT_EQ(walker.Move(Vector3f(0, -3, 0)), 4u);
    EXPECT_EQ(HitProbe::s_Hits.size(), 1u);
    EXPECT_EQ(walker.GetCollisionFlags(), 0u);
    EXPECT_FLOAT_EQ(PositionOf(walker).y, 2.0f); // the transform was not placed
}
