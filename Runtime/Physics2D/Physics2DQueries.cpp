// The 2D scene queries of Physics2DManager: ray and line casts, the 3D-ray intersection and the point,
// circle and area overlaps, each over a small Box2D callback object that lives on the stack.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics2D/Colliders/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/RaycastHit2D.h"

namespace
{
// Stands in for an infinite distance. INFINITY itself cannot scale a direction: its zero component
// would give 0 * INFINITY, which is NaN, so direction (1, 0) would lose its y.
const float kInfiniteCastDistance = 100000.0f;
// Compared with the squared length, so the ray length it stands for is about 1.2e-7. Shorter rays
// are not handed to Box2D, whose tree ray cast asserts a non-zero length.
const float kMinRayLengthSquared = 1.4210855e-14f;
// Circles below this radius are answered as point queries.
const float kMinOverlapRadius = 0.00001f;

// World z range of a query, both ends included. The filter expects minimum <= maximum, which
// NormaliseDepth arranges.
struct DepthRange
{
    float minimum;
    float maximum;
};

// Accepts the bounds in either order, so (5, -5) becomes {-5, 5}. The infinite defaults become
// -FLT_MAX and FLT_MAX, the exact pair AcceptedCollider compares with to skip the depth test. A
// normalised range passes through unchanged, which matters because a ray hands its range on to
// OverlapPointAll, where it is normalised again.
DepthRange NormaliseDepth(float minimum, float maximum)
{
    if (minimum == -INFINITY)
        minimum = -FLT_MAX;
    if (maximum == INFINITY)
        maximum = FLT_MAX;
    if (!(minimum < maximum))
        std::swap(minimum, maximum);
    return DepthRange{minimum, maximum};
}

// Box2D bodies have no z, so depth comes from the collider's transform; a collider without one
// counts as z = 0.
float DepthOf(const Collider2D& collider)
{
    Transform* transform = collider.GetTransform();
    return transform ? transform->GetPosition().z : 0.0f;
}

// The common filter: the collider a query may report for this fixture, or null.
Collider2D* AcceptedCollider(b2Fixture* fixture, int layerMask, const DepthRange& depth)
{
    // Sensors are the trigger colliders. They are dropped when the settings switch them off; with
    // no settings loaded they are reported.
    if (fixture->IsSensor())
    {
        Physics2DSettings* settings = GetPhysics2DSettingsPtr();
        if (settings && !settings->GetRaycastsHitTriggers())
            return nullptr;
    }
    // The cast goes through Behaviour* because the integer must be turned back into the very type
    // it was made from; the static_cast then applies whatever offset lies between Behaviour and
    // Collider2D. Code that fills the user data therefore has to store a Behaviour*.
    Collider2D* collider = static_cast<Collider2D*>(reinterpret_cast<Behaviour*>(fixture->GetUserData().pointer));
    if (!collider)
        return nullptr;
    Norvo::GameObject* gameObject = collider->GetGameObject();
    if (!gameObject)
        return nullptr;
    const uint32_t layer = gameObject->GetLayer();
    // The range check comes first because shifting a 32-bit value by 32 or more is undefined.
    // Layer 5 tests bit 0x20; a mask of -1 accepts all 32 layers.
    if (layer >= 32 || !(uint32_t(layerMask) & (1u << layer)))
        return nullptr;
    // The full range lets every z through: spare the world-position walk.
    if (depth.minimum == -FLT_MAX && depth.maximum == FLT_MAX)
        return collider;
    const float z = DepthOf(*collider);
    // Both ends are inclusive: the range (0, 0) still accepts a collider at exactly z = 0.
    if (z < depth.minimum || z > depth.maximum)
        return nullptr;
    return collider;
}

// Box2D reports per fixture, and a chain fixture once per child it finds, so one collider can come
// up several times in a query. A linear search is enough for short result lists.
bool Contains(const std::vector<Collider2D*>& colliders, const Collider2D* collider)
{
    return std::find(colliders.begin(), colliders.end(), collider) != colliders.end();
}

// As std::stable_sort, without the temporary buffer it takes on every call for the few results a
// query usually has.
template <class T, class Less> void StableSort(std::vector<T>& items, Less less)
{
    const size_t kInsertionSortLimit = 32;
    // Insertion sort takes quadratic time, so long lists go to the library sort.
    if (items.size() > kInsertionSortLimit)
    {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    for (size_t i = 1; i < items.size(); ++i)
    {
        // An item already in place is skipped before it is copied, so a sorted list costs one
        // comparison per neighbour pair.
        if (!less(items[i], items[i - 1]))
            continue;
        const T item = items[i];
        size_t j = i;
        // Stops at the first item that is not greater, so equal items never pass each other. With
        // keys 0.2, 0.5, 0.2 the last one moves in front of 0.5 and halts behind the first 0.2. A
        // less that answered true for equal items would break the stability.
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}

// Lowest z first; colliders at the same z stay in the order Box2D reported them. The
// single-collider queries return the front of this order.
void SortByDepth(std::vector<Collider2D*>& colliders)
{
    if (colliders.size() < 2)
        return;
    StableSort(colliders, [](Collider2D* a, Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
}

// A zero vector gives (0, 0) instead of a division by zero. RaycastAll relies on that: a zero
// direction makes the end equal the origin, leaving a ray without length.
Vector2f Normalised(const Vector2f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? Vector2f(v.x / length, v.y / length) : Vector2f(0.0f, 0.0f);
}

// Box2D calls this for fixtures whose tree box meets the query box. Those boxes are larger than
// the shapes, so each candidate still needs the exact point test.
class OverlapPointQuery2D : public b2QueryCallback
{
  public:
    OverlapPointQuery2D(const b2Vec2& point, int layerMask, const DepthRange& depth, std::vector<Collider2D*>& out)
        : m_Point(point), m_LayerMask(layerMask), m_Depth(depth), m_Results(out)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = AcceptedCollider(fixture, m_LayerMask, m_Depth);
        // The duplicate check comes before the geometry, so a collider already found costs no
        // further point test. Edge and chain shapes have no interior and answer false to
        // TestPoint, so a point query does not find them.
        if (collider && !Contains(m_Results, collider) &&
            fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), m_Point))
            m_Results.push_back(collider);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }

  private:
    b2Vec2 m_Point;
    int m_LayerMask;
    DepthRange m_Depth;
    std::vector<Collider2D*>& m_Results;
};

// What the circle and the area overlap share: the filter, the duplicate check and the query shape
// against every child of the fixture's shape.
class OverlapShapeTest2D
{
  public:
    // The shape and the result list are held by reference, so both must outlive the query. The
    // list doubles as the record of what was already reported.
    OverlapShapeTest2D(const b2Shape& shape, int layerMask, const DepthRange& depth, std::vector<Collider2D*>& out)
        : m_Shape(shape), m_LayerMask(layerMask), m_Depth(depth), m_Results(out)
    {
        // The query shapes are built directly in world coordinates, so their own transform is the
        // identity.
        m_Identity.SetIdentity();
    }

    void Report(b2Fixture* fixture)
    {
        Collider2D* collider = AcceptedCollider(fixture, m_LayerMask, m_Depth);
        if (!collider || Contains(m_Results, collider))
            return;
        const b2Shape* shape = fixture->GetShape();
        // The cheaper contact test goes first; the general one below runs for pairs it cannot
        // decide.
        if (CircleTouches(*shape, fixture->GetBody()->GetTransform()))
        {
            m_Results.push_back(collider);
            return;
        }
        // For these two pairs CircleTouches has given the final answer, and it was no. Edges and
        // chains go on to the general test, as does any target of an area query.
        if (m_Shape.GetType() == b2Shape::e_circle &&
            (shape->GetType() == b2Shape::e_polygon || shape->GetType() == b2Shape::e_circle))
            return;
        // A chain is tested segment by segment, each child being one edge. Other shapes have the
        // single child 0.
        const int children = shape->GetType() == b2Shape::e_chain ? shape->GetChildCount() : 1;
        for (int child = 0; child < children; ++child)
            if (b2TestOverlap(&m_Shape, 0, shape, child, m_Identity, fixture->GetBody()->GetTransform()))
            {
                // One touching child is enough; going on would add the collider again for the next
                // one.
                m_Results.push_back(collider);
                return;
            }
    }

  private:
    // A circle against a box or a circle, the overlaps the battle's field objects ask for every frame,
    // by Box2D's own contact test instead of the general distance iteration: touching counts, as there.
    // False for every other pair of shapes, which the general test then decides.
    bool CircleTouches(const b2Shape& shape, const b2Transform& placed) const
    {
        if (m_Shape.GetType() != b2Shape::e_circle)
            return false;
        const b2CircleShape& circle = static_cast<const b2CircleShape&>(m_Shape);
        b2Manifold manifold;
        // Neither branch below runs for an edge or chain, so the count must be zero beforehand for
        // the result to be false.
        manifold.pointCount = 0;
        if (shape.GetType() == b2Shape::e_polygon)
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(&shape), placed, &circle,
                                      m_Identity);
        else if (shape.GetType() == b2Shape::e_circle)
            b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(&shape), placed, &circle, m_Identity);
        // The manifold serves just for its count: one contact point or more means the shapes
        // touch.
        return manifold.pointCount > 0;
    }

    const b2Shape& m_Shape;
    int m_LayerMask;
    DepthRange m_Depth;
    std::vector<Collider2D*>& m_Results;
    b2Transform m_Identity;
};

// The colliders a circle of at least the smallest radius overlaps.
class OverlapCircleQuery2D : public b2QueryCallback
{
  public:
    OverlapCircleQuery2D(const b2CircleShape& circle, int layerMask, const DepthRange& depth,
                         std::vector<Collider2D*>& out)
        : m_Test(circle, layerMask, depth, out)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        m_Test.Report(fixture);
        // Carry on: all overlapping colliders are wanted.
        return true;
    }

  private:
    OverlapShapeTest2D m_Test;
};

// The colliders a rectangle overlaps, given as the polygon of its corners.
class OverlapAreaQuery2D : public b2QueryCallback
{
  public:
    OverlapAreaQuery2D(const b2PolygonShape& area, int layerMask, const DepthRange& depth,
                       std::vector<Collider2D*>& out)
        : m_Test(area, layerMask, depth, out)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        m_Test.Report(fixture);
        return true;
    }

  private:
    OverlapShapeTest2D m_Test;
};

// Gathers at most one hit per collider from two sources: colliders that contain the start point,
// added by Run, and fixtures crossed by the ray, which Box2D passes to ReportFixture. Run sorts
// them by fraction at the end. The object is used for a single cast and expects an empty result
// list.
class Raycast2DQuery : public b2RayCastCallback
{
  public:
    Raycast2DQuery(const Vector2f& start, const Vector2f& end, int layerMask, const DepthRange& depth,
                   std::vector<RaycastHit2D>& out)
        : m_Start(start), m_End(end), m_LayerMask(layerMask), m_Depth(depth), m_Results(out)
    {
    }

    void Run(Physics2DManager& manager)
    {
        const float dx = m_End.x - m_Start.x;
        const float dy = m_End.y - m_Start.y;
        const float lengthSquared = dx * dx + dy * dy;
        // Without length there is no direction, so the start point's colliders are the whole
        // answer and their normal is (0, 0).
        const bool hasLength = lengthSquared > kMinRayLengthSquared;
        Physics2DSettings* settings = GetPhysics2DSettingsPtr();
        // With no settings loaded, colliders around the start point are included.
        if (!settings || settings->GetRaycastsStartInColliders())
        {
            // Kept between casts: most rays start outside every collider, and none needs a new list.
            static std::vector<Collider2D*> inside;
            // OverlapPointAll clears the list first, so nothing but its capacity survives between
            // casts. It applies the same mask, trigger and depth filter as the ray itself.
            manager.OverlapPointAll(m_Start, m_LayerMask, m_Depth.minimum, m_Depth.maximum, inside);
            // No surface is crossed at the start, so the normal points back along the ray: from
            // (0, 0) to (3, 4) it is (-0.6, -0.8).
            const Vector2f normal = hasLength ? Normalised(Vector2f(-dx, -dy)) : Vector2f(0.0f, 0.0f);
            for (Collider2D* collider : inside)
            {
                RaycastHit2D hit;
                hit.centroid = hit.point = m_Start;
                hit.normal = normal;
                hit.collider = collider;
                m_Results.push_back(hit);
            }
        }
        if (!hasLength)
            return;
        // Calls ReportFixture synchronously, so m_Results is complete when it returns.
        if (b2World* world = GetPhysics2DWorld())
            world->RayCast(this, b2Vec2(m_Start.x, m_Start.y), b2Vec2(m_End.x, m_End.y));
        // Box2D reports fixtures in tree order, not by distance along the ray. Equal fractions
        // keep their order of arrival.
        StableSort(m_Results, [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = AcceptedCollider(fixture, m_LayerMask, m_Depth);
        // -1 tells Box2D to ignore this fixture and carry on with the ray unshortened; 0 would end
        // the cast.
        if (!collider)
            return -1.0f;
        RaycastHit2D hit;
        // The ray has no width, so the centroid is the contact point itself.
        hit.centroid = hit.point = Vector2f(point.x, point.y);
        hit.normal = Vector2f(normal.x, normal.y);
        hit.fraction = fraction;
        if (fraction > 0.0f)
        {
            const float dx = point.x - m_Start.x;
            const float dy = point.y - m_Start.y;
            hit.distance = std::sqrt(dx * dx + dy * dy);
        }
        hit.collider = collider;
        // Several fixtures, or several chain children, may belong to one collider. The nearest hit
        // wins: if 0.6 arrives first and 0.3 later, the entry is overwritten with the 0.3 hit; in
        // the opposite order the later one is dropped.
        for (RaycastHit2D& earlier : m_Results)
            if (earlier.collider == collider)
            {
                if (earlier.fraction > fraction)
                    earlier = hit;
                return 1.0f;
            }
        m_Results.push_back(hit);
        // Never clip: every fixture on the ray is wanted.
        return 1.0f;
    }

  private:
    Vector2f m_Start;
    Vector2f m_End;
    int m_LayerMask;
    DepthRange m_Depth;
    std::vector<RaycastHit2D>& m_Results;
};

// Needs a non-null out and a positive capacity, which the NonAlloc callers check. The list is
// already sorted, so the first results are the ones kept: 5 found with capacity 3 copies the first
// 3 and returns 3. A return equal to capacity therefore doesn't tell whether more were found.
template <class T> int CopyFirst(const std::vector<T>& found, T* out, int capacity)
{
    const int count = std::min(int(found.size()), capacity);
    std::copy(found.begin(), found.begin() + count, out);
    return count;
}
} // namespace

int Physics2DManager::LinecastAll(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth,
                                  float maxDepth, std::vector<RaycastHit2D>& hits)
{
    // Cleared before the world check, so a reused list holds no old hits when there is no world.
    // The query also relies on starting from an empty list.
    hits.clear();
    if (!GetPhysics2DWorld())
        return 0;
    Raycast2DQuery query(start, end, layerMask, NormaliseDepth(minDepth, maxDepth), hits);
    query.Run(*this);
    return int(hits.size());
}

int Physics2DManager::LinecastNonAlloc(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth,
                                       float maxDepth, RaycastHit2D* hits, int capacity)
{
    if (!hits || capacity <= 0)
        return 0;
    // The whole search runs first and is cut afterwards: Box2D's report order is not sorted, so
    // stopping at capacity could miss the nearest hit.
    std::vector<RaycastHit2D> found;
    LinecastAll(start, end, layerMask, minDepth, maxDepth, found);
    return CopyFirst(found, hits, capacity);
}

int Physics2DManager::RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                                 float minDepth, float maxDepth, std::vector<RaycastHit2D>& hits)
{
    // Only the direction's orientation counts, not its length; distance alone sets the reach.
    const Vector2f unit = Normalised(direction);
    const bool infinite = distance == INFINITY;
    if (infinite)
        distance = kInfiniteCastDistance;
    Vector2f end(origin.x + unit.x * distance, origin.y + unit.y * distance);
    const float dx = end.x - origin.x;
    const float dy = end.y - origin.y;
    if (!std::isfinite(std::sqrt(dx * dx + dy * dy)))
        end = Vector2f(origin.x + unit.x * kInfiniteCastDistance, origin.y + unit.y * kInfiniteCastDistance);
    LinecastAll(origin, end, layerMask, minDepth, maxDepth, hits);
    // A fraction of an infinite ray has no meaning, so it is turned into the distance travelled: a
    // hit 25 units away has fraction 0.00025, which becomes 25.
    if (infinite)
        for (RaycastHit2D& hit : hits)
            hit.fraction *= kInfiniteCastDistance;
    return int(hits.size());
}

int Physics2DManager::RaycastNonAlloc(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                                      float minDepth, float maxDepth, RaycastHit2D* hits, int capacity)
{
    if (!hits || capacity <= 0)
        return 0;
    std::vector<RaycastHit2D> found;
    RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, found);
    return CopyFirst(found, hits, capacity);
}

// Finds where a 3D ray passes through flat colliders, each lying in the plane of its own z. A 2D
// line cast along the ray's xy projection gathers candidates within the ray's z span; each is then
// tested at the point where the ray meets its plane. Results come in the order the ray reaches
// those planes.
int Physics2DManager::GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                            int layerMask, std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    const float length = Magnitude(direction);
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(length > 0.0f))
        return 0;
    const Vector3f d = direction / length;
    const bool infinite = distance == INFINITY;
    const float castDistance = infinite ? kInfiniteCastDistance : distance;
    // Turns a length along the ray into a fraction: with distance 50, a plane met after 10 units
    // gives 0.2. An infinite ray keeps the length itself, as RaycastAll does. With distance 0 the
    // division is infinite, but the depth test below returns before the value is used.
    const float scale = infinite ? 1.0f : 1.0f / castDistance;
    const float z0 = origin.z;
    const float z1 = origin.z + d.z * castDistance;
    // A ray that stays at one depth crosses no collider plane, and d.z, the divisor further down,
    // may be zero. The negated comparison also refuses NaN.
    if (!(std::fabs(z0 - z1) >= 0.000001f))
        return 0;
    std::vector<RaycastHit2D> found;
    // A ray towards lower z passes z0 > z1; the line cast swaps them. A ray straight along z
    // projects onto a single point, so its candidates come from the start-point part of the cast,
    // which depends on the raycasts-start-in-colliders setting.
    LinecastAll(Vector2f(origin.x, origin.y), Vector2f(origin.x + d.x * castDistance, origin.y + d.y * castDistance),
                layerMask, z0, z1, found);
    const bool forward = d.z > 0.0f;
    // The line cast sorted by distance in xy; what counts here is which plane is met first:
    // ascending z for a ray going up in z, descending otherwise.
    StableSort(found,
               [forward](const RaycastHit2D& a, const RaycastHit2D& b) {
                   return forward ? DepthOf(*a.collider) < DepthOf(*b.collider)
                                  : DepthOf(*a.collider) > DepthOf(*b.collider);
               });
    for (const RaycastHit2D& candidate : found)
    {
        // The collider's plane z = c: the ray meets it at e along d, in front of the origin only.
        const float e = (DepthOf(*candidate.collider) - origin.z) / d.z;
        // Drops planes behind the origin, and one at exactly the origin's depth.
        if (!(e > 0.0f) || !std::isfinite(e))
            continue;
        // From (0, 0, -8) along (0.6, 0, 0.8), a collider at z = 0 gives e = 10 and the point (6,
        // 0).
        const Vector2f p(origin.x + e * d.x, origin.y + e * d.y);
        // The projected line may cross the collider elsewhere than where the ray reaches its
        // depth, so the candidate must contain this very point.
        if (!candidate.collider->OverlapPoint(p))
            continue;
        // The copy keeps the normal and centroid of the flat cast; the point is replaced by the
        // one in the collider's plane.
        RaycastHit2D hit = candidate;
        hit.point = p;
        hit.distance = hit.fraction = e * scale;
        hits.push_back(hit);
    }
    return int(hits.size());
}

int Physics2DManager::GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, float distance,
                                                 int layerMask, RaycastHit2D* hits, int capacity)
{
    if (!hits || capacity <= 0)
        return 0;
    std::vector<RaycastHit2D> found;
    GetRayIntersectionAll(origin, direction, distance, layerMask, found);
    return CopyFirst(found, hits, capacity);
}

int Physics2DManager::OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                                      std::vector<Collider2D*>& colliders)
{
    colliders.clear();
    b2World* world = GetPhysics2DWorld();
    // NaN or infinite coordinates are refused before they reach Box2D's tree.
    if (!world || !std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    const b2Vec2 at(point.x, point.y);
    OverlapPointQuery2D query(at, layerMask, NormaliseDepth(minDepth, maxDepth), colliders);
    b2AABB box;
    // An empty box at the point is enough, since the tree returns the boxes that touch it.
    box.lowerBound = box.upperBound = at;
    world->QueryAABB(&query, box);
    SortByDepth(colliders);
    return int(colliders.size());
}

int Physics2DManager::OverlapCircleAll(const Vector2f& centre, float radius, int layerMask, float minDepth,
                                       float maxDepth, std::vector<Collider2D*>& colliders)
{
    // Zero, negative and NaN radii all fail this comparison and become a point query, which clears
    // the list itself.
    if (!(radius >= kMinOverlapRadius))
        return OverlapPointAll(centre, layerMask, minDepth, maxDepth, colliders);
    colliders.clear();
    b2World* world = GetPhysics2DWorld();
    if (!world || !std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius))
        return 0;
    b2CircleShape shape;
    shape.m_p.Set(centre.x, centre.y);
    shape.m_radius = radius;
    OverlapCircleQuery2D query(shape, layerMask, NormaliseDepth(minDepth, maxDepth), colliders);
    b2AABB box;
    // The bounding square picks the candidates, corners included; the shape test then rejects
    // those outside the circle.
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    world->QueryAABB(&query, box);
    SortByDepth(colliders);
    return int(colliders.size());
}

int Physics2DManager::OverlapAreaAll(const Vector2f& cornerA, const Vector2f& cornerB, int layerMask, float minDepth,
                                     float maxDepth, std::vector<Collider2D*>& colliders)
{
    colliders.clear();
    b2World* world = GetPhysics2DWorld();
    // Any two opposite corners will do: (4, 1) and (0, 3) give lower (0, 1) and upper (4, 3).
    const b2Vec2 lower(std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y));
    const b2Vec2 upper(std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y));
    // std::min and std::max can drop a NaN, depending on argument order: min(1, NaN) is 1. Finite
    // bounds thus do not prove the corners valid, so the corners are summed too, and a NaN in one
    // of them carries into the sum.
    if (!world || !std::isfinite(lower.x) || !std::isfinite(lower.y) || !std::isfinite(upper.x) ||
        !std::isfinite(upper.y) || std::isnan(cornerA.x + cornerA.y + cornerB.x + cornerB.y))
        return 0;
    // The four corners as a box: Box2D's hull builder would refuse a sliver of a rectangle.
    b2PolygonShape shape;
    // SetAsBox takes half extents: (0, 1) to (4, 3) becomes 2 by 1 around the centre (2, 2),
    // unrotated.
    shape.SetAsBox((upper.x - lower.x) * 0.5f, (upper.y - lower.y) * 0.5f, 0.5f * (lower + upper), 0.0f);
    // The query box has Box2D's own skin radius, whatever radius the settings give to collider
    // shapes.
    shape.m_radius = b2_polygonRadius;
    OverlapAreaQuery2D query(shape, layerMask, NormaliseDepth(minDepth, maxDepth), colliders);
    b2AABB box;
    box.lowerBound = lower;
    box.upperBound = upper;
    world->QueryAABB(&query, box);
    SortByDepth(colliders);
    return int(colliders.size());
}

Collider2D* Physics2DManager::OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth)
{
    // Main thread only, and no query runs inside another: one list serves every call.
    static std::vector<Collider2D*> colliders;
    // A non-zero count guarantees a front element: the match with the lowest z.
    return OverlapPointAll(point, layerMask, minDepth, maxDepth, colliders) ? colliders.front() : nullptr;
}

Collider2D* Physics2DManager::OverlapCircle(const Vector2f& centre, float radius, int layerMask, float minDepth,
                                            float maxDepth)
{
    std::vector<Collider2D*> colliders;
    return OverlapCircleAll(centre, radius, layerMask, minDepth, maxDepth, colliders) ? colliders.front() : nullptr;
}

Collider2D* Physics2DManager::OverlapArea(const Vector2f& cornerA, const Vector2f& cornerB, int layerMask,
                                          float minDepth, float maxDepth)
{
    std::vector<Collider2D*> colliders;
    return OverlapAreaAll(cornerA, cornerB, layerMask, minDepth, maxDepth, colliders) ? colliders.front() : nullptr;
}
