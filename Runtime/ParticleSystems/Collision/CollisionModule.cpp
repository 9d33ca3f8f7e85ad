/*
 * Moves particles that hit something back out, reflects their velocity and kills those that are
 * spent. AllocateAndCache must fill the state's plane list before Update runs in plane mode;
 * Update then tests that list or, in world mode, casts rays and lets the cache answer for the
 * other particles. Both routes end in CollideParticle, which changes the buffer and tells its
 * caller whether to kill. World mode decides every candidate before the first response, so
 * detection reads unchanged positions and velocities. A kill refills its slot with the last
 * particle, so the response loops then stay on that slot.
 */
#include "Runtime/ParticleSystems/Collision/CollisionModule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"

namespace
{
float Clamp(float value, float low, float high)
{
    // NaN becomes the low end.
    return value >= low ? std::min(value, high) : low;
}

// Where along this step's displacement disp, from start, a particle meets the plane n·p + d = 0;
// `crosses` when it moves against the normal and meets the plane within the step.
inline float CrossingParameter(const Vector3f& n, float d, const Vector3f& start, const Vector3f& disp, bool& crosses)
{
    // Without branches (a divisor of 1 where the plane is parallel, and tests not short-circuited):
    // whether a particle has a plane, and whether it crosses it, follow no pattern a guess could learn.
    const float along = Dot(n, disp);
    // For the plane y = 0 with normal (0, 1, 0), a start at y = 3 and a step of -4, along is -4
    // and the quotient is -3 / -4 = 0.75: the plane is met three quarters of the way through the
    // step.
    const float quotient = -(Dot(n, start) + d) / (along != 0.0f ? along : 1.0f);
    const float t = along != 0.0f ? quotient : 0.0f;
    // A NaN fails these comparisons, so it never counts as a crossing.
    crosses = (along < 0.0f) & (t >= 0.0f) & (t <= 1.0f);
    return t;
}

// A block of cached candidates, component by component: plane n·p + d = 0, the step disp from start,
// and whether the plane was found (1) or stands in for a miss (0).
const size_t kBlock = 64;
// CrossingLanes fills t and rewrites d, so afterwards d holds either the plane's distance or
// FLT_MAX. The ids are only carried through to the candidates.
struct CrossingBlock
{
    float nx[kBlock], ny[kBlock], nz[kBlock], d[kBlock];
    float dx[kBlock], dy[kBlock], dz[kBlock];
    float sx[kBlock], sy[kBlock], sz[kBlock];
    float found[kBlock];
    float t[kBlock];
    int32_t collider[kBlock], body[kBlock];
};

// CrossingParameter for each lane, in the same operations and order; d becomes FLT_MAX where the
// particle does not cross a plane that was found.
void CrossingLanes(CrossingBlock& b, size_t n)
{
    size_t k = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), none = _mm_set1_ps(FLT_MAX);
    // Only the sign bit is set, so an exclusive or with it negates a lane.
    const __m128 sign = _mm_set1_ps(-0.0f);
    // Whole groups of four run here and the scalar loop takes the rest: with n = 10, eight lanes
    // here and two below. Both loops must keep the same formula, or a particle's result would
    // depend on its place in the block.
    for (; k + 4 <= n; k += 4)
    {
        const __m128 nx = _mm_loadu_ps(b.nx + k), ny = _mm_loadu_ps(b.ny + k), nz = _mm_loadu_ps(b.nz + k);
        const __m128 along =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, _mm_loadu_ps(b.dx + k)), _mm_mul_ps(ny, _mm_loadu_ps(b.dy + k))),
                       _mm_mul_ps(nz, _mm_loadu_ps(b.dz + k)));
        const __m128 towards =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, _mm_loadu_ps(b.sx + k)), _mm_mul_ps(ny, _mm_loadu_ps(b.sy + k))),
                       _mm_mul_ps(nz, _mm_loadu_ps(b.sz + k)));
        const __m128 d = _mm_loadu_ps(b.d + k);
        const __m128 moving = _mm_cmpneq_ps(along, zero);
        // Selects along where it is not zero and 1 elsewhere, so no lane divides by zero.
        const __m128 divisor = _mm_or_ps(_mm_and_ps(moving, along), _mm_andnot_ps(moving, one));
        const __m128 quotient = _mm_div_ps(_mm_xor_ps(_mm_add_ps(towards, d), sign), divisor);
        // The mask clears t to 0 in parallel lanes, as the scalar code does.
        const __m128 t = _mm_and_ps(moving, quotient);
        const __m128 crosses =
            _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(along, zero), _mm_cmpge_ps(t, zero)),
                       _mm_and_ps(_mm_cmple_ps(t, one), _mm_cmpneq_ps(_mm_loadu_ps(b.found + k), zero)));
        _mm_storeu_ps(b.t + k, t);
        _mm_storeu_ps(b.d + k, _mm_or_ps(_mm_and_ps(crosses, d), _mm_andnot_ps(crosses, none)));
    }
#endif
    for (; k < n; ++k)
    {
        const float along = b.nx[k] * b.dx[k] + b.ny[k] * b.dy[k] + b.nz[k] * b.dz[k];
        const float towards = b.nx[k] * b.sx[k] + b.ny[k] * b.sy[k] + b.nz[k] * b.sz[k];
        const float quotient = -(towards + b.d[k]) / (along != 0.0f ? along : 1.0f);
        const float t = along != 0.0f ? quotient : 0.0f;
        const bool crosses = (along < 0.0f) & (t >= 0.0f) & (t <= 1.0f) & (b.found[k] != 0.0f);
        b.t[k] = t;
        b.d[k] = crosses ? b.d[k] : FLT_MAX;
    }
}

// Stands in for a cache miss, whose result is then dropped: a plane that moving particles are rarely
// parallel to, so that the test of a parallel plane stays predictable.
const ParticleCollisionCacheEntry kNoEntry = {0, {0.0f, 1.0f, 0.0f, 0.0f}, 0, 0};
} // namespace

void CollisionModule::AllocateAndCache(const ParticleMainSettings& settings, ParticleRunState& state) const
{
    // Clearing keeps the capacity, so refilling the list each update need not allocate again.
    state.collisionPlanes.clear();
    for (const PPtr<Transform>& field : planes)
    {
        Transform* transform = field.Get();
        if (!transform)
            continue;
        Vector3f point = transform->GetPosition();
        // The plane faces along the transform's own up axis.
        Vector3f normal = RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 1.0f, 0.0f));
        // Particles that move with the transform are stored in its local space, so the plane is
        // brought there once instead of moving each particle out.
        if (settings.moveWithTransform)
        {
            point = state.worldToLocal.MultiplyPoint3(point);
            normal = state.worldToLocal.MultiplyVector3(normal);
        }
        const float length = Magnitude(normal);
        // Written as a negation so that a NaN length is skipped along with a zero one; neither
        // could be normalised.
        if (!(length > 0.0f))
            continue;
        // Dividing both parts by the length keeps the plane in place while giving it a unit
        // normal. A normal of (0, 2, 0) through (0, 3, 0) becomes (0, 1, 0) with distance -6 / 2 =
        // -3, so a point at y = 5 lies 2 above it.
        state.collisionPlanes.push_back({normal / length, -Dot(normal, point) / length});
    }
}

void CollisionModule::FreeCache(ParticleRunState& state)
{
    std::vector<CollisionPlane>().swap(state.collisionPlanes);
}

void CollisionModule::Update(ParticleSystem& system, ParticleRunState& state, ParticleBuffer& buffer, size_t first,
                             float dt)
{
    // Besides saving work, this keeps count - first in UpdateWorld from wrapping below zero.
    if (first >= buffer.Count())
        return;
    // Set before the collisions are handled, because RecordEvent asks the buffer whether to
    // record.
    buffer.SetUsesCollisionEvents(collisionMessages);
    if (type == kPlanes)
        UpdatePlanes(system, state, buffer, first, dt);
    else
        UpdateWorld(system, state, buffer, first, dt);
    // SendMessages skips repeats only between neighbours, so the events of one component must lie
    // together before the lists are swapped.
    if (buffer.UsesCollisionEvents())
        buffer.collisionEvents.Sort();
}

void CollisionModule::RecordEvent(ParticleSystem& system, const ParticleRunState& state, ParticleBuffer& buffer,
                                  const Vector3f& point, const Vector3f& n, const Vector3f& tv, HitIDs ids) const
{
    // A collider id of 0 means one of the transform planes was hit, and such hits leave no event.
    if (!buffer.UsesCollisionEvents() || ids.collider == 0)
        return;
    // The velocity recorded is the one before the bounce.
    CollisionEventEntry event{point, n, tv, ids.collider, ids.body};
    if (system.GetSettings().moveWithTransform)
    {
        event.intersection = state.localToWorld.MultiplyPoint3(point);
        event.normal = state.localToWorld.MultiplyVector3(n);
        event.velocity = state.localToWorld.MultiplyVector3(tv);
    }
    buffer.collisionEvents.Add(event);
}

// Mirrors the offset from the contact point and the velocity about the plane, then scales both.
// With n = (0, 1, 0), dampen 0.5 and bounce 0.5, a velocity of (3, -4, 0) mirrors to (3, 4, 0), is
// damped to (1.5, 2, 0) and loses half its normal part, giving (1.5, 1, 0).
bool CollisionModule::CollideParticle(ParticleSystem& system, const ParticleRunState& state, ParticleBuffer& buffer,
                                      size_t i, const Vector3f& point, const Vector3f& n, const Vector3f& tv,
                                      HitIDs ids) const
{
    const float k = 1.0f - dampen;
    // The share of the normal part to take away: bounce 1 keeps it whole, 0 leaves only sliding
    // along the plane, and 2 makes c = -1, which doubles it.
    const float c = 1.0f - bounce;
    const Vector3f o = buffer.position[i] - point;
    const Vector3f rd = (o - n * (2.0f * Dot(n, o))) * k;
    buffer.position[i] = point + rd - n * (c * Dot(n, rd));
    const Vector3f rvd = (tv - n * (2.0f * Dot(n, tv))) * k;
    const Vector3f reflected = rvd - n * (c * Dot(n, rvd));
    // The total velocity was reflected, but only this part is stored, so the animated part is
    // taken out; adding it again gives the reflected velocity.
    buffer.velocity[i] = reflected - buffer.animatedVelocity[i];
    // Called with the new position and velocity in place but before the lifetime loss.
    system.TriggerCollision(buffer, i);
    // The loss is a share of the starting lifetime, not of what remains: a loss of 0.2 on a start
    // of 5 takes 1 at each hit.
    buffer.lifetime[i] -= energyLossOnCollision * buffer.startLifetime[i];
    RecordEvent(system, state, buffer, point, n, tv, ids);
    // Speeds are compared squared to avoid a root. With minKillSpeed at 0 the test is never true,
    // so even a particle at rest survives it.
    return buffer.lifetime[i] < 0.0f || SqrMagnitude(reflected) < minKillSpeed * minKillSpeed;
}

// Works in three stages: rays for a range of particles, cache lookups for those outside it, then
// the responses. With quality 0 the range is every particle from first on and the cache is not
// used.
void CollisionModule::UpdateWorld(ParticleSystem& system, ParticleRunState& state, ParticleBuffer& buffer, size_t first,
                                  float dt)
{
    IRaycast* raycast = GetIRaycast();
    if (!raycast)
        return;
    const bool useCache = quality > 0;
    const size_t count = buffer.Count();
    const size_t budget = static_cast<size_t>(std::max(state.rayBudget, 0));
    size_t traceFirst = first;
    // Resumes where the last update stopped. With first = 0, 100 particles and a budget of 30, the
    // ranges begin at 0, 30, 60 and 90; the next start, 120, is past the end, so tracing begins
    // again at first.
    if (static_cast<size_t>(std::max(state.nextParticleToTrace, 0)) < count)
        traceFirst = std::max(first, static_cast<size_t>(state.nextParticleToTrace));
    const size_t traceEnd = useCache ? std::min(count, traceFirst + budget) : count;
    if (!useCache)
        traceFirst = first;
    const bool local = system.GetSettings().moveWithTransform;
    const float rayLength = std::max(voxelSize, 4.0f * voxelSize);
    const Vector3f* position = buffer.position.data();
    const Vector3f* velocity = buffer.velocity.data();
    const Vector3f* animatedVelocity = buffer.animatedVelocity.data();

    // Every candidate of [first, count) is written below before it is read, so the scratch is only
    // grown, never cleared.
    if (m_Candidates.size() < count - first)
        m_Candidates.resize(count - first);
    Candidate* candidates = m_Candidates.data(); // of particle first + k
    m_Segments.clear();
    m_SegmentParticles.clear();
    for (size_t i = traceFirst; i < traceEnd; ++i)
    {
        const Vector3f tv = velocity[i] + animatedVelocity[i];
        const Vector3f from = position[i] - tv * dt;
        Vector3f to = position[i];
        if (useCache)
        {
            const float length = Magnitude(tv);
            const Vector3f direction = length > 0.0f ? tv / length : Vector3f(0.0f, 0.0f, 0.0f);
            // With the cache the ray reaches beyond this step, to find planes that particles in
            // the same cell may meet later. A particle without speed gets a segment of no length.
            to = from + direction * rayLength;
        }
        RaycastSegment segment;
        segment.start = local ? state.localToWorld.MultiplyPoint3(from) : from;
        segment.end = local ? state.localToWorld.MultiplyPoint3(to) : to;
        m_Segments.push_back(segment);
        // Hits name their segment, and this list leads from the segment back to the particle.
        m_SegmentParticles.push_back(i);
        // The scratch still holds an earlier update's values, and a traced particle may get no hit
        // at all, so it is reset to no collision.
        candidates[i - first] = Candidate();
    }
    m_Hits.resize(m_Segments.size());
    const int hitCount = m_Segments.empty()
                             ? 0
                             : raycast->BatchIntersect(m_Segments.data(), static_cast<int>(m_Segments.size()),
                                                       m_Hits.data(), collidesWith, useCache);
    for (int h = 0; h < hitCount && h < static_cast<int>(m_Hits.size()); ++h)
    {
        const RaycastSegmentHit& hit = m_Hits[h];
        if (hit.segmentIndex < 0 || hit.segmentIndex >= static_cast<int>(m_Segments.size()))
            continue;
        const size_t i = m_SegmentParticles[hit.segmentIndex];
        Vector3f point = hit.point, normal = hit.normal;
        if (useCache)
        {
            const RaycastSegment& segment = m_Segments[hit.segmentIndex];
            const float plane[4] = {normal.x, normal.y, normal.z, -Dot(point, normal)};
            // Inserted before the change to local space: the cache holds world planes, keyed by
            // the start and direction of the path. LookupCachedCollisions must build its keys from
            // the same start point in world space.
            m_Cache.Insert(segment.start, segment.end - segment.start, plane, hit.colliderInstanceID,
                           hit.rigidbodyInstanceID, voxelSize);
        }
        if (local)
        {
            point = state.worldToLocal.MultiplyPoint3(point);
            normal = state.worldToLocal.MultiplyVector3(normal);
        }
        // A later hit of the same segment replaces an earlier one.
        Candidate& candidate = candidates[i - first];
        // Reset before the crossing test, so a hit that fails it leaves the particle without a
        // collision.
        candidate = Candidate();
        const float distance = -Dot(point, normal);
        const Vector3f disp = (velocity[i] + animatedVelocity[i]) * dt;
        bool crosses;
        const float t = CrossingParameter(normal, distance, position[i] - disp, disp, crosses);
        // A whole-path trace without the cache always counts.
        if (!crosses && useCache)
            continue;
        candidate.normal = normal;
        candidate.distance = distance;
        candidate.t = t;
        candidate.ids = {hit.colliderInstanceID, hit.rigidbodyInstanceID};
    }
    if (useCache)
    {
        // The two calls cover the particles before and after the traced range, which together with
        // it fill every candidate. They follow the inserts above, so planes found in this update
        // can already answer.
        LookupCachedCollisions(state, buffer, local, first, traceFirst, dt, candidates);
        LookupCachedCollisions(state, buffer, local, traceEnd, count, dt, candidates + (traceEnd - first));
    }
    state.nextParticleToTrace = static_cast<int>(traceFirst + budget);
    // Only rays really cast are charged, so a short last range leaves some budget over.
    state.rayBudget = std::max(0, state.rayBudget - static_cast<int>(m_Segments.size()));

    for (size_t i = first; i < buffer.Count();)
    {
        const Candidate& candidate = candidates[i - first];
        if (candidate.distance == FLT_MAX)
        {
            ++i;
            continue;
        }
        const Vector3f tv = buffer.velocity[i] + buffer.animatedVelocity[i];
        const Vector3f disp = tv * dt;
        const Vector3f n = candidate.normal;
        // The contact is rebuilt from the start of the step and lifted slightly along the normal,
        // so that it does not lie exactly on the surface.
        const Vector3f point = (buffer.position[i] - disp) + disp * candidate.t + n * 1e-5f;
        if (CollideParticle(system, state, buffer, i, point, n, tv, candidate.ids))
        {
            // The last particle, and its candidate, move into slot i and are tested next.
            candidates[i - first] = candidates[buffer.Count() - 1 - first];
            // Must follow the copy above, which finds the last candidate by the count before the
            // kill.
            system.KillParticle(buffer, i);
        }
        else
            ++i;
    }
}

// Handles blocks of up to kBlock particles: world paths are built for the keys, planes are
// fetched, crossings are tested in lanes and the results become candidates. It reads the buffer
// but leaves it unchanged.
void CollisionModule::LookupCachedCollisions(const ParticleRunState& state, const ParticleBuffer& buffer, bool local,
                                             size_t begin, size_t end, float dt, Candidate* candidates) const
{
    const Vector3f* position = buffer.position.data();
    const Vector3f* velocity = buffer.velocity.data();
    const Vector3f* animatedVelocity = buffer.animatedVelocity.data();
    Vector3f from[kBlock], movement[kBlock];
    const ParticleCollisionCacheEntry* entries[kBlock];
    CrossingBlock lanes;
    for (size_t blockBegin = begin; blockBegin < end; blockBegin += kBlock)
    {
        const size_t n = std::min(kBlock, end - blockBegin);
        for (size_t k = 0; k < n; ++k)
        {
            const size_t i = blockBegin + k;
            const Vector3f tv = velocity[i] + animatedVelocity[i];
            from[k] = position[i] - tv * dt;
            movement[k] = position[i] - from[k];
        }
        if (local)
            for (size_t k = 0; k < n; ++k)
            {
                from[k] = state.localToWorld.MultiplyPoint3(from[k]);
                movement[k] = state.localToWorld.MultiplyVector3(movement[k]);
            }
        // The entries point into the cache, so nothing may be inserted until the loop below has
        // copied them.
        m_Cache.LookupBatch(from, movement, n, voxelSize, entries);
        // The planes found and the particles' steps side by side, then whether each crosses its plane
        // in a loop of independent lanes, then the candidates.
        for (size_t k = 0; k < n; ++k)
        {
            const size_t i = blockBegin + k;
            // Whether a particle's cell holds a plane follows no pattern: the stand-in is read
            // instead of a branch.
            const bool found = entries[k] != nullptr;
            const ParticleCollisionCacheEntry& entry = *(found ? entries[k] : &kNoEntry);
            Vector3f normal(entry.plane[0], entry.plane[1], entry.plane[2]);
            float distance = entry.plane[3];
            if (local)
            {
                // A world plane through point p with normal n, moved into the simulation space.
                const Vector3f p = state.worldToLocal.MultiplyPoint3(normal * -distance);
                // The point p has to be taken first, as it needs the world normal that is replaced
                // here. With normal (0, 1, 0) and distance -3, p is (0, 3, 0) before the
                // transform.
                normal = state.worldToLocal.MultiplyVector3(normal);
                distance = -Dot(p, normal);
            }
            // The crossing is tested in simulation space, where positions and velocities are
            // stored; the world path served only for the lookup.
            const Vector3f disp = (velocity[i] + animatedVelocity[i]) * dt;
            const Vector3f start = position[i] - disp;
            lanes.nx[k] = normal.x;
            lanes.ny[k] = normal.y;
            lanes.nz[k] = normal.z;
            lanes.d[k] = distance;
            lanes.dx[k] = disp.x;
            lanes.dy[k] = disp.y;
            lanes.dz[k] = disp.z;
            lanes.sx[k] = start.x;
            lanes.sy[k] = start.y;
            lanes.sz[k] = start.z;
            lanes.found[k] = found ? 1.0f : 0.0f;
            lanes.collider[k] = entry.first;
            lanes.body[k] = entry.second;
        }
        CrossingLanes(lanes, n);
        // The caller's pointer already stands for particle begin, so the offset counts from there
        // and not from the buffer's start.
        Candidate* out = candidates + (blockBegin - begin);
        for (size_t k = 0; k < n; ++k)
        {
            out[k].normal = Vector3f(lanes.nx[k], lanes.ny[k], lanes.nz[k]);
            out[k].distance = lanes.d[k];
            out[k].t = lanes.t[k];
            out[k].ids = {lanes.collider[k], lanes.body[k]};
        }
    }
}

// Needs no step length, since the contact is found by going back along the velocity from the
// present position.
void CollisionModule::UpdatePlanes(ParticleSystem& system, ParticleRunState& state, ParticleBuffer& buffer,
                                   size_t first, float /*dt*/) const
{
    const std::vector<CollisionPlane>& list = state.collisionPlanes;
    if (list.empty())
        return;
    for (size_t i = first; i < buffer.Count();)
    {
        const Vector3f position = buffer.position[i];
        const Vector3f tv = buffer.velocity[i] + buffer.animatedVelocity[i];
        // The first plane the particle touches, in list order.
        const CollisionPlane* hit = nullptr;
        for (const CollisionPlane& plane : list)
            if (Dot(plane.normal, position) + plane.distance <= particleRadius)
            {
                hit = &plane;
                break;
            }
        if (!hit)
        {
            ++i;
            continue;
        }
        const Vector3f n = hit->normal;
        const float dist = Dot(n, position) + hit->distance;
        // At y = 0.2 above the plane y = 0, with radius 0.5 and normal speed -3, the time is (0.5
        // - 0.2) / -3 = -0.1, so the contact lies a tenth of a second back, at y = 0.5.
        const float normalSpeed = Dot(n, tv);
        // Motion along the plane gives no time of contact and would divide by zero, so the
        // particle is left as it is.
        if (normalSpeed == 0.0f)
        {
            ++i;
            continue;
        }
        // Where the centre was exactly particleRadius from the plane.
        const Vector3f point = position + tv * ((particleRadius - dist) / normalSpeed);

        if (CollideParticle(system, state, buffer, i, point, n, tv, HitIDs()))
            system.KillParticle(buffer, i); // slot i now holds the last particle and is tested again
        else
            ++i;
    }
}

void CollisionModule::CheckConsistency()
{
    dampen = Clamp(dampen, 0.0f, 1.0f);
    bounce = Clamp(bounce, 0.0f, 2.0f);
    energyLossOnCollision = Clamp(energyLossOnCollision, 0.0f, 1.0f);
    // The comparison is false for NaN too, which therefore becomes 0.01.
    particleRadius = particleRadius >= 0.01f ? particleRadius : 0.01f;
}

// One body serves reading and writing, so the order of the fields and the Align calls are the
// stored layout; changing either changes how existing data is read.
template <class TransferFunction> void CollisionModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(type, "type");
    // A larger kPlaneCount needs more names here, or the loop would pass null ones.
    static const char* const kPlaneNames[kPlaneCount] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    for (int i = 0; i < kPlaneCount; ++i)
        transfer.Transfer(planes[i], kPlaneNames[i]);
    transfer.Transfer(dampen, "dampen");
    transfer.Transfer(bounce, "bounce");
    transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
    transfer.Transfer(particleRadius, "particleRadius");
    transfer.Align();
    transfer.Transfer(collidesWith, "collidesWith");
    transfer.Transfer(quality, "quality");
    transfer.Align();
    transfer.Transfer(voxelSize, "voxelSize");
    transfer.Transfer(collisionMessages, "collisionMessages");
    // Pads after the bool, so that what follows starts aligned.
    transfer.Align();
}

// The template's body is visible only here, so each transfer type in use needs its own
// instantiation to link.
template void CollisionModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void CollisionModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void CollisionModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void CollisionModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
