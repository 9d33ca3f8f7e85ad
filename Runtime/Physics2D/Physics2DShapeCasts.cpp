// The circle and box casts of Physics2DManager: candidates from the swept box, the time of impact of
// the moving shape against each, and the hit's point and normal from the manifold at that time.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics2D/Colliders/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/RaycastHit2D.h"

namespace
{
// An infinite distance is swept as this many units, because the end point has to be finite; the
// fractions of such casts are turned back into units afterwards.
const float kInfiniteShapeCastDistance = 100000.0f;
const float kMinCastSize = 0.0001f;
// No collider is larger; Box2D's time of impact fails its own checks on a box of about 1e20.
const float kMaxBoxCastSize = 1000000.0f;

// One fixture that the swept box met. ReportFixture makes it with child -1, and Run sets child and
// time on a copy once a child is found touching, so child >= 0 means that time is valid.
struct CastCandidate
{
    b2Fixture* fixture;
    int child;
    float time;
};

// The fixture filter shared with the other queries.
Collider2D* CastAcceptedCollider(b2Fixture* fixture, int layerMask, float minDepth, float maxDepth)
{
    if (fixture->IsSensor())
        if (Physics2DSettings* settings = GetPhysics2DSettingsPtr())
            if (!settings->GetRaycastsHitTriggers())
                return nullptr;
    // The user data holds a Behaviour pointer, so the cast back has to go through Behaviour before
    // it goes down to Collider2D.
    Collider2D* collider = static_cast<Collider2D*>(reinterpret_cast<Behaviour*>(fixture->GetUserData().pointer));
    Norvo::GameObject* gameObject = collider ? collider->GetGameObject() : nullptr;
    if (!gameObject)
        return nullptr;
    const uint32_t layer = gameObject->GetLayer();
    // Layer 5 tests the mask against 1u << 5, which is 32. The range test comes first because
    // shifting a 32-bit value by 32 or more is undefined.
    if (layer >= 32 || !(uint32_t(layerMask) & (1u << layer)))
        return nullptr;
    Transform* transform = collider->GetTransform();
    const float z = transform ? transform->GetPosition().z : 0.0f;
    return z < minDepth || z > maxDepth ? nullptr : collider;
}

// The manifold of the cast shape (at xfCast) against one child of the candidate's shape, in the order
// Box2D's contacts put the two; castIsA says which side the cast shape took.
bool CollideAt(const b2Shape& cast, const b2Transform& xfCast, const b2Shape& other, int child,
               const b2Transform& xfOther, b2Manifold& manifold, bool& castIsA)
{
    b2EdgeShape edge;
    const b2Shape* target = &other;
    if (other.GetType() == b2Shape::e_chain)
    {
        static_cast<const b2ChainShape&>(other).GetChildEdge(&edge, child);
        target = &edge;
    }
    const bool castCircle = cast.GetType() == b2Shape::e_circle;
    const auto* circle = castCircle ? static_cast<const b2CircleShape*>(&cast) : nullptr;
    const auto* polygon = castCircle ? nullptr : static_cast<const b2PolygonShape*>(&cast);
    switch (target->GetType())
    {
    case b2Shape::e_circle:
        castIsA = true;
        if (castCircle)
            b2CollideCircles(&manifold, circle, xfCast, static_cast<const b2CircleShape*>(target), xfOther);
        else
            b2CollidePolygonAndCircle(&manifold, polygon, xfCast, static_cast<const b2CircleShape*>(target), xfOther);
        return true;
    case b2Shape::e_polygon:
        // Box2D has polygon against circle but not the reverse, so a cast circle takes side B and
        // a cast box side A. AddHit needs the side to pair transforms and radii with the manifold
        // and to orient the normal.
        castIsA = !castCircle;
        if (castCircle)
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(target), xfOther, circle, xfCast);
        else
            b2CollidePolygons(&manifold, polygon, xfCast, static_cast<const b2PolygonShape*>(target), xfOther);
        return true;
    case b2Shape::e_edge:
        castIsA = false;
        if (castCircle)
            b2CollideEdgeAndCircle(&manifold, static_cast<const b2EdgeShape*>(target), xfOther, circle, xfCast);
        else
            b2CollideEdgeAndPolygon(&manifold, static_cast<const b2EdgeShape*>(target), xfOther, polygon, xfCast);
        return true;
    default:
        return false;
    }
}

// Runs one cast: Run queries the world, which calls ReportFixture for the fixtures near the path,
// then times these candidates and turns them into hits. Derived classes supply the shape, centred
// on its own origin, because the sweep takes that origin for the centre. m_Candidates is never
// emptied, so an object is good for a single Run.
class Cast2DQueryBase : public b2QueryCallback
{
  public:
    Cast2DQueryBase(const Vector2f& start, const Vector2f& end, float angle, int layerMask, float minDepth,
                    float maxDepth)
        : m_Start(start), m_End(end), m_Angle(angle), m_LayerMask(layerMask)
    {
        if (minDepth == -INFINITY)
            minDepth = -FLT_MAX;
        if (maxDepth == INFINITY)
            maxDepth = FLT_MAX;
        // Limits given in reverse are swapped: 5 and -5 become -5..5. Equal limits leave a range
        // of one depth, as both ends are inclusive.
        if (!(minDepth < maxDepth))
            std::swap(minDepth, maxDepth);
        m_MinDepth = minDepth;
        m_MaxDepth = maxDepth;
    }

    virtual const b2Shape& GetShape() = 0;

    void Run(std::vector<RaycastHit2D>& hits)
    {
        hits.clear();
        b2World* world = GetPhysics2DWorld();
        if (!world)
            return;
        const b2Shape& shape = GetShape();
        b2AABB atStart, atEnd;
        shape.ComputeAABB(&atStart, Pose(0.0f), 0);
        shape.ComputeAABB(&atEnd, Pose(1.0f), 0);
        b2AABB swept;
        // The shape moves in a straight line at a fixed angle, so the box around its start and end
        // boxes covers each position between them. Fixtures it takes in beside the path are sorted
        // out by the time of impact.
        swept.Combine(atStart, atEnd);
        world->QueryAABB(this, swept);

        b2DistanceProxy castProxy;
        castProxy.Set(&shape, 0);
        b2Sweep castSweep;
        castSweep.localCenter.SetZero();
        // c0 and c are the centre at times 0 and 1, so output.t is directly the fraction of the
        // path. Equal angles keep the shape from turning on the way.
        castSweep.c0.Set(m_Start.x, m_Start.y);
        castSweep.c.Set(m_End.x, m_End.y);
        castSweep.a0 = castSweep.a = m_Angle;
        castSweep.alpha0 = 0.0f;
        std::vector<CastCandidate> timed;
        for (CastCandidate candidate : m_Candidates)
        {
            const b2Body* body = candidate.fixture->GetBody();
            b2Sweep still;
            still.localCenter = body->GetLocalCenter();
            // The same pose at both ends holds the candidate still, whatever its velocity. A
            // b2Sweep moves the centre of mass, hence the local centre along with the world
            // centre.
            still.c0 = still.c = body->GetWorldCenter();
            still.a0 = still.a = body->GetAngle();
            still.alpha0 = 0.0f;
            float best = 1000000.0f;
            const b2Shape* other = candidate.fixture->GetShape();
            for (int child = 0; child < other->GetChildCount(); ++child)
            {
                b2TOIInput input;
                input.proxyA = castProxy;
                input.proxyB.Set(other, child);
                input.sweepA = castSweep;
                input.sweepB = still;
                input.tMax = 1.0f;
                b2TOIOutput output;
                b2TimeOfImpact(&output, &input);
                // Just e_touching counts: shapes whose cores overlap from the start report
                // e_overlapped and give no hit through this child. The earliest touching child
                // wins, and the lower index wins a tie.
                if (output.state == b2TOIOutput::e_touching && output.t < best)
                {
                    best = output.t;
                    candidate.child = child;
                }
            }
            if (candidate.child >= 0)
            {
                candidate.time = best;
                timed.push_back(candidate);
            }
        }
        // AddHit relies on ascending times to keep the earliest hit of a collider. Equal times
        // keep the order in which the query reported them.
        std::stable_sort(timed.begin(), timed.end(),
                         [](const CastCandidate& a, const CastCandidate& b) { return a.time < b.time; });
        for (const CastCandidate& candidate : timed)
            AddHit(candidate, hits);
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        // A chain has one broad-phase proxy per child, so the same fixture can be reported more
        // than once; AddHit reduces the repeats to one hit. Returning true keeps the query going.
        if (CastAcceptedCollider(fixture, m_LayerMask, m_MinDepth, m_MaxDepth))
            m_Candidates.push_back(CastCandidate{fixture, -1, 0.0f});
        return true;
    }

  private:
    b2Transform Pose(float t) const
    {
        // From x 2 to x 10 at t 0.25 this gives 0.75 * 2 + 0.25 * 10 = 4. It follows the sweep's
        // own interpolation, so the manifold is built at the pose the time of impact found.
        return b2Transform(b2Vec2((1.0f - t) * m_Start.x + t * m_End.x, (1.0f - t) * m_Start.y + t * m_End.y),
                           b2Rot(m_Angle));
    }

    void AddHit(const CastCandidate& candidate, std::vector<RaycastHit2D>& hits)
    {
        Collider2D* collider =
            static_cast<Collider2D*>(reinterpret_cast<Behaviour*>(candidate.fixture->GetUserData().pointer));
        auto earlier = std::find_if(hits.begin(), hits.end(),
                                    [collider](const RaycastHit2D& hit) { return hit.collider == collider; });
        // A collider can own several fixtures but gets one hit. Candidates come in order of time,
        // so a collider already listed keeps its hit; if its earlier fixture gave no manifold
        // point, a later one can still supply the hit.
        if (earlier != hits.end() && !(earlier->fraction > candidate.time))
            return;
        const b2Shape& cast = GetShape();
        const b2Transform xfCast = Pose(candidate.time);
        const b2Transform& xfOther = candidate.fixture->GetBody()->GetTransform();
        const b2Shape& other = *candidate.fixture->GetShape();
        b2Manifold manifold;
        bool castIsA = true;
        if (!CollideAt(cast, xfCast, other, candidate.child, xfOther, manifold, castIsA) || manifold.pointCount == 0)
            return;
        b2WorldManifold world;
        if (castIsA)
            world.Initialize(&manifold, xfCast, cast.m_radius, xfOther, other.m_radius);
        else
            world.Initialize(&manifold, xfOther, other.m_radius, xfCast, cast.m_radius);
        RaycastHit2D hit;
        hit.centroid = Vector2f(xfCast.p.x, xfCast.p.y);
        hit.point = Vector2f(world.points[0].x, world.points[0].y);
        // The world normal points from A to B. It is negated when the cast shape is A, so that it
        // runs from the hit collider toward the cast shape.
        const b2Vec2 normal = castIsA ? -world.normal : world.normal;
        hit.normal = Vector2f(normal.x, normal.y);
        hit.fraction = candidate.time;
        // A hit at time 0 keeps the default distance of 0; the others measure from the start of
        // the cast to the contact point, not to the centroid.
        if (candidate.time > 0.0f)
        {
            const float dx = hit.point.x - m_Start.x;
            const float dy = hit.point.y - m_Start.y;
            hit.distance = std::sqrt(dx * dx + dy * dy);
        }
        hit.collider = collider;
        if (earlier != hits.end())
            *earlier = hit;
        else
            hits.push_back(hit);
    }

    Vector2f m_Start;
    Vector2f m_End;
    float m_Angle;
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    std::vector<CastCandidate> m_Candidates;
};

class CircleCast2DQuery : public Cast2DQueryBase
{
  public:
    CircleCast2DQuery(float radius, const Vector2f& start, const Vector2f& end, int layerMask, float minDepth,
                      float maxDepth)
        : Cast2DQueryBase(start, end, 0.0f, layerMask, minDepth, maxDepth), m_Radius(radius)
    {
    }

    const b2Shape& GetShape() override
    {
        m_Shape.m_p.SetZero();
        m_Shape.m_radius = m_Radius;
        return m_Shape;
    }

  private:
    float m_Radius;
    b2CircleShape m_Shape;
};

class BoxCast2DQuery : public Cast2DQueryBase
{
  public:
    BoxCast2DQuery(const Vector2f& size, float angle, const Vector2f& start, const Vector2f& end, int layerMask,
                   float minDepth, float maxDepth)
        : Cast2DQueryBase(start, end, angle, layerMask, minDepth, maxDepth)
    {
        m_Shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
        m_Shape.m_radius = GetPhysics2DPolygonRadius();
    }

    const b2Shape& GetShape() override { return m_Shape; }

  private:
    b2PolygonShape m_Shape;
};

// The cast's end point; false when the input cannot make a cast.
bool CastEnd(const Vector2f& origin, const Vector2f& direction, float& distance, Vector2f& end)
{
    if (!IsFinite2D(origin.x) || !IsFinite2D(origin.y) || !IsFinite2D(direction.x) || !IsFinite2D(direction.y) ||
        std::isnan(distance))
        return false;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Direction (3, 4) has length 5, so from (1, 1) with distance 10 the end is (1 + 0.6 * 10, 1 +
    // 0.8 * 10) = (7, 9). A zero direction gives a cast that stays at its origin, and a negative
    // distance runs backwards.
    const Vector2f unit = length > 0.0f ? Vector2f(direction.x / length, direction.y / length) : Vector2f(0, 0);
    if (distance == INFINITY)
        distance = kInfiniteShapeCastDistance;
    end = Vector2f(origin.x + unit.x * distance, origin.y + unit.y * distance);
    // Finite inputs can still overflow in the product, and a distance of -INFINITY is not replaced
    // above, so the result is checked as well.
    return IsFinite2D(end.x) && IsFinite2D(end.y);
}

// The hits come in order of time, so a short buffer gets the earliest: 5 found with a capacity of
// 3 copies 3. The capacity must not be negative, which the NonAlloc callers rule out beforehand.
int CopyFirstHits(const std::vector<RaycastHit2D>& found, RaycastHit2D* out, int capacity)
{
    const int count = std::min(int(found.size()), capacity);
    std::copy(found.begin(), found.begin() + count, out);
    return count;
}
} // namespace

int Physics2DManager::CircleCastAll(const Vector2f& origin, float radius, const Vector2f& direction, float distance,
                                    int layerMask, float minDepth, float maxDepth, std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    // Has to be read before CastEnd, which replaces an infinite distance in the same variable.
    const bool infinite = distance == INFINITY;
    Vector2f end;
    if (!(radius > kMinCastSize) || !IsFinite2D(radius) || !CastEnd(origin, direction, distance, end))
        return 0;
    CircleCast2DQuery query(radius, origin, end, layerMask, minDepth, maxDepth);
    query.Run(hits);
    // With a nonzero direction the path is 100000 units long, so a fraction of 0.00005 becomes 5,
    // the units travelled. Casts with a finite distance keep 0..1.
    if (infinite)
        for (RaycastHit2D& hit : hits)
            hit.fraction *= kInfiniteShapeCastDistance;
    return int(hits.size());
}

int Physics2DManager::CircleCastNonAlloc(const Vector2f& origin, float radius, const Vector2f& direction,
                                         float distance, int layerMask, float minDepth, float maxDepth,
                                         RaycastHit2D* hits, int capacity)
{
    if (!hits || capacity <= 0)
        return 0;
    std::vector<RaycastHit2D> found;
    CircleCastAll(origin, radius, direction, distance, layerMask, minDepth, maxDepth, found);
    return CopyFirstHits(found, hits, capacity);
}

int Physics2DManager::BoxCastAll(const Vector2f& origin, const Vector2f& size, float angle, const Vector2f& direction,
                                 float distance, int layerMask, float minDepth, float maxDepth,
                                 std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    const bool infinite = distance == INFINITY;
    Vector2f end;
    // The negated comparisons make NaN fail as well, and the upper limits also turn away infinite
    // sizes.
    if (!(size.x > kMinCastSize) || !(size.y > kMinCastSize) || !(size.x <= kMaxBoxCastSize) ||
        !(size.y <= kMaxBoxCastSize) || !IsFinite2D(angle) || !CastEnd(origin, direction, distance, end))
        return 0;
    // The angle comes in degrees, while the shape and the sweep use radians.
    BoxCast2DQuery query(size, angle * kDeg2Rad2D, origin, end, layerMask, minDepth, maxDepth);
    query.Run(hits);
    if (infinite)
        for (RaycastHit2D& hit : hits)
            hit.fraction *= kInfiniteShapeCastDistance;
    return int(hits.size());
}

int Physics2DManager::BoxCastNonAlloc(const Vector2f& origin, const Vector2f& size, float angle,
                                      const Vector2f& direction, float distance, int layerMask, float minDepth,
                                      float maxDepth, RaycastHit2D* hits, int capacity)
{
    if (!hits || capacity <= 0)
        return 0;
    std::vector<RaycastHit2D> found;
    BoxCastAll(origin, size, angle, direction, distance, layerMask, minDepth, maxDepth, found);
    return CopyFirstHits(found, hits, capacity);
}
