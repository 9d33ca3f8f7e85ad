/*
 * Picks a velocity near the desired one that avoids circles (other members) and wall segments, by
 * scoring a pattern of candidates and refining around the best. Obstacles are added first;
 * SampleVelocityAdaptive then works out the data that does not depend on the candidate and calls
 * preparedPenaltyOf for each candidate within the speed limit. The lowest penalty wins, built from
 * distance to the desired and current velocities, passing side and time to impact. Scoring is
 * flat: candidates have no y component, and impacts are worked out in x and z.
 */
#include "Runtime/Navigation/Crowd/VelocitySampler.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"

namespace
{
// Serves both as the time of a wall that is not hit and as a bound that does not cut scoring
// short.
const float kSamplerNoHit = 3.4028235e38f;
// The centre plus 32 divisions on 4 rings, the limits SampleVelocityAdaptive clamps to. Raising a
// clamp without this would overrun the pattern array.
const int kMaxPatternPoints = 1 + 32 * 4;

float Dot2(const float* a, const float* b)
{
    return a[0] * b[0] + a[2] * b[2];
}

float Length2(float x, float z)
{
    return std::sqrt(x * x + z * z);
}
} // namespace

void dtVelocitySampler::AddCircle(const float* position, float radius, float weight, const float* velocity,
                                  const float* desiredVelocity)
{
    // Circles beyond the capacity are dropped silently, so the ones that matter most should be
    // added first.
    if (m_CircleCount >= kMaxSamplerCircles)
        return;
    Circle& c = m_Circles[m_CircleCount++];
    navCopy(c.position, position);
    navCopy(c.velocity, velocity);
    navCopy(c.desiredVelocity, desiredVelocity);
    c.radius = radius;
    c.weight = weight;
}

void dtVelocitySampler::AddSegment(const float* start, const float* end)
{
    if (m_SegmentCount >= kMaxSamplerSegments)
        return;
    Segment& s = m_Segments[m_SegmentCount++];
    navCopy(s.start, start);
    navCopy(s.end, end);
    s.touching = false;
}

void dtVelocitySampler::prepare(const float* position, const float* desiredVelocity)
{
    for (int i = 0; i < m_CircleCount; ++i)
    {
        Circle& c = m_Circles[i];
        float* d = c.direction;
        d[0] = c.position[0] - position[0];
        d[1] = c.position[1] - position[1];
        d[2] = c.position[2] - position[2];
        // Two members on the same spot have no direction between them; x is chosen so that the
        // division below does not hit zero.
        if (navDot(d, d) < 0.00001f)
            d[0] = 1.0f;
        const float len = std::sqrt(navDot(d, d));
        d[0] /= len;
        d[1] /= len;
        d[2] /= len;
        const float dvx = c.desiredVelocity[0] - desiredVelocity[0];
        const float dvz = c.desiredVelocity[2] - desiredVelocity[2];
        // The side normal points to the side that gets penalised. With direction (1,0,0) and the
        // other's desired velocity turned towards +z relative to ours, the test gives -1 and the
        // normal is +z, so the member prefers to pass on -z. In a head-on meeting the value is
        // near 0 for both members and both take the first branch; their directions are opposite,
        // so their normals are too, and they give way to different sides.
        if (dvx * d[2] - dvz * d[0] < 0.01f)
            navSet(c.sideNormal, -d[2], 0.0f, d[0]);
        else
            navSet(c.sideNormal, d[2], 0.0f, -d[0]);
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        float t = 0.0f;
        m_Segments[i].touching = segmentDistanceSq2D(position, m_Segments[i].start, m_Segments[i].end, t) < 0.0001f;
    }
}

void dtVelocitySampler::prepareCandidates(const float* position, float radius, const float* velocity)
{
    // What a candidate's circle and wall tests read of the member alone, worked out once per sampling
    // rather than for each candidate, with the same operations.
    for (int i = 0; i < m_CircleCount; ++i)
    {
        Circle& c = m_Circles[i];
        for (int k = 0; k < 3; k += 2)
        {
            // The weight shares out the avoiding. With our velocity 1 and the other's -1, weight 1
            // gives -1, the other's own velocity, so this member does all of it; weight 0.5 gives
            // 0, the mean of the two.
            c.moving[k] = velocity[k] + c.weight * (c.velocity[k] - velocity[k]);
            c.offset[k] = c.position[k] - position[k];
        }
        c.offset[1] = 0.0f;
        const float r = c.radius + radius;
        // Squared gap between centres minus the squared sum of radii; negative when the two
        // overlap.
        c.clearance = Dot2(c.offset, c.offset) - r * r;
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        Segment& sg = m_Segments[i];
        sg.ex = sg.end[0] - sg.start[0];
        sg.ez = sg.end[2] - sg.start[2];
        sg.ux = position[0] - sg.start[0];
        sg.uz = position[2] - sg.start[2];
    }
}

// Scores a single velocity without an early stop. It refreshes only the per-member data, so the
// parameters, inverse factors, side normals and touching flags must already be set, as
// SampleVelocityAdaptive does.
float dtVelocitySampler::penaltyOf(const float* v, const float* position, float radius, const float* velocity,
                                   const float* desiredVelocity)
{
    prepareCandidates(position, radius, velocity);
    return preparedPenaltyOf(v, velocity, desiredVelocity, kSamplerNoHit);
}

float dtVelocitySampler::preparedPenaltyOf(const float* v, const float* velocity, const float* desiredVelocity,
                                           float bound) const
{
    // The penalty is ((side term + desired term) + current term) + time term, rounded in that order. The side
    // term only grows with each circle, the time only falls with each circle and wall (so its term only grows),
    // and rounding keeps order: the same sum over the circles seen so far, with the time found so far, never
    // exceeds the penalty. When it reaches the bound the candidate cannot win, and scoring stops.
    const float dvx = v[0] - desiredVelocity[0], dvz = v[2] - desiredVelocity[2];
    const float cvx = v[0] - velocity[0], cvz = v[2] - velocity[2];
    const float desiredTerm = m_Params.desiredVelocityWeight * Length2(dvx, dvz) * m_InvMaxSpeed;
    const float currentTerm = m_Params.currentVelocityWeight * Length2(cvx, cvz) * m_InvMaxSpeed;
    const float circles = static_cast<float>(m_CircleCount);
    auto penalty = [&](float sideSum, float time)
    {
        // Divides by the number of all circles even in a partial sum. An average over only those
        // seen so far could fall again, and the early stop would be wrong.
        const float side = m_CircleCount > 0 ? sideSum / circles : sideSum;
        return m_Params.sideWeight * side + desiredTerm + currentTerm +
               m_Params.timeOfImpactWeight / (0.1f + time * m_InvHorizon);
    };
    float side = 0.0f;
    float circleTime = m_Params.horizonTime;
    for (int i = 0; i < m_CircleCount; ++i)
    {
        const Circle& c = m_Circles[i];
        const float vab[3] = {v[0] - c.moving[0], 0.0f, v[2] - c.moving[2]};
        // Each circle adds 0 to 1. With direction (1,0,0) and side normal (0,0,1), a relative
        // velocity of (1,0,0.25) gives min(1, 0.5) = 0.5, while (1,0,-0.25) passes on the free
        // side and gives 0.
        side += std::min(std::max(std::min(0.5f + 0.5f * Dot2(c.direction, vab), 2.0f * Dot2(c.sideNormal, vab)), 0.0f),
                         1.0f);
        // With almost no relative motion there is no impact to compute and a would be a divisor
        // near zero. The side term above still counts.
        const float a = Dot2(vab, vab);
        if (a < 0.0001f)
            continue;
        // Solves for the times at which the centre distance equals the sum of radii. A centre 5
        // ahead with radii summing to 1 has clearance 24; at relative speed 2, a is 4, b is 10 and
        // d is 4, so contact begins at 2 and ends at 3.
        const float b = Dot2(vab, c.offset);
        const float d = b * b - a * c.clearance;
        if (d < 0.0f)
            continue;
        const float root = std::sqrt(d);
        float t0 = (b - root) / a;
        const float t1 = (b + root) / a;
        // Moving apart has to score better than moving in. With centres 1 apart, radii summing to
        // 2 and speed 1, heading away gives t0 = -3 and so 1.5, while heading in gives -1 and so
        // 0.5.
        if (t0 < 0.0f && t1 > 0.0f) // already overlapping: leave soon
            t0 = -0.5f * t0;
        if (t0 >= 0.0f && t0 < circleTime)
        {
            circleTime = t0;
            if (m_BoundHolds)
            {
                const float least = penalty(side, circleTime);
                // A value returned early is only a lower limit of the penalty, enough for the
                // caller to reject the candidate.
                if (least >= bound)
                    return least;
            }
        }
    }
    // The side term may have grown since the last hit, so one more check can spare the whole wall
    // loop.
    if (m_BoundHolds && m_SegmentCount > 0)
    {
        const float least = penalty(side, circleTime);
        if (least >= bound)
            return least;
    }

    float segmentTime = m_Params.horizonTime;
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        const Segment& sg = m_Segments[i];
        const float ex = sg.ex, ez = sg.ez;
        float t = kSamplerNoHit;
        // For a touching wall the direction from start to end matters: if it runs along +x, a
        // velocity with z of 0 or more counts as pointing into the wall and gets time 0, while a
        // negative z leaves it free.
        if (!sg.touching)
        {
            // Intersects the member's line of travel with the wall: tt is the time, ss the place
            // along the wall from 0 to 1. A wall from (-1,2) to (1,2) and velocity (0,1) from the
            // origin give tt = 2 and ss = 0.5. The radius plays no part, and a parallel wall
            // counts as not hit.
            const float den = ex * v[2] - ez * v[0];
            if (std::fabs(den) >= 0.000001f)
            {
                const float ux = sg.ux, uz = sg.uz;
                const float tt = (ez * ux - ex * uz) / den;
                const float ss = (ux * v[2] - uz * v[0]) / den;
                if (tt >= 0.0f && ss >= 0.0f && ss <= 1.0f)
                    t = tt;
            }
        }
        else if (ez * v[0] - ex * v[2] <= 0.0f)
            t = 0.0f; // pointing into a wall it already touches
        segmentTime = std::min(segmentTime, t);
    }
    // Walls weigh half as urgently as circles: one reached at time 1 counts like a circle hit at
    // time 2.
    return penalty(side, std::min(circleTime, 2.0f * segmentTime));
}

int dtVelocitySampler::SampleVelocityAdaptive(const float* position, float radius, float maxSpeed,
                                              const float* velocity, const float* desiredVelocity, float* newVelocity,
                                              const dtVelocitySamplerParams& params)
{
    // With nothing to avoid, the desired velocity is passed on as it is, without a limit to
    // maxSpeed.
    if (m_CircleCount == 0 && m_SegmentCount == 0)
    {
        navCopy(newVelocity, desiredVelocity);
        return 0;
    }
    // Written before the inputs are read, so newVelocity must not share storage with position,
    // velocity or desiredVelocity.
    navSet(newVelocity, 0.0f, 0.0f, 0.0f);
    if (maxSpeed < 0.00001f)
        return 0;
    prepare(position, desiredVelocity);
    m_Params = params;
    m_InvHorizon = 1.0f / params.horizonTime;
    m_InvMaxSpeed = 1.0f / maxSpeed;
    // The bound needs terms that only grow as circles and walls are scored.
    m_BoundHolds = params.sideWeight >= 0.0f && params.timeOfImpactWeight >= 0.0f && params.horizonTime > 0.0f;
    prepareCandidates(position, radius, velocity);

    const int n = std::min(std::max<int>(params.divisions, 1), 32);
    const int rings = std::min(std::max<int>(params.rings, 1), 4);
    const float da = 6.2831855f / static_cast<float>(n);
    const float heading = std::atan2(desiredVelocity[2], desiredVelocity[0]);
    float pattern[kMaxPatternPoints * 2];
    int points = 1;
    pattern[0] = pattern[1] = 0.0f;
    for (int i = 0; i < rings; ++i)
    {
        // Rings run from the outside in, with radii 1 and 0.5 for two rings. Each odd ring is
        // turned by half a step so that its points fall between those of its neighbours, and the
        // pattern starts along the desired heading.
        const float r = static_cast<float>(rings - i) / static_cast<float>(rings);
        float angle = heading + ((i & 1) ? 0.5f * da : 0.0f);
        for (int k = 0; k < n; ++k, angle += da)
        {
            pattern[points * 2] = r * std::cos(angle);
            pattern[points * 2 + 1] = r * std::sin(angle);
            ++points;
        }
    }

    // With desired speed 2, maxSpeed 2 and bias 0.4, the centre lies at 0.8 and the spread is 1.2,
    // so the outermost point along the heading reaches exactly 2.
    float centre[2] = {desiredVelocity[0] * params.velocityBias, desiredVelocity[2] * params.velocityBias};
    float spread = maxSpeed * (1.0f - params.velocityBias);
    // The small margin keeps rounding from rejecting candidates that lie right at maxSpeed.
    const float limitSq = (maxSpeed + 0.001f) * (maxSpeed + 0.001f);
    int scored = 0;
    // Each level centres the pattern on the previous winner at half the spread, for example 1.2,
    // 0.6, 0.3. If no candidate is accepted the centre falls back to zero; with a depth of 0 the
    // starting centre is returned unscored.
    for (int level = 0; level < params.depth; ++level)
    {
        float best[2] = {0.0f, 0.0f};
        float bestPenalty = kSamplerNoHit;
        for (int k = 0; k < points; ++k)
        {
            const float candidate[3] = {centre[0] + spread * pattern[k * 2], 0.0f,
                                        centre[1] + spread * pattern[k * 2 + 1]};
            if (candidate[0] * candidate[0] + candidate[2] * candidate[2] > limitSq)
                continue;
            const float penalty = preparedPenaltyOf(candidate, velocity, desiredVelocity, bestPenalty);
            ++scored;
            // The comparison must stay strict: a candidate cut short returns at least bestPenalty
            // and must lose, and in a tie the earlier point stays.
            if (penalty < bestPenalty)
            {
                bestPenalty = penalty;
                best[0] = candidate[0];
                best[1] = candidate[2];
            }
        }
        centre[0] = best[0];
        centre[1] = best[1];
        spread *= 0.5f;
    }
    navSet(newVelocity, centre[0], 0.0f, centre[1]);
    return scored;
}
