/*
 * Checks the velocity that dtVelocitySampler picks among moving neighbours and walls. Each test
 * resets the sampler, adds circles or segments, then calls SampleVelocityAdaptive, which scores a
 * pattern of candidates around the biased desired velocity and repeats it around the winner at
 * half the spread for each further level. Some tests go on to ask penaltyOf for the score of one
 * velocity; it uses the obstacles and settings left by the sampling call, so that call comes
 * first. The last test repeats the whole search in plain form and demands identical results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Runtime/Navigation/Crowd/VelocitySampler.h"

namespace
{
const float kOrigin[3] = {0, 0, 0};
const float kZero[3] = {0, 0, 0};

dtVelocitySamplerParams Preset(uint8_t divisions, uint8_t rings, uint8_t depth)
{
    // The weights, bias and horizon keep their defaults; tests that need others set them
    // afterwards.
    dtVelocitySamplerParams p;
    p.divisions = divisions;
    p.rings = rings;
    p.depth = depth;
    return p;
}

TEST(VelocitySamplerTest, AloneTheDesiredVelocityIsKeptEvenAboveMaximumSpeed)
{
    dtVelocitySampler sampler;
    sampler.ResetSampler();
    // Length 5 against a maximum of 1: with no obstacle added nothing is scored, and the velocity
    // is passed through without a clamp.
    const float desired[] = {3.0f, 0.0f, 4.0f};
    float out[3];
    EXPECT_EQ(sampler.SampleVelocityAdaptive(kOrigin, 0.5f, 1.0f, kZero, desired, out, Preset(7, 3, 3)), 0);
    EXPECT_EQ(out[0], 3.0f);
    EXPECT_EQ(out[2], 4.0f);
}

TEST(VelocitySamplerTest, NoSpeedToSpendGivesZero)
{
    dtVelocitySampler sampler;
    sampler.ResetSampler();
    const float other[] = {1, 0, 0};
    sampler.AddCircle(other, 0.5f, 0.5f, kZero, kZero);
    // Filled with nines so that the zeros below prove the output was written.
    float out[3] = {9, 9, 9};
    EXPECT_EQ(sampler.SampleVelocityAdaptive(kOrigin, 0.5f, 0.0f, kZero, kZero, out, Preset(7, 3, 3)), 0);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
}

TEST(VelocitySamplerTest, PresetsScoreTheirPatternPerLevel)
{
    // With no desired velocity every candidate lies within the maximum speed, so all are scored.
    struct
    {
        uint8_t divisions, rings, depth;
        // Centre plus divisions times rings, times depth: (7 * 3 + 1) * 3 = 66. Zeros are raised
        // to one ring of one point, giving 2, and 40 x 9 is cut to the largest pattern of 129.
        int scored;
    } cases[] = {{5, 2, 1, 11}, {5, 2, 2, 22}, {7, 2, 3, 45}, {7, 3, 3, 66}, {0, 0, 1, 2}, {40, 9, 1, 129}};
    for (const auto& c : cases)
    {
        dtVelocitySampler sampler;
        sampler.ResetSampler();
        const float other[] = {3, 0, 0};
        sampler.AddCircle(other, 0.5f, 0.5f, kZero, kZero);
        float out[3];
        EXPECT_EQ(sampler.SampleVelocityAdaptive(kOrigin, 0.5f, 1.0f, kZero, kZero, out,
                                                 Preset(c.divisions, c.rings, c.depth)),
                  c.scored)
            << int(c.divisions) << " " << int(c.rings) << " " << int(c.depth);
    }
    // Moving, some candidates fall outside the speed limit: never more than the pattern.
    dtVelocitySampler sampler;
    sampler.ResetSampler();
    const float other[] = {3, 0, 0}, desired[] = {1, 0, 0};
    sampler.AddCircle(other, 0.5f, 0.5f, kZero, kZero);
    float out[3];
    EXPECT_LE(sampler.SampleVelocityAdaptive(kOrigin, 0.5f, 1.0f, kZero, desired, out, Preset(5, 2, 1)), 11);
    // Later levels are centred on the previous winner, so one near the speed limit pushes part of
    // the next pattern beyond it.
    EXPECT_LE(sampler.SampleVelocityAdaptive(kOrigin, 0.5f, 1.0f, kZero, desired, out, Preset(7, 3, 3)), 66);
}

TEST(VelocitySamplerTest, TiesKeepTheEarlierCandidate)
{
    // Only the time weight counts and nothing is ever hit: every candidate scores the same, so the first
    // pattern point, the centre, wins on every level.
    dtVelocitySamplerParams p = Preset(7, 3, 3);
    p.desiredVelocityWeight = p.currentVelocityWeight = p.sideWeight = 0.0f;
    dtVelocitySampler sampler;
    sampler.ResetSampler();
    const float a[] = {-10, 0, -10}, b[] = {-10, 0, -11};
    // Too far away to be hit, but needed: with no obstacle the sampler would return the desired
    // velocity, 1.0, instead of the biased centre, 0.7.
    sampler.AddSegment(a, b);
    const float desired[] = {1.0f, 0, 0};
    float out[3];
    sampler.SampleVelocityAdaptive(kOrigin, 0.5f, 1.0f, kZero, desired, out, p);
    EXPECT_FLOAT_EQ(out[0], 0.7f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
}

TEST(VelocitySamplerTest, PointingIntoATouchedWallCostsTenTimesTheTimeWeight)
{
    dtVelocitySamplerParams p = Preset(7, 3, 1);
    p.desiredVelocityWeight = p.currentVelocityWeight = p.sideWeight = 0.0f;
    p.timeOfImpactWeight = 2.0f;
    dtVelocitySampler sampler;
    sampler.ResetSampler();
    const float a[] = {0, 0, 0}, b[] = {1, 0, 0}, pos[] = {0.5f, 0, 0};
    sampler.AddSegment(a, b);
    float out[3];
    // Called for its side effect as well: penaltyOf takes no parameters and uses the weights,
    // horizon and speed set here.
    sampler.SampleVelocityAdaptive(pos, 0.5f, 1.0f, kZero, kZero, out, p);
    const float into[] = {0, 0, 1}, away[] = {0, 0, -1};
    // The position lies on the wall, so the impact time is 0 and the penalty 2 / (0.1 + 0) = 20.
    // Moving away hits nothing, which counts as the full horizon: 2 / (0.1 + 1).
    EXPECT_NEAR(sampler.penaltyOf(into, pos, 0.5f, kZero, kZero), 20.0f, 1e-4f);
    EXPECT_NEAR(sampler.penaltyOf(away, pos, 0.5f, kZero, kZero), 2.0f / 1.1f, 1e-4f);
    EXPECT_LE(out[2], 0.0f); // the chosen velocity leaves the wall alone
}

// Only the time of impact weighs (weight 1, horizon 2 s): the penalty is 1 / (0.1 + time / 2) for a
// candidate of 1 m/s straight ahead (+z).
TEST(VelocitySamplerTest, TheTimeOfImpactCountsWallsAtHalfUrgencyAndOverlapsAhead)
{
    dtVelocitySamplerParams p = Preset(7, 3, 1);
    p.desiredVelocityWeight = p.currentVelocityWeight = p.sideWeight = 0.0f;
    const struct
    {
        const char* what;
        bool wall;
        float at;   // the wall's z, or the neighbour's
        float time; // seconds the penalty counts with
    } cases[] = {
        {"a wall 0.5 m ahead, met in 0.5 s", true, 0.5f, 1.0f},
        {"a wall 1.5 m ahead, past the horizon once doubled", true, 1.5f, 2.0f},
        {"a neighbour 2 m ahead, touched in 1 s", false, 2.0f, 1.0f},
        {"a neighbour already overlapping, half its exit time", false, 0.5f, 0.25f},
        {"a neighbour behind", false, -2.0f, 2.0f},
    };
    const float ahead[] = {0, 0, 1};
    for (const auto& c : cases)
    {
        dtVelocitySampler sampler;
        sampler.ResetSampler();
        if (c.wall)
        {
            // Lies across the z axis, so the straight path meets its middle and not an end.
            const float a[] = {-1, 0, c.at}, b[] = {1, 0, c.at};
            sampler.AddSegment(a, b);
        }
        else
        {
            const float other[] = {0, 0, c.at};
            // The two radii add up to 1, so centres 2 m apart leave a gap of 1 m.
            sampler.AddCircle(other, 0.5f, 0.5f, kZero, kZero);
        }
        float out[3];
        sampler.SampleVelocityAdaptive(kOrigin, 0.5f, 1.0f, kZero, kZero, out, p);
        // The near wall gives 1 / (0.1 + 0.5) = 1.67. The far one would count 3 s, is held to the
        // horizon of 2 s and gives 1 / 1.1 = 0.91, the same as no hit. The overlap gives 1 / (0.1
        // + 0.125) = 4.44.
        EXPECT_NEAR(sampler.penaltyOf(ahead, kOrigin, 0.5f, kZero, kZero), 1.0f / (0.1f + c.time * 0.5f), 1e-4f)
            << c.what;
    }
}

TEST(VelocitySamplerTest, AHeadOnNeighbourIsSteppedAround)
{
    dtVelocitySampler sampler;
    sampler.ResetSampler();
    // The gap is 0.5 m and closes at 2 m/s, so going straight on would mean contact after 0.25 s.
    const float other[] = {1.5f, 0, 0}, otherVel[] = {-1, 0, 0}, desired[] = {1, 0, 0};
    sampler.AddCircle(other, 0.5f, 0.5f, otherVel, otherVel);
    float out[3];
    sampler.SampleVelocityAdaptive(kOrigin, 0.5f, 1.0f, desired, desired, out, Preset(7, 3, 3));
    EXPECT_GT(std::fabs(out[2]), 0.1f);
    EXPECT_LE(std::sqrt(out[0] * out[0] + out[2] * out[2]), 1.0f + 0.002f);
    EXPECT_EQ(out[1], 0.0f);
}

// The adaptive search written out as the pattern and levels are defined, every candidate scored whole: in crowds
// of up to 8 neighbours and walls the sampler must pick the very same velocity, however it spares itself work on
// candidates that cannot win.
TEST(VelocitySamplerTest, InACrowdTheChosenVelocityIsTheBestCandidateByItsWholePenalty)
{
    // A fixed seed gives the same crowds on every run with the same standard library, so a failing
    // trial number can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> near(-2.0f, 2.0f), speed(-1.5f, 1.5f), unit(0.0f, 1.0f);
    const int presets[][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int trial = 0; trial < 400; ++trial)
    {
        const int* preset = presets[trial % 4];
        const dtVelocitySamplerParams params = Preset(preset[0], preset[1], preset[2]);
        dtVelocitySampler sampler;
        sampler.ResetSampler();
        // One to eight circles and zero to eight segments: trial 13 has 6 circles and 1 segment.
        // At least one circle is present, so the shortcut for an empty sampler is not taken.
        const int circles = 1 + trial % 8, segments = (trial / 8) % 9;
        for (int i = 0; i < circles; ++i)
        {
            // Braced lists are evaluated from left to right, which keeps the order of the random
            // draws defined.
            const float at[] = {near(random), 0, near(random)}, vel[] = {speed(random), 0, speed(random)};
            const float desiredVel[] = {speed(random), 0, speed(random)};
            sampler.AddCircle(at, 0.3f + 0.3f * unit(random), i % 3 == 0 ? 1.0f : 0.5f, vel, desiredVel);
        }
        for (int i = 0; i < segments; ++i)
        {
            const float a[] = {near(random), 0, near(random)}, b[] = {near(random), 0, near(random)};
            sampler.AddSegment(a, b);
        }
        const float position[] = {0, 0, 0};
        const float velocity[] = {speed(random), 0, speed(random)}, desired[] = {speed(random), 0, speed(random)};
        const float maxSpeed = 0.5f + 1.5f * unit(random);
        float out[3];
        sampler.SampleVelocityAdaptive(position, 0.4f, maxSpeed, velocity, desired, out, params);

        // Point 0 is the centre, already zero, so the rings are written from index 1.
        float pattern[129 * 2] = {0, 0};
        int points = 1;
        const int n = params.divisions, rings = params.rings;
        const float da = 6.2831855f / static_cast<float>(n);
        const float heading = std::atan2(desired[2], desired[0]);
        for (int i = 0; i < rings; ++i)
        {
            // The outermost ring comes first: with three rings the radii are 1, 2/3 and 1/3. The
            // order matters because ties go to the earlier point.
            const float r = static_cast<float>(rings - i) / static_cast<float>(rings);
            // Odd rings are turned by half a step, so their points fall between those of the
            // neighbouring rings.
            float angle = heading + ((i & 1) ? 0.5f * da : 0.0f);
            // The angle is built up by repeated addition; computing k * da instead could round
            // differently and break the exact comparison at the end.
            for (int k = 0; k < n; ++k, angle += da, ++points)
            {
                pattern[points * 2] = r * std::cos(angle);
                pattern[points * 2 + 1] = r * std::sin(angle);
            }
        }
        float centre[2] = {desired[0] * params.velocityBias, desired[2] * params.velocityBias};
        // Bias and spread share the speed range: with a bias of 0.7 and a maximum of 1 the outer
        // ring lies 0.3 from the centre.
        float spread = maxSpeed * (1.0f - params.velocityBias);
        for (int level = 0; level < params.depth; ++level)
        {
            // If no candidate is within the speed limit, the level ends on zero velocity.
            float best[2] = {0, 0}, bestPenalty = 3.4028235e38f;
            for (int k = 0; k < points; ++k)
            {
                const float candidate[] = {centre[0] + spread * pattern[k * 2], 0,
                                           centre[1] + spread * pattern[k * 2 + 1]};
                // The slack of 0.001 keeps candidates that rounding puts just over the limit.
                if (candidate[0] * candidate[0] + candidate[2] * candidate[2] >
                    (maxSpeed + 0.001f) * (maxSpeed + 0.001f))
                    continue;
                const float penalty = sampler.penaltyOf(candidate, position, 0.4f, velocity, desired);
                // Strictly less, so the first of several equal candidates stays.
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
        // Exact equality on purpose: a tolerance could hide the choice of a neighbouring candidate
        // with nearly the same penalty.
        ASSERT_EQ(out[0], centre[0]) << "trial " << trial;
        ASSERT_EQ(out[2], centre[1]) << "trial " << trial;
    }
}
} // namespace
