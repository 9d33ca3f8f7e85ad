#pragma once
// NavMeshAgent (class id 195): moves its game object over the navigation mesh. It does not plan or steer
// itself: while it is registered, the engine plays and a mesh is loaded it owns one member of the crowd,
// hands it its settings and path requests, and once per frame (the navigation manager's steps A and B)
// writes the member's position and heading back into its Transform with one notification.
//
//   agent.SetDestination(Vector3f(4, 0, 4)); // the crowd plans; the agent follows frame by frame
//   agent.Stop(true);                        // brakes and freezes the transform writes
//
// Guarded operations on an agent outside the crowd log "\"Name\" can only be called on an active agent
// that has been placed on a NavMesh." and answer a safe value. Main thread only: step B switches the
// class's "OnTransformChanged" delivery off around its own notification.
#include <cstdint>
#include <limits>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Navigation/AgentStepRecords.h"
#include "Runtime/Navigation/NavigationArray.h"
#include "Runtime/Navigation/TileMesh/NavStatus.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class dtAgentCrowd;
class MessageHandler;
struct dtCrowdMember;
struct dtCrowdMemberParams;
struct HeadingBatch;
struct NavMeshHit;
struct NavMeshPath;
struct OffMeshLinkData;
class Transform;

class NavMeshAgent : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(NavMeshAgent, ClassID::kNavMeshAgent, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit NavMeshAgent(MemLabel label);
    ~NavMeshAgent() override;

    // Registers the "OnTransformChanged" handler of the class.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Priority 0..99, speed 0..1e15, stopping distance, acceleration and angular speed at least 0 (NaN
    // becomes 0), height and radius at least 0.00001.
    void CheckConsistency() override;
    void ResetToDefaults() override;
    // Fits radius, height and base offset to the object's local bounds.
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Destination and path.
    bool SetDestination(const Vector3f& target);
    void ResetPath();
    bool SetPath(const NavMeshPath& path);
    void CopyPathTo(NavMeshPath& path) const;
    Vector3f GetDestination() const;
    // Off the crowd: the stored destination.
    Vector3f GetPathEndPosition() const;
    bool HasPath() const;
    bool PathPending() const;
    bool IsPathStale() const;
    int GetPathStatus() const; // 0 complete, 1 partial, 2 invalid
    float GetRemainingDistance();

    // Motion.
    void Move(const Vector3f& offset);
    bool Warp(const Vector3f& position);
    void Stop(bool stopUpdates);
    void Resume();
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetDesiredVelocity() const;
    Vector3f GetSteeringTarget() const;
    Vector3f GetNextPosition() const;
    void SetNextPosition(const Vector3f& position);

    // Queries with the agent's filter and link operations (NavMeshAgentQueries.cpp).
    int CalculatePolygonPath(const Vector3f& target, NavMeshPath& path);
    bool Raycast(const Vector3f& target, NavMeshHit& hit);
    bool DistanceToEdge(NavMeshHit& hit);
    bool SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit);
    void SetLayerCost(unsigned layer, float cost);
    float GetLayerCost(unsigned layer);
    bool IsOnOffMeshLink() const;
    void CompleteOffMeshLink();
    void ActivateCurrentOffMeshLink(bool activated);
    bool GetCurrentOffMeshLinkData(OffMeshLinkData& data) const;
    bool GetNextOffMeshLinkData(OffMeshLinkData& data) const;

    // Settings; the setters that change what the crowd sees push the parameters.
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed);
    float GetAngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float value);
    float GetAcceleration() const { return m_Acceleration; }
    void SetAcceleration(float value);
    int GetAvoidancePriority() const { return m_AvoidancePriority; }
    void SetAvoidancePriority(int value);
    int GetObstacleAvoidanceType() const { return m_ObstacleAvoidanceType; }
    void SetObstacleAvoidanceType(int value);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float value);
    float GetHeight() const { return m_Height; }
    void SetHeight(float value);
    uint32_t GetWalkableMask() const { return m_WalkableMask; }
    void SetWalkableMask(uint32_t mask);
    bool GetAutoTraverseOffMeshLink() const { return m_AutoTraverseOffMeshLink; }
    void SetAutoTraverseOffMeshLink(bool value);
    bool GetAutoBraking() const { return m_AutoBraking; }
    void SetAutoBraking(bool value);
    bool GetAutoRepath() const { return m_AutoRepath; }
    void SetAutoRepath(bool value);
    float GetStoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float value);
    float GetBaseOffset() const { return m_BaseOffset; }
    void SetBaseOffset(float value);
    bool GetUpdatePosition() const { return (m_Step->status & kUpdatePosition) != 0; }
    void SetUpdatePosition(bool value);
    bool GetUpdateRotation() const { return (m_Step->status & kUpdateRotation) != 0; }
    void SetUpdateRotation(bool value);

    // The navigation manager's side. The frame steps follow each crowd update, with the crowd it owns.
    void UpdateDistanceAndBraking(dtAgentCrowd& crowd);        // step A
    void UpdateTransform(const dtAgentCrowd& crowd, float dt); // step B
    // Between the two steps: an agent whose step B will turn a known heading puts its inputs into the
    // batch, and its step B takes the turned heading back from it (after TurnHeadings) when the inputs
    // are still what they were; otherwise step B turns the heading itself. The batch outlives step B.
    void AddHeadingTurn(const dtAgentCrowd& crowd, HeadingBatch& batch);
    void UpdateTransform(const dtAgentCrowd& crowd, float dt, const HeadingBatch& turned);
    // Both steps for every agent of the list, as above, in one routine: step A and the batch's inputs for
    // each, the batch turned, then step B for each. The list is read again at every agent.
    // The records are the manager's, slot i that of agents[i].
    static void FrameSteps(const NavigationArray<NavMeshAgent*>& agents, AgentStepRecords& steps, dtAgentCrowd& crowd,
                           float dt, HeadingBatch& batch);
    void OnNavMeshChanged(); // re-placement after a load or a tile rebuild
    void OnNavMeshUnloaded() { RemoveFromCrowd(); }
    void TransformChanged(uint32_t changeMask);
    // "OnDidAddComponent" on the agent's game object.
    void ComponentAdded();
    // The crowd's record built from the settings and the transform's lossy scale.
    void BuildParams(dtCrowdMemberParams& params) const;

    bool InCrowd() const { return m_Step->handle != -1; }
    int GetCrowdHandle() const { return m_Step->handle; }
    PolyRef GetDestinationPolygon() const { return m_Step->destinationPolygon; }
    const Vector3f& GetRequestedDestination() const { return m_RequestedDestination; }
    float GetCachedHeading() const { return m_Step->cachedHeading; }
    bool IsStopped() const { return (m_Step->status & kStopped) != 0; }
    bool IsInsideStoppingDistance() const { return (m_Step->status & kInsideStoppingDistance) != 0; }
    int GetSavedLinkInstanceID() const { return m_SavedLinkInstanceID; }

    int m_ManagerIndex = -1; // slot in the navigation manager's agent list

  private:
    friend class AgentStepRecords;
    enum StatusBits : uint8_t
    {
        kUpdatePosition = 1,
        kUpdateRotation = 2,
        kInsideStoppingDistance = 4,
        kStopped = 8,
        kUpdatesFrozen = 16,
        kDestinationRequested = 32,
    };
    // Logs the guard sentence with the name when the agent is outside the crowd.
    bool Guard(const char* name) const;
    void PushParams();
    void AddToCrowd();
    void RemoveFromCrowd();
    // The steps' bodies, inline into the public steps and FrameSteps; step B's rotation step turns the
    // cached heading by the crowd member's velocity. The record is the agent's own (m_Step), passed so
    // that the manager's pass reads it from its array.
    void DistanceAndBraking(AgentStepRecord& step, dtAgentCrowd& crowd);
    void HeadingTurnInputs(AgentStepRecord& step, const dtAgentCrowd& crowd, HeadingBatch& batch);
    void StepTransform(AgentStepRecord& step, const dtAgentCrowd& crowd, float dt, const HeadingBatch* turned,
                       MessageHandler* handler);
    void RotationStep(AgentStepRecord& step, Transform& transform, const float* velocity, float dt,
                      const HeadingBatch* turned);
    static bool HasPath(const AgentStepRecord& step, const dtCrowdMember& member);
    // The Euler y angle of the transform's world rotation, radians.
    static float HeadingOf(const Transform& transform);
    Transform* GetTransformPtr() const;
    // Step B's transform: the one taken when the agent joined the crowd, taken again when the agent no
    // longer sits on the game object it was taken from.
    Transform* TransformForStep(AgentStepRecord& step);
    Vector3f BasePoint() const;
    Vector3f SimulatedPosition() const;
    // The step record's copies of the serialized settings, taken again after each change of them.
    void CopySettingsToStep();
    void SetStatus(uint8_t bit, bool on) { m_Step->status = on ? (m_Step->status | bit) : (m_Step->status & ~bit); }

    // What the frame steps read and write of the agent: its own record outside the manager's list, the
    // manager's slot inside it (AgentStepRecords keeps the pointer on the slot).
    AgentStepRecord* m_Step = &m_OwnStep;
    AgentStepRecord m_OwnStep;

    // The serialized settings live in the component, where its type tree places them for animation
    // curves that write them in place (and tell the component after); the record holds copies.
    float m_StoppingDistance;
    float m_AngularSpeed;
    float m_BaseOffset;
    bool m_AutoRepath;
    float m_Radius;
    float m_Speed;
    float m_Acceleration;
    int m_AvoidancePriority;
    bool m_AutoTraverseOffMeshLink;
    bool m_AutoBraking;
    float m_Height;
    uint32_t m_WalkableMask;
    int m_ObstacleAvoidanceType;

    Vector3f m_Destination;
    Vector3f m_RequestedDestination;
    int m_SavedLinkInstanceID = 0;
};

// The guard sentence for a name ("\"SetDestination\" can only be called on ...").
void LogAgentNotPlaced(const char* name, int instanceID);
