// The manager's step and per-frame pass: Box2D's integrator, the write-back by depth, sleeping and
// invalid poses, tilts about x, and interpolation and extrapolation between steps.
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
const float kPi = 3.14159265f;
} // namespace

TEST_F(Physics2DTest, AFiftyStepFallFollowsTheSemiImplicitEulerOfBox2D)
{
    Rigidbody2D* body = MakeBody("Falling", Vector3f(0, 10, 2));
    Steps(50);
    // v_n = n·g·dt and y_n = y_0 + g·dt²·n(n+1)/2.
    const float g = -9.81f, n = 50.0f;
    // Fifty steps of 0.02 s make one second, so the expected speed is -9.81.
    EXPECT_NEAR(n * g * kStep, body->GetVelocity().y, 1e-3f);
    const Vector3f position = TransformOf(*body->GetGameObject())->GetPosition();
    // The sum gives 10 - 9.81 · 0.0004 · 1275 = 4.997. The exact parabola would give 5.095, so the
    // tolerance of 0.001 tells the two apart.
    EXPECT_NEAR(10.0f + g * kStep * kStep * n * (n + 1) / 2, position.y, 1e-3f);
    // Box2D knows only the plane, so the write-back has to keep the transform's own z.
    EXPECT_FLOAT_EQ(2.0f, position.z);
}

TEST_F(Physics2DTest, RootAndChildBodiesEachKeepTheirOwnSteppedPose)
{
    Rigidbody2D* root = MakeBody("Root");
    Rigidbody2D* child = MakeBody("Child", Vector3f(1, 0, 0), Quaternionf(), root->GetGameObject());
    root->SetGravityScale(0);
    child->SetGravityScale(0);
    root->SetVelocity(Vector2f(5, 0));
    child->SetVelocity(Vector2f(0, 5));
    // In three steps of 0.02 s at 5 units per second both bodies travel 0.3, the root along x and
    // the child along y.
    Steps(3);
    const Vector3f rootPosition = TransformOf(*root->GetGameObject())->GetPosition();
    const Vector3f childPosition = TransformOf(*child->GetGameObject())->GetPosition();
    EXPECT_NEAR(root->GetPosition().x, rootPosition.x, 1e-5f);
    EXPECT_NEAR(child->GetPosition().x, childPosition.x, 1e-5f);
    EXPECT_NEAR(child->GetPosition().y, childPosition.y, 1e-5f);
    // Carried along by its parent's transform, the child would stand at x = 1.3. Its own body
    // never moved in x, so its own write has to bring the transform back to 1.
    EXPECT_NEAR(1.0f, childPosition.x, 1e-5f);
    EXPECT_NEAR(0.3f, childPosition.y, 1e-5f);
}

TEST_F(Physics2DTest, DeepBodiesShareTheLastDepthListAndAreWrittenAfterTheirAncestors)
{
    Norvo::GameObject* parent = MakeObject("Depth0");
    Rigidbody2D* shallow = nullptr;
    // The loop adds 69 links below the root object, so the body made after it sits at depth 70.
    // The link at depth 2 gets a body of its own and becomes the moving ancestor.
    for (int depth = 1; depth < 70; ++depth)
    {
        parent = MakeObject("Link", Vector3f(), Quaternionf(), parent);
        if (depth == 2)
            shallow = Add<Rigidbody2D>(*parent);
    }
    Rigidbody2D* deep = MakeBody("Deep", Vector3f(), Quaternionf(), parent);
    ASSERT_EQ(70, TransformOf(*deep->GetGameObject())->GetDepth());
    // List 63 is the last one and takes in deeper bodies too, here one at depth 70. Shallower
    // bodies, such as the one at depth 2, go into the list of their exact depth.
    EXPECT_EQ(deep, Manager().GetDepthList(63).First()->owner);
    EXPECT_EQ(shallow, Manager().GetDepthList(2).First()->owner);

    shallow->SetGravityScale(0);
    deep->SetGravityScale(0);
    shallow->SetVelocity(Vector2f(10, 0));
    Steps(1);
    // Written after the ancestor's move, the deep transform shows its own body's pose.
    EXPECT_NEAR(deep->GetPosition().x, TransformOf(*deep->GetGameObject())->GetPosition().x, 1e-5f);
    // The shallow body moves 10 · 0.02 = 0.2 in this step and its transform carries the whole
    // chain along. The deep body has no velocity, so it must still be at 0 and not at 0.2.
    EXPECT_NEAR(0.0f, deep->GetPosition().x, 1e-5f);
}

TEST_F(Physics2DTest, ASleepingBodysTransformIsNotWritten)
{
    Rigidbody2D* body = MakeBody("Sleeper", Vector3f(0, 1, 0));
    body->SetSleeping(true);
    // Moved behind the component's back and without waking it.
    body->GetBody()->SetTransform(b2Vec2(5, 5), 0);
    // The case only means something if the body is still asleep here: an awake one would rightly
    // be written.
    ASSERT_TRUE(body->IsSleeping());
    Steps(1);
    // Had the step copied the body's pose, y would read 5 instead of the starting 1.
    EXPECT_FLOAT_EQ(1.0f, TransformOf(*body->GetGameObject())->GetPosition().y);
}

// Bodies of one depth in a row, a sleeping and a kinematic one among them: the write-back stops at each
// of those to send the changes so far, and every awake body's transform still gets its own body's pose.
TEST_F(Physics2DTest, BodiesOfOneDepthEachGetTheirOwnPoseAroundSleepingAndKinematicOnes)
{
    // Starts three units apart and a different speed for each moving body make a pose written to
    // the wrong transform show up in x or y.
    const float startX[] = {0.0f, 3.0f, 6.0f, 9.0f, 12.0f, 15.0f};
    std::vector<Rigidbody2D*> bodies;
    for (float x : startX)
    {
        bodies.push_back(MakeBody("Row", Vector3f(x, 0, 0)));
        bodies.back()->SetGravityScale(0);
    }
    bodies[1]->SetSleeping(true);
    bodies[3]->SetIsKinematic(true);
    // Box2D wakes a body that is given a non-zero velocity, so the sleeping one is left out. The
    // kinematic one is included: it moves by its velocity as well.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (i != 1)
            bodies[i]->SetVelocity(Vector2f(0, 5.0f * float(i + 1)));
    // Moved behind the component's back: the sleeping body's transform must not follow.
    bodies[1]->GetBody()->SetTransform(b2Vec2(40, 40), 0);
    Steps(2);
    // Checked before the poses, since the expected height of 0 for this body holds only while it
    // sleeps.
    ASSERT_TRUE(bodies[1]->IsSleeping());
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        const Vector3f position = TransformOf(*bodies[i]->GetGameObject())->GetPosition();
        EXPECT_NEAR(startX[i], position.x, 1e-5f) << "body " << i;
        // Two steps of 0.02 s at 5·(i + 1) units per second; the sleeping one stays where it was.
        const float expectedY = i == 1 ? 0.0f : 0.2f * float(i + 1);
        EXPECT_NEAR(expectedY, position.y, 1e-4f) << "body " << i;
    }
}

TEST_F(Physics2DTest, AnInvalidSteppedPoseEndsAtTheOriginAtRest)
{
    Rigidbody2D* body = MakeBody("Broken", Vector3f(4, 4, 1));
    // The NaN force turns the body's velocity, and through it the position, into NaN when Box2D
    // integrates the step.
    body->AddForce(Vector2f(NAN, 0), Rigidbody2D::kForce);
    Steps(1);
    EXPECT_FLOAT_EQ(0.0f, body->GetPosition().x);
    EXPECT_FLOAT_EQ(0.0f, body->GetPosition().y);
    EXPECT_FLOAT_EQ(0.0f, body->GetVelocity().x);
    // Gravity alone would leave -9.81 · 0.02 = -0.196 here, so a zero shows that the whole
    // velocity was cleared, not just its NaN part.
    EXPECT_FLOAT_EQ(0.0f, body->GetVelocity().y);
    const Vector3f position = TransformOf(*body->GetGameObject())->GetPosition();
    EXPECT_FLOAT_EQ(0.0f, position.x);
    // Only the pose in the plane is reset; the transform keeps its depth of 1.
    EXPECT_FLOAT_EQ(1.0f, position.z);
}

TEST_F(Physics2DTest, ATiltAboutXSurvivesTheWriteBack)
{
    // A quaternion holds the sine and cosine of half the angle, hence π/12 for a turn of π/6.
    const Quaternionf tilt(std::sin(kPi / 12), 0.0f, 0.0f, std::cos(kPi / 12)); // 30° about x
    Rigidbody2D* body = MakeBody("Tilted", Vector3f(), tilt);
    body->SetGravityScale(0);
    // The body is turned by 1 radian directly in Box2D, so the transform learns of it only through
    // the step's write-back.
    body->GetBody()->SetTransform(b2Vec2(0, 0), 1.0f);
    Steps(1);
    const Quaternionf written = TransformOf(*body->GetGameObject())->GetRotation();
    // The z turn stands on the left, so it is applied after the tilt, about the world's z axis.
    // Writing a plain z rotation instead would lose the tilt, and x and y would come out as 0.
    const Quaternionf expected = ZRotation(1.0f) * tilt;
    EXPECT_NEAR(expected.x, written.x, 1e-5f);
    EXPECT_NEAR(expected.y, written.y, 1e-5f);
    EXPECT_NEAR(expected.z, written.z, 1e-5f);
    EXPECT_NEAR(expected.w, written.w, 1e-5f);
}

TEST_F(Physics2DTest, InterpolationBlendsTheLastTwoStepsAndClampsItsFraction)
{
    Rigidbody2D* body = MakeBody("Smooth");
    body->SetInterpolation(Rigidbody2D::kInterpolate);
    body->SetGravityScale(0);
    body->SetVelocity(Vector2f(1, 0));
    Transform* transform = TransformOf(*body->GetGameObject());
    Steps(2);
    ASSERT_FALSE(Manager().GetInterpolationList().IsEmpty());
    // At 1 unit per second the two stored poses lie one step's travel apart, about 0.02 and 0.04.
    // They are read before the passes below so that the expected values don't depend on what those
    // write.
    const float previous = body->GetMotionState().previous.position.x;
    const float current = body->GetMotionState().current.position.x;
    ASSERT_GT(current, previous);

    const struct
    {
        double sinceFixed; // seconds after the fixed time
        float expected;
    } cases[] = {{1.5 * kStep, current}, {-0.01, previous}, {0.5 * kStep, 0.5f * (previous + current)}};
    for (const auto& c : cases)
    {
        // The fraction is the time since the fixed time divided by the step. The cases give 1.5,
        // clamped to 1; -0.5, clamped to 0; and 0.5, which lands midway between the two poses.
        Manager().InterpolatePosesAt(100.0 + c.sinceFixed, 100.0, kStep);
        EXPECT_NEAR(c.expected, transform->GetPosition().x, 1e-5f) << c.sinceFixed;
    }
    // The pass's own writes are not teleports: the body stays where the step put it.
    EXPECT_NEAR(current, body->GetPosition().x, 1e-6f);
    EXPECT_TRUE(body->GetMotionState().interpolationValid);
}

TEST_F(Physics2DTest, ExtrapolationTurnsAheadByTheAngularVelocity)
{
    Rigidbody2D* body = MakeBody("Spinner");
    body->SetInterpolation(Rigidbody2D::kExtrapolate);
    body->SetGravityScale(0);
    // Without drag the spin stays at π radians per second, which the expected angle relies on.
    body->SetAngularDrag(0);
    body->SetAngularVelocity(180); // π rad/s
    Steps(2);
    const float stepped = ZAngleOf(TransformOf(*body->GetGameObject())->GetRotation());
    // Near one million, floats lie 0.0625 apart, so in float this difference would come out as
    // 0.125 instead of 0.1. It spans five steps, so extrapolation is not cut off after a single
    // one.
    Manager().InterpolatePosesAt(1000000.1, 1000000.0, kStep);
    const float ahead = ZAngleOf(TransformOf(*body->GetGameObject())->GetRotation());
    // Hours into play the times still differ by 0.1 s because they are subtracted in double.
    EXPECT_NEAR(0.1f * kPi, ahead - stepped, 1e-3f);
}

TEST_F(Physics2DTest, WithoutInterpolatedBodiesThePerFramePassWritesNothing)
{
    Rigidbody2D* body = MakeBody("Plain");
    Steps(1);
    EXPECT_TRUE(Manager().GetInterpolationList().IsEmpty());
    Transform* transform = TransformOf(*body->GetGameObject());
    // The step has just written the falling body's transform, so the flag is cleared here; only a
    // write by the pass below could set it again.
    transform->SetHasChanged(false);
    Manager().InterpolatePosesAt(1.0, 0.99, kStep);
    EXPECT_FALSE(transform->GetHasChanged());
}

TEST_F(Physics2DTest, ABodyAddedDuringAFrameJoinsTheInterpolationListAtTheNextStep)
{
    Rigidbody2D* first = MakeBody("First");
    first->SetInterpolation(Rigidbody2D::kInterpolate);
    Steps(1);
    // The later body is a child of the first, so its place in the list matters as well as its
    // presence.
    Rigidbody2D* later = MakeBody("Later", Vector3f(), Quaternionf(), first->GetGameObject());
    later->SetInterpolation(Rigidbody2D::kInterpolate);
    // Switching interpolation on only marks the list as out of date. The body is not linked yet,
    // and the next step rebuilds the list.
    EXPECT_TRUE(Manager().IsInterpolationListDirty());
    EXPECT_FALSE(later->GetMotionState().interpolationLink.IsLinked());
    Steps(1);
    EXPECT_EQ(2u, Manager().GetInterpolationList().Size());
    // The list links motion states, and each names its body as owner, hence the two hops. The
    // parent has to come before its child: written later, it would carry the child off the pose it
    // had just been given.
    EXPECT_EQ(first, Manager().GetInterpolationList().First()->owner->owner);
}

TEST_F(Physics2DTest, ASleepingChildBodyWakesAndFollowsItsParentsStep)
{
    Rigidbody2D* parent = MakeBody("Parent");
    parent->SetGravityScale(0);
    parent->SetVelocity(Vector2f(5, 0));
    Rigidbody2D* child = MakeBody("Child", Vector3f(1, 2, 0), Quaternionf(), parent->GetGameObject());
    child->SetGravityScale(0);
    // Sleep makes the difference to an awake child, which keeps its own stepped pose when its
    // parent moves.
    child->SetSleeping(true);
    Steps(1);
    // The parent's write reaches the child before the child's own turn: both show the carried pose.
    EXPECT_FALSE(child->IsSleeping());
    const Vector3f childPosition = TransformOf(*child->GetGameObject())->GetPosition();
    EXPECT_NEAR(0.1f, parent->GetPosition().x, 1e-5f);
    EXPECT_NEAR(1.1f, childPosition.x, 1e-5f);
    EXPECT_NEAR(2.0f, childPosition.y, 1e-5f);
    // The body itself has moved by the parent's 5 · 0.02 = 0.1, not just the transform, so physics
    // and scene agree.
    EXPECT_NEAR(1.1f, child->GetPosition().x, 1e-5f);
}

TEST_F(Physics2DTest, EveryTransformUnderWrittenBodiesHearsTheChangeAndDropsItsCachedMatrix)
{
    Rigidbody2D* root = MakeBody("Root");
    Rigidbody2D* child = MakeBody("Child", Vector3f(1, 0, 0), Quaternionf(), root->GetGameObject());
    // This object has no body. It moves only because its ancestors do, so it shows whether a
    // change reaches plain transforms further down.
    Norvo::GameObject* plain = MakeObject("Plain", Vector3f(1, 1, 3), Quaternionf(), child->GetGameObject());
    for (Rigidbody2D* body : {root, child})
    {
        body->SetInterpolation(Rigidbody2D::kInterpolate);
        body->SetGravityScale(0);
    }
    root->SetVelocity(Vector2f(5, 0));
    child->SetVelocity(Vector2f(0, 5));
    root->SetAngularVelocity(90);
    Transform* transforms[] = {TransformOf(*root->GetGameObject()), TransformOf(*child->GetGameObject()),
                               TransformOf(*plain)};
    const auto expectFresh = [&](const char* pass)
    {
        for (Transform* transform : transforms)
        {
            EXPECT_TRUE(transform->GetHasChanged()) << pass;
            // The position is taken by two routes, from the world matrix and from the transform
            // directly. If a pass left an old matrix in the cache, the two would differ.
            const Vector3f cached = transform->GetLocalToWorldMatrix().GetPosition();
            const Vector3f walked = transform->GetPosition();
            EXPECT_NEAR(walked.x, cached.x, 1e-5f) << pass;
            EXPECT_NEAR(walked.y, cached.y, 1e-5f) << pass;
            EXPECT_NEAR(walked.z, cached.z, 1e-5f) << pass;
            // Clearing the flag readies the next check. The matrix call above has also filled the
            // cache again, so the next pass has something to drop.
            transform->SetHasChanged(false);
        }
    };
    // Asking for the matrices before the step fills the caches; with empty ones, a missed
    // invalidation would go unnoticed.
    for (Transform* transform : transforms)
    {
        transform->GetLocalToWorldMatrix();
        transform->SetHasChanged(false);
    }
    Steps(2);
    expectFresh("step");
    ASSERT_EQ(2u, Manager().GetInterpolationList().Size());
    // Half a step past the fixed time gives poses between the last two steps, so the pass has to
    // write positions other than those the step left.
    Manager().InterpolatePosesAt(100.0 + 0.5 * kStep, 100.0, kStep);
    expectFresh("interpolation");
}

TEST_F(Physics2DTest, AParentsNewHeightAndTiltBetweenStepsReachTheChildsNextWriteBack)
{
    Norvo::GameObject* stand = MakeObject("Stand", Vector3f(0, 0, 1));
    Rigidbody2D* body = MakeBody("Child", Vector3f(2, 0, 1), Quaternionf(), stand);
    body->SetGravityScale(0);
    body->SetAngularVelocity(45);
    Steps(1);
    const Quaternionf tilt(std::sin(kPi / 12), 0.0f, 0.0f, std::cos(kPi / 12)); // 30° about x
    Transform* standTransform = TransformOf(*stand);
    standTransform->SetPositionAndRotation(Vector3f(0, 0, 4), tilt);
    Transform* transform = TransformOf(*body->GetGameObject());
    const float z = transform->GetPosition().z;
    // Depth and rotation are read after the stand has moved and before the next step, as the base
    // that step must build on.
    const Quaternionf before = transform->GetRotation();
    // Makes sure the move really changed the child's height; otherwise the check below would also
    // pass on a height remembered from before it.
    ASSERT_GT(std::fabs(z - 1.0f), 0.1f);
    Steps(1);
    // The step replaces the z part of the rotation only, on the pose the parent's move left.
    const Quaternionf expected = ZRotation(body->GetBody()->GetAngle() - ZAngleOf(before)) * before;
    // At 45 degrees per second one step turns the body by about 0.9 degrees, and the tilt taken
    // over from the stand has to remain.
    const Quaternionf written = transform->GetRotation();
    EXPECT_NEAR(z, transform->GetPosition().z, 1e-5f);
    EXPECT_NEAR(expected.x, written.x, 1e-5f);
    EXPECT_NEAR(expected.y, written.y, 1e-5f);
    EXPECT_NEAR(expected.z, written.z, 1e-5f);
    EXPECT_NEAR(expected.w, written.w, 1e-5f);
}

TEST_F(Physics2DTest, AfterThePassesOfAwakeDynamicBodiesAMovedTransformStillTeleportsItsBody)
{
    Rigidbody2D* root = MakeBody("Root");
    Rigidbody2D* child = MakeBody("Child", Vector3f(1, 0, 0), Quaternionf(), root->GetGameObject());
    child->SetInterpolation(Rigidbody2D::kInterpolate);
    Transform* childTransform = TransformOf(*child->GetGameObject());
    Steps(2);
    // No step follows before the checks: setting the transform has to move the body at once. The
    // manager's own writes must not count as teleports, but an outside move right after them must.
    childTransform->SetPosition(Vector3f(-4, 3, 0));
    EXPECT_FLOAT_EQ(-4.0f, child->GetPosition().x);
    EXPECT_FLOAT_EQ(3.0f, child->GetPosition().y);

    Steps(1);
    // The per-frame pass also writes the child's transform, so the same rule is tried again after
    // it, this time with a move that arrives through the parent.
    Manager().InterpolatePosesAt(100.0 + 0.5 * kStep, 100.0, kStep);
    TransformOf(*root->GetGameObject())->SetPosition(Vector3f(6, 0, 0));
    // Both bodies have been falling, so the expected place is read from the hierarchy instead of
    // being worked out by hand.
    const Vector3f carried = childTransform->GetPosition();
    EXPECT_FLOAT_EQ(carried.x, child->GetPosition().x);
    EXPECT_FLOAT_EQ(carried.y, child->GetPosition().y);
}
