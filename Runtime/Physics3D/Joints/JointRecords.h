#pragma once
// Serialized records shared by the character and configurable joints.
#include <cstdint>

#include "Platform/PhysicsKit/KitTypes.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

namespace PhysicsKit
{
struct SoftLimit;
struct D6Drive;
} // namespace PhysicsKit

class Object;

// "limit" in degrees for angular limits, metres for the linear one.
struct SoftJointLimit
{
    float limit = 0;
    float bounciness = 0;
    float spring = 0;
    float damper = 0;

    // The kit's limit, with the value in radians when `angular`.
    PhysicsKit::SoftLimit ToKit(bool angular) const;
    NORVO_DECLARE_SERIALIZE(SoftJointLimit)
};

// "mode" is the kit's drive type: 0 none, 1 position, 2 velocity, 3 both.
struct JointDrive
{
    int mode = 0;
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = PhysicsKit::kMaxForce;

    PhysicsKit::D6Drive ToKit() const;
    NORVO_DECLARE_SERIALIZE(JointDrive)
};

// Finite values only (a drive's maximum force may be +infinity, no limit); otherwise a warning names
// `owner` and `property`, and the answer is false.
bool AcceptFinite(const Object& owner, const char* property, const SoftJointLimit& limit);
bool AcceptFinite(const Object& owner, const char* property, const JointDrive& drive);
