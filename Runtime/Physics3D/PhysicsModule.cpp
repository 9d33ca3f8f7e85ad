#include "Runtime/Physics3D/PhysicsModule.h"

#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"

void PhysicsModule::SetCapsuleColliderHeight(Norvo::Component& capsule, float height)
{
    if (capsule.GetClassID() == ClassID::kCapsuleCollider)
        static_cast<CapsuleCollider&>(capsule).SetHeight(height);
}
