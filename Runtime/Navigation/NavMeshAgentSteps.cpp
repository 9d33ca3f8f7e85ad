// The agents' frame steps: distance and braking (step A), then the transform write (step B). Both work
// on the agent's step record; the manager's pass walks its dense array of records beside its agent list
// and touches an agent itself only for its game object link (step B) and a new path request (step A).
#include <cstring>
#include <limits>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Navigation/AgentCrowdAccess.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/HeadingTurn.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// The cached heading of an agent whose heading is read from its transform.
const float kHeadingUnknown = std::numeric_limits<float>::infinity();
} // namespace

// The owner is compared through the agent's own link, so the usual case reads neither the game object
// nor its component list.
inline Transform* NavMeshAgent::TransformForStep(AgentStepRecord& step)
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (gameObject != step.transformOwner)
    {
        step.transformOwner = gameObject;
        step.transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    }
    return step.transform;
}

inline void NavMeshAgent::DistanceAndBraking(AgentStepRecord& step, dtAgentCrowd& crowd)
{
    if (step.handle == -1)
        return;
    // GetRemainingDistance without its guard: the agent is in the crowd.
    const float d = crowd.GetDistanceLeft(step.handle);
    const dtCrowdMember& m = crowd.GetMember(step.handle);
    uint8_t status = step.status;
    if (d < step.stoppingDistance && HasPath(step, m))
        status |= kInsideStoppingDistance;
    else
        status &= ~kInsideStoppingDistance;
    if (!(status & kStopped))
        status &= ~kUpdatesFrozen;
    step.status = status;
    crowd.SetMemberStopped(step.handle, (status & (kInsideStoppingDistance | kStopped)) != 0);
    if (!step.autoRepath || !(status & kDestinationRequested))
        return;
    const bool invalid = !m.corridor.isValid();
    const bool staleNearEnd = m.state != kMemberCrossing && m.corridor.isPartial() &&
                              crowd.IsCorridorStale(step.handle) && d <= m.params.radius;
    if (invalid || staleNearEnd)
    {
        step.destinationPolygon = ~PolyRef(0);
        SetDestination(m_RequestedDestination);
    }
}

inline void NavMeshAgent::HeadingTurnInputs(AgentStepRecord& step, const dtAgentCrowd& crowd, HeadingBatch& batch)
{
    step.headingSlot = -1;
    // An unknown heading is read from the transform in step B, after the writes of the agents before.
    if (step.handle == -1 || !(step.status & kUpdateRotation) || (step.status & kUpdatesFrozen) ||
        step.cachedHeading == kHeadingUnknown)
        return;
    const float* velocity = crowd.GetMember(step.handle).velocity;
    step.headingSlot = batch.Add(step.cachedHeading, step.rotationHeading, step.halfSine, step.halfCosine, velocity[0],
                                 velocity[2], step.angularSpeed);
}

inline void NavMeshAgent::RotationStep(AgentStepRecord& step, Transform& transform, const float* velocity, float dt,
                                       const HeadingBatch* turned)
{
    const int slot = step.headingSlot;
    step.headingSlot = -1;
    // The batch's result stands for this step's only when its inputs are this step's, bit for bit (a
    // component that hears an earlier agent's notification may have changed them since).
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; };
    if (turned && slot >= 0 && slot < turned->Count() && same(turned->x[slot], velocity[0]) &&
        same(turned->z[slot], velocity[2]) && same(turned->angularSpeed[slot], step.angularSpeed) &&
        same(turned->inputHeading[slot], step.cachedHeading) &&
        same(turned->inputRotationHeading[slot], step.rotationHeading))
    {
        step.cachedHeading = turned->heading[slot];
        step.rotationHeading = turned->rotationHeading[slot];
        step.halfSine = turned->halfSine[slot];
        step.halfCosine = turned->halfCosine[slot];
    }
    else
    {
        if (step.cachedHeading == kHeadingUnknown)
            step.cachedHeading = HeadingOf(transform);
        step.cachedHeading = TurnHeading(step.cachedHeading, velocity[0], velocity[2], step.angularSpeed, dt);
        UpdateHalfAngles(step.cachedHeading, step.rotationHeading, step.halfSine, step.halfCosine);
    }
    transform.SetRotationSilently(Quaternionf(0.0f, step.halfSine, 0.0f, step.halfCosine));
}

// The record is not touched after the notification: a component that hears it may add agents, which
// may move the manager's records.
inline void NavMeshAgent::StepTransform(AgentStepRecord& step, const dtAgentCrowd& crowd, float dt,
                                        const HeadingBatch* turned, MessageHandler* handler)
{
    if (step.handle == -1)
        return;
    Transform* transform = TransformForStep(step);
    if (!transform)
        return;
    const dtCrowdMember& member = crowd.GetMember(step.handle);
    bool moved = false;
    if (step.status & kUpdatePosition)
    {
        // The base point's offset from the origin, in world space; none without a base offset.
        const Vector3f offset =
            step.baseOffset != 0.0f ? transform->TransformVector(Vector3f(0, -step.baseOffset, 0)) : Vector3f(0, 0, 0);
        transform->SetPositionSilently(CrowdVector(member.position) - offset);
        moved = true;
    }
    int mask = 0;
    if ((step.status & kUpdateRotation) && !(step.status & kUpdatesFrozen))
    {
        RotationStep(step, *transform, member.velocity, dt, turned);
        mask = kRotationChanged | (moved ? kPositionChanged : 0);
    }
    else if (moved)
        mask = kPositionChanged;
    else
        return;
    // Agents ignore the notification of their own writes (those on child objects too); other components
    // still hear it. The switch is class-wide, which is safe on the main thread alone.
    const int message = Messages::kTransformChanged.messageID;
    if (handler)
        handler->SetMessageCallbackBit(message, ClassID::kNavMeshAgent, false);
    transform->SendTransformChanged(mask);
    if (handler)
        handler->SetMessageCallbackBit(message, ClassID::kNavMeshAgent, true);
}

void NavMeshAgent::UpdateDistanceAndBraking(dtAgentCrowd& crowd)
{
    DistanceAndBraking(*m_Step, crowd);
}

void NavMeshAgent::AddHeadingTurn(const dtAgentCrowd& crowd, HeadingBatch& batch)
{
    HeadingTurnInputs(*m_Step, crowd, batch);
}

void NavMeshAgent::UpdateTransform(const dtAgentCrowd& crowd, float dt)
{
    m_Step->headingSlot = -1;
    StepTransform(*m_Step, crowd, dt, nullptr, GetMessageHandler());
}

void NavMeshAgent::UpdateTransform(const dtAgentCrowd& crowd, float dt, const HeadingBatch& turned)
{
    StepTransform(*m_Step, crowd, dt, &turned, GetMessageHandler());
}

void NavMeshAgent::FrameSteps(const NavigationArray<NavMeshAgent*>& agents, AgentStepRecords& steps,
                              dtAgentCrowd& crowd, float dt, HeadingBatch& batch)
{
    // Slot i of the records is the record of agents[i]; both change together, so both sizes are read
    // again at every agent.
    batch.Clear(static_cast<int>(agents.size()));
    for (size_t i = 0; i < agents.size() && i < steps.size(); ++i)
    {
        agents[i]->DistanceAndBraking(steps[i], crowd);
        agents[i]->HeadingTurnInputs(steps[i], crowd, batch);
    }
    TurnHeadings(batch, dt);
    MessageHandler* handler = GetMessageHandler();
    for (size_t i = 0; i < agents.size() && i < steps.size(); ++i)
        agents[i]->StepTransform(steps[i], crowd, dt, &batch, handler);
}
