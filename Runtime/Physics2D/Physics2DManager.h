#pragma once
// Drives the 2D world: one b2World::Step per fixed step, then the stepped poses written back into the
// transforms, parents before children (bodies are bucketed by hierarchy depth when they register), and
// once per frame the transforms of interpolated and extrapolated bodies moved between steps. While it
// writes poses it switches "OnTransformChanged" off for the collider classes (and, in the per-frame pass,
// for Rigidbody2D too), so only the component's write guard has to recognise the echo. A pass writes
// the transforms silently and then notifies each written hierarchy once, from its top-most written
// transform, so a chain of bodies hears one change instead of one per body above it; a body that would
// act on its ancestors' change (kinematic or asleep) hears it before its own turn. Owned by the
// module (Physics2DModule.h). Main thread only.
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"

class Behaviour;
class Collider2D;
class Rigidbody2D;
class Transform;
struct Quaternionf;
struct RaycastHit2D;
struct Vector2f;
struct Vector3f;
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

    // --- scene queries (Physics2DQueries.cpp) ---
    // Depth ranges filter by the z of the collider's transform, (max, min) taken as (min, max). The All
    // forms clear and fill the list; the NonAlloc forms copy the first min(capacity, found) results.
    // Cast results come ordered by fraction, one per collider; overlaps ordered by z, ascending.
    int LinecastAll(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                    std::vector<RaycastHit2D>& hits);
    int LinecastNonAlloc(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                         RaycastHit2D* hits, int capacity);
    int RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                   float maxDepth, std::vector<RaycastHit2D>& hits);
    int RaycastNonAlloc(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                        float minDepth, float maxDepth, RaycastHit2D* hits, int capacity);
    // A moving circle or box (angle in degrees); a radius or side of at most 0.0001 finds nothing. The
    // centroid is the cast shape's centre when it first touches.
    int CircleCastAll(const Vector2f& origin, float radius, const Vector2f& direction, float distance, int layerMask,
                      float minDepth, float maxDepth, std::vector<RaycastHit2D>& hits);
    int CircleCastNonAlloc(const Vector2f& origin, float radius, const Vector2f& direction, float distance,
                           int layerMask, float minDepth, float maxDepth, RaycastHit2D* hits, int capacity);
    int BoxCastAll(const Vector2f& origin, const Vector2f& size, float angle, const Vector2f& direction, float distance,
                   int layerMask, float minDepth, float maxDepth, std::vector<RaycastHit2D>& hits);
    int BoxCastNonAlloc(const Vector2f& origin, const Vector2f& size, float angle, const Vector2f& direction,
                        float distance, int layerMask, float minDepth, float maxDepth, RaycastHit2D* hits,
                        int capacity);
    // A 3D ray (typically a camera's) against the colliders' z planes, in the order it meets them.
    int GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& hits);
    int GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                                   RaycastHit2D* hits, int capacity);
    int OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& colliders);
    int OverlapCircleAll(const Vector2f& centre, float radius, int layerMask, float minDepth, float maxDepth,
                         std::vector<Collider2D*>& colliders);
    int OverlapAreaAll(const Vector2f& cornerA, const Vector2f& cornerB, int layerMask, float minDepth, float maxDepth,
                       std::vector<Collider2D*>& colliders);
    Collider2D* OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth);
    Collider2D* OverlapCircle(const Vector2f& centre, float radius, int layerMask, float minDepth, float maxDepth);
    Collider2D* OverlapArea(const Vector2f& cornerA, const Vector2f& cornerB, int layerMask, float minDepth,
                            float maxDepth);

    const IntrusiveList<Rigidbody2D>& GetDepthList(int depth) const { return m_DepthLists[depth]; }
    const IntrusiveList<Rigidbody2DMotionState>& GetInterpolationList() const { return m_InterpolationList; }
    bool IsInterpolationListDirty() const { return m_InterpolationListDirty; }

  private:
    // A transform written silently by a pass, its change still to be sent; the body's write guard stays
    // set until then.
    struct PendingWrite
    {
        Rigidbody2D* body;
        Transform* transform;
    };

    // The transform is the body's (TransformOfBody), looked up by the caller.
    void WriteBack(Rigidbody2D& body, Transform* transform, bool rebuildInterpolation, float fixedDeltaTime);
    void WritePose(Rigidbody2D& body, Transform& transform, const Vector3f& position, const Quaternionf& rotation);
    // Sends the changes of the pending writes in write order and clears their write guards.
    void FlushPendingWrites();

    std::unordered_set<IgnoredColliderPair, IgnoredColliderPairHash> m_IgnoredPairs;
    IntrusiveList<Rigidbody2D> m_DepthLists[kDepthListCount];
    IntrusiveList<Rigidbody2DMotionState> m_InterpolationList;
    std::vector<int> m_ColliderClasses;
    std::vector<PendingWrite> m_PendingWrites;
    bool m_TransformMessagesEnabled = true;
    bool m_InterpolationListDirty = true;
};
