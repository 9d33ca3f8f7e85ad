/*
 * Keeps the cloth parameters in plain fields and mirrors them into a kit cloth while one exists.
 * AwakeFromLoad has the kit cloth created or refreshes the live one, FixedUpdate feeds it
 * acceleration and wakes it after a change, and Deactivate or destruction releases it. Access goes
 * through GetKitCloth, which first checks that a live scene still holds the cloth. Reasons to
 * suspend are added up in one count that also runs while no kit cloth exists, so a cloth created
 * later still starts in the right state.
 */
#include "Runtime/Physics3D/Cloth/Cloth.h"

#include <cmath>

#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitClothDescriptions.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/Cloth/ClothMessages.h"
#include "Runtime/Physics3D/Cloth/ClothRandom.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

float ClothWakeUpCounter()
{
    return 20.0f * 0.02f;
}

namespace Norvo
{
NORVO_IMPLEMENT_OBJECT_CLASS(Cloth)

namespace
{
using namespace ClothMessages;

float ClampUnit(float value, int instanceID)
{
    if (value < 0)
    {
        NORVO_ERROR_OBJECT(kAtLeastZero, instanceID);
        return 0;
    }
    if (value > 1)
    {
        NORVO_ERROR_OBJECT(kAtMostOne, instanceID);
        return 1;
    }
    return value;
}

bool HasNaN(const Vector3f& v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}
} // namespace

// The drawn views start on m_Positions, m_Normals and m_Indices themselves, so until a view is
// pointed elsewhere the simulated and the drawn data are the same storage.
Cloth::Cloth(MemLabel label)
    : Behaviour(label), m_FixedUpdateNode(this), m_BendingStiffness(0), m_StretchingStiffness(1), m_Damping(0),
      m_Thickness(0.2f), m_UseGravity(true), m_SelfCollision(false), m_ExternalAcceleration(0, 0, 0),
      m_RandomAcceleration(0, 0, 0), m_DrawnPositionsView(&m_Positions), m_DrawnNormalsView(&m_Normals),
      m_DrawnIndicesView(&m_Indices)
{
}

Cloth::~Cloth()
{
    m_FixedUpdateNode.Unlink();
    // A subclass override is out of reach from a base destructor, so this releases only what this
    // class holds.
    Cloth::DestroyKitCloth();
}

void Cloth::InitializeClass()
{
    ClothRandom::Reset();
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Register(&ClothRandom::Reset);
}

void Cloth::CleanupClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Unregister(&ClothRandom::Reset);
}

template <class TransferFunction> void Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_BendingStiffness);
    TRANSFER(m_StretchingStiffness);
    TRANSFER(m_Damping);
    TRANSFER(m_Thickness);
    TRANSFER(m_UseGravity);
    TRANSFER(m_SelfCollision);
    transfer.Align();
    TRANSFER(m_ExternalAcceleration);
    TRANSFER(m_RandomAcceleration);
}

NORVO_IMPLEMENT_TRANSFER(Cloth)

void Cloth::ResetToDefaults()
{
    // The fields are written directly, so a live kit cloth keeps its old stiffness, damping,
    // thickness and flags until the setters run again, as they do in AwakeFromLoad.
    Super::ResetToDefaults();
    m_BendingStiffness = 0;
    m_StretchingStiffness = 1;
    m_Damping = 0;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = m_RandomAcceleration = Vector3f(0, 0, 0);
}

void Cloth::SetKitFlag(uint32_t flag, bool on)
{
    PhysicsKit::Cloth* cloth = GetKitCloth();
    if (!cloth)
        return;
    const uint32_t flags = cloth->GetFlags();
    cloth->SetFlags(on ? (flags | flag) : (flags & ~flag));
}

void Cloth::SetKitCloth(PhysicsKit::Cloth* cloth, PhysicsKit::Scene* scene)
{
    m_KitCloth = cloth;
    m_KitScene = cloth ? scene : nullptr;
    // The mesh is remembered apart from the cloth because GetKitCloth must still release it after
    // the scene has taken the cloth away, when the cloth can no longer be asked for it.
    m_KitClothMesh = cloth ? cloth->GetClothMesh() : nullptr;
}

PhysicsKit::Cloth* Cloth::GetKitCloth() const
{
    if (!m_KitCloth)
        return nullptr;
    // The stored pointers may be stale, so they are only compared by address: first the scene
    // against the live scenes, then the cloth against the cloths of that scene. Neither is
    // dereferenced before its match is found. The members are mutable because this const query
    // also clears them.
    bool sceneLive = m_KitScene == GetMainScene();
    for (PhysicsKit::Scene* scene : GetClothScenes())
        sceneLive = sceneLive || (scene && scene == m_KitScene);
    if (sceneLive)
        for (int i = 0; i < m_KitScene->GetClothCount(); ++i)
            if (&m_KitScene->GetCloth(i) == m_KitCloth)
                return m_KitCloth;
    // Released with its scene (a level unload or the module's shutdown); the SDK keeps the mesh.
    m_KitCloth = nullptr;
    m_KitScene = nullptr;
    if (m_KitClothMesh && GetPhysicsSDK())
        GetPhysicsSDK()->ReleaseClothMesh(*m_KitClothMesh);
    m_KitClothMesh = nullptr;
    return nullptr;
}

void Cloth::SetBendingStiffness(float value)
{
    value = ClampUnit(value, GetInstanceID());
    if (value != m_BendingStiffness)
        m_ParametersChanged = true;
    m_BendingStiffness = value;
    if (!GetKitCloth())
        return;
    // Zero is never sent as a coefficient; it clears the bending flag instead. An input of 1.5 is
    // clamped to 1, sent, and the flag set; an input of -0.5 becomes 0 and only the flag changes.
    if (value > 0)
        GetKitCloth()->SetBendingStiffness(value);
    SetKitFlag(PhysicsKit::kClothBending, value > 0);
}

void Cloth::SetStretchingStiffness(float value)
{
    if (value <= 0)
    {
        NORVO_ERROR_OBJECT(kAboveZero, GetInstanceID());
        value = 0;
    }
    else if (value > 1)
    {
        NORVO_ERROR_OBJECT(kAtMostOne, GetInstanceID());
        value = 1;
    }
    if (value != m_StretchingStiffness)
        m_ParametersChanged = true;
    m_StretchingStiffness = value;
    if (GetKitCloth())
        GetKitCloth()->SetStretchingStiffness(value);
}

void Cloth::SetDamping(float value)
{
    value = ClampUnit(value, GetInstanceID());
    if (value != m_Damping)
        m_ParametersChanged = true;
    m_Damping = value;
    if (!GetKitCloth())
        return;
    // As with bending, zero damping is expressed by clearing the flag, and the kit keeps its last
    // coefficient.
    if (value > 0)
        GetKitCloth()->SetDampingCoefficient(value);
    SetKitFlag(PhysicsKit::kClothDamping, value > 0);
}

void Cloth::SetThickness(float value)
{
    if (value <= 0)
    {
        NORVO_ERROR_OBJECT(kAboveZero, GetInstanceID());
        value = 0;
    }
    if (value != m_Thickness)
        m_ParametersChanged = true;
    m_Thickness = value;
    if (GetKitCloth())
    {
        GetKitCloth()->SetThickness(value);
        GetKitCloth()->SetSelfCollisionThickness(value);
    }
}

void Cloth::SetUseGravity(bool value)
{
    if (value != m_UseGravity)
        m_ParametersChanged = true;
    m_UseGravity = value;
    SetKitFlag(PhysicsKit::kClothGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    if (value != m_SelfCollision)
        m_ParametersChanged = true;
    m_SelfCollision = value;
    SetKitFlag(PhysicsKit::kClothSelfCollision, value);
}

void Cloth::SetExternalAcceleration(const Vector3f& value)
{
    // Nothing is sent to the kit here: FixedUpdate passes the acceleration on at every step, and
    // the mark lets it wake a sleeping cloth.
    if (value != m_ExternalAcceleration)
        m_ParametersChanged = true;
    m_ExternalAcceleration = value;
}

void Cloth::SetRandomAcceleration(const Vector3f& value)
{
    if (value != m_RandomAcceleration)
        m_ParametersChanged = true;
    m_RandomAcceleration = value;
}

void Cloth::Suspend()
{
    // A cloth that already sleeps by itself is left unmarked, so Resume will not wake it.
    // m_SleptByEngine therefore means that this method caused the sleep.
    if (GetKitCloth() && !GetKitCloth()->IsSleeping())
    {
        m_SleptByEngine = true;
        GetKitCloth()->PutToSleep();
    }
}

void Cloth::Resume()
{
    if (!m_SleptByEngine)
        return;
    m_SleptByEngine = false;
    if (GetKitCloth())
        GetKitCloth()->WakeUp(ClothWakeUpCounter());
}

void Cloth::ChangeSuspendCount(bool add)
{
    // The count changes even without a kit cloth. A disabled cloth that also goes out of view
    // counts 2; enabling it leaves 1 and it stays asleep, and only the return to view gives 0 and
    // reaches Resume.
    m_SuspendCount += add ? 1 : -1;
    if (!GetKitCloth())
        return;
    if (m_SuspendCount != 0)
        Suspend();
    else
        Resume();
}

void Cloth::CountDisabledState(bool disabled)
{
    // Makes the call repeatable: AwakeFromLoad may report the same state many times, yet the
    // disabled state adds at most one to the count.
    if (disabled == m_DisabledCounted)
        return;
    m_DisabledCounted = disabled;
    m_SuspendCount += disabled ? 1 : -1;
}

void Cloth::DestroyKitCloth()
{
    if (PhysicsKit::Cloth* cloth = GetKitCloth())
    {
        // The cloth goes before the mesh it was built from, and SetKitCloth comes last because it
        // clears the mesh pointer still needed for the release. m_SuspendCount is left alone,
        // since its reasons outlive the kit cloth.
        cloth->GetScene().ReleaseCloth(*cloth);
        if (PhysicsKit::Sdk* sdk = GetPhysicsSDK())
            sdk->ReleaseClothMesh(*m_KitClothMesh);
        SetKitCloth(nullptr, nullptr);
    }
    m_SleptByEngine = false;
    m_SimulatedVertexCount = m_KitVertexCount = m_DrawnVertexCount = 0;
    m_SimulatedIndexCount = m_KitIndexCount = m_DrawnIndexCount = 0;
}

void Cloth::FixedUpdate()
{
    if (PhysicsKit::Cloth* cloth = GetKitCloth())
    {
        // Three numbers are drawn here for each live cloth even when the random acceleration is
        // zero, so every such cloth advances the shared sequence.
        cloth->SetExternalAcceleration(m_ExternalAcceleration + ClothRandom::NextAcceleration(m_RandomAcceleration));
        // A change does not wake a suspended cloth; Resume does that later. The mark is dropped
        // below in either case.
        if (m_ParametersChanged && !m_SleptByEngine)
            cloth->WakeUp(ClothWakeUpCounter());
    }
    m_ParametersChanged = false;
}

void Cloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields without the setters, so a kit cloth left from an earlier awake
    // gets them here, clamped again. The setters compare a field with itself and see no change for
    // a value in range, which is why the live branch below sets the mark.
    if (GetKitCloth())
    {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        if (HasNaN(m_ExternalAcceleration) || HasNaN(m_RandomAcceleration))
            m_ParametersChanged = true;
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Super::AwakeFromLoad(mode);
    CountDisabledState(!GetEnabled());
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject || !gameObject->IsActive())
        DestroyKitCloth();
    else if (GetKitCloth())
        m_ParametersChanged = true;
    else
        CreateKitCloth();
    // The disabled state was counted above, so a cloth just created for a disabled component is
    // put to sleep before its first step.
    if (GetKitCloth() && ShouldBeSuspended())
        Suspend();
}

void Cloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    CountDisabledState(!enabled);
    if (!GetKitCloth())
        return;
    if (ShouldBeSuspended())
        Suspend();
    else
        Resume();
}

void Cloth::Deactivate(int mode)
{
    Super::Deactivate(mode);
    DestroyKitCloth();
}

void Cloth::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, kExecutionOrder);
}

void Cloth::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}
} // namespace Norvo
