#pragma once
// Drives the 2D world: one b2World::Step per fixed step, then the stepped poses written back into the
// transforms, parents before children (bodies are bucketed by hierarchy depth when they register), and
// once per frame the transforms of interpolated and extrapolated bodies moved between steps. While it
// writes poses it switches "OnTransformChanged" off for the collider classes (and, in the per-frame pass,
// for Rigidbody2D too), so only the component's write guard has to recognise the echo. Owned by the
// module (Physics2DModule.h). Main thread only.
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"

class Behaviour;
class Rigidbody2D;
struct Rigidbody2DMotionState;

// Two colliders that must not touch, the one with the lower instance id first. Colliders are named by
// the Behaviour they are, as in the fixtures' user data.
struct IgnoredColliderPair
{
    Behaviour* first;
    Behaviour* second;
    bool operator==(const IgnoredColliderPair& other) const { return first == other.first && second == other.second; }
};

struct IgnoredColliderPairHash
{
    size_t operator()(const IgnoredColliderPair& pair) const;
};

class Physics2DManager : public IPhysics2D
{
  public:
    static const int kDepthListCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    // One fixed step with the time manager's fixed delta time.
    void Step() override;
    // The per-frame pass with the time manager's current and fixed time.
    void InterpolatePoses() override;

    // The step and the pass with explicit times (seconds), for callers that are not the player loop.
    void StepWith(float fixedDeltaTime);
    void InterpolatePosesAt(double currentTime, double fixedTime, float fixedDeltaTime);

    void SetTransformMessagesEnabled(bool enabled);
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }

    // Links the body at the end of the list of its depth (capped at 63), unlinking it first.
    bool AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);

    // Nothing for a null collider or a collider with itself. A change makes Box2D ask the contact filter
    // again about the pair's existing contacts; un-ignoring a pair that is not stored changes nothing.
    void IgnoreCollision(Behaviour* a, Behaviour* b, bool ignore);
    bool GetIgnoreCollision(Behaviour* a, Behaviour* b) const;
    // Forgets every pair of a collider that goes away.
    void RemoveIgnoredPairs(Behaviour* collider);

    const IntrusiveList<Rigidbody2D>& GetDepthList(int depth) const { return m_DepthLists[depth]; }
    const IntrusiveList<Rigidbody2DMotionState>& GetInterpolationList() const { return m_InterpolationList; }
    bool IsInterpolationListDirty() const { return m_InterpolationListDirty; }

  private:
    void WriteBack(Rigidbody2D& body, bool rebuildInterpolation, float fixedDeltaTime);

    std::unordered_set<IgnoredColliderPair, IgnoredColliderPairHash> m_IgnoredPairs;
    IntrusiveList<Rigidbody2D> m_DepthLists[kDepthListCount];
    IntrusiveList<Rigidbody2DMotionState> m_InterpolationList;
    std::vector<int> m_ColliderClasses;
    bool m_TransformMessagesEnabled = true;
    bool m_InterpolationListDirty = true;
};
