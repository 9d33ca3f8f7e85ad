#pragma once
// Creation records of the kit's joints, with the kit's defaults. Per actor: the anchor, axis and
// normal in that actor's frame, or in world space for a null actor (the world). Angles in radians.
#include <cstdint>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitTypes.h"

namespace PhysicsKit
{
class Actor;

enum JointType
{
    kJointRevolute = 0,
    kJointD6 = 1,
    kJointDistance = 2,
};

// Joint flags of every kind.
enum JointFlags : uint32_t
{
    kJointCollisionEnabled = 0x1,
};

enum JointState
{
    kJointUnbound = 0,
    kJointSimulating = 1,
    kJointBroken = 2,
};

enum RevoluteJointFlags : uint32_t
{
    kRevoluteLimitEnabled = 0x1,
    kRevoluteMotorEnabled = 0x2,
    kRevoluteSpringEnabled = 0x4,
};

enum DistanceJointFlags : uint32_t
{
    kDistanceMaxEnforced = 0x1,
    kDistanceMinEnforced = 0x2,
    kDistanceSpringEnabled = 0x4,
};

enum D6Motion
{
    kMotionLocked = 0,
    kMotionLimited = 1,
    kMotionFree = 2,
};

// Drive type bits of a six-degree drive.
enum D6DriveType : uint32_t
{
    kDrivePosition = 0x1,
    kDriveVelocity = 0x2,
};

enum D6JointFlags : uint32_t
{
    kD6SlerpDrive = 0x1,
};

// Projection of a six-degree joint: once a step leaves its locked motions apart by more than the
// projection distance (or, with rotation, its locked rotation by more than the projection angle),
// the lighter body is moved back onto the joint.
enum JointProjectionMode
{
    kProjectionNone = 0,
    kProjectionPositionAndRotation = 1,
    kProjectionPositionOnly = 2,
};

struct JointDescription
{
    explicit JointDescription(int type) : type(type) {}
    // Joints keep a copy of their own kind's description behind this base.
    virtual ~JointDescription() = default;
    int type;
    Actor* actors[2] = {nullptr, nullptr};
    Vector3f localAnchor[2] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    Vector3f localAxis[2] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
    Vector3f localNormal[2] = {Vector3f(1, 0, 0), Vector3f(1, 0, 0)};
    float maxForce = kMaxForce;  // newtons; past it the joint breaks
    float maxTorque = kMaxForce; // newton metres
    void* userData = nullptr;
    uint32_t jointFlags = 0; // JointFlags
};

// A stop of a revolute joint. Restitution 0..1 is the share of the speed it bounces back with;
// hardness in (0, 1] is how firmly a crossed stop is pushed back (1 at once, smaller values over more
// steps). A hardness of 0, or one outside that range, is a hard stop.
struct JointLimit
{
    float value = 0;
    float restitution = 0;
    float hardness = 1;
};

// With freeSpin the motor only drives the joint up to its target speed and never brakes it.
struct JointMotor
{
    float velTarget = kMaxForce; // radians per second
    float maxForce = 0;
    bool freeSpin = false;
};

// SpringDescription: KitDescriptions.h, shared with the wheels' suspension.

struct RevoluteJointDescription : JointDescription
{
    RevoluteJointDescription() : JointDescription(kJointRevolute) {}
    JointLimit limitLow;
    JointLimit limitHigh;
    JointMotor motor;
    SpringDescription spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872665f;
    int projectionMode = 0;
    uint32_t flags = 0; // RevoluteJointFlags
};

struct DistanceJointDescription : JointDescription
{
    DistanceJointDescription() : JointDescription(kJointDistance) {}
    float minDistance = 0;
    float maxDistance = 0;
    SpringDescription spring;
    uint32_t flags = 0; // DistanceJointFlags
};

// A limit of a six-degree motion. With a spring above 0 the limit is soft: past it a spring of that
// stiffness (newtons per metre or newton metres per radian) with that damping pulls the motion back,
// and the restitution is not used.
struct SoftLimit
{
    float value = 0;
    float restitution = 0;
    float spring = 0;
    float damping = 0;
};

struct D6Drive
{
    uint32_t driveType = 0; // D6DriveType
    float spring = 0;
    float damping = 0;
    float forceLimit = kMaxForce;
};

struct D6JointDescription : JointDescription
{
    D6JointDescription() : JointDescription(kJointD6) {}
    int xMotion = kMotionFree;
    int yMotion = kMotionFree;
    int zMotion = kMotionFree;
    int swing1Motion = kMotionFree;
    int swing2Motion = kMotionFree;
    int twistMotion = kMotionFree;
    SoftLimit linearLimit;
    SoftLimit swing1Limit;
    SoftLimit swing2Limit;
    SoftLimit twistLimitLow;
    SoftLimit twistLimitHigh;
    D6Drive xDrive, yDrive, zDrive;
    D6Drive swingDrive, twistDrive, slerpDrive;
    Vector3f drivePosition = Vector3f(0, 0, 0);
    Quaternionf driveOrientation = Quaternionf(0, 0, 0, 1);
    Vector3f driveLinearVelocity = Vector3f(0, 0, 0);
    Vector3f driveAngularVelocity = Vector3f(0, 0, 0);
    int projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872665f;
    uint32_t flags = 0; // D6JointFlags
};
} // namespace PhysicsKit
