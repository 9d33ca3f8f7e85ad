/*
 * Presents a game object to navigation either as a moving cylinder in the crowd or as a box cut
 * from the mesh. m_CrowdHandle and m_CarveHandle record the two registrations, with -1 for none,
 * and UpdateCarveRegistration switches between them when m_Carve changes. Transform messages write
 * the cylinder at once but only collect change bits for carving. NeedsCarveUpdate weighs those
 * bits against the pose carved last, and GetCarveShape delivers the new box, stores its pose and
 * clears the bits.
 */
#include "Runtime/Navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/RotationAngle.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Navigation/CarvingManager.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavigationFootprint.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(NavMeshObstacle)

namespace
{
const float kMinimumSize = 0.00001f;

// The unchecked cast relies on InitializeClass registering these handlers for this class id only.
void OnObstacleTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    static_cast<NavMeshObstacle*>(receiver)->TransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void OnObstacleVelocityChanged(Object* receiver, int, MessagePayload& payload)
{
    if (const Vector3f* velocity = payload.GetObject<Vector3f>())
        static_cast<NavMeshObstacle*>(receiver)->SetVelocity(*velocity);
}
} // namespace

NavMeshObstacle::NavMeshObstacle(MemLabel label) : Behaviour(label), m_Velocity(0, 0, 0)
{
    // The size, threshold and carve fields have no initialisers of their own and get their first
    // values here. A virtual call in a constructor reaches this class's version, not an override
    // further down.
    ResetToDefaults();
}

NavMeshObstacle::~NavMeshObstacle()
{
    // Destroyed while registered: the manager must not keep a pointer to it.
    if (m_ManagerIndex != -1)
        NavMeshObstacle::RemoveFromManager();
}

void NavMeshObstacle::InitializeClass()
{
    RegisterMessageHandler(ClassID::kNavMeshObstacle, Messages::kTransformChanged, &OnObstacleTransformChanged,
                           kMessageParamInt);
    RegisterMessageHandler(ClassID::kNavMeshObstacle, Messages::kDidVelocityChange, &OnObstacleVelocityChanged,
                           kMessageParamVelocityChange);
}

template <class TransferFunction> void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Only these four settings are transferred; velocity, handles and the carved pose are run-time
    // state.
    TRANSFER(m_Radius);
    TRANSFER(m_Height);
    TRANSFER(m_MoveThreshold);
    TRANSFER(m_Carve);
}

NORVO_IMPLEMENT_TRANSFER(NavMeshObstacle)

void NavMeshObstacle::ResetToDefaults()
{
    Super::ResetToDefaults();
    // Handles, velocity and the carved pose are left alone, so resetting a registered obstacle
    // does not lose its registrations.
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_MoveThreshold = 0.0f;
    m_Carve = false;
}

void NavMeshObstacle::CheckConsistency()
{
    // The threshold is clamped because NeedsCarveUpdate squares it, where -2 would behave like 2.
    m_Radius = std::max(m_Radius, kMinimumSize);
    m_Height = std::max(m_Height, kMinimumSize);
    m_MoveThreshold = std::max(m_MoveThreshold, 0.0f);
}

void NavMeshObstacle::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loading may have changed m_Carve, so the registration is settled first. That can release the
    // crowd slot, which is why the handle is tested only afterwards.
    if (m_ManagerIndex != -1)
        UpdateCarveRegistration();
    if (m_CrowdHandle != -1)
        WriteCylinder();
}

void NavMeshObstacle::AddToManager()
{
    NavMeshManager* manager = GetNavMeshManager();
    if (!manager)
        return;
    // With m_Carve set, the crowd slot made here is released again by UpdateCarveRegistration. If
    // no carving manager exists yet, that call returns early and the obstacle stays in the crowd
    // as a cylinder.
    manager->RegisterObstacle(*this);
    CreateCrowdObstacle();
    UpdateCarveRegistration();
}

void NavMeshObstacle::RemoveFromManager()
{
    ReleaseCrowdObstacle();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager)
        manager->UnregisterObstacle(*this);
    if (m_CarveHandle != -1 && manager && manager->GetCarvingManager())
        manager->GetCarvingManager()->RemoveObstacle(m_CarveHandle);
    // Cleared even when the manager is already gone, so a later AddToManager starts without a
    // stale handle.
    m_CarveHandle = -1;
}

void NavMeshObstacle::UpdateCarveRegistration()
{
    NavMeshManager* manager = GetNavMeshManager();
    CarvingManager* carving = manager ? manager->GetCarvingManager() : nullptr;
    if (!carving)
        return;
    // Acts only where the setting and the handle disagree, so repeated calls do not register
    // twice. Turning carving on gives up the crowd slot, and turning it off asks for one again.
    if (m_Carve && m_CarveHandle == -1)
    {
        carving->AddObstacle(*this, m_CarveHandle);
        ReleaseCrowdObstacle();
    }
    else if (!m_Carve && m_CarveHandle != -1)
    {
        carving->RemoveObstacle(m_CarveHandle);
        CreateCrowdObstacle();
    }
    // Set even when neither branch ran, so that a reloaded obstacle is carved again without
    // passing the threshold tests.
    m_ChangeBits |= kCarveAnyway;
}

void NavMeshObstacle::SetCarving(bool carve)
{
    // Setting the same value again would otherwise force a needless carve through kCarveAnyway.
    if (carve == m_Carve)
        return;
    m_Carve = carve;
    UpdateCarveRegistration();
}

// Compares squared distances with the squared threshold, which avoids square roots. It changes
// nothing: bits that did not reach the threshold stay set, so slow drift is measured from the
// carved pose and not from the last message. With a threshold of 0.5 the limit is 0.25: a drift of
// 0.3 gives 0.09 and waits, 0.6 gives 0.36 and carves. The comparison is strict, so a threshold of
// 0 still ignores a pose that has not changed.
bool NavMeshObstacle::NeedsCarveUpdate() const
{
    if (m_ChangeBits == 0)
        return false;
    if (m_ChangeBits & kCarveAnyway)
        return true;
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    if (!transform)
        return false;
    const float thresholdSq = m_MoveThreshold * m_MoveThreshold;
    if (m_ChangeBits & kMoved)
    {
        const Vector3f d = transform->GetPosition() - m_CarvedPosition;
        if (d.x * d.x + d.y * d.y + d.z * d.z > thresholdSq)
            return true;
    }
    const float scaleSq =
        m_CarvedScale.x * m_CarvedScale.x + m_CarvedScale.y * m_CarvedScale.y + m_CarvedScale.z * m_CarvedScale.z;
    if (m_ChangeBits & kRotated)
    {
        // Estimates how far a corner of the box swings: angle times the length of the extents
        // times the length of the scale, all squared. Half extents (0.5, 2, 0.5) give 4.5 and unit
        // scale gives 3, so an angle of 0.1 yields 0.135 and 0.2 yields 0.54. Multiplying the two
        // lengths can only overestimate the scaled box, so the test leans towards carving.
        const float angle = AngleBetweenRotations(m_CarvedRotation, transform->GetRotation());
        if (angle * angle * m_CarvedExtentsSq * scaleSq > thresholdSq)
            return true;
    }
    if (m_ChangeBits & kScaled)
    {
        // The change in scale times the length of the extents bounds how far a corner moved.
        const Vector3f d = m_CarvedScale - transform->GetLossyScale();
        if (m_CarvedExtentsSq * (d.x * d.x + d.y * d.y + d.z * d.z) > thresholdSq)
            return true;
    }
    return false;
}

// Not a plain getter: it records the current pose as the carved one, so a caller that drops the
// result loses the pending change. When local bounds exist they define the box, and radius and
// height have no effect on it. The extents are unscaled, since the matrix carries the scale.
void NavMeshObstacle::GetCarveShape(Matrix4x4f& shape, Vector3f& halfExtents)
{
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    AABB bounds;
    // The box is centred on the transform's origin; the bounds' own centre is not used.
    halfExtents = gameObject && CalculateLocalAABB(*gameObject, bounds) ? bounds.m_Extent
                                                                        : Vector3f(m_Radius, m_Height, m_Radius);
    if (transform)
    {
        shape = transform->GetLocalToWorldMatrix();
        m_CarvedPosition = transform->GetPosition();
        m_CarvedRotation = transform->GetRotation();
        m_CarvedScale = transform->GetLossyScale();
    }
    else
        shape.SetIdentity();
    m_CarvedExtentsSq = halfExtents.x * halfExtents.x + halfExtents.y * halfExtents.y + halfExtents.z * halfExtents.z;
    // Cleared only once the pose is stored; from here on, drift counts from this pose.
    m_ChangeBits = 0;
}

void NavMeshObstacle::Reset()
{
    Super::Reset();
    const NavigationFootprint footprint = FitNavigationFootprint(GetGameObject());
    // The setters apply the minimum size and also update a crowd slot that is already in use.
    SetRadius(footprint.radius);
    SetHeight(footprint.height);
}

Vector3f NavMeshObstacle::WorldPosition() const
{
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    return transform ? transform->GetPosition() : Vector3f(0, 0, 0);
}

float NavMeshObstacle::GetScaledRadius() const
{
    const Vector3f scale = LossyScaleOf(GetGameObject());
    // The larger horizontal scale is taken because the cylinder has one radius, and the absolute
    // value handles mirrored objects: radius 0.5 with scale (2, 1, -3) gives 1.5.
    return m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
}

float NavMeshObstacle::GetScaledHeight() const
{
    const Vector3f scale = LossyScaleOf(GetGameObject());
    return m_Height * std::fabs(scale.y);
}

void NavMeshObstacle::CreateCrowdObstacle()
{
    NavMeshManager* manager = GetNavMeshManager();
    dtAgentCrowd* crowd = manager ? manager->GetCrowd() : nullptr;
    // AddObstacle stands last because it takes a slot; the tests before it must have passed, or a
    // second slot could be claimed or one taken outside play mode.
    if (m_CrowdHandle != -1 || !crowd || !IsPlayModeActive() || !crowd->AddObstacle(m_CrowdHandle))
        return;
    dtCrowdObstacle& obstacle = crowd->GetObstacle(m_CrowdHandle);
    const Vector3f position = WorldPosition();
    obstacle.position[0] = position.x;
    obstacle.position[1] = position.y;
    obstacle.position[2] = position.z;
    // A velocity received before the slot existed was kept in m_Velocity and takes effect here.
    obstacle.velocity[0] = m_Velocity.x;
    obstacle.velocity[1] = m_Velocity.y;
    obstacle.velocity[2] = m_Velocity.z;
    obstacle.radius = GetScaledRadius();
    obstacle.height = GetScaledHeight();
}

void NavMeshObstacle::ReleaseCrowdObstacle()
{
    NavMeshManager* manager = GetNavMeshManager();
    if (m_CrowdHandle != -1 && manager && manager->GetCrowd())
        manager->GetCrowd()->RemoveObstacle(m_CrowdHandle);
    // Forgotten even without a crowd, because a slot does not outlive its crowd and the number
    // could later belong to another obstacle.
    m_CrowdHandle = -1;
}

void NavMeshObstacle::WriteCylinder()
{
    dtAgentCrowd* crowd = GetNavMeshManager() ? GetNavMeshManager()->GetCrowd() : nullptr;
    // Without a slot this does nothing, so the size setters may be called at any time;
    // CreateCrowdObstacle reads the current values later.
    if (!crowd || m_CrowdHandle == -1)
        return;
    // The setters refuse NaN and infinite numbers (a degenerate transform), keeping the last good cylinder.
    const Vector3f position = WorldPosition();
    const float p[3] = {position.x, position.y, position.z};
    crowd->SetObstaclePosition(m_CrowdHandle, p);
    crowd->SetObstacleShape(m_CrowdHandle, GetScaledRadius(), GetScaledHeight());
}

void NavMeshObstacle::SetRadius(float radius)
{
    m_Radius = std::max(radius, kMinimumSize);
    WriteCylinder();
}

void NavMeshObstacle::SetHeight(float height)
{
    m_Height = std::max(height, kMinimumSize);
    WriteCylinder();
}

void NavMeshObstacle::SetVelocity(const Vector3f& velocity)
{
    // Stored before the slot test so that a slot created later starts with it.
    m_Velocity = velocity;
    dtAgentCrowd* crowd = GetNavMeshManager() ? GetNavMeshManager()->GetCrowd() : nullptr;
    if (!crowd || m_CrowdHandle == -1)
        return;
    const float v[3] = {velocity.x, velocity.y, velocity.z};
    crowd->SetObstacleVelocity(m_CrowdHandle, v);
}

void NavMeshObstacle::TransformChanged(uint32_t changeMask)
{
    // Bits are added and never cleared here, so changes from several messages pile up until the
    // next carve.
    if (changeMask & kPositionChanged)
        m_ChangeBits |= kMoved;
    if (changeMask & kRotationChanged)
        m_ChangeBits |= kRotated;
    if (changeMask & kScaleChanged)
        m_ChangeBits |= kScaled;
    // A rotation alone is left out because the upright cylinder is built from position and scale.
    if (m_CrowdHandle != -1 && (changeMask & (kPositionChanged | kScaleChanged)))
        WriteCylinder();
}

void NavMeshObstacle::OnNavMeshLoaded()
{
    // Does nothing if a slot is already held, as when the crowd was kept across a change of mesh.
    CreateCrowdObstacle();
    // The drift tests compare poses and cannot tell that the mesh is a different one, so the next
    // carve is forced.
    m_ChangeBits |= kCarveAnyway;
}

void NavMeshObstacle::OnNavMeshUnloaded()
{
    // Only the crowd slot is released; the carving registration stays in place for the next mesh.
    ReleaseCrowdObstacle();
}
