#include "Runtime/Navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/NavMeshManager.h"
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
    TRANSFER(m_Radius);
    TRANSFER(m_Height);
    TRANSFER(m_MoveThreshold);
    TRANSFER(m_Carve);
}

NORVO_IMPLEMENT_TRANSFER(NavMeshObstacle)

void NavMeshObstacle::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_MoveThreshold = 0.0f;
    m_Carve = false;
}

void NavMeshObstacle::CheckConsistency()
{
    m_Radius = std::max(m_Radius, kMinimumSize);
    m_Height = std::max(m_Height, kMinimumSize);
    m_MoveThreshold = std::max(m_MoveThreshold, 0.0f);
}

void NavMeshObstacle::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_CrowdHandle != -1)
        WriteCylinder();
}

void NavMeshObstacle::AddToManager()
{
    NavMeshManager* manager = GetNavMeshManager();
    if (!manager)
        return;
    manager->RegisterObstacle(*this);
    CreateCrowdObstacle();
}

void NavMeshObstacle::RemoveFromManager()
{
    ReleaseCrowdObstacle();
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnregisterObstacle(*this);
}

Vector3f NavMeshObstacle::WorldPosition() const
{
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    return transform ? transform->GetPosition() : Vector3f(0, 0, 0);
}

float NavMeshObstacle::GetScaledRadius() const
{
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    const Vector3f scale = transform ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    return m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
}

float NavMeshObstacle::GetScaledHeight() const
{
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    const Vector3f scale = transform ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    return m_Height * std::fabs(scale.y);
}

void NavMeshObstacle::CreateCrowdObstacle()
{
    NavMeshManager* manager = GetNavMeshManager();
    dtAgentCrowd* crowd = manager ? manager->GetCrowd() : nullptr;
    if (m_CrowdHandle != -1 || !crowd || !IsPlayModeActive() || !crowd->AddObstacle(m_CrowdHandle))
        return;
    dtCrowdObstacle& obstacle = crowd->GetObstacle(m_CrowdHandle);
    const Vector3f position = WorldPosition();
    obstacle.position[0] = position.x;
    obstacle.position[1] = position.y;
    obstacle.position[2] = position.z;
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
    m_CrowdHandle = -1;
}

void NavMeshObstacle::WriteCylinder()
{
    dtAgentCrowd* crowd = GetNavMeshManager() ? GetNavMeshManager()->GetCrowd() : nullptr;
    if (!crowd || m_CrowdHandle == -1)
        return;
    dtCrowdObstacle& obstacle = crowd->GetObstacle(m_CrowdHandle);
    const Vector3f position = WorldPosition();
    obstacle.position[0] = position.x;
    obstacle.position[1] = position.y;
    obstacle.position[2] = position.z;
    obstacle.radius = GetScaledRadius();
    obstacle.height = GetScaledHeight();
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
    m_Velocity = velocity;
    dtAgentCrowd* crowd = GetNavMeshManager() ? GetNavMeshManager()->GetCrowd() : nullptr;
    if (!crowd || m_CrowdHandle == -1)
        return;
    dtCrowdObstacle& obstacle = crowd->GetObstacle(m_CrowdHandle);
    obstacle.velocity[0] = velocity.x;
    obstacle.velocity[1] = velocity.y;
    obstacle.velocity[2] = velocity.z;
}

void NavMeshObstacle::TransformChanged(uint32_t changeMask)
{
    if (m_CrowdHandle != -1 && (changeMask & (kPositionChanged | kScaleChanged)))
        WriteCylinder();
}

void NavMeshObstacle::OnNavMeshLoaded()
{
    CreateCrowdObstacle();
}

void NavMeshObstacle::OnNavMeshUnloaded()
{
    ReleaseCrowdObstacle();
}
