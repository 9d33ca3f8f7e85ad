/*
 * Builds a kit cloth in world space from a mesh and keeps it in step with the serialized settings.
 * CreateKitCloth is the one place that makes it: the base fills the buffers and the common
 * description, this class adds its own values, and the listed colliders are attached last. The
 * setters clamp and store a value, then pass it to the live cloth, or rebuild the cloth where a
 * live change won't do. Tearing is noticed by comparing the kit's vertex count with the simulated
 * one, which has to happen before the base takes up the results and makes them equal.
 */
#include "Runtime/Physics3D/Cloth/InteractiveCloth.h"

#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothDescriptions.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/Cloth/ClothMessages.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

template <class TransferFunction> void ClothAttachment::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Collider);
    TRANSFER(m_TwoWayInteraction);
    TRANSFER(m_Tearable);
}

namespace Norvo
{
NORVO_IMPLEMENT_OBJECT_CLASS(InteractiveCloth)

namespace
{
using namespace ClothMessages;

// Negative input is reported and replaced by zero, so a bad value never reaches the kit as a
// negative one.
float ClampAtLeastZero(float value, int instanceID)
{
    if (value < 0)
    {
        NORVO_ERROR_OBJECT(kAtLeastZero, instanceID);
        return 0;
    }
    return value;
}
} // namespace

InteractiveCloth::InteractiveCloth(MemLabel label)
    : Cloth(label), m_Friction(0.5f), m_Density(1), m_Pressure(0), m_CollisionResponse(0), m_AttachmentTearFactor(0.5f),
      m_AttachmentResponse(0.2f), m_TearFactor(0)
{
}

InteractiveCloth::~InteractiveCloth()
{
    // The kit cloth holds pointers into the base's vectors, so it has to go here, before the base
    // destructor frees them.
    m_FixedUpdateNode.Unlink();
    DestroyKitCloth();
}

template <class TransferFunction> void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Mesh);
    TRANSFER(m_Friction);
    TRANSFER(m_Density);
    TRANSFER(m_Pressure);
    TRANSFER(m_CollisionResponse);
    TRANSFER(m_AttachmentTearFactor);
    TRANSFER(m_AttachmentResponse);
    TRANSFER(m_TearFactor);
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders", kAlignBytesFlag);
}

NORVO_IMPLEMENT_TRANSFER(InteractiveCloth)

void InteractiveCloth::ResetToDefaults()
{
    // Resets the settings only, to the constructor's values. An existing kit cloth is left as it
    // is until the setters run.
    Super::ResetToDefaults();
    m_Mesh = PPtr<Mesh>();
    m_Friction = 0.5f;
    m_Density = 1;
    m_Pressure = 0;
    m_CollisionResponse = 0;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
    m_TearFactor = 0;
    m_AttachedColliders.clear();
}

// Rebuilds from the current settings, and on failure leaves the object without a kit cloth. The
// old cloth goes first because it points into the buffers that BuildSimulationMesh reassigns.
// Simulation state, including tears, is not carried over.
void InteractiveCloth::CreateKitCloth()
{
    DestroyKitCloth();
    // Recorded before the early returns, so a mesh that can't be built also counts as handled and
    // SetMesh doesn't try it again.
    m_BuiltFromMesh = m_Mesh;
    SetMeshReference(m_Mesh);
    if (!static_cast<Mesh*>(m_Mesh))
        return;
    m_Torn = false;
    // A tearable cloth gets twice the room and a parent index array; 100 vertices can then grow to
    // 200. Otherwise the buffers fit the mesh exactly unless an earlier vertex count was larger.
    if (!BuildSimulationMesh(true, false, m_TearFactor > 0 ? 2 : 1))
        return;
    PhysicsKit::ClothDescription description;
    // The mesh is cooked as tearable whatever the tear factor is; kClothTearable below decides
    // whether this cloth tears.
    FillClothDescription(description, true);
    if (!description.clothMesh)
        return;
    description.density = m_Density;
    description.pressure = m_Pressure;
    description.friction = m_Friction;
    // Settings count from zero while the kit gets one more, so 0.5 is passed as 1.5. SetTearFactor
    // applies the same offset.
    if (m_TearFactor > 0)
        description.tearFactor = m_TearFactor + 1;
    description.collisionResponseCoefficient = m_CollisionResponse;
    description.attachmentTearFactor = m_AttachmentTearFactor + 1;
    description.attachmentResponseCoefficient = m_AttachmentResponse;
    if (m_Pressure > 0)
        description.flags |= PhysicsKit::kClothPressure;
    if (m_CollisionResponse > 0)
        description.flags |= PhysicsKit::kClothCollisionTwoWay;
    if (m_TearFactor > 0)
        description.flags |= PhysicsKit::kClothTearable;
    PhysicsKit::Scene* scene = GetMainScene();
    PhysicsKit::Cloth* cloth = scene ? scene->CreateCloth(description) : nullptr;
    if (!cloth)
    {
        // No cloth took over the cooked mesh, so it is released here or it would leak.
        if (PhysicsKit::Sdk* sdk = GetPhysicsSDK())
            sdk->ReleaseClothMesh(*description.clothMesh);
        return;
    }
    // The cloth must be registered before the loop, since AttachToCollider fetches it through
    // GetKitCloth. Empty references are skipped, and a collider without a shape doesn't stop the
    // others.
    SetKitCloth(cloth, scene);
    for (const ClothAttachment& attachment : m_AttachedColliders)
        if (Collider* collider = attachment.m_Collider)
            AttachToCollider(*collider, attachment.m_Tearable, attachment.m_TwoWayInteraction);
}

void InteractiveCloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, so the setters are run again with the fields' own values
    // to clamp them and pass them on. A changed mesh is handled first. Each setter fetches the kit
    // cloth anew, because a rebuild can replace it or leave none.
    if (GetKitCloth())
    {
        if (m_Mesh != m_BuiltFromMesh)
            CreateKitCloth();
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Super::AwakeFromLoad(mode);
}

void InteractiveCloth::SetMesh(PPtr<Mesh> mesh)
{
    if (mesh == m_BuiltFromMesh)
        return;
    // Stored before the rebuild, which reads m_Mesh.
    m_Mesh = mesh;
    SetParametersChanged();
    CreateKitCloth();
}

void InteractiveCloth::SetFriction(float value)
{
    value = ClampAtLeastZero(value, GetInstanceID());
    if (value > 1)
    {
        NORVO_ERROR_OBJECT(kAtMostOne, GetInstanceID());
        value = 1;
    }
    // Compared after clamping and before storing, so setting 1.4 on a friction that is already 1
    // reports the error but marks no change.
    if (value != m_Friction)
        SetParametersChanged();
    m_Friction = value;
    if (PhysicsKit::Cloth* cloth = GetKitCloth())
        cloth->SetFriction(value);
}

void InteractiveCloth::SetDensity(float value)
{
    if (value <= 0)
    {
        NORVO_ERROR_OBJECT(kAboveZero, GetInstanceID());
        value = 0;
    }
    if (value != m_Density)
        SetParametersChanged();
    m_Density = value;
    // Density is given to the kit only at creation, so a new value means a rebuild. The test is
    // against the kit's value because after loading m_Density already holds the new one.
    if (PhysicsKit::Cloth* cloth = GetKitCloth())
        if (cloth->GetDensity() != value)
            CreateKitCloth();
}

void InteractiveCloth::SetPressure(float value)
{
    value = ClampAtLeastZero(value, GetInstanceID());
    if (value != m_Pressure)
        SetParametersChanged();
    m_Pressure = value;
    PhysicsKit::Cloth* cloth = GetKitCloth();
    if (!cloth)
        return;
    // A torn cloth is not inflated again. The value is still stored and takes effect at the next
    // rebuild, which clears m_Torn.
    if (value > 0 && !m_Torn)
        cloth->SetPressure(value);
    SetKitFlag(PhysicsKit::kClothPressure, value > 0 && !m_Torn);
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    value = ClampAtLeastZero(value, GetInstanceID());
    if (value != m_CollisionResponse)
        SetParametersChanged();
    m_CollisionResponse = value;
    PhysicsKit::Cloth* cloth = GetKitCloth();
    if (!cloth)
        return;
    // Zero switches the two-way flag off and leaves the kit's coefficient alone.
    if (value > 0)
        cloth->SetCollisionResponseCoefficient(value);
    SetKitFlag(PhysicsKit::kClothCollisionTwoWay, value > 0);
}

void InteractiveCloth::SetTearFactor(float value)
{
    value = ClampAtLeastZero(value, GetInstanceID());
    if (value != m_TearFactor)
        SetParametersChanged();
    m_TearFactor = value;
    PhysicsKit::Cloth* cloth = GetKitCloth();
    if (!cloth)
        return;
    // Going from 0 to 0.5 needs the larger buffers and parent indices, so the cloth is rebuilt;
    // going from 0.5 to 0.8 only passes 1.8 on. The kit's flag is tested instead of the old field,
    // which loading may have overwritten.
    if (((cloth->GetFlags() & PhysicsKit::kClothTearable) != 0) != (value > 0))
        CreateKitCloth();
    else if (value > 0)
        cloth->SetTearFactor(value + 1);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    value = ClampAtLeastZero(value, GetInstanceID());
    if (value != m_AttachmentTearFactor)
        SetParametersChanged();
    m_AttachmentTearFactor = value;
    if (PhysicsKit::Cloth* cloth = GetKitCloth())
        if (value > 0)
            cloth->SetAttachmentTearFactor(value + 1);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    value = ClampAtLeastZero(value, GetInstanceID());
    if (value > 1)
    {
        NORVO_ERROR_OBJECT(kAtMostOne, GetInstanceID());
        value = 1;
    }
    if (value != m_AttachmentResponse)
        SetParametersChanged();
    m_AttachmentResponse = value;
    if (PhysicsKit::Cloth* cloth = GetKitCloth())
        cloth->SetAttachmentResponseCoefficient(value);
}

// Attaches in the kit only. m_AttachedColliders is not changed, and a rebuild attaches just the
// colliders in that list.
bool InteractiveCloth::AttachToCollider(Collider& collider, bool tearable, bool twoWay)
{
    PhysicsKit::Cloth* cloth = GetKitCloth();
    if (!cloth)
        return false;
    PhysicsKit::Shape* shape = collider.GetShape();
    if (!shape)
        return false;
    cloth->AttachToShape(*shape, (twoWay ? PhysicsKit::kClothAttachmentTwoWay : 0u) |
                                     (tearable ? PhysicsKit::kClothAttachmentTearable : 0u));
    SetParametersChanged();
    return true;
}

void InteractiveCloth::DetachFromCollider(Collider& collider)
{
    PhysicsKit::Cloth* cloth = GetKitCloth();
    // A collider whose game object is missing or inactive is left alone. Here too the list stays
    // as it is.
    Norvo::GameObject* gameObject = collider.GetGameObject();
    if (!cloth || !gameObject || !gameObject->IsActive())
        return;
    if (PhysicsKit::Shape* shape = collider.GetShape())
        cloth->DetachFromShape(*shape);
    SetParametersChanged();
}

void InteractiveCloth::AddForceAtPosition(const Vector3f& force, const Vector3f& position, float radius, int mode)
{
    PhysicsKit::Cloth* cloth = GetKitCloth();
    if (!cloth)
        return;
    // The cloth is woken before the force is added, except when the engine itself put it to sleep.
    if (!IsSleptByEngine())
        cloth->WakeUp(ClothWakeUpCounter());
    cloth->AddDirectedForceAtPos(position, force, radius, mode);
}

// Sees a tear as more kit vertices than simulated ones, such as 102 against 100. m_Torn then stays
// set until CreateKitCloth, and SetPressure keeps pressure off meanwhile.
void InteractiveCloth::NoteTearing()
{
    if (GetKitCloth() && GetKitVertexCount() > GetSimulatedVertexCount())
    {
        m_Torn = true;
        SetKitFlag(PhysicsKit::kClothPressure, false);
    }
}

void InteractiveCloth::FixedUpdate()
{
    Super::FixedUpdate();
    NoteTearing();
}

void InteractiveCloth::TakeUpSimulationResults()
{
    // Must come before the base call, which raises the simulated count to the kit's and would hide
    // the tear.
    NoteTearing();
    Super::TakeUpSimulationResults();
}

void InteractiveCloth::Suspend()
{
    Super::Suspend();
    // A suspended cloth is held in place and takes no part in collisions; Resume clears the same
    // two flags, so they have to match.
    SetKitFlag(PhysicsKit::kClothStatic | PhysicsKit::kClothDisableCollision, true);
}

void InteractiveCloth::Resume()
{
    Super::Resume();
    SetKitFlag(PhysicsKit::kClothStatic | PhysicsKit::kClothDisableCollision, false);
}
} // namespace Norvo
