/*
 * Keeps the 3D physics settings and pushes them into the kit. Gravity, the layer masks and the
 * solver count live in members, while the thresholds live in the kit's parameters and are read
 * back from there when settings are saved. Transfer checks what it has read, and AwakeFromLoad
 * hands gravity, masks and the default material to the main scene. The manager also owns the event
 * reports, sorts rigid bodies into lists by depth and can mute the colliders' transform messages.
 */
#include "Runtime/Physics3D/PhysicsManager.h"

#include <cmath>
#include <type_traits>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/Physics3D/Messages/EventReports.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

NORVO_IMPLEMENT_OBJECT_CLASS(PhysicsManager)

namespace
{
const int kMaxLayer = PhysicsManager::kLayerCount - 1;
// Seconds a body woken by a gravity change stays awake at least.
const float kGravityWakeSeconds = 0.4f;

bool IsValidLayer(int layer)
{
    return layer >= 0 && layer <= kMaxLayer;
}

// Keeps the count within 1 to 100: 0 becomes 1 and 250 becomes 100.
int ClampSolverIterations(int count)
{
    return count < 1 ? 1 : (count > 100 ? 100 : count);
}

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The fallback must be in the kit's own form, negated or squared where the kit stores it so,
// because the getters convert the result either way.
float GetKitParameter(int parameter, float fallback)
{
    PhysicsKit::Sdk* sdk = GetPhysicsSDK();
    return sdk ? sdk->GetParameter(parameter) : fallback;
}

void SetKitParameter(int parameter, float value)
{
    if (PhysicsKit::Sdk* sdk = GetPhysicsSDK())
        sdk->SetParameter(parameter, value);
}
} // namespace

// A mask with all bits set lets its layer collide with every layer, so a new manager ignores no
// pair.
PhysicsManager::PhysicsManager(MemLabel label)
    : GlobalGameManager(label), m_Gravity(0, -9.81f, 0), m_RaycastsHitTriggers(true), m_AcceptTransformChanges(true),
      m_SolverIterationCount(6), m_SmoothedDeltaTime(0), m_LayerCollisionMatrix(kLayerCount, 0xFFFFFFFFu)
{
    // Without an SDK the members keep their defaults and the collider class list stays empty,
    // which leaves SilenceTransformChangedHandlers no collider classes to mute.
    if (!GetPhysicsSDK())
        return;
    SetKitParameter(PhysicsKit::kParamMinPenetrationForPenalty, 0.01f);
    SetKitParameter(8, 1.0f);
    SetKitParameter(73, 0.01f);
    ApplyDefaultMaterial();
    Object::FindAllDerivedClasses(ClassID::kCollider, &m_ColliderClassIDs, true);
    AttachEventReports();
}

PhysicsManager::~PhysicsManager()
{
    // The reports go first: they write into m_Events, and their destructor takes them off the main
    // scene.
    m_EventReports.reset();
    // The nodes sit inside the bodies' own records, so clearing the lists frees no body.
    for (IntrusiveList<PhysicsBodyLink>& list : m_DepthLists)
        list.Clear();
    m_InterpolationList.Clear();
}

void PhysicsManager::AttachEventReports()
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return;
    // The holder is made once and kept. Its Attach replaces the callback objects, so this can be
    // called again for a new scene.
    if (!m_EventReports)
        m_EventReports.reset(new EventReports(m_Events));
    m_EventReports->Attach(*scene);
}

void PhysicsManager::ResetToDefaults()
{
    if (!GetPhysicsSDK())
        return;
    // Gravity and masks change only in the members here; AwakeFromLoad is what carries them to the
    // scene. The penetration parameter below goes to the kit at once.
    m_Gravity = Vector3f(0, -9.81f, 0);
    m_LayerCollisionMatrix.assign(kLayerCount, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    SetKitParameter(PhysicsKit::kParamMinPenetrationForPenalty, 0.01f);
}

void PhysicsManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return;
    scene->SetGravity(m_Gravity);
    ApplyLayerCollisionMatrix();
    // Only the manager registered in the context may write the scene's default material; another
    // instance would overwrite it with its own.
    if (GetManagerPtrFromContext(ManagerContext::kPhysicsManager) == this)
        ApplyDefaultMaterial();
}

void PhysicsManager::ApplyDefaultMaterial()
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return;
    // The built-in surface, unless a default physic material gives its own values.
    PhysicsKit::MaterialDescription description;
    // Written on every call, so values left by an earlier default physic material do not linger
    // once that reference is emptied.
    description.dynamicFriction = 0.6f;
    description.staticFriction = 0.6f;
    description.restitution = 0;
    description.frictionCombineMode = PhysicsKit::kCombineAverage;
    description.restitutionCombineMode = PhysicsKit::kCombineAverage;
    scene->GetMaterialFromIndex(0)->LoadFromDesc(description);
    // A typed pointer with the same instance id, through which the stored reference can be
    // resolved to the material.
    PPtr<PhysicMaterial> material;
    material.SetInstanceID(m_DefaultMaterial.GetInstanceID());
    if (PhysicMaterial* defaultMaterial = material)
        defaultMaterial->CopyToDefaultMaterial();
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    // One NaN or infinite component rejects the whole vector, and the previous gravity stays in
    // force.
    if (!IsFinite(gravity))
    {
        NORVO_ERROR("Gravity must be a finite vector");
        return;
    }
    // Setting the same gravity again must not reach the loop below, or it would keep waking every
    // dynamic body.
    if (gravity == m_Gravity)
        return;
    m_Gravity = gravity;
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return;
    scene->SetGravity(gravity);
    // A sleeping body is not simulated and would hang where it is under the new gravity until
    // something else woke it.
    for (int i = 0; i < scene->GetActorCount(); ++i)
    {
        PhysicsKit::Actor& actor = scene->GetActor(i);
        if (actor.IsDynamic())
            actor.WakeUp(kGravityWakeSeconds);
    }
}

void PhysicsManager::SetSolverIterationCount(int count)
{
    // Without an SDK the request is dropped and the old count stays.
    if (GetPhysicsSDK())
        m_SolverIterationCount = ClampSolverIterations(count);
}

// The kit keeps the bounce threshold negated and the two sleep velocities squared.
void PhysicsManager::SetBounceThreshold(float value)
{
    SetKitParameter(PhysicsKit::kParamBounceThreshold, -value);
}
float PhysicsManager::GetBounceThreshold() const
{
    // With no kit the fallback of -2 comes back as 2, the same sign callers pass to the setter.
    return -GetKitParameter(PhysicsKit::kParamBounceThreshold, -2.0f);
}
void PhysicsManager::SetSleepVelocity(float value)
{
    // Squaring loses the sign: -0.15 is stored as 0.0225 and read back as 0.15.
    SetKitParameter(PhysicsKit::kParamSleepLinearVelocitySquared, value * value);
}
float PhysicsManager::GetSleepVelocity() const
{
    return std::sqrt(GetKitParameter(PhysicsKit::kParamSleepLinearVelocitySquared, 0.15f * 0.15f));
}
void PhysicsManager::SetSleepAngularVelocity(float value)
{
    SetKitParameter(PhysicsKit::kParamSleepAngularVelocitySquared, value * value);
}
float PhysicsManager::GetSleepAngularVelocity() const
{
    return std::sqrt(GetKitParameter(PhysicsKit::kParamSleepAngularVelocitySquared, 0.14f * 0.14f));
}
void PhysicsManager::SetMaxAngularVelocity(float value)
{
    SetKitParameter(PhysicsKit::kParamMaxAngularVelocity, value);
}
float PhysicsManager::GetMaxAngularVelocity() const
{
    return GetKitParameter(PhysicsKit::kParamMaxAngularVelocity, 7.0f);
}
void PhysicsManager::SetMinPenetrationForPenalty(float value)
{
    SetKitParameter(PhysicsKit::kParamMinPenetrationForPenalty, value);
}
float PhysicsManager::GetMinPenetrationForPenalty() const
{
    return GetKitParameter(PhysicsKit::kParamMinPenetrationForPenalty, 1.0f);
}

void PhysicsManager::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (!IsValidLayer(layer1) || !IsValidLayer(layer2))
    {
        NORVO_ERROR(Format("layer numbers must be between 0 and %d", kMaxLayer));
        return;
    }
    // The kit's flag means that the groups collide, the opposite of `ignore`.
    if (PhysicsKit::Scene* scene = GetMainScene())
        scene->SetGroupCollisionFlag(static_cast<uint16_t>(layer1), static_cast<uint16_t>(layer2), !ignore);
    // Both masks are updated so the matrix stays symmetric. Ignoring layers 3 and 8 clears bit 8
    // in mask 3 and bit 3 in mask 8; for a layer with itself both statements touch the same bit.
    const uint32_t bit2 = 1u << layer2;
    const uint32_t bit1 = 1u << layer1;
    if (ignore)
    {
        m_LayerCollisionMatrix[static_cast<size_t>(layer1)] &= ~bit2;
        m_LayerCollisionMatrix[static_cast<size_t>(layer2)] &= ~bit1;
    }
    else
    {
        m_LayerCollisionMatrix[static_cast<size_t>(layer1)] |= bit2;
        m_LayerCollisionMatrix[static_cast<size_t>(layer2)] |= bit1;
    }
}

bool PhysicsManager::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (!IsValidLayer(layer1) || !IsValidLayer(layer2))
    {
        NORVO_ERROR(Format("layer numbers must be between 0 and %d", kMaxLayer));
        return false;
    }
    // The scene's flag is the answer while there is a scene; the stored matrix is consulted only
    // without one.
    if (PhysicsKit::Scene* scene = GetMainScene())
        return !scene->GetGroupCollisionFlag(static_cast<uint16_t>(layer1), static_cast<uint16_t>(layer2));
    return !((m_LayerCollisionMatrix[static_cast<size_t>(layer1)] >> layer2) & 1u);
}

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return;
    // Visits each pair once, including a layer with itself, and reads the bit from the lower
    // layer's mask: for layers 2 and 5 that is bit 5 of mask 2.
    for (int i = 0; i < kLayerCount; ++i)
        for (int j = i; j < kLayerCount; ++j)
            scene->SetGroupCollisionFlag(static_cast<uint16_t>(i), static_cast<uint16_t>(j),
                                         (m_LayerCollisionMatrix[static_cast<size_t>(i)] >> j) & 1u);
}

void PhysicsManager::AddRigidbodyByDepth(int depth, PhysicsBodyLink& link)
{
    // Depths 0 to kDepthListCount - 2 have a list each. Anything deeper is logged and shares the
    // last list, where bodies are no longer ordered by depth among themselves.
    if (depth > kDepthListCount - 2)
    {
        NORVO_ERROR("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthListCount - 1;
    }
    if (depth < 0)
        depth = 0;
    m_DepthLists[depth].PushBack(link.depthNode);
}

void PhysicsManager::SilenceTransformChangedHandlers(bool includeRigidbody)
{
    // Set before the handler is looked up, so the flag takes effect even when there is no message
    // handler.
    m_AcceptTransformChanges = false;
    MessageHandler* handler = GetMessageHandler();
    if (!handler)
        return;
    const int message = Messages::kTransformChanged.messageID;
    auto silence = [&](int classID)
    {
        // Only callbacks that are on are switched off and remembered, so the restore cannot enable
        // one that was already off. A second silence before the restore finds them off and adds no
        // duplicates.
        if (handler->HasMessageCallback(message, classID))
        {
            handler->SetMessageCallbackBit(message, classID, false);
            m_SilencedHandlerClasses.push_back(classID);
        }
    };
    for (int classID : m_ColliderClassIDs)
        silence(classID);
    if (includeRigidbody)
        silence(ClassID::kRigidbody);
}

void PhysicsManager::RestoreTransformChangedHandlers()
{
    m_AcceptTransformChanges = true;
    MessageHandler* handler = GetMessageHandler();
    for (int classID : m_SilencedHandlerClasses)
        if (handler)
            handler->SetMessageCallbackBit(Messages::kTransformChanged.messageID, classID, true);
    // Forgotten once restored, so another restore without a silence in between changes no
    // callback.
    m_SilencedHandlerClasses.clear();
}

void PhysicsManager::SetTransformMessagesEnabled(bool enabled)
{
    // Disabling this way leaves the Rigidbody callback as it is; only collider classes are muted.
    if (enabled)
        RestoreTransformChangedHandlers();
    else
        SilenceTransformChangedHandlers(false);
}

namespace
{
template <class TransferFunction> bool ReadPastTheEnd(TransferFunction& transfer)
{
    // `if constexpr` drops this branch for the other transfer types, which therefore need no
    // cached reader to compile.
    if constexpr (std::is_same<TransferFunction, StreamedBinaryRead>::value)
        return transfer.GetCachedReader().IsOutOfBounds();
    return false;
}
} // namespace

// One function serves reading and writing. The order of the TRANSFER calls and the Align after the
// bool define the stored layout, so moving one breaks data already saved.
template <class TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const Vector3f gravityBefore = m_Gravity;
    const bool hitTriggersBefore = m_RaycastsHitTriggers;
    // The copy is needed only to undo a failed read, so writing does not pay for it.
    const std::vector<uint32_t> matrixBefore = transfer.IsReading() ? m_LayerCollisionMatrix : std::vector<uint32_t>();
    TRANSFER(m_Gravity);
    TRANSFER(m_DefaultMaterial);

    // The kit-held settings pass through locals, so a truncated read can be abandoned before any
    // of them reaches the kit.
    float m_BounceThreshold = GetBounceThreshold();
    float m_SleepVelocity = GetSleepVelocity();
    float m_SleepAngularVelocity = GetSleepAngularVelocity();
    float m_MaxAngularVelocity = GetMaxAngularVelocity();
    float m_MinPenetrationForPenalty = GetMinPenetrationForPenalty();
    TRANSFER(m_BounceThreshold);
    TRANSFER(m_SleepVelocity);
    TRANSFER(m_SleepAngularVelocity);
    TRANSFER(m_MaxAngularVelocity);
    TRANSFER(m_MinPenetrationForPenalty);
    // This local hides the member of the same name on purpose: the member is assigned through
    // `this->` at the end, after clamping.
    int m_SolverIterationCount = this->m_SolverIterationCount;
    TRANSFER(m_SolverIterationCount);
    TRANSFER(m_RaycastsHitTriggers);
    transfer.Align();
    TRANSFER(m_LayerCollisionMatrix);

    if (!transfer.IsReading())
        return;
    // Comes before the other checks, because values read past the end mean nothing and must not be
    // repaired or applied.
    if (ReadPastTheEnd(transfer))
    {
        NORVO_ERROR("Physics settings are truncated; the physics manager keeps its settings");
        m_Gravity = gravityBefore;
        m_RaycastsHitTriggers = hitTriggersBefore;
        m_LayerCollisionMatrix = matrixBefore;
        return;
    }
    if (!IsFinite(m_Gravity))
    {
        NORVO_ERROR("Physics settings carry a gravity that is not finite; using (0, -9.81, 0)");
        m_Gravity = Vector3f(0, -9.81f, 0);
    }
    // Every layer needs its mask: a short matrix is padded with masks that collide with all.
    if (m_LayerCollisionMatrix.size() > static_cast<size_t>(kLayerCount))
    {
        NORVO_ERROR(Format("The layer collision matrix has %d masks; the first %d are kept",
                           static_cast<int>(m_LayerCollisionMatrix.size()), static_cast<int>(kLayerCount)));
        m_LayerCollisionMatrix.resize(kLayerCount);
    }
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    // The remaining values are applied only to a running kit; gravity, the trigger flag and the
    // masks have already been kept in the members.
    if (!GetPhysicsSDK())
        return;
    // Going through the setters converts the stored values to the kit's form: a threshold of 2 is
    // passed on as -2.
    SetBounceThreshold(m_BounceThreshold);
    SetSleepVelocity(m_SleepVelocity);
    SetSleepAngularVelocity(m_SleepAngularVelocity);
    SetMaxAngularVelocity(m_MaxAngularVelocity);
    SetMinPenetrationForPenalty(m_MinPenetrationForPenalty);
    this->m_SolverIterationCount = ClampSolverIterations(m_SolverIterationCount);
}

NORVO_IMPLEMENT_TRANSFER(PhysicsManager)

PhysicsManager& GetPhysicsManager()
{
    return static_cast<PhysicsManager&>(GetManagerFromContext(ManagerContext::kPhysicsManager));
}

// The cast is unchecked, so the kPhysicsManager slot must hold a PhysicsManager.
PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(GetManagerPtrFromContext(ManagerContext::kPhysicsManager));
}
