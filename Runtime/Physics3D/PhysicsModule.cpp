#include "Runtime/Physics3D/PhysicsModule.h"

#include "Runtime/Physics3D/Cloth/SkinnedCloth.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"
#include "Runtime/Physics3D/Messages/PhysicsEventRecords.h"
#include "Runtime/Physics3D/Physics3DScriptingHooks.h"

void PhysicsModule::SetCapsuleColliderHeight(Norvo::Component& capsule, float height)
{
    if (capsule.GetClassID() == ClassID::kCapsuleCollider)
        static_cast<CapsuleCollider&>(capsule).SetHeight(height);
}

ScriptingObject* PhysicsModule::CreateCollisionObject(const void* contactRecord)
{
    ScriptingObject* (*create)(const ContactEventRecord&) = GetPhysics3DScriptingHooks().createCollisionObject;
    if (!contactRecord || !create)
        return nullptr;
    return create(*static_cast<const ContactEventRecord*>(contactRecord));
}

void PhysicsModule::SkinnedClothOperation(void* cloth, const SkinnedClothVertices& vertices)
{
    if (cloth)
        static_cast<Norvo::SkinnedCloth*>(cloth)->TakeSkinnedVertices(vertices);
}
