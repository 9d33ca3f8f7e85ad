#pragma once
// Plain creation records of the kit's objects, with the kit's defaults.
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/KitTypes.h"

namespace PhysicsKit
{
class ConvexMesh;
class TriangleMesh;
class HeightField;
class CCDSkeleton;

struct SceneDescription
{
    Vector3f gravity = Vector3f(0, 0, 0); // metres per second squared
    float maxTimestep = 1.0f / 60.0f;     // seconds per sub-step
    int maxIterations = 8;                // sub-steps per simulate call
    int timingMethod = kTimingFixed;
};

struct MaterialDescription
{
    float dynamicFriction = 0;
    float staticFriction = 0;
    float restitution = 0;
    float dynamicFrictionV = 0;
    float staticFrictionV = 0;
    Vector3f dirOfAnisotropy = Vector3f(1, 0, 0);
    uint32_t flags = 0;
    int frictionCombineMode = kCombineAverage;
    int restitutionCombineMode = kCombineAverage;
};

// Tyre force over slip: rising to the extremum, settling on the asymptote beyond; values are scaled by
// the stiffness factor (newtons).
struct TireFunctionDescription
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;
};

struct SpringDescription
{
    float spring = 0;      // newtons per metre
    float damper = 0;      // newtons per metre per second
    float targetValue = 0; // joints: their target; wheels: the compression where the spring rests, as a
                           // fraction of the travel
};

// A wheel hangs from its shape's origin down the shape's -Y by up to the suspension travel, and rolls
// about the shape's X axis (forward is +Z turned by the steer angle).
struct WheelDescription
{
    float radius = 1.0f;           // metres
    float suspensionTravel = 1.0f; // metres
    SpringDescription suspension;
    TireFunctionDescription longitudinalTireForceFunction;
    TireFunctionDescription lateralTireForceFunction;
    float inverseWheelMass = 1.0f; // per kilogram
    uint32_t wheelFlags = 0;       // WheelFlags
    float motorTorque = 0;         // newton metres
    float brakeTorque = 0;         // newton metres, never negative
    float steerAngle = 0;          // radians about the shape's Y
};

struct ShapeDescription
{
    int type = kShapeSphere;
    Pose localPose;
    Vector3f dimensions = Vector3f(1, 1, 1); // box half extents
    float radius = 0.5f;                     // sphere and capsule
    float height = 1.0f;                     // capsule: distance between the cap centres, along local y
    Vector3f planeNormal = Vector3f(0, 1, 0);
    float planeDistance = 0;
    ConvexMesh* convexMesh = nullptr;
    TriangleMesh* triangleMesh = nullptr;
    HeightField* heightField = nullptr;
    Vector3f heightFieldScale = Vector3f(1, 1, 1); // row spacing, metres per height unit, column spacing
    WheelDescription wheel;
    CCDSkeleton* ccdSkeleton = nullptr; // the SDK's; the shape only refers to it
    uint16_t group = 0;                 // 0..31
    uint32_t flags = 0;
    uint16_t materialIndex = 0;
    void* userData = nullptr;
};

struct BodyDescription
{
    float mass = 1.0f;
    // Zero: computed from the shapes at creation.
    Vector3f massSpaceInertia = Vector3f(0, 0, 0);
    Pose massLocalPose; // centre of mass and inertia frame, in the actor's frame
    Vector3f linearVelocity;
    Vector3f angularVelocity;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool kinematic = false; // same as kBodyKinematic in flags
    uint32_t flags = 0;     // BodyFlags
    int solverIterationCount = 4;
    float wakeUpCounter = 0.4f;      // seconds of rest before it may sleep
    float maxAngularVelocity = -1;   // negative: the SDK's
    float sleepLinearVelocity = -1;  // negative: the SDK's
    float sleepAngularVelocity = -1; // negative: the SDK's
    // Metres a sub-step must move the body before its CCD skeletons are swept; 0: any motion.
    float ccdMotionThreshold = 0;
};

struct ActorDescription
{
    Pose globalPose;
    std::vector<ShapeDescription> shapes;
    bool hasBody = false; // false: a static actor; a dynamic one may start without shapes
    BodyDescription body;
    uint16_t group = 0; // actor group, for the contact-pair flags
    void* userData = nullptr;
};

// A grid of rows x columns 32-bit samples, row by row (rows run along the shape's local X, columns
// along its local Z). A sample packs, from bit 0: the signed 16-bit height in height units, the 7-bit
// material of the cell's first triangle, the tessellation flag (set: the cell is split on the diagonal
// from its first sample to the sample one row and one column further), the second triangle's 7-bit
// material, and one unused bit.
struct HeightFieldDescription
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    std::vector<uint32_t> samples;
};
} // namespace PhysicsKit
