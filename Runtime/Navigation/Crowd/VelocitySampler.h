#pragma once
// dtVelocitySampler: picks a crowd member's new velocity by scoring candidates around its desired
// velocity against moving circles (neighbours, obstacles) and wall segments, refining around the best
// one level by level. Works in the horizontal plane; results have y 0. Plain data: one lives on the
// stack of each avoidance job and nothing is allocated.
//
//   dtVelocitySampler sampler;
//   sampler.ResetSampler();
//   sampler.AddCircle(otherPos, otherRadius, weight, otherVel, otherDesiredVel);
//   sampler.SampleVelocityAdaptive(pos, radius, maxSpeed, vel, desiredVel, newVel, params);
#include <cstdint>

// One quality preset of the search.
struct dtVelocitySamplerParams
{
    float velocityBias = 0.7f; // share of the desired velocity the search starts from
    float desiredVelocityWeight = 0.2f;
    float currentVelocityWeight = 0.1f;
    float sideWeight = 0.8f;
    float timeOfImpactWeight = 1.0f;
    float horizonTime = 2.0f; // seconds
    uint8_t divisions = 7;    // directions per ring, used as 1..32
    uint8_t rings = 3;        // used as 1..4
    uint8_t depth = 3;        // refinement levels
};

const int kMaxSamplerCircles = 8;
const int kMaxSamplerSegments = 8;

class dtVelocitySampler
{
  public:
    void ResetSampler() { m_CircleCount = m_SegmentCount = 0; }
    void AddCircle(const float* position, float radius, float weight, const float* velocity,
                   const float* desiredVelocity);
    void AddSegment(const float* start, const float* end);
    // Answers the number of candidates scored.
    int SampleVelocityAdaptive(const float* position, float radius, float maxSpeed, const float* velocity,
                               const float* desiredVelocity, float* newVelocity, const dtVelocitySamplerParams& params);

    int circleCount() const { return m_CircleCount; }
    int segmentCount() const { return m_SegmentCount; }
    // The penalty of one candidate after a sampling prepared the circles and segments (for tests).
    float penaltyOf(const float* candidate, const float* position, float radius, const float* velocity,
                    const float* desiredVelocity);

  private:
    struct Circle
    {
        float position[3];
        float velocity[3];
        float radius;
        float weight;
        float desiredVelocity[3];
        float direction[3];
        float sideNormal[3];
        // Set for each sampling (prepareCandidates): the velocity a candidate is set against, the
        // offset from the member (y 0) and the squared distance beyond touching.
        float moving[3];
        float offset[3];
        float clearance;
    };
    struct Segment
    {
        float start[3];
        float end[3];
        bool touching;
        float ex, ez; // the wall's direction and the member's offset from its start, for each sampling
        float ux, uz;
    };
    void prepare(const float* position, const float* desiredVelocity);
    void prepareCandidates(const float* position, float radius, const float* velocity);
    // bound: the best penalty of the level so far. Once what the candidate's penalty is at least reaches it, the
    // candidate cannot be strictly better: the rest is not scored and that lower bound is returned.
    float preparedPenaltyOf(const float* candidate, const float* velocity, const float* desiredVelocity,
                            float bound) const;

    dtVelocitySamplerParams m_Params;
    float m_InvHorizon = 0.5f;
    float m_InvMaxSpeed = 1.0f;
    bool m_BoundHolds = false; // the weights let preparedPenaltyOf stop at its bound
    Circle m_Circles[kMaxSamplerCircles];
    Segment m_Segments[kMaxSamplerSegments];
    int m_CircleCount = 0;
    int m_SegmentCount = 0;
};
