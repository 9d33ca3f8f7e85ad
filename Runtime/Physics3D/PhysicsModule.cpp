/*
 * Gives callers access to 3D physics through base components and untyped pointers, forwarding to
 * the manager, the bodies, the kit SDK and the mesh cooking. Component arguments are checked by
 * class id before the cast, while untyped pointers are cast as they come, so the caller must pass
 * the right type. A collision mesh has to be released with the kind it was created with.
 */
#include "Runtime/Physics3D/PhysicsModule.h"

#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Cloth/SkinnedCloth.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"
#include "Runtime/Physics3D/MemoryStream.h"
#include "Runtime/Physics3D/MeshCooking.h"
#include "Runtime/Physics3D/Messages/PhysicsEventRecords.h"
#include "Runtime/Physics3D/Physics3DScriptingHooks.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

void PhysicsModule::SetCapsuleColliderHeight(Norvo::Component& capsule, float height)
{
    if (capsule.GetClassID() == ClassID::kCapsuleCollider)
        static_cast<CapsuleCollider&>(capsule).SetHeight(height);
}

Vector3f PhysicsModule::GetGravity() const
{
    // Before the manager exists, gravity reads as zero.
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager ? manager->GetGravity() : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f PhysicsModule::GetBodyVelocity(const Norvo::Component& rigidbody) const
{
    if (rigidbody.GetClassID() != ClassID::kRigidbody)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return static_cast<const Rigidbody&>(rigidbody).GetVelocity();
}

bool PhysicsModule::GetRigidbodyNetworkState(const Norvo::Component& rigidbody, RigidbodyNetworkState& state) const
{
    // On false the state is left untouched, so the caller must not read it.
    if (rigidbody.GetClassID() != ClassID::kRigidbody)
        return false;
    const Rigidbody& body = static_cast<const Rigidbody&>(rigidbody);
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
    return true;
}

void PhysicsModule::SetRigidbodyNetworkState(Norvo::Component& rigidbody, const RigidbodyNetworkState& state)
{
    if (rigidbody.GetClassID() != ClassID::kRigidbody)
        return;
    Rigidbody& body = static_cast<Rigidbody&>(rigidbody);
    body.SetPosition(state.position);
    body.SetRotation(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

ScriptingObject* PhysicsModule::CreateCollisionObject(const void* contactRecord)
{
    // The hook is a function pointer that may be unset; then, as for a null record, there is no
    // object.
    ScriptingObject* (*create)(const ContactEventRecord&) = GetPhysics3DScriptingHooks().createCollisionObject;
    if (!contactRecord || !create)
        return nullptr;
    return create(*static_cast<const ContactEventRecord*>(contactRecord));
}

void PhysicsModule::SkinnedClothOperation(void* cloth, const SkinnedClothVertices& vertices)
{
    // A cast from an untyped pointer adjusts nothing, so it must have been made from a
    // SkinnedCloth pointer, not from one to a base class.
    if (cloth)
        static_cast<Norvo::SkinnedCloth*>(cloth)->TakeSkinnedVertices(vertices);
}

PhysicsKit::HeightField* PhysicsModule::CreateHeightField(const PhysicsKit::HeightFieldDescription& description)
{
    PhysicsKit::Sdk* sdk = GetPhysicsSDK();
    return sdk ? sdk->CreateHeightField(description) : nullptr;
}

void PhysicsModule::ReleaseHeightField(PhysicsKit::HeightField& field)
{
    // Without an SDK the call does nothing.
    if (PhysicsKit::Sdk* sdk = GetPhysicsSDK())
        sdk->ReleaseHeightField(field);
}

void* PhysicsModule::CookCollisionStream(const Mesh& mesh, int kind)
{
    return CookMeshToNewStream(mesh, kind);
}

void PhysicsModule::ReleaseCollisionStream(void* stream)
{
    ReleaseStream(static_cast<MemoryStream*>(stream));
}

void* PhysicsModule::CreateCollisionMesh(const Mesh& mesh, int kind, void* stream)
{
    // Without a stream the mesh is cooked on the spot; with one, the mesh argument is not used and
    // only the kind and the stream count.
    if (!stream)
        return CookAndCreateMesh(mesh, kind, Matrix4x4f(), 0);
    return CreateMeshFromStream(kind, *static_cast<MemoryStream*>(stream));
}

void PhysicsModule::ReleaseCollisionMesh(int kind, void* collisionMesh)
{
    // The pointer carries no type, so the kind alone picks the release function; every kind but
    // convex is released as a triangle mesh.
    if (kind == kCookConvexMesh)
        ReleaseConvexMesh(collisionMesh);
    else
        ReleaseTriangleMesh(collisionMesh);
}
