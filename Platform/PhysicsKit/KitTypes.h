#pragma once
// Plain values and flag words of the physics kit. Numbers are the kit's own and travel through
// serialized settings and engine calls unchanged.
#include <cstdint>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

namespace PhysicsKit
{
// SDK parameters by number. Only these six change the simulation; the others are kept for callers.
enum Parameter
{
    kParamMinPenetrationForPenalty = 1, // metres of allowed penetration before the solver pushes apart
    kParamSleepLinearVelocitySquared = 2,
    kParamSleepAngularVelocitySquared = 3,
    kParamBounceThreshold = 4,    // negative: relative approach speeds below its size do not bounce
    kParamMaxAngularVelocity = 7, // radians per second
    kParamContinuousCD = 8,       // non-zero: shapes with a CCD skeleton are swept between sub-steps
    kParamCount = 128,
};

enum TimingMethod
{
    kTimingFixed = 0,
    kTimingVariable = 1, // one simulate call advances by exactly the time passed
};

enum ShapeType
{
    kShapePlane = 0,
    kShapeSphere = 1,
    kShapeBox = 2,
    kShapeCapsule = 3,
    kShapeConvex = 4,
    kShapeTriangleMesh = 5,
    kShapeHeightField = 6,
    kShapeWheel = 7, // a ray suspension with tyres; only on dynamic actors, never in contacts
};

enum ShapeFlags : uint32_t
{
    kShapeTriggerEnable = 0x1,
    kShapeDisableRaycasting = 0x2,
    // With a CCD skeleton: the shape is swept against dynamic shapes too, not only static ones.
    kShapeDynamicDynamicCCD = 0x2000,
};

// Wheel flags: which slips the tyre functions take as velocities (metres per second) rather than as
// ratios of the rolling speed.
enum WheelFlags : uint32_t
{
    kWheelLateralSlipVelocity = 0x2,
    kWheelLongitudinalSlipVelocity = 0x4,
};

enum ShapePairFlags : uint32_t
{
    kIgnorePair = 0x1,
};

// Actor-group pair flags: which touch events of a pair are reported.
enum ContactPairFlags : uint32_t
{
    kNotifyOnStartTouch = 0x2,
    kNotifyOnEndTouch = 0x4,
    kNotifyOnTouch = 0x8,
};

enum TriggerFlags : uint32_t
{
    kTriggerOnEnter = 0x1,
    kTriggerOnStay = 0x2,
    kTriggerOnLeave = 0x4,
};

// Which shapes a query looks at.
enum QueryShapes
{
    kQueryStaticShapes = 1,
    kQueryDynamicShapes = 2,
    kQueryAllShapes = 3,
};

enum SweepFlags : uint32_t
{
    kSweepStatics = 0x1,
    kSweepDynamics = 0x2,
    kSweepAllHits = 0x8,
};

enum MaterialFlags : uint32_t
{
    kMaterialAnisotropic = 0x1, // friction along dirOfAnisotropy uses the second pair of values
    kMaterialDisableFriction = 0x10,
};

// Body flags of a dynamic actor.
enum BodyFlags : uint32_t
{
    kBodyDisableGravity = 0x1,
    kBodyFrozenPositionX = 0x2,
    kBodyFrozenPositionY = 0x4,
    kBodyFrozenPositionZ = 0x8,
    kBodyFrozenRotationX = 0x10,
    kBodyFrozenRotationY = 0x20,
    kBodyFrozenRotationZ = 0x40,
    kBodyFrozen = 0x7E,
    kBodyKinematic = 0x80,
};

// Actor flags.
enum ActorFlags : uint32_t
{
    kActorDisableCollision = 0x1,
    kActorConeFriction = 0x20, // kept for callers; friction stays Bullet's
};

// How a force or torque call changes the body.
enum ForceMode
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kSmoothImpulse = 3,        // an impulse spread over the next step; the step sees its sum
    kSmoothVelocityChange = 4, // likewise for a velocity change
    kAcceleration = 5,
};

enum CombineMode
{
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3,
};

enum MeshFlags : uint32_t
{
    kMeshFlipNormals = 0x1,
    kMesh16BitIndices = 0x2,
};

enum ConvexFlags : uint32_t
{
    kConvexComputeHull = 0x4,
};

const int kShapeGroupCount = 32;
const float kMaxForce = 3.4028235e38f;

struct Pose
{
    Vector3f position = Vector3f(0, 0, 0);
    Quaternionf rotation = Quaternionf(0, 0, 0, 1);
};
} // namespace PhysicsKit
