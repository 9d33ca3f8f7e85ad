// The eight per-member phases of the crowd update. Sliced phases (1, 2, 4, 5, 8) write only the members
// of their slice; the neighbour reads of phases 4 and 5, which run while other slices move their own
// members, go to a snapshot of the state before the phase, so sliced and inline updates agree. Phase 3
// leaves positions and velocities alone, so the snapshot before phase 4 is written by phase 2's slices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/Crowd/NeighbourGrid.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

namespace
{
const int kMaxNeighbourQuery = 64;
// In seconds. The query box in phaseNeighbours looks ahead by the same 2.0, written out there, so
// change both together or neighbours within the horizon fall outside the box.
const float kNeighbourHorizon = 2.0f;
// A larger number is more important here, so members with a lower priority give way to obstacles
// fully.
const int kObstaclePriority = 255;
// Each pass resolves only part of an overlap, and a push can cause a new contact, so
// phaseCollisions repeats.
const int kCollisionIterations = 4;
const float kLinkReach = 2.25f; // radii

float Dist2D(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

float Length3(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// Factor by the member's priority p against the other's q: equal, other more important, member more.
float PriorityFactor(int p, int q, float equal, float lower, float higher)
{
    return p == q ? equal : (p < q ? lower : higher);
}

// Inserts into a list sorted by time, keeping the first of equal times first and the best max.
void InsertNeighbour(dtCrowdNeighbour* list, int& count, int max, int id, float time)
{
    // For times 0.1, 0.5, 0.9 with max 3, a new 0.5 stops behind the equal one at index 2, nothing
    // is shifted, and it replaces 0.9.
    int at = count;
    while (at > 0 && list[at - 1].time > time)
        --at;
    if (at >= max)
        return;
    // In a full list the last entry is left out of the shift, which drops the latest neighbour and
    // keeps the move inside the array.
    const int moved = std::min(count, max - 1) - at;
    if (moved > 0)
        std::memmove(&list[at + 1], &list[at], sizeof(dtCrowdNeighbour) * moved);
    list[at] = {id, time};
    count = std::min(count + 1, max);
}
} // namespace

// Entries are indexed by active-list position, not by slot, so that neighbour ids can index them
// directly. Each slice fills only its own range and needs no lock.
void dtAgentCrowd::snapshotSlice(const SliceJob& job, MemberSnapshot* snapshot) const
{
    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        const dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        navCopy(snapshot[k].position, m.position);
        navCopy(snapshot[k].velocity, m.velocity);
        navCopy(snapshot[k].desiredVelocity, m.desiredVelocity);
    }
}

// Neighbour ids count the active members first and the active obstacles after them: with 10 active
// members, id 12 is the active obstacle at index 2.
const float* dtAgentCrowd::neighbourPosition(const MemberSnapshot* snapshot, int id) const
{
    return id < m_ActiveCount ? snapshot[id].position : m_Obstacles[m_ActiveObstacles[id - m_ActiveCount]].position;
}

const float* dtAgentCrowd::neighbourVelocity(const MemberSnapshot* snapshot, int id) const
{
    return id < m_ActiveCount ? snapshot[id].velocity : m_Obstacles[m_ActiveObstacles[id - m_ActiveCount]].velocity;
}

const float* dtAgentCrowd::neighbourDesiredVelocity(const MemberSnapshot* snapshot, int id) const
{
    // An obstacle's desired velocity is its velocity.
    return id < m_ActiveCount ? snapshot[id].desiredVelocity : neighbourVelocity(snapshot, id);
}

// Radius and priority are read live, as the phases do not write member parameters.
float dtAgentCrowd::neighbourRadius(int id) const
{
    return id < m_ActiveCount ? m_Members[m_ActiveMembers[id]].params.radius
                              : m_Obstacles[m_ActiveObstacles[id - m_ActiveCount]].radius;
}

int dtAgentCrowd::neighbourPriority(int id) const
{
    return id < m_ActiveCount ? m_Members[m_ActiveMembers[id]].params.priority : kObstaclePriority;
}

// Collects neighbours ordered by time to contact, then the walls nearby. Positions and velocities
// of other members are read live, which is sound because neither this phase nor phase 2, which may
// overlap it in another slice, writes them.
void dtAgentCrowd::phaseNeighbours(const SliceJob& job)
{
    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        const int slot = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[slot];
        m.neighbourCount = 0;
        if (m.state == kMemberCrossing || !(m.params.updateFlags & kCrowdAvoid))
            continue;
        const float* p = m.position;
        const float* v = m.velocity;
        const float r = m.params.radius;
        uint16_t ids[kMaxNeighbourQuery];
        // Bit 0 stands for travel towards negative x and bit 1 towards negative z: a velocity of
        // (-1, 0, 3) gives 1.
        const int scan = (v[0] < 0.0f ? 1 : 0) | (v[2] < 0.0f ? 2 : 0);
        // The box covers the member's disc now and two seconds ahead. At x 10 with velocity 1.5
        // and radius 0.5 it spans 9.5 to 13.5; min and max keep it ordered for negative
        // velocities.
        const int found =
            m_Grid->QueryItems(std::min(p[0], p[0] + 2.0f * v[0]) - r, std::min(p[2], p[2] + 2.0f * v[2]) - r,
                               std::max(p[0], p[0] + 2.0f * v[0]) + r, std::max(p[2], p[2] + 2.0f * v[2]) + r, ids,
                               kMaxNeighbourQuery, scan);
        for (int i = 0; i < found; ++i)
        {
            const int id = ids[i];
            const float* op;
            const float* ov;
            float orad, oheight;
            if (id < m_ActiveCount)
            {
                const dtCrowdMember& o = m_Members[m_ActiveMembers[id]];
                // Less important members are left out, so only they give way. Those of equal
                // priority see each other and share the work.
                if (id == k || o.params.priority < m.params.priority)
                    continue;
                op = o.position;
                ov = o.velocity;
                orad = o.params.radius;
                oheight = o.params.height;
            }
            else
            {
                const dtCrowdObstacle& o = m_Obstacles[m_ActiveObstacles[id - m_ActiveCount]];
                op = o.position;
                ov = o.velocity;
                orad = o.radius;
                oheight = o.height;
            }
            // Heights must overlap, or members on different floors would avoid each other.
            if (op[1] > p[1] + m.params.height || p[1] > op[1] + oheight)
                continue;
            const float dist = Dist2D(p, op);
            const float gap = dist - orad - r;
            // Discs that already touch keep time 0 and sort to the front of the list.
            float time = 0.0f;
            if (gap > 0.00001f)
            {
                const float rx = op[0] - p[0], rz = op[2] - p[2];
                const float vx = v[0] - ov[0], vz = v[2] - ov[2];
                // The gap divided by the closing speed, which is the dot product over dist. With
                // dist 5, gap 4 and a closing speed of 2, the product is 10 and the time 5 * 4 /
                // 10 = 2, just inside the horizon.
                time = dist * gap / (rx * vx + rz * vz);
                // Separating pairs give a negative time and pairs with no closing speed an
                // infinite one. The negated test rejects both, and NaN as well.
                if (!(time >= 0.0f && time <= kNeighbourHorizon))
                    continue;
            }
            InsertNeighbour(m.neighbours, m.neighbourCount, kMaxMemberNeighbours, id, time);
        }
    }
    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        const int slot = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[slot];
        if (m.state == kMemberCrossing || !(m.params.updateFlags & kCrowdAvoid))
            continue;
        const dtPolyCorridor& c = m.corridor;
        // No walls are gathered on a path that stays in one polygon, or when the next corner is
        // the goal or a link. The corners read here are from before this update's phase 2.
        if (c.pathCount() == 0 || c.firstPoly() == c.lastPoly() ||
            (m.cornerCount > 0 && (m.cornerFlags[0] & (kStraightPathEnd | kStraightPathOffMeshConnection))))
        {
            m.walls.ResetWalls();
            continue;
        }
        // Faster members look further, and walls are gathered again only after moving a quarter of
        // the range. Radius 0.5 at speed 3 gives 6.5, so the old walls serve for about 1.6 units.
        const float range = m.params.radius + 2.0f * Length3(m.velocity);
        if (Dist2D(m.walls.centre(), m.position) >= range * 0.25f)
            m.walls.CollectWalls(c.firstPoly(), m.position, range, job.query, &m_Filters[slot]);
    }
}

// Finds the next corners of moving members, shortens the path where a straight line is better,
// then checks that the stretch up to the next polygon can still be used.
void dtAgentCrowd::phaseCorners(const SliceJob& job)
{
    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        const int slot = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[slot];
        const dtQueryFilter* filter = &m_Filters[slot];
        if (m.state == kMemberMoving)
        {
            const NavStatus status =
                m.corridor.FindCorners(m.cornerPoints, m.cornerFlags, m.cornerPolys, &m.cornerCount, 3, job.query);
            const float* pos = m.corridor.position();
            if (m.cornerCount == 1)
            {
                // A lone corner with a partial result means the corridor could not be followed
                // properly, so it is marked invalid instead of being shortened. The distance test
                // skips corners within 0.01 of the member.
                if (NavHasDetail(status, kNavPartialResult))
                    m.corridor.SetValid(false);
                else if (navDistSq2D(pos, m.cornerPoints) >= 0.0001f)
                    m.corridor.OptimizeVisibility(m.cornerPoints, job.query, filter);
            }
            else if (m.cornerCount >= 2 && navDistSq2D(pos, &m.cornerPoints[3]) >= 0.0001f)
            {
                // Tries to skip the first corner by casting a ray straight to the second. Only a
                // ray that gets all the way, with t at 1, is a candidate.
                float t = 0, normal[3], direct = 0, h = 0;
                uint32_t mask = 0;
                job.query->castRayWithCost(m.corridor.firstPoly(), pos, &m.cornerPoints[3], filter, &t, normal, &mask,
                                           &direct, &h);
                if (t == 1.0f)
                {
                    float first = 0, second = 0, t2 = 0;
                    job.query->castRayWithCost(m.corridor.firstPoly(), pos, m.cornerPoints, filter, &t2, normal, &mask,
                                               &first, &h);
                    job.query->castRayWithCost(m.cornerPolys[0], m.cornerPoints, &m.cornerPoints[3], filter, &t2,
                                               normal, &mask, &second, &h);
                    // Cost decides, not length, because the straight line may cross expensive
                    // areas. A direct cost of 10 beats 6 + 5 by way of the corner, but 12 would
                    // leave the path alone.
                    if (direct < first + second)
                        m.corridor.OptimizeVisibility(&m.cornerPoints[3], job.query, filter);
                }
            }
        }

        // Corridor validity: every polygon up to the next one must still pass, and a run-time link
        // entered from the ground must still be linked.
        dtPolyCorridor& c = m.corridor;
        // This check can only take validity away; a corridor already invalid is left so.
        if (!c.isValid())
            continue;
        // The polygon to check up to: that of the next corner, else the second of the path, else
        // the one the member stands on. What lies beyond it is not examined.
        PolyRef p = 0;
        if (m.cornerCount > 0 && m.cornerPolys[0])
            p = m.cornerPolys[0];
        else if (c.pathCount() > 1)
            p = c.path()[1];
        else
            p = c.firstPoly();
        if (!p)
            continue;
        bool valid = true;
        const dtNavMesh* mesh = job.query->navMesh();
        for (int i = 0; i < c.pathCount(); ++i)
        {
            const PolyRef ref = c.path()[i];
            if (!job.query->passesFilter(ref, filter))
            {
                valid = false;
                break;
            }
            if (ref == p)
            {
                if (i > 0 && mesh->getRunTimeOffMeshConnection(p) &&
                    !mesh->getRunTimeOffMeshConnection(c.path()[i - 1]))
                    valid = mesh->hasRunTimeLinkTo(c.path()[i - 1], p);
                break;
            }
        }
        c.SetValid(valid);
    }
    snapshotSlice(job, m_BeforeSteering);
}

// Must run on the main thread, since members compete for the shared list of occupied links. When
// two arrive in the same update, the one earlier in the active list gets the link.
void dtAgentCrowd::phaseLinkTriggers()
{
    for (int k = 0; k < m_ActiveCount; ++k)
    {
        const int slot = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[slot];
        if (m.state == kMemberCrossing)
            continue;
        const int last = m.cornerCount - 1;
        // The reach scales with the member: a radius of 0.4 starts the link within 0.9 of its
        // entrance.
        const bool atLink = m.cornerCount > 0 && (m.cornerFlags[last] & kStraightPathOffMeshConnection) &&
                            Dist2D(m.position, &m.cornerPoints[last * 3]) < kLinkReach * m.params.radius;
        if (!atLink)
        {
            // A member no longer near a link, for example after its path changed, stops waiting
            // and steers again.
            if (m.state == kMemberWaiting)
                m.state = kMemberMoving;
            continue;
        }
        // Set before the occupancy test, so a member that finds the link taken is held at speed 0
        // by phase 4 and tries again in the next update.
        m.state = kMemberWaiting;
        const PolyRef link = m.cornerPolys[last];
        if (IsLinkOccupied(link))
            continue;
        dtLinkTraversal& t = m_Traversals[slot];
        float start[3], end[3];
        if (!m.corridor.MoveOverConnection(link, start, end, m_Query))
        {
            m.corridor.SetValid(false);
            continue;
        }
        if (m_OccupiedCount < m_OccupiedCapacity)
            m_OccupiedLinks[m_OccupiedCount++] = link;
        // The member is rarely exactly at the entrance, so its own position is kept too; phase 7
        // first leads it from there to linkStart.
        navCopy(t.startPoint, m.position);
        navCopy(t.linkStart, start);
        navCopy(t.linkEnd, end);
        t.linkRef = link;
        t.travelled = 0.0f;
        t.length = Dist2D(start, end);
        m.state = kMemberCrossing;
        m.cornerCount = 0;
        m.neighbourCount = 0;
    }
}

// Builds the desired velocity in three steps: direction to the next corner, speed with braking
// near the goal, then separation from neighbours. Phase 5 turns the result into motion.
void dtAgentCrowd::phaseSteering(const SliceJob& job)
{
    const float dt = m_Dt;
    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        m.braking = 0;
        if (m.state == kMemberIdle || m.state == kMemberCrossing)
        {
            m.desiredSpeed = 0.0f;
            navSet(m.desiredVelocity, 0, 0, 0);
            continue;
        }
        float dir[3] = {0, 0, 0};
        if (m.state == kMemberMoving)
        {
            const float* to =
                m.cornerCount > 0 ? m.cornerPoints : (m.corridor.pathCount() > 0 ? m.corridor.target() : nullptr);
            if (to)
            {
                dir[0] = to[0] - m.position[0];
                dir[2] = to[2] - m.position[2];
                const float len = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
                if (len > 0.0f)
                {
                    dir[0] /= len;
                    dir[2] /= len;
                }
            }
        }
        // Waiting and stopped members keep their state and path but want no speed.
        m.desiredSpeed = (m.stopped || m.state == kMemberWaiting) ? 0.0f : m.params.maxSpeed;

        if (m.params.updateFlags & kCrowdAutoBrake)
        {
            // Stays null while the known corners end before the goal. goalDistance then returns
            // its limit and neither braking branch applies.
            const float* goal = nullptr;
            if (m.cornerCount == 0)
                goal = m.corridor.target();
            else if (m.cornerFlags[m.cornerCount - 1] & kStraightPathEnd)
                goal = &m.cornerPoints[(m.cornerCount - 1) * 3];
            const auto goalDistance = [&](float limit)
            { return goal ? std::min(limit, Dist2D(m.position, goal)) : limit; };
            const float range = 2.0f * m.params.radius;
            const float d = goalDistance(range);
            const float s = Length3(m.velocity);
            const float step = s * dt;
            // The first test catches a goal within two radii that this step would reach. The
            // second is for steps longer than that range: with range 1, step 2 and the goal at
            // 1.5, d is cut to 1 and only the second sees the arrival.
            if ((d < step + 0.0001f && d < range) || (range < step && goalDistance(step) < step))
            {
                m.desiredSpeed = 0.0f;
                // Arrival places the member exactly on the target with no velocity, so that it
                // cannot overshoot and turn back.
                m.corridor.CollapseToTarget();
                navCopy(m.position, m.corridor.position());
                navSet(m.velocity, 0, 0, 0);
                m.walls.ResetWalls();
                m.braking = 1;
            }
            else if (d < range && d * m.params.maxSpeed < range * s)
            {
                // Applies the constant deceleration s * s / (2 * d) that stops at the goal. With s
                // 3, d 0.5 and dt 0.02 the speed becomes 3 - 0.18 = 2.82. The branch above took
                // every d shorter than a step, so less than half the speed is removed at once.
                m.desiredSpeed = s - s * s * dt / (2.0f * d);
                m.walls.ResetWalls();
                m.braking = 1;
            }
        }
        navSet(m.desiredVelocity, dir[0] * m.desiredSpeed, 0.0f, dir[2] * m.desiredSpeed);

        // Separation from neighbouring members.
        float sum[3] = {0, 0, 0};
        float n = 0.0f;
        const float reach = 2.5f * m.params.radius;
        for (int i = 0; i < m.neighbourCount; ++i)
        {
            const int id = m.neighbours[i].id;
            if (id >= m_ActiveCount)
                continue;
            const float* op = neighbourPosition(m_BeforeSteering, id);
            const float dx = m.position[0] - op[0], dz = m.position[2] - op[2];
            const float d2 = dx * dx + dz * dz;
            // Members at the same spot give no direction to part in; phase 6 handles those.
            if (d2 < 0.00001f || d2 > reach * reach)
                continue;
            const float d = std::sqrt(d2);
            // Falls from 0.7 at contact of centres to 0 at the reach. For radius 0.5 the reach is
            // 1.25, and at distance 0.625 the weight is 0.7 * 0.75 = 0.525, doubled against a more
            // important neighbour.
            const float weight = 0.7f * (1.0f - (d / reach) * (d / reach)) *
                                 PriorityFactor(m.params.priority, neighbourPriority(id), 1.0f, 2.0f, 0.0f);
            sum[0] += dx * weight / d;
            sum[2] += dz * weight / d;
            n += 1.0f;
        }
        if (n > 0.0001f)
        {
            m.desiredVelocity[0] += sum[0] / n;
            m.desiredVelocity[2] += sum[2] / n;
            const float speedSq =
                m.desiredVelocity[0] * m.desiredVelocity[0] + m.desiredVelocity[2] * m.desiredVelocity[2];
            const float desiredSq = m.desiredSpeed * m.desiredSpeed;
            if (speedSq > desiredSq)
            {
                // With a desired speed of 0 the scale is 0, so separation cannot set a waiting,
                // stopped or just arrived member in motion.
                const float scale = desiredSq / speedSq;
                m.desiredVelocity[0] *= scale;
                m.desiredVelocity[2] *= scale;
            }
        }
    }
    snapshotSlice(job, m_BeforeAvoidance);
}

// Chooses a new velocity for each member of the slice, then integrates. Own values are read live,
// so the choice must be complete before the second loop moves the members.
void dtAgentCrowd::phaseAvoidance(const SliceJob& job)
{
    const float dt = m_Dt;
    dtVelocitySampler sampler;
    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        if (m.state == kMemberCrossing)
            continue;
        if (!(m.params.updateFlags & kCrowdAvoid))
        {
            navCopy(m.newVelocity, m.desiredVelocity);
            continue;
        }
        sampler.ResetSampler();
        for (int i = 0; i < m.neighbourCount; ++i)
        {
            const int id = m.neighbours[i].id;
            // Members of equal priority each take half of the avoidance, while a more important
            // member or an obstacle is avoided in full.
            const float weight =
                id < m_ActiveCount ? PriorityFactor(m.params.priority, neighbourPriority(id), 0.5f, 1.0f, 0.0f) : 1.0f;
            sampler.AddCircle(neighbourPosition(m_BeforeAvoidance, id), neighbourRadius(id), weight,
                              neighbourVelocity(m_BeforeAvoidance, id),
                              neighbourDesiredVelocity(m_BeforeAvoidance, id));
        }
        const float x = m.position[0], z = m.position[2];
        for (int i = 0; i < m.walls.count(); ++i)
        {
            const float* p = m.walls.wall(i).start;
            const float* q = m.walls.wall(i).end;
            // Keeps only walls whose front faces the member. Seen from the origin, a wall from
            // (-1, 2) to (1, 2) in x and z gives 4 and is added; the same wall reversed gives -4
            // and is skipped.
            if ((q[0] - x) * (p[2] - z) - (q[2] - z) * (p[0] - x) >= 0.0f)
                sampler.AddSegment(p, q);
        }
        // Keeps an avoidance type beyond the last preset from indexing past the array.
        const int type = std::min<int>(m.params.avoidanceType, kAvoidancePresets - 1);
        sampler.SampleVelocityAdaptive(m.position, m.params.radius, m.desiredSpeed, m.velocity, m.desiredVelocity,
                                       m.newVelocity, m_Presets[type]);
    }

    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        // Borrowed to hold the position before the move until phase 8 turns it into a velocity. It
        // is written before the crossing test because phase 8 does this for all members.
        navCopy(m.measuredVelocity, m.position);
        if (m.state == kMemberCrossing)
            continue;
        // The move uses the velocity from before this update's choice, so what the sampler picked
        // shows in the position one update later.
        for (int a = 0; a < 3; ++a)
            m.position[a] += m.velocity[a] * dt;
        // Limits the change of velocity in one step. With acceleration 8 and dt 0.05 it is 0.4, so
        // going from speed 1 towards 3 ends at 1.4.
        const float maxDelta = m.params.maxAcceleration * dt;
        const auto approach = [&](const float* to)
        {
            const float dv[3] = {to[0] - m.velocity[0], to[1] - m.velocity[1], to[2] - m.velocity[2]};
            const float len = Length3(dv);
            if (len <= maxDelta)
                navCopy(m.velocity, to);
            else
                for (int a = 0; a < 3; ++a)
                    m.velocity[a] += dv[a] * maxDelta / len;
        };
        if (!m.braking)
            approach(m.newVelocity);
        else
        {
            // A braking member skips the sampled velocity, and slowing down ignores the
            // acceleration limit, as the computed stop would otherwise miss the goal. Only a rise
            // in speed is limited.
            if (navDot(m.desiredVelocity, m.desiredVelocity) <= navDot(m.velocity, m.velocity))
                navCopy(m.velocity, m.desiredVelocity);
            else
                approach(m.desiredVelocity);
            navCopy(m.desiredVelocity, m.velocity);
            navCopy(m.newVelocity, m.velocity);
        }
    }
}

// Pushes overlapping members apart in passes. Each pass first computes all displacements from
// unmoved positions and then applies them, so the order of the members does not favour anyone.
void dtAgentCrowd::phaseCollisions()
{
    // Most members touch nobody: their displacement stays zero and their position is left unwritten, so
    // that the main thread does not take over the cache lines the next phase's slices work on.
    for (int iter = 0; iter < kCollisionIterations; ++iter)
    {
        for (int k = 0; k < m_ActiveCount; ++k)
        {
            const int slot = m_ActiveMembers[k];
            dtCrowdMember& m = m_Members[slot];
            if (m.state == kMemberCrossing)
                continue;
            float displacement[3] = {0, 0, 0};
            float n = 0.0f;
            for (int i = 0; i < m.neighbourCount; ++i)
            {
                const int id = m.neighbours[i].id;
                const bool member = id < m_ActiveCount;
                const float* op = member ? m_Members[m_ActiveMembers[id]].position
                                         : m_Obstacles[m_ActiveObstacles[id - m_ActiveCount]].position;
                float diff[3] = {m.position[0] - op[0], 0.0f, m.position[2] - op[2]};
                const float r = m.params.radius + neighbourRadius(id);
                const float d2 = diff[0] * diff[0] + diff[2] * diff[2];
                if (d2 > r * r)
                    continue;
                const float d = std::sqrt(d2);
                if (d >= 0.0001f)
                {
                    const float factor = PriorityFactor(m.params.priority, neighbourPriority(id), 0.5f, 1.0f, 0.0f);
                    // Two equal members of radius 0.5 at distance 0.8 overlap by 0.2, and each
                    // moves 0.2 * 0.5 * 0.7 = 0.07 in this pass. Against a more important
                    // neighbour the member moves 0.14 and the other does not yield.
                    const float push = (r - d) * factor * 0.7f / d;
                    displacement[0] += diff[0] * push;
                    displacement[2] += diff[2] * push;
                }
                else
                {
                    // Coincident: part sideways to the desired velocity, the two in opposite directions.
                    const int order = member ? m_ActiveMembers[id] : m_ActiveCount;
                    const float* dv = m.desiredVelocity;
                    if (order < slot)
                        navSet(diff, -dv[2], 0.0f, dv[0]);
                    else
                        navSet(diff, dv[2], 0.0f, -dv[0]);
                    displacement[0] += diff[0] * 0.01f;
                    displacement[2] += diff[2] * 0.01f;
                }
                n += 1.0f;
            }
            // The average over all contacts keeps a member in a dense group from being thrown out
            // by the sum of its pushes.
            if (n > 0.0001f)
                for (int a = 0; a < 3; ++a)
                    displacement[a] /= n;
            // Compared with the stored value and not with zero, so that a member whose contact has
            // ended gets its old displacement cleared and is not pushed again.
            if (std::memcmp(displacement, m.displacement, sizeof(displacement)) != 0)
                navCopy(m.displacement, displacement);
        }
        for (int k = 0; k < m_ActiveCount; ++k)
        {
            dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
            if (m.state != kMemberCrossing && (m.displacement[0] != 0.0f || m.displacement[2] != 0.0f))
                for (int a = 0; a < 3; ++a)
                    m.position[a] += m.displacement[a];
        }
    }
}

void dtAgentCrowd::phaseLinkCrossing()
{
    const float dt = m_Dt;
    for (int k = 0; k < m_ActiveCount; ++k)
    {
        const int slot = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[slot];
        dtLinkTraversal& t = m_Traversals[slot];
        // A stopped member pauses on the link. Without auto traversal the member stays in the
        // crossing state until FinishLinkTraversal is called for it.
        if (m.stopped || !t.linkRef || !(m.params.updateFlags & kCrowdAutoTraverse))
            continue;
        t.travelled += 2.0f * m.params.maxSpeed * dt;
        const float travelled = t.travelled;
        if (travelled > t.length)
            FinishLinkTraversal(slot);
        // Share of the travelled distance spent on reaching the entrance. For length 4 and radius
        // 0.5 it is min(0.6, 1.125) = 0.6, which leaves 3.4 for the link itself. If it is 0, the
        // first branch is not taken and its division never happens.
        const float b = std::min(0.15f * t.length, kLinkReach * m.params.radius);
        const float* from;
        const float* to;
        if (travelled < b)
        {
            navLerp(m.position, t.startPoint, t.linkStart, travelled / b);
            from = t.startPoint;
            to = t.linkStart;
        }
        else
        {
            navLerp(m.position, t.linkStart, t.linkEnd, (travelled - b) / (t.length - b));
            from = t.linkStart;
            to = t.linkEnd;
        }
        float dx = to[0] - from[0], dz = to[2] - from[2];
        const float len = std::sqrt(dx * dx + dz * dz);
        // The position comes from the interpolation, so this velocity only tells others, and the
        // member itself after the link, which way it is heading. With no horizontal distance the
        // old one is kept.
        if (len > 0.0f)
            navSet(m.velocity, dx / len * m.params.maxSpeed, 0.0f, dz / len * m.params.maxSpeed);
    }
}

// Brings the corridors up to the positions that the earlier phases produced and refreshes corners
// and remaining distance for the next update and for callers.
void dtAgentCrowd::phaseCorridorMove(const SliceJob& job)
{
    const float dt = m_Dt;
    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        // Still holds the position saved in phase 5, so the result covers collision pushes and
        // link travel too, but not the correction to the mesh below. Moving from 10.0 to 10.1 in
        // 0.05 gives 2.
        for (int a = 0; a < 3; ++a)
            m.measuredVelocity[a] = (m.position[a] - m.measuredVelocity[a]) / dt;
    }
    for (int k = job.begin; k < job.begin + job.count; ++k)
    {
        const int slot = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[slot];
        if (m.state == kMemberCrossing)
        {
            m.distanceLeft = INFINITY;
            continue;
        }
        // The corridor follows the member over the mesh within its filter, and the member then
        // takes the corridor's point, which keeps the two together when the move would have left
        // the walkable surface.
        m.corridor.MovePosition(m.position, job.query, &m_Filters[slot]);
        navCopy(m.position, m.corridor.position());
        m.corridor.FindCorners(m.cornerPoints, m.cornerFlags, m.cornerPolys, &m.cornerCount, kMaxMemberCorners,
                               job.query);
        // Stored so that GetDistanceLeft can answer without searching the corridor again.
        m.distanceLeft = distanceFromCorners(m, m.cornerPoints, m.cornerFlags, m.cornerCount);
    }
}
