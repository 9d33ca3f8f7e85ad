#pragma once
// The records through which the physics manager steps rigid bodies. A rigid body owns one
// PhysicsBodyLink (linked into a depth list with PhysicsManager::AddRigidbodyByDepth) and, while it
// interpolates, one InterpolationRecord (in PhysicsManager::GetInterpolationList); it unlinks both
// before it goes away.
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"

class Transform;

namespace PhysicsKit
{
class Actor;
}

enum RigidbodyInterpolation
{
    kInterpolateNone = 0,
    kInterpolateInterpolate = 1,
    kInterpolateExtrapolate = 2,
};

struct PhysicsBodyLink
{
    PhysicsKit::Actor* actor = nullptr;
    Transform* transform = nullptr;
    int interpolation = kInterpolateNone;
    // Not 0 while the body's owner writes its own pose; the fixed step then leaves its transform alone.
    int writeBackSuppression = 0;
    IntrusiveListNode<PhysicsBodyLink> depthNode{this};
};

struct InterpolationRecord
{
    IntrusiveListNode<InterpolationRecord> node{this};
    Vector3f previousPosition;
    Quaternionf previousRotation;
    PhysicsBodyLink* body = nullptr;
    // Set when the body's pose was set directly; cleared by every fixed step.
    int skip = 1;
};
