// Feeds arbitrary bytes to the streamed read of the 2D physics classes, then their consistency check.
// The first byte picks the class; whatever the data, nothing may crash and no stored value may leave its
// range (or be NaN) once the check ran.
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Physics2D/Joints/DistanceJoint2D.h"
#include "Runtime/Physics2D/Joints/HingeJoint2D.h"
#include "Runtime/Physics2D/Joints/SliderJoint2D.h"
#include "Runtime/Physics2D/Joints/SpringJoint2D.h"
#include "Runtime/Physics2D/Joints/WheelJoint2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
// The first input byte modulo the eight entries indexes this table, so a byte of 10 selects entry
// 2, Rigidbody2D. Reordering or inserting entries changes which class an existing corpus input
// reaches. A class added here without a case in CheckStored is still read and written, but none of
// its values are checked.
const int kFuzzClasses[] = {ClassID::kPhysics2DSettings, ClassID::kPhysicsMaterial2D, ClassID::kRigidbody2D,
                            ClassID::kDistanceJoint2D,   ClassID::kSpringJoint2D,     ClassID::kHingeJoint2D,
                            ClassID::kSliderJoint2D,     ClassID::kWheelJoint2D};

// Drops each console message without reading its arguments, so malformed inputs don't flood the
// fuzzer's output.
int Quiet(int, const char*, va_list)
{
    return 0;
}

// Calls abort rather than assert, so the checks stay active in builds with NDEBUG, and libFuzzer
// reports the abort as a crash and keeps the input.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Both ends are inclusive. A comparison with NaN is false, so NaN fails here; testing for "below
// lower or above upper" instead would let it through.
bool Within(float value, float lower, float upper)
{
    return value >= lower && value <= upper;
}

// The class ID decides which static_cast is valid, so each case must cast to the class its label
// names. An ID without a case returns with nothing checked.
void CheckStored(Object& object)
{
    switch (object.GetClassID())
    {
    case ClassID::kPhysics2DSettings:
    {
        Physics2DSettings& settings = static_cast<Physics2DSettings&>(object);
        Require(settings.GetVelocityIterations() >= 1 && settings.GetPositionIterations() >= 1);
        // The index is cast straight to the enum, which relies on the tuning values being numbered
        // from 0 without gaps.
        for (int i = 0; i < Physics2DSettings::kTuningValueCount; ++i)
            Require(Within(settings.GetTuningValue(Physics2DSettings::TuningValue(i)), 0.0001f, 1000000.0f));
        Require(settings.GetLayerCollisionMatrix().size() >= 32);
        // Gravity has no range to keep; each component only has to be neither NaN nor infinite.
        Require(std::isfinite(settings.GetGravity().x) && std::isfinite(settings.GetGravity().y));
        break;
    }
    case ClassID::kPhysicsMaterial2D:
    {
        PhysicsMaterial2D& material = static_cast<PhysicsMaterial2D&>(object);
        Require(Within(material.GetFriction(), 0, 100000) && Within(material.GetBounciness(), 0, 100000));
        break;
    }
    case ClassID::kRigidbody2D:
    {
        Rigidbody2D& body = static_cast<Rigidbody2D&>(object);
        // The lower limit of the mass is above zero, unlike that of the drag: a stored 0 fails for
        // the first and passes for the second.
        Require(Within(body.GetMass(), 0.0001f, 1000000) && Within(body.GetDrag(), 0, 1000000));
        Require(Within(body.GetAngularDrag(), 0, 1000000) && Within(body.GetGravityScale(), -1000000, 1000000));
        Require(body.GetInterpolation() < 3 && body.GetSleepMode() < 3 && body.GetCollisionDetection() < 2);
        break;
    }
    case ClassID::kDistanceJoint2D:
        Require(Within(static_cast<DistanceJoint2D&>(object).GetDistance(), 0.005f, 1000000));
        break;
    case ClassID::kSpringJoint2D:
    {
        SpringJoint2D& spring = static_cast<SpringJoint2D&>(object);
        Require(Within(spring.GetDistance(), 0.005f, 1000000) && Within(spring.GetDampingRatio(), 0, 1));
        Require(Within(spring.GetFrequency(), 0, 1000000));
        break;
    }
    case ClassID::kHingeJoint2D:
    {
        HingeJoint2D& hinge = static_cast<HingeJoint2D&>(object);
        Require(Within(hinge.GetMotor().m_MaximumMotorForce, 0, 1000000));
        // Each angle is bounded on its own and their order isn't compared, so a lower angle of 30
        // with an upper of -30 passes.
        Require(Within(hinge.GetLimits().m_LowerAngle, -1000000, 1000000));
        Require(Within(hinge.GetLimits().m_UpperAngle, -1000000, 1000000));
        break;
    }
    case ClassID::kSliderJoint2D:
    {
        SliderJoint2D& slider = static_cast<SliderJoint2D&>(object);
        // Equal limits pass. A NaN in either one makes the comparison false and so fails too.
        Require(slider.GetLimits().m_UpperTranslation >= slider.GetLimits().m_LowerTranslation);
        Require(Within(slider.GetAngle(), -1000000, 1000000));
        break;
    }
    case ClassID::kWheelJoint2D:
    {
        WheelJoint2D& wheel = static_cast<WheelJoint2D&>(object);
        Require(Within(wheel.GetSuspension().m_DampingRatio, 0, 1));
        Require(Within(wheel.GetSuspension().m_Frequency, 0, 1000000));
        Require(Within(wheel.GetMotor().m_MotorSpeed, -1000000, 1000000));
        break;
    }
    }
}
} // namespace

// libFuzzer calls this once before the first input; the classes registered here serve each later
// Object::Produce by class ID.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { SetConsolePrintHook(&Quiet); };
    hostOptions.registerClasses = [&]
    {
        RegisterStaticModule(GetPhysics2DModuleDescriptor());
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
    };
    StartEngineHost(hostOptions);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no class byte. A single byte is enough: the stream after it is then
    // empty.
    if (size == 0)
        return 0;
    const int classID = kFuzzClasses[data[0] % (sizeof(kFuzzClasses) / sizeof(kFuzzClasses[0]))];
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    // Sets the defaults before the read, so that a field the stream doesn't fill still holds a
    // defined value.
    object->ResetToDefaults();
    // Components are read without their game object link: a stray instance id would name a live object.
    ReadObjectFromVector(*object, std::vector<uint8_t>(data + 1, data + size), kIgnoreGameObjectLink);
    // Has to run before CheckStored, since the bytes just read can hold any float, NaN included.
    object->CheckConsistency();
    CheckStored(*object);
    // The output is discarded, not compared; the write is run only to exercise it on the checked
    // values.
    std::vector<uint8_t> written;
    WriteObjectToVector(*object, written, kIgnoreGameObjectLink);
    // The object belongs to this call, and without this each input would leave one more behind.
    DestroySingleObject(object);
    return 0;
}
