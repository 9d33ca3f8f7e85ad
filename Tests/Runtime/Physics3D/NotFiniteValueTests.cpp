// NaN and infinite values handed to physic materials and joints: each setter refuses them with a
// warning naming the object and keeps its last value, and no body of the scene turns to NaN.
#include "BodyTestHelpers.h"
#include "PhysicsTestFixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/Physics3D/Joints/CharacterJoint.h"
#include "Runtime/Physics3D/Joints/ConfigurableJoint.h"
#include "Runtime/Physics3D/Joints/HingeJoint.h"
#include "Runtime/Physics3D/Joints/SpringJoint.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// NaN compares unequal to everything, itself included, so the tests recognise it with std::isnan
// and never with ==.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// One body per joint kind on a floor of a shared material, every joint's limits, springs, drives and
// motor switched on so a bad value would reach the solver.
struct Rig
{
    // The pointers are plain and own nothing. Build fills them, and they stay usable until Destroy
    // removes the objects behind them.
    PhysicMaterial* material = nullptr;
    HingeJoint* hinge = nullptr;
    SpringJoint* spring = nullptr;
    CharacterJoint* character = nullptr;
    ConfigurableJoint* configurable = nullptr;
    // Holds the jointed bodies only. The floor is listed in objects alone, so it is destroyed with
    // the rest but neither pushed nor checked for finite motion.
    std::vector<Rigidbody*> bodies;
    std::vector<Norvo::GameObject*> objects;
};

// The Floats overloads flatten each value type into a plain list, so one comparison serves
// scalars, vectors, rotations, limits and drives alike.
std::vector<float> Floats(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

std::vector<float> Floats(const Quaternionf& q)
{
    return {q.x, q.y, q.z, q.w};
}

std::vector<float> Floats(const SoftJointLimit& l)
{
    return {l.limit, l.bounciness, l.spring, l.damper};
}

// The drive's mode is left out, so a change to the mode alone would not show in the comparison.
std::vector<float> Floats(const JointDrive& d)
{
    return {d.positionSpring, d.positionDamper, d.maximumForce};
}

// Only the spring is bad, while the limit of 20 is a good value. A setter that looked at the limit
// alone would accept the whole struct, and one that stored field by field before refusing would
// leave the 20 behind for the read to find.
SoftJointLimit BadLimit(float bad)
{
    SoftJointLimit limit;
    limit.limit = 20;
    limit.spring = bad;
    return limit;
}

// As with BadLimit, one field is bad and the others are usable: the damper carries the value, so a
// setter has to look past the finite spring of 10.
JointDrive BadDrive(float bad)
{
    JointDrive drive;
    drive.mode = 3;
    drive.positionSpring = 10;
    drive.positionDamper = bad;
    return drive;
}

// One setter under test. The set function passes the bad value in, read returns what the object
// now holds, and the strings give the trace label and the parts of the expected warning. Both
// functions take the rig as an argument because a new one is built for each run.
struct Case
{
    const char* name;
    const char* property; // as the warning names it
    std::function<void(Rig&, float)> set;
    std::function<std::vector<float>(Rig&)> read;
    const char* objectName; // the game object, or the material's name
};

// Built once, on the first call, and handed out by reference. The lambdas capture nothing, so no
// entry holds on to a rig that has been destroyed.
const std::vector<Case>& Cases()
{
    // Two entries do not pass the value straight on. Break force sends -kInfinity * v, which is
    // NaN for NaN and minus infinity for infinity, since plus infinity is a legal break force.
    // Break torque ignores its argument and sends NaN in both rounds. To add a setter, add an
    // entry whose property matches the name in the warning exactly.
    static const std::vector<Case> cases = {
        {"material dynamicFriction", "dynamicFriction", [](Rig& r, float v) { r.material->SetDynamicFriction(v); },
         [](Rig& r) { return std::vector<float>{r.material->GetDynamicFriction()}; }, "Grit"},
        {"material staticFriction", "staticFriction", [](Rig& r, float v) { r.material->SetStaticFriction(v); },
         [](Rig& r) { return std::vector<float>{r.material->GetStaticFriction()}; }, "Grit"},
        {"material bounciness", "bounciness", [](Rig& r, float v) { r.material->SetBounciness(v); },
         [](Rig& r) { return std::vector<float>{r.material->GetBounciness()}; }, "Grit"},
        {"material dynamicFriction2", "dynamicFriction2", [](Rig& r, float v) { r.material->SetDynamicFriction2(v); },
         [](Rig& r) { return std::vector<float>{r.material->GetDynamicFriction2()}; }, "Grit"},
        {"material staticFriction2", "staticFriction2", [](Rig& r, float v) { r.material->SetStaticFriction2(v); },
         [](Rig& r) { return std::vector<float>{r.material->GetStaticFriction2()}; }, "Grit"},
        {"material frictionDirection2", "frictionDirection2",
         [](Rig& r, float v) { r.material->SetFrictionDirection2(Vector3f(1, v, 0)); },
         [](Rig& r) { return Floats(r.material->GetFrictionDirection2()); }, "Grit"},

        {"joint axis", "axis", [](Rig& r, float v) { r.hinge->SetAxis(Vector3f(0, v, 1)); },
         [](Rig& r) { return Floats(r.hinge->GetAxis()); }, "Hinge"},
        {"joint anchor", "anchor", [](Rig& r, float v) { r.hinge->SetAnchor(Vector3f(v, 0, 0)); },
         [](Rig& r) { return Floats(r.hinge->GetAnchor()); }, "Hinge"},
        {"joint connectedAnchor", "connectedAnchor",
         [](Rig& r, float v) { r.spring->SetConnectedAnchor(Vector3f(0, 0, v)); },
         [](Rig& r) { return Floats(r.spring->GetConnectedAnchor()); }, "Spring"},
        {"joint breakForce", "breakForce", [](Rig& r, float v) { r.configurable->SetBreakForce(-kInfinity * v); },
         [](Rig& r) { return std::vector<float>{r.configurable->GetBreakForce()}; }, "Configurable"},
        {"joint breakTorque", "breakTorque", [](Rig& r, float) { r.character->SetBreakTorque(kNaN); },
         [](Rig& r) { return std::vector<float>{r.character->GetBreakTorque()}; }, "Character"},

        {"hinge motor", "motor",
         [](Rig& r, float v)
         {
             // The force of 5 is finite and is read back as well, so storing half of the motor
             // would be noticed.
             JointMotor motor;
             motor.targetVelocity = v;
             motor.force = 5;
             r.hinge->SetMotor(motor);
         },
         [](Rig& r) {
             return std::vector<float>{r.hinge->GetMotor().targetVelocity, r.hinge->GetMotor().force};
         },
         "Hinge"},
        {"hinge limits", "limits",
         [](Rig& r, float v)
         {
             // The lower limit is fine and only the upper one is bad, so checking min alone is not
             // enough.
             JointLimits limits;
             limits.min = -30;
             limits.max = v;
             r.hinge->SetLimits(limits);
         },
         [](Rig& r) {
             return std::vector<float>{r.hinge->GetLimits().min, r.hinge->GetLimits().max};
         },
         "Hinge"},
        {"hinge spring", "spring",
         [](Rig& r, float v)
         {
             // The damper keeps its default and is read back too, so the refused struct must leave
             // both fields as they were.
             JointSpring spring;
             spring.spring = v;
             r.hinge->SetSpring(spring);
         },
         [](Rig& r) {
             return std::vector<float>{r.hinge->GetSpring().spring, r.hinge->GetSpring().damper};
         },
         "Hinge"},

        {"spring spring", "spring", [](Rig& r, float v) { r.spring->SetSpring(v); },
         [](Rig& r) { return std::vector<float>{r.spring->GetSpring()}; }, "Spring"},
        {"spring damper", "damper", [](Rig& r, float v) { r.spring->SetDamper(v); },
         [](Rig& r) { return std::vector<float>{r.spring->GetDamper()}; }, "Spring"},
        {"spring minDistance", "minDistance", [](Rig& r, float v) { r.spring->SetMinDistance(v); },
         [](Rig& r) { return std::vector<float>{r.spring->GetMinDistance()}; }, "Spring"},
        {"spring maxDistance", "maxDistance", [](Rig& r, float v) { r.spring->SetMaxDistance(v); },
         [](Rig& r) { return std::vector<float>{r.spring->GetMaxDistance()}; }, "Spring"},

        {"character swingAxis", "swingAxis", [](Rig& r, float v) { r.character->SetSwingAxis(Vector3f(v, 1, 0)); },
         [](Rig& r) { return Floats(r.character->GetSwingAxis()); }, "Character"},
        {"character lowTwistLimit", "lowTwistLimit",
         [](Rig& r, float v) { r.character->SetLowTwistLimit(BadLimit(v)); },
         [](Rig& r) { return Floats(r.character->GetLowTwistLimit()); }, "Character"},
        {"character highTwistLimit", "highTwistLimit",
         [](Rig& r, float v) { r.character->SetHighTwistLimit(BadLimit(v)); },
         [](Rig& r) { return Floats(r.character->GetHighTwistLimit()); }, "Character"},
        {"character swing1Limit", "swing1Limit", [](Rig& r, float v) { r.character->SetSwing1Limit(BadLimit(v)); },
         [](Rig& r) { return Floats(r.character->GetSwing1Limit()); }, "Character"},
        {"character swing2Limit", "swing2Limit", [](Rig& r, float v) { r.character->SetSwing2Limit(BadLimit(v)); },
         [](Rig& r) { return Floats(r.character->GetSwing2Limit()); }, "Character"},
        {"character targetRotation", "targetRotation",
         [](Rig& r, float v) { r.character->SetTargetRotation(Quaternionf(0, v, 0, 1)); },
         [](Rig& r) { return Floats(r.character->GetTargetRotation()); }, "Character"},
        {"character targetAngularVelocity", "targetAngularVelocity",
         [](Rig& r, float v) { r.character->SetTargetAngularVelocity(Vector3f(0, 0, v)); },
         [](Rig& r) { return Floats(r.character->GetTargetAngularVelocity()); }, "Character"},
        {"character rotationDrive", "rotationDrive",
         [](Rig& r, float v) { r.character->SetRotationDrive(BadDrive(v)); },
         [](Rig& r) { return Floats(r.character->GetRotationDrive()); }, "Character"},

        {"configurable secondaryAxis", "secondaryAxis",
         [](Rig& r, float v) { r.configurable->SetSecondaryAxis(Vector3f(0, 1, v)); },
         [](Rig& r) { return Floats(r.configurable->GetSecondaryAxis()); }, "Configurable"},
        {"configurable linearLimit", "linearLimit",
         [](Rig& r, float v) { r.configurable->SetLimit(ConfigurableJoint::kLinearLimit, BadLimit(v)); },
         [](Rig& r) { return Floats(r.configurable->GetLimit(ConfigurableJoint::kLinearLimit)); }, "Configurable"},
        {"configurable angularZLimit", "angularZLimit",
         [](Rig& r, float v) { r.configurable->SetLimit(ConfigurableJoint::kAngularZLimit, BadLimit(v)); },
         [](Rig& r) { return Floats(r.configurable->GetLimit(ConfigurableJoint::kAngularZLimit)); }, "Configurable"},
        {"configurable xDrive", "xDrive",
         [](Rig& r, float v) { r.configurable->SetDrive(ConfigurableJoint::kXDrive, BadDrive(v)); },
         [](Rig& r) { return Floats(r.configurable->GetDrive(ConfigurableJoint::kXDrive)); }, "Configurable"},
        {"configurable slerpDrive", "slerpDrive",
         [](Rig& r, float v) { r.configurable->SetDrive(ConfigurableJoint::kSlerpDrive, BadDrive(v)); },
         [](Rig& r) { return Floats(r.configurable->GetDrive(ConfigurableJoint::kSlerpDrive)); }, "Configurable"},
        {"configurable projectionDistance", "projectionDistance",
         [](Rig& r, float v) { r.configurable->SetProjectionDistance(v); },
         [](Rig& r) { return std::vector<float>{r.configurable->GetProjectionDistance()}; }, "Configurable"},
        {"configurable projectionAngle", "projectionAngle",
         [](Rig& r, float v) { r.configurable->SetProjectionAngle(v); },
         [](Rig& r) { return std::vector<float>{r.configurable->GetProjectionAngle()}; }, "Configurable"},
        {"configurable targetPosition", "targetPosition",
         [](Rig& r, float v) { r.configurable->SetTargetPosition(Vector3f(v, 0, 0)); },
         [](Rig& r) { return Floats(r.configurable->GetTargetPosition()); }, "Configurable"},
        {"configurable targetRotation", "targetRotation",
         [](Rig& r, float v) { r.configurable->SetTargetRotation(Quaternionf(v, 0, 0, 1)); },
         [](Rig& r) { return Floats(r.configurable->GetTargetRotation()); }, "Configurable"},
        {"configurable targetVelocity", "targetVelocity",
         [](Rig& r, float v) { r.configurable->SetTargetVelocity(Vector3f(0, v, 0)); },
         [](Rig& r) { return Floats(r.configurable->GetTargetVelocity()); }, "Configurable"},
        {"configurable targetAngularVelocity", "targetAngularVelocity",
         [](Rig& r, float v) { r.configurable->SetTargetAngularVelocity(Vector3f(0, 0, v)); },
         [](Rig& r) { return Floats(r.configurable->GetTargetAngularVelocity()); }, "Configurable"},
    };
    return cases;
}

// Exact comparison, with no tolerance, because a refused value must leave the old one untouched. A
// NaN on either side makes the lists differ, so {0.5} against {NaN} is false and a stored NaN is
// caught. Infinity equals itself, so a field that was infinite beforehand still counts as
// unchanged.
bool SameFloats(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]) && !(std::isinf(a[i]) && a[i] == b[i]))
            return false;
    return true;
}
} // namespace

class NotFiniteValues : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }

    // Makes a box with a body, adds the joint of type T to it and records both object and body in
    // the rig. The rig's material must already be set, since it is dereferenced here. T needs a
    // kClassID, by which the component is added.
    template <class T> T* Jointed(Rig& rig, const char* name, const Vector3f& position)
    {
        Norvo::GameObject& gameObject = MakeObject(name, position, "Rigidbody", "BoxCollider");
        gameObject.QueryComponent<BoxCollider>()->SetMaterial(rig.material->GetInstanceID());
        // The joint goes on last, when the Rigidbody is already in place.
        Norvo::AddComponentUnchecked(gameObject, T::kClassID);
        rig.bodies.push_back(gameObject.QueryComponent<Rigidbody>());
        rig.objects.push_back(&gameObject);
        return gameObject.QueryComponent<T>();
    }

    // Takes the game objects away before the material their colliders refer to. The rig's pointers
    // are not cleared, so nothing in it may be used afterwards.
    static void Destroy(Rig& rig)
    {
        for (Norvo::GameObject* gameObject : rig.objects)
            DestroyObjectWithChecks(gameObject);
        DestroySingleObject(rig.material);
    }

    // Returns a rig that the caller must pass to Destroy if another is to be built in the same
    // test; otherwise two floors and two sets of bodies would share the scene.
    Rig Build()
    {
        Rig rig;
        // Comes first because the floor and each jointed box take their material from it.
        rig.material = PhysicMaterial::CreateRuntimeMaterial("Grit");
        BoxCollider& floor = MakeBox(Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40));
        floor.SetMaterial(rig.material->GetInstanceID());
        rig.objects.push_back(floor.GetGameObject());
        // The four jointed boxes start 4 units apart along x, at 0, 4, 8 and 12.
        rig.hinge = Jointed<HingeJoint>(rig, "Hinge", Vector3f(0, 0.6f, 0));
        rig.hinge->SetUseLimits(true);
        rig.hinge->SetUseSpring(true);
        rig.hinge->SetUseMotor(true);
        rig.spring = Jointed<SpringJoint>(rig, "Spring", Vector3f(4, 0.6f, 0));
        rig.character = Jointed<CharacterJoint>(rig, "Character", Vector3f(8, 0.6f, 0));
        rig.configurable = Jointed<ConfigurableJoint>(rig, "Configurable", Vector3f(12, 0.6f, 0));
        for (int motion = 0; motion < ConfigurableJoint::kMotionCount; ++motion)
            rig.configurable->SetMotion(static_cast<ConfigurableJoint::Motion>(motion), 1);
        rig.configurable->SetProjectionMode(1);
        // A push so every body moves and every joint works.
        for (Rigidbody* body : rig.bodies)
            body->SetVelocity(Vector3f(1, 2, 0.5f));
        return rig;
    }
};

// Looks for a bad value in two places: the getter shows whether it was stored, and the simulation
// afterwards shows whether it reached the solver without being stored.
TEST_F(NotFiniteValues, EverySetterRefusesThemAndKeepsEveryBodyFinite)
{
    for (const Case& c : Cases())
        for (float bad : {kNaN, kInfinity})
        {
            // Names the case in any failure below, for example "hinge motor NaN", as the loops run
            // the same checks for each entry.
            SCOPED_TRACE(std::string(c.name) + (std::isnan(bad) ? " NaN" : " infinity"));
            // A new rig for each value keeps one case's damage from showing up in the next.
            Rig rig = Build();
            // Read before the set call, so the test needs no knowledge of the defaults.
            const std::vector<float> before = c.read(rig);
            {
                // The inner scope ends the capture before the simulation runs, so the count covers
                // the setter call alone.
                LogCapture log;
                c.set(rig, bad);
                EXPECT_TRUE(SameFloats(c.read(rig), before));
                // Exactly one: silence would hide the refusal, and a second line would mean the
                // value was reported twice. The captured text is printed on failure.
                EXPECT_EQ(log.Count(), 1u) << log.All();
                for (const CapturedPrint& print : log.Prints())
                    EXPECT_EQ(print.level, 2) << print.text; // a warning
                // For the bounciness case the log has to contain "'Grit': bounciness must be a
                // finite".
                EXPECT_TRUE(log.Contains(std::string("'") + c.objectName + "': " + c.property + " must be a finite"))
                    << log.All();
            }
            // A bad number may need some steps to spread from a joint or contact to the bodies,
            // hence a run of 200 instead of a single step.
            for (int step = 0; step < 200; ++step)
                manager->StepSimulation();
            for (Rigidbody* body : rig.bodies)
            {
                const Vector3f p = body->GetPosition();
                const Vector3f v = body->GetVelocity();
                // std::isfinite is false for NaN and for both infinities. Position and velocity
                // are checked separately, because either could go bad while the other still holds
                // a number.
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                    << body->GetGameObject()->GetName();
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                    << body->GetGameObject()->GetName();
            }
            // Reached even after a failed check, since EXPECT does not leave the loop body.
            Destroy(rig);
        }
}

// +infinity is a force limit's "no limit"; finite values keep the clamps they always had.
TEST_F(NotFiniteValues, ForceLimitsTakeInfinityAndFiniteValuesKeepTheirClamps)
{
    Rig rig = Build();
    // Starts after Build, so only the setters below are counted.
    LogCapture log;
    rig.hinge->SetBreakForce(kInfinity);
    JointMotor motor;
    // The target velocity keeps its default, so the infinite force is the only unusual field, and
    // SetMotor must treat the two fields differently: an infinite velocity is refused in the table
    // above.
    motor.force = kInfinity;
    rig.hinge->SetMotor(motor);
    // Checked before the clamps, so this says nothing about whether clamping logs.
    EXPECT_EQ(log.Count(), 0u) << log.All();
    EXPECT_EQ(rig.hinge->GetBreakForce(), kInfinity);
    EXPECT_EQ(rig.hinge->GetMotor().force, kInfinity);
    // Out of range but finite, so the value is clamped and not refused: 3 becomes 1 here, and the
    // friction of -2 below becomes 0.
    rig.material->SetBounciness(3);
    EXPECT_EQ(rig.material->GetBounciness(), 1.0f);
    rig.material->SetDynamicFriction(-2);
    EXPECT_EQ(rig.material->GetDynamicFriction(), 0.0f);
}
