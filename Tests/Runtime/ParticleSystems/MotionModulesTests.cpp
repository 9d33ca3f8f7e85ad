// The modules that move and turn particles each step: velocity, limit velocity, force and the two
// rotation modules, called on a small buffer with the state they read (wind has its own file).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Rand.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/Modules/ParticleSpeedLimit.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/ParticleSystems/MotionModulesTestFixture.h"

// --- Velocity over lifetime ---

TEST_F(MotionModulesTest, AConstantLocalVelocityIsRotatedIntoAWorldSpaceSystem)
{
    VelocityModule velocity;
    // The curves give (0, 2, 0) in local space. A quarter turn about z takes +y to −x, hence the
    // expected (−2, 0, 0).
    SetConstant(velocity.x, 0.0f);
    SetConstant(velocity.y, 2.0f);
    SetConstant(velocity.z, 0.0f);
    SetSystemRotation(QuarterTurnAboutZ());
    MakeParticles(3);
    velocity.Update(m_Settings, m_State, m_Particles, 0, 3);
    for (size_t i = 0; i < 3; ++i)
        ExpectVectorNear(m_Particles.animatedVelocity[i], Vector3f(-2.0f, 0.0f, 0.0f), 1e-5f);

    // World-space curves on a world-space system: untouched; on a local system: the inverse rotation.
    velocity.inWorldSpace = true;
    // Making the particles again clears the animated velocity but leaves the quarter turn in
    // m_State, so an unchanged (0, 2, 0) shows that the rotation was not applied.
    MakeParticles(1);
    velocity.Update(m_Settings, m_State, m_Particles, 0, 1);
    ExpectVectorNear(m_Particles.animatedVelocity[0], Vector3f(0.0f, 2.0f, 0.0f), 1e-6f);
    // Particles simulated in local space need a world velocity brought into that space: the
    // inverse turn takes +y to +x, so (0, 2, 0) becomes (2, 0, 0).
    m_Settings.moveWithTransform = true;
    MakeParticles(1);
    velocity.Update(m_Settings, m_State, m_Particles, 0, 1);
    ExpectVectorNear(m_Particles.animatedVelocity[0], Vector3f(2.0f, 0.0f, 0.0f), 1e-5f);
}

TEST_F(MotionModulesTest, ADisabledVelocityModuleLeavesTheParticlesOfASystemAlone)
{
    ParticleSystem* system = MakeSystem();
    // Without a shape and with a start speed of 0 the particle is born at the origin at rest, so
    // movement along y can come from the velocity module alone.
    system->GetShapeModule().enabled = false;
    system->GetInitialModule().startSpeed.SetScalar(0.0f);
    SetConstant(system->GetVelocityModule().y, 2.0f);
    system->EmitCount(1);
    // The curve is already set to 2 here, but the module is not enabled, so this step must not
    // move the particle.
    system->Simulate(0.1f, false);
    EXPECT_EQ(system->GetParticles().position[0].y, 0.0f);
    system->GetVelocityModule().enabled = true;
    system->Simulate(0.1f, false);
    EXPECT_NEAR(system->GetParticles().position[0].y, 0.2f, 1e-5f) << "moved for one step of 0.1 s";
    // The module writes to the animated velocity, which is kept apart from the particle's own. If
    // it went into the own velocity, each step would add another 2 and the particle would
    // accelerate.
    EXPECT_EQ(system->GetParticles().velocity[0].y, 0.0f) << "the added velocity does not accumulate";
}

// The normalised age is 1 − lifetime / startLifetime, as lifetime counts down from startLifetime
// to 0.
TEST_F(MotionModulesTest, VelocityCurvesAreReadAtTheNormalisedAgeWithRandomValuesFixedPerSeed)
{
    VelocityModule velocity;
    // x: 0 at birth to 4 at death; y random between 0 and 10.
    const Keyframe keys[2] = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 4.0f)};
    velocity.x.maxCurve.Assign(keys, keys + 2);
    velocity.x.minMaxState = kMMCCurve;
    // The optimised form is built from the keys, so this has to follow their assignment.
    velocity.x.BuildOptimizedCurves();
    SetRandomBetweenZeroAnd(velocity.y, 10.0f);
    SetConstant(velocity.z, 0.0f);
    MakeParticles(4);
    m_Particles.lifetime[1] = 0.0f; // at its end
    // Particles 2 and 3 get the same seed and the same age, so both the curve value in x and the
    // random value in y must agree exactly.
    m_Particles.randomSeed[3] = m_Particles.randomSeed[2];
    m_Particles.lifetime[3] = m_Particles.lifetime[2] = 0.5f;
    velocity.Update(m_Settings, m_State, m_Particles, 0, 4);
    EXPECT_NEAR(m_Particles.animatedVelocity[0].x, 0.0f, 1e-5f) << "a newborn reads the curve at 0";
    EXPECT_NEAR(m_Particles.animatedVelocity[1].x, 4.0f, 1e-5f) << "lifetime 0 reads it at 1";
    // Lifetime 0.5 of 1 is an age of 0.5, where the curve from 0 to 4 has reached 2.
    EXPECT_NEAR(m_Particles.animatedVelocity[2].x, 2.0f, 1e-5f);
    EXPECT_EQ(m_Particles.animatedVelocity[2], m_Particles.animatedVelocity[3]) << "equal seed and age";
    const float y = m_Particles.animatedVelocity[2].y;
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(y, 10.0f);
    // Cleared so that the second call starts from the same zero as the first. This time the range
    // holds particle 2 alone, so its random value must depend on its seed and not on its place in
    // the range or on earlier calls.
    m_Particles.animatedVelocity[2] = Vector3f(0, 0, 0);
    velocity.Update(m_Settings, m_State, m_Particles, 2, 3);
    EXPECT_EQ(m_Particles.animatedVelocity[2].y, y) << "the same random value on every step";
}

// --- Limit velocity over lifetime ---

TEST_F(MotionModulesTest, TheSpeedLimitPullsTheTotalVelocityTowardsItByTheDampenFraction)
{
    for (int lanes : kLaneWidths)
    {
        // The width is set for one round and put back when the guard goes out of scope, also if an
        // assertion returns early. The trace prints the width really in use, which can be narrower
        // than the one asked for.
        const LaneWidth width(lanes);
        SCOPED_TRACE(testing::Message() << GetSpeedLimitLanes() << " lanes");
        struct Case
        {
            Vector3f velocity, animated;
            float dampen;
            Vector3f expected;
        };
        // The speed s of the total velocity becomes s + (limit − s) × dampen when it is above the
        // limit of 2. For (3, 4, 0) s is 5: dampen 1 gives 2, a factor of 0.4, and dampen 0.5
        // gives 3.5, a factor of 0.7. In the third case the animated part of 1 is kept, so the
        // particle's own velocity has to drop from 2 to 1.
        const Case cases[] = {
            {Vector3f(3, 4, 0), Vector3f(0, 0, 0), 1.0f, Vector3f(1.2f, 1.6f, 0)},
            {Vector3f(3, 4, 0), Vector3f(0, 0, 0), 0.5f, Vector3f(2.1f, 2.8f, 0)}, // speed 3.5
            {Vector3f(0, 2, 0), Vector3f(0, 1, 0), 1.0f, Vector3f(0, 1, 0)},       // total 3 limited to 2
            {Vector3f(0, 2, 0), Vector3f(0, 0, 0), 1.0f, Vector3f(0, 2, 0)},       // at the limit
            {Vector3f(1, 0, 0), Vector3f(0, 0, 0), 1.0f, Vector3f(1, 0, 0)},       // below it
        };
        ClampVelocityModule clamp;
        SetConstant(clamp.magnitude, 2.0f);
        for (const Case& c : cases)
        {
            clamp.dampen = c.dampen;
            // A run of one is shorter than each of the widths, so this goes through the handling
            // of a run's remainder.
            MakeParticles(1);
            m_Particles.velocity[0] = c.velocity;
            m_Particles.animatedVelocity[0] = c.animated;
            clamp.Update(m_Settings, m_State, m_Particles, 0, 1);
            ExpectVectorNear(m_Particles.velocity[0], c.expected, 1e-5f);
        }
        // At rest: the total becomes exactly zero.
        MakeParticles(1);
        // The total speed is far below the limit, yet it is not left as it is: a length this small
        // gives no usable direction. The own velocity has to cancel the animated one exactly,
        // which is why the sum is compared without a tolerance.
        m_Particles.velocity[0] = Vector3f(0.000001f, 0, 0);
        m_Particles.animatedVelocity[0] = Vector3f(0, 0.000002f, 0);
        clamp.Update(m_Settings, m_State, m_Particles, 0, 1);
        EXPECT_EQ(m_Particles.velocity[0] + m_Particles.animatedVelocity[0], Vector3f(0, 0, 0));
    }
}

// Runs of particles are limited several at a time; every particle must end with the bits it gets alone:
// over, under and at the limit, at rest, with animated velocity, for constant and per-particle limits.
TEST_F(MotionModulesTest, ARunOfParticlesIsLimitedExactlyAsEachParticleAlone)
{
    for (int lanes : kLaneWidths)
    {
        const LaneWidth width(lanes);
        SCOPED_TRACE(testing::Message() << GetSpeedLimitLanes() << " lanes");
        // From 1 to 103 there are 102 particles: six sixteens and 6 left over, twelve eights and 6
        // left over, or twenty-five fours and 2 left over. Each width thus meets both full groups
        // and a remainder.
        const size_t n = 103; // not a multiple of four, and the run starts at 1
        auto fill = [&]
        {
            MakeParticles(n);
            // The generator is seeded anew in each fill, so the run and the single calls start
            // from identical particles.
            Rand rand(7);
            for (size_t i = 0; i < n; ++i)
            {
                const float scale = i % 9 == 0 ? 0.000001f : 4.0f; // some at rest
                m_Particles.velocity[i] = Vector3f(rand.Range(-scale, scale), rand.Range(-scale, scale), 0.0f);
                // Every third particle has no animated velocity. That includes the ones at rest,
                // since a multiple of nine is also a multiple of three.
                m_Particles.animatedVelocity[i] = i % 3 ? Vector3f(0, rand.Range(-scale, scale), 0) : Vector3f(0, 0, 0);
                m_Particles.lifetime[i] = rand.GetFloat();
            }
            // The animated velocity must be cleared as well, as index 5 was given one above and
            // the total would then miss the limit.
            m_Particles.velocity[5] = Vector3f(0, 2, 0); // exactly at the limit
            m_Particles.animatedVelocity[5] = Vector3f(0, 0, 0);
            // 1e20 squared is 1e40, beyond the largest float of about 3.4e38, so the squared
            // length becomes infinite although the velocity itself is finite. Index 6 is a
            // multiple of three and has no animated velocity.
            m_Particles.velocity[6] = Vector3f(1e20f, 3, 0); // a squared speed that overflows
            m_Particles.velocity[7] = Vector3f(INFINITY, 1, 0);
        };
        // A dampen of 1 goes right to the limit, 0 leaves the speed unlimited, and the values
        // between blend the two.
        for (float dampen : {1.0f, 0.5f, 0.0f, 0.3f})
            for (bool random : {false, true})
            {
                ClampVelocityModule clamp;
                clamp.dampen = dampen;
                if (random)
                    SetRandomBetweenZeroAnd(clamp.magnitude, 4.0f);
                else
                    SetConstant(clamp.magnitude, 2.0f);
                fill();
                // One call for each particle gives the reference. It starts at 1 like the run
                // below, so particle 0 stays as it was filled.
                for (size_t i = 1; i < n; ++i)
                    clamp.Update(m_Settings, m_State, m_Particles, i, i + 1);
                // Copied before the next fill overwrites the buffer.
                const std::vector<Vector3f> alone = m_Particles.velocity;
                fill();
                clamp.Update(m_Settings, m_State, m_Particles, 1, n);
                // Particle 0 lies before the range, and a group of several particles must not
                // reach back and write to it.
                EXPECT_EQ(m_Particles.velocity[0], alone[0]);
                // The bytes are compared because the overflowing and infinite velocities can end
                // as NaN, which is unequal to itself, and because == would let −0 pass for 0.
                for (size_t i = 1; i < n; ++i)
                    ASSERT_EQ(std::memcmp(&m_Particles.velocity[i], &alone[i], sizeof(Vector3f)), 0)
                        << "particle " << i << ", dampen " << dampen << (random ? ", random limit" : "");
            }
    }
}

// The new length comes from an estimate of 1 / length, not from a root and a division: over speeds from
// a hundredth to a million times the limit, and just above it, the speed must follow the rule to a
// millionth of itself, keep the direction, and never grow.
TEST_F(MotionModulesTest, TheLimitedSpeedFollowsTheRuleToAMillionthOfItself)
{
    for (int lanes : kLaneWidths)
    {
        const LaneWidth width(lanes);
        SCOPED_TRACE(testing::Message() << GetSpeedLimitLanes() << " lanes");
        const float limit = 2.0f;
        // 61 leaves a remainder at each width: 13 after the sixteens, 5 after the eights and 1
        // after the fours.
        const size_t n = 61;
        for (float dampen : {1.0f, 0.5f, 0.1f})
        {
            // This leaves the animated velocities at zero, so the total that is limited is the
            // velocity itself.
            MakeParticles(n);
            Rand rand(5);
            std::vector<double> before(n);
            for (size_t i = 0; i < n; ++i)
            {
                // z is at least 0.1, so the vector has a length well above zero and can be
                // normalised.
                const Vector3f direction =
                    Normalize(Vector3f(rand.Range(-1.0f, 1.0f), rand.Range(-1.0f, 1.0f), rand.Range(0.1f, 1.0f)));
                // 2 × 10^(−2 … 6), and every fifth barely above the limit.
                const float speed = i % 5 == 0 ? limit * (1.0f + 1e-6f * static_cast<float>(i))
                                               : limit * std::pow(10.0f, rand.Range(-2.0f, 6.0f));
                m_Particles.velocity[i] = direction * speed;
                // Measured from the stored vector and not taken from speed, because scaling the
                // direction rounds. The checks compare against what the limit really received.
                before[i] = Magnitude(m_Particles.velocity[i]);
            }
            const std::vector<Vector3f> start = m_Particles.velocity;
            // Called directly and not through the module, so limit and dampen reach the
            // calculation as the plain numbers used in the rule below.
            LimitSpeeds(m_Particles.velocity.data(), m_Particles.animatedVelocity.data(), n, limit, dampen);
            for (size_t i = 0; i < n; ++i)
            {
                const double m = before[i];
                // The rule in double precision: a speed of 2000 with limit 2 and dampen 0.1
                // becomes 2000 × 0.9 + 2 × 0.1 = 1800.2. At or below the limit the speed stays.
                const double expected = m > limit ? m * (1.0 - dampen) + limit * dampen : m;
                const Vector3f& v = m_Particles.velocity[i];
                const double speed = Magnitude(v);
                EXPECT_NEAR(speed, expected, 1e-6 * expected) << "particle " << i << ", dampen " << dampen;
                // The near-limit speeds matter most here: they hardly change, so an estimate
                // slightly too large would push them above where they started. The tiny allowance
                // covers float rounding.
                EXPECT_LE(speed, m * (1.0 + 1e-7)) << "particle " << i << " never faster";
                // The cross product's length is the product of both speeds and the sine of the
                // angle between them, so dividing out the speeds bounds that sine by a millionth
                // at any speed.
                EXPECT_NEAR(Magnitude(Cross(v, start[i])), 0.0, 1e-6 * speed * m) << "the same direction";
            }
        }
    }
}

TEST_F(MotionModulesTest, PerAxisLimitsKeepEachComponentsSignAndWorkInTheirOwnSpace)
{
    ClampVelocityModule clamp;
    // No limits are set, so the defaults apply: 1 for each axis, reached in one call. −5 becomes
    // −1 with its sign kept, 0.5 is within its limit and stays, and 2 becomes 1.
    clamp.separateAxis = true;
    MakeParticles(1);
    m_Particles.velocity[0] = Vector3f(-5.0f, 0.5f, 2.0f);
    clamp.Update(m_Settings, m_State, m_Particles, 0, 1);
    ExpectVectorNear(m_Particles.velocity[0], Vector3f(-1.0f, 0.5f, 1.0f), 1e-6f);

    // Local limits (1, 1, 1) but x limited to 0: on a world system turned a quarter about z, the
    // world velocity (0, 3, 0) is local (3, 0, 0) and is stopped.
    SetConstant(clamp.x, 0.0f);
    // This sets localToWorld and its inverse together. The limit needs both, one to bring the
    // velocity into the space of the axes and one to take the result back.
    SetSystemRotation(QuarterTurnAboutZ());
    m_Particles.velocity[0] = Vector3f(0.0f, 3.0f, 0.0f);
    clamp.Update(m_Settings, m_State, m_Particles, 0, 1);
    ExpectVectorNear(m_Particles.velocity[0], Vector3f(0.0f, 0.0f, 0.0f), 1e-5f);
}

TEST_F(MotionModulesTest, TheLimitConsistencyClampsDampenAndNegativeLimits)
{
    ClampVelocityModule clamp;
    // Values above 1 become 1 and values below 0 become 0. NaN must end as 0 too; it fails every
    // comparison, so a clamp has to be written with that in mind.
    for (float dampen : {1.5f, -1.0f, NAN})
    {
        clamp.dampen = dampen;
        // Set again in each round, because the check in the round before has raised it to 0.
        clamp.magnitude.scalar = -3.0f;
        clamp.CheckConsistency();
        // NaN > 1 is false, so this expression expects 0 for NaN as well as for −1.
        EXPECT_EQ(clamp.dampen, dampen > 1.0f ? 1.0f : 0.0f);
        EXPECT_EQ(clamp.magnitude.scalar, 0.0f);
    }
}

// --- Force over lifetime ---

TEST_F(MotionModulesTest, AConstantForceAddsItsAccelerationTimesTheStep)
{
    ForceModule force;
    SetConstant(force.x, 0.0f);
    SetConstant(force.y, -9.81f);
    SetConstant(force.z, 0.0f);
    MakeParticles(2);
    // One step adds force × dt, here −9.81 × 0.1 = −0.981. The second particle is checked, so the
    // range has to be covered beyond its first entry.
    force.Update(m_Settings, m_State, m_Particles, 0, 2, 0.1f);
    ExpectVectorNear(m_Particles.velocity[1], Vector3f(0.0f, -0.981f, 0.0f), 1e-6f);
    // The velocity from the first call is kept, so a step of 0 has to leave it there and add
    // nothing.
    force.Update(m_Settings, m_State, m_Particles, 0, 2, 0.0f);
    {
        SCOPED_TRACE("a step of 0");
        ExpectVectorNear(m_Particles.velocity[1], Vector3f(0.0f, -0.981f, 0.0f), 1e-6f);
    }
}

// Constant velocities and forces go into runs several particles at a time: each component must get the
// same addition it gets alone, whatever the particle's place in the run.
TEST_F(MotionModulesTest, ConstantVelocityAndForceAddToARunAsToEachParticleAlone)
{
    // The six constants differ, so a value added to the wrong component, or to the same component
    // of a neighbour, changes the result. Most have no exact binary form, which lets a different
    // order of additions show in the last bits.
    VelocityModule velocity;
    SetConstant(velocity.x, 0.1f);
    SetConstant(velocity.y, -2.3f);
    SetConstant(velocity.z, 7.7f);
    ForceModule force;
    SetConstant(force.x, -9.81f);
    SetConstant(force.y, 0.37f);
    SetConstant(force.z, 1.1f);
    // Starting at 2 leaves 21 particles, which no group of four, eight or sixteen divides evenly.
    const size_t n = 23;
    auto fill = [&]
    {
        MakeParticles(n);
        // The starting values differ for each particle and component, so a mix-up between places
        // in the run cannot go unnoticed.
        for (size_t i = 0; i < n; ++i)
            m_Particles.velocity[i] = m_Particles.animatedVelocity[i] = Vector3f(0.3f * i, -1.7f * i, 0.01f * i);
    };
    fill();
    for (size_t i = 2; i < n; ++i)
    {
        velocity.Update(m_Settings, m_State, m_Particles, i, i + 1);
        force.Update(m_Settings, m_State, m_Particles, i, i + 1, 0.02f);
    }
    // Both arrays are copied before the refill, since the run works on the same buffer.
    const std::vector<Vector3f> animatedAlone = m_Particles.animatedVelocity, velocityAlone = m_Particles.velocity;
    fill();
    velocity.Update(m_Settings, m_State, m_Particles, 2, n);
    force.Update(m_Settings, m_State, m_Particles, 2, n, 0.02f);
    // The check starts at 0 although the run starts at 2: the two particles before the range must
    // still hold their filled values.
    for (size_t i = 0; i < n; ++i)
    {
        ASSERT_EQ(m_Particles.animatedVelocity[i], animatedAlone[i]) << "particle " << i;
        ASSERT_EQ(m_Particles.velocity[i], velocityAlone[i]) << "particle " << i;
    }
}

TEST_F(MotionModulesTest, RandomForcesAreFixedPerParticleOrFreshPerStep)
{
    ForceModule force;
    SetRandomBetweenZeroAnd(force.x, 10.0f);
    SetConstant(force.y, 0.0f);
    SetConstant(force.z, 0.0f);
    MakeParticles(2);
    // MakeParticles gives each particle a seed of its own, so equal seeds have to be set by hand.
    m_Particles.randomSeed[1] = m_Particles.randomSeed[0];
    // With a step of 1 the velocity gained equals the force, so a drawn force can be read directly
    // from the velocity.
    force.Update(m_Settings, m_State, m_Particles, 0, 2, 1.0f);
    const float first = m_Particles.velocity[0].x;
    EXPECT_EQ(m_Particles.velocity[1].x, first) << "equal seeds, equal forces";
    // The random value comes from the seed, so a second step repeats it and doubles the velocity.
    force.Update(m_Settings, m_State, m_Particles, 0, 2, 1.0f);
    EXPECT_FLOAT_EQ(m_Particles.velocity[0].x, 2.0f * first) << "the same force again";

    force.randomizePerFrame = true;
    // The particles start from zero velocity again, which also resets the seeds, so the equal pair
    // is set up once more.
    MakeParticles(2);
    m_Particles.randomSeed[1] = m_Particles.randomSeed[0];
    force.Update(m_Settings, m_State, m_Particles, 0, 2, 1.0f);
    const float a = m_Particles.velocity[0].x;
    EXPECT_NE(m_Particles.velocity[1].x, a) << "equal seeds, different draws";
    force.Update(m_Settings, m_State, m_Particles, 0, 2, 1.0f);
    // Subtracting the first step's velocity leaves what the second step added, which should be a
    // new draw.
    EXPECT_NE(m_Particles.velocity[0].x - a, a) << "a fresh force on the next step";
    // Each of the two steps draws from 0 to 10, so their sum lies between 0 and 20.
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_GE(m_Particles.velocity[i].x, 0.0f);
        EXPECT_LE(m_Particles.velocity[i].x, 20.0f);
    }
}

// --- Rotation modules ---

TEST_F(MotionModulesTest, RotationModulesAddTheirAngularSpeedsInOneStep)
{
    RotationModule overLifetime;
    MakeParticles(2);
    // This particle is at an age of 0.8 while the other is newborn, so equal results show that the
    // constant does not depend on age.
    m_Particles.lifetime[1] = 0.2f;
    overLifetime.Update(m_Particles, 0, 2);
    EXPECT_EQ(m_Particles.rotationalSpeed[0], 1.0f) << "the default turns 1 per second";
    EXPECT_EQ(m_Particles.rotationalSpeed[1], 1.0f) << "whatever the age";

    RotationBySpeedModule bySpeed;
    const Keyframe keys[2] = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 3.0f)};
    bySpeed.curve.maxCurve.Assign(keys, keys + 2);
    bySpeed.curve.minMaxState = kMMCCurve;
    bySpeed.curve.BuildOptimizedCurves();
    // The rotational speeds of 1 from the first module are left in place on purpose, so the second
    // one has to add to them and not replace them.
    m_Particles.velocity[0] = Vector3f(0, 0, 0);
    m_Particles.velocity[1] = Vector3f(0, 1.5f, 0);
    // The speed is taken from both velocities together, 1.5 + 0.5 = 2. The default range ends
    // below that, so the curve is read at its end: 1 + 3 = 4.
    m_Particles.animatedVelocity[1] = Vector3f(0, 0.5f, 0); // speed 2, beyond the range
    bySpeed.Update(m_Particles, 0, 2);
    EXPECT_NEAR(m_Particles.rotationalSpeed[0], 1.0f, 1e-6f) << "at rest: the value at 0, added";
    EXPECT_NEAR(m_Particles.rotationalSpeed[1], 4.0f, 1e-5f) << "fast: the value at 1, added";
}

// A system folds constant velocity and angular speed modules into the values each step starts from;
// every particle must still end the step with the sums the modules make one after another.
TEST_F(MotionModulesTest, ASteppedSystemGivesConstantModulesSumsInModuleOrder)
{
    const Vector3f v(0.3f, -1.1f, 2.7f);
    const float spin = 0.7f, bySpeed = 0.45f, dt = 0.02f;
    // With the first rotation module off, the by-speed module has to start the sum by itself, so
    // both ways of forming the shared value are covered.
    for (bool rotation : {true, false})
    {
        ParticleSystem* system = MakeSystem();
        // Without emission the buffer holds just the nine records set below.
        system->GetEmissionModule().enabled = false;
        system->GetSettings().moveWithTransform = false;
        VelocityModule& velocity = system->GetVelocityModule();
        velocity.enabled = true;
        SetConstant(velocity.x, v.x);
        SetConstant(velocity.y, v.y);
        SetConstant(velocity.z, v.z);
        system->GetRotationModule().enabled = rotation;
        // The curve is set in both rounds. When the module is disabled its value must not reach
        // the sum.
        SetConstant(system->GetRotationModule().curve, spin);
        system->GetRotationBySpeedModule().enabled = true;
        SetConstant(system->GetRotationBySpeedModule().curve, bySpeed);
        std::vector<ParticleRecord> records(9);
        for (size_t i = 0; i < records.size(); ++i)
        {
            records[i] = ParticleRecord();
            records[i].position = Vector3f(0.1f * i, 1.3f, -0.7f * i);
            records[i].velocity = Vector3f(-0.9f * i, 0.25f, 0.33f * i);
            records[i].rotation = 0.1f * i;
            // Ten seconds of life against a step of 0.02 means that no particle dies, so slot i
            // still belongs to record i after the step.
            records[i].lifetime = records[i].startLifetime = 10.0f;
            records[i].size = 1.0f;
        }
        system->SetParticles(records.data(), records.size());
        system->Play(false);
        // A step is run by its phases: PrepareUpdate, then Update on the system's own buffer, then
        // FinishUpdate. The results are read after the last one.
        system->PrepareUpdate(dt, false);
        system->Update(system->GetParticles(), dt, false, false, 0);
        system->FinishUpdate();
        const ParticleBuffer& particles = system->GetParticles();
        ASSERT_EQ(particles.Count(), records.size());
        // The sum is built in module order starting from 0, as the checks below are exact and
        // float addition can round differently in another order. It is 0.7 + 0.45 = 1.15 with both
        // modules and 0.45 with one.
        const float speed = (rotation ? 0.0f + spin : 0.0f) + bySpeed;
        for (size_t i = 0; i < records.size(); ++i)
        {
            const Vector3f animated(0.0f + v.x, 0.0f + v.y, 0.0f + v.z);
            const Vector3f& p = records[i].position;
            const Vector3f& u = records[i].velocity;
            // The position moves by the own and the animated velocity together. For particle 1, x
            // goes from 0.1 to 0.1 + (−0.9 + 0.3) × 0.02 = 0.088.
            const Vector3f expected(p.x + (u.x + animated.x) * dt, p.y + (u.y + animated.y) * dt,
                                    p.z + (u.z + animated.z) * dt);
            EXPECT_EQ(particles.animatedVelocity[i], animated) << "particle " << i;
            EXPECT_EQ(particles.position[i], expected) << "particle " << i;
            EXPECT_EQ(particles.rotationalSpeed[i], speed) << "particle " << i;
            // The angle turns by the full sum of the speeds: particle 1 goes from 0.1 to 0.1 +
            // 1.15 × 0.02 = 0.123 when both modules are on.
            EXPECT_EQ(particles.rotation[i], records[i].rotation + speed * dt) << "particle " << i;
        }
    }
}

// A constant force with no wind after it is added inside the limit's pass, a constant velocity is set
// there too, and with no death in the step the particles move and turn there: every particle must end the
// step as if the velocity, the force, the limit and then the integration had run one after the other,
// whether one of them dies in the step or none.
TEST_F(MotionModulesTest, ConstantVelocityAndForceHandedToTheLimitGiveWhatTheModulesGiveInTurn)
{
    for (int lanes : kLaneWidths)
    {
        const LaneWidth width(lanes);
        SCOPED_TRACE(testing::Message() << GetSpeedLimitLanes() << " lanes");
        const float dt = 0.02f;
        // Wind, velocity and death each change which work can be joined with the limit, so the
        // eight combinations are run at each width.
        for (bool wind : {false, true})
            for (bool withVelocity : {false, true})
                for (bool death : {false, true})
                {
                    ParticleSystem* system = MakeSystem();
                    system->GetEmissionModule().enabled = false;
                    system->GetSettings().moveWithTransform = false;
                    VelocityModule& velocity = system->GetVelocityModule();
                    // The values are set even when the module is off, so that a disabled module
                    // whose curves are used by mistake would show.
                    velocity.enabled = withVelocity;
                    SetConstant(velocity.x, 0.9f);
                    SetConstant(velocity.y, -0.4f);
                    SetConstant(velocity.z, 1.3f);
                    ForceModule& force = system->GetForceModule();
                    force.enabled = true;
                    SetConstant(force.x, 30.0f);
                    SetConstant(force.y, -45.0f);
                    SetConstant(force.z, 5.0f);
                    ClampVelocityModule& clamp = system->GetClampVelocityModule();
                    clamp.enabled = true;
                    SetConstant(clamp.magnitude, 1.5f);
                    // A fraction below 1 keeps part of the excess speed, so the result depends on
                    // the speed that reached the limit and an addition left out or made twice
                    // shows up.
                    clamp.dampen = 0.7f;
                    system->GetExternalForcesModule().enabled = wind; // no zones: still handed over
                    // Constant angular speeds: shared, so written and turned with the move.
                    system->GetRotationModule().enabled = system->GetRotationBySpeedModule().enabled = true;
                    SetConstant(system->GetRotationModule().curve, 0.7f);
                    SetConstant(system->GetRotationBySpeedModule().curve, 0.45f);
                    std::vector<ParticleRecord> records(19); // sixteen and three
                    for (size_t i = 0; i < records.size(); ++i)
                    {
                        records[i] = ParticleRecord();
                        records[i].position = Vector3f(0.5f * i, -0.25f * i, 1.0f);
                        records[i].velocity = Vector3f(0.3f * i - 1.0f, 0.2f * i, -0.15f * i);
                        records[i].lifetime = records[i].startLifetime = 10.0f;
                        records[i].size = 1.0f;
                        records[i].rotation = 0.1f * i;
                    }
                    // This life is shorter than the step of 0.02, so particle 7 dies and the count
                    // falls from 19 to 18.
                    if (death)
                        records[7].lifetime = 0.01f; // the last particle takes its slot
                    // With the velocity module, one at rest once the force step (0.6, -0.9, 0.1) and the animated
                    // velocity are added, and one within the limit.
                    records[3].velocity = Vector3f(-1.5f, 1.3f, -1.4f);
                    // Adding (0.6, −0.9, 0.1) and (0.9, −0.4, 1.3) gives (0.3, −0.6, 0), a speed
                    // of about 0.67 and below the limit of 1.5. The same additions bring particle
                    // 3 to zero.
                    records[4].velocity = Vector3f(-1.2f, 0.7f, -1.4f);
                    system->SetParticles(records.data(), records.size());
                    system->Play(false);
                    system->PrepareUpdate(dt, false);
                    system->Update(system->GetParticles(), dt, false, false, 0);
                    system->FinishUpdate();

                    // The reference is computed on the fixture's own buffer with the system's
                    // module objects, so both sides use the same settings. It includes the
                    // particle that dies, which is skipped when the slots are matched.
                    MakeParticles(records.size());
                    for (size_t i = 0; i < records.size(); ++i)
                    {
                        m_Particles.position[i] = records[i].position;
                        m_Particles.velocity[i] = records[i].velocity;
                        m_Particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
                    }
                    // The order is part of the result: the limit works on the total, so the
                    // animated velocity and the force must both be in place before it runs.
                    if (withVelocity)
                        velocity.Update(m_Settings, m_State, m_Particles, 0, records.size());
                    force.Update(m_Settings, m_State, m_Particles, 0, records.size(), dt);
                    clamp.Update(m_Settings, m_State, m_Particles, 0, records.size());
                    // The move comes last and uses the limited velocity. Moving before the limit
                    // would carry the particles too far.
                    for (size_t i = 0; i < records.size(); ++i)
                    {
                        Vector3f& p = m_Particles.position[i];
                        const Vector3f& v = m_Particles.velocity[i];
                        const Vector3f& a = m_Particles.animatedVelocity[i];
                        p = Vector3f(p.x + (v.x + a.x) * dt, p.y + (v.y + a.y) * dt, p.z + (v.z + a.z) * dt);
                    }
                    const ParticleBuffer& stepped = system->GetParticles();
                    ASSERT_EQ(stepped.Count(), death ? records.size() - 1 : records.size());
                    for (size_t slot = 0; slot < stepped.Count(); ++slot)
                    {
                        // After a death slot 7 holds the former last particle, record 18. The
                        // other slots keep their index.
                        const size_t i = death && slot == 7 ? records.size() - 1 : slot;
                        // The step and the reference must agree in each bit, so joining the work
                        // in one pass may not change the order or rounding of a single operation.
                        EXPECT_EQ(std::memcmp(&stepped.velocity[slot], &m_Particles.velocity[i], sizeof(Vector3f)), 0)
                            << "particle " << i << (wind ? ", wind on" : "") << (withVelocity ? ", velocity on" : "")
                            << (death ? ", a death" : "");
                        EXPECT_EQ(std::memcmp(&stepped.animatedVelocity[slot], &m_Particles.animatedVelocity[i],
                                              sizeof(Vector3f)),
                                  0)
                            << "particle " << i << (withVelocity ? ", velocity on" : "");
                        EXPECT_EQ(std::memcmp(&stepped.position[slot], &m_Particles.position[i], sizeof(Vector3f)), 0)
                            << "particle " << i << (wind ? ", wind on" : "") << (death ? ", a death" : "");
                        // Both angular speeds are added from 0 in module order, as a step would do
                        // it. The same value has to turn every particle, including the one moved
                        // into the free slot.
                        const float spin = (0.0f + 0.7f) + 0.45f;
                        EXPECT_EQ(stepped.rotationalSpeed[slot], spin) << "particle " << i;
                        EXPECT_EQ(stepped.rotation[slot], records[i].rotation + spin * dt)
                            << "particle " << i << (death ? ", a death" : "");
                    }
                }
    }
}

// The limit that sets the animated velocity in its pass, or moves the particles there, gives the same bits
// as the fill, the limit and the integration in turn, at each run width and in a run's padded last few,
// at rest, within and beyond the limit.
TEST_F(MotionModulesTest, SettingTheAnimatedVelocityOrMovingInTheLimitsPassGivesTheSameBitsAsInTurn)
{
    for (int lanes : kLaneWidths)
    {
        const LaneWidth width(lanes);
        SCOPED_TRACE(testing::Message() << GetSpeedLimitLanes() << " lanes");
        // 23 is one sixteen and 7, two eights and 7, or five fours and 3, so each width also has a
        // last group that is not full.
        const size_t n = 23;
        const float dt = 0.02f;
        // Here force is the velocity to add in this step, already multiplied by the time, so dt
        // below applies to the move alone.
        const Vector3f animated(0.5f, -0.25f, 1.0f), force(0.02f, 0.01f, -0.03f);
        auto fill = [&]
        {
            MakeParticles(n);
            // The fixed seed gives each fill the same particles, which is what makes the reference
            // and the later passes comparable.
            Rand rand(11);
            for (size_t i = 0; i < n; ++i)
            {
                m_Particles.position[i] = Vector3f(rand.Range(-9.0f, 9.0f), rand.Range(-9.0f, 9.0f), 0.5f);
                m_Particles.velocity[i] = Vector3f(rand.Range(-4.0f, 4.0f), rand.Range(-4.0f, 4.0f), 0.0f);
                // The 7s differ from the constant, so a slot that the pass forgets to set fails
                // the check on the animated velocity.
                m_Particles.animatedVelocity[i] = Vector3f(7.0f, 7.0f, 7.0f); // overwritten either way
            }
            // With the force added the total cancels to about zero. Without it the total is
            // −force, a speed of about 0.04, which is simply within the limit.
            m_Particles.velocity[2] = -animated - force;           // at rest
            m_Particles.velocity[9] = Vector3f(0.1f, 0.2f, -1.0f); // within
            // The total is about (0.82, −0.14, 1.17) with the force, a speed near 1.44 and below
            // the limit of 2. Index 17 comes after the first sixteen.
            m_Particles.velocity[17] = Vector3f(0.3f, 0.1f, 0.2f); // within, among the fours
        };
        for (float dampen : {1.0f, 0.4f})
            for (const Vector3f* added : {static_cast<const Vector3f*>(nullptr), &force})
                for (bool setAnimated : {false, true})
                {
                    // The reference takes the separate steps: fill in the animated velocity, limit
                    // without a position, then move a copy of the positions.
                    fill();
                    for (size_t i = 0; i < n; ++i)
                        m_Particles.animatedVelocity[i] = animated;
                    LimitSpeeds(m_Particles.velocity.data(), m_Particles.animatedVelocity.data(), n, 2.0f, dampen,
                                added);
                    // The call above was given no positions, so these are still the starting ones.
                    std::vector<Vector3f> moved = m_Particles.position;
                    for (size_t i = 0; i < n; ++i)
                    {
                        const Vector3f& v = m_Particles.velocity[i];
                        moved[i] = Vector3f(moved[i].x + (v.x + animated.x) * dt, moved[i].y + (v.y + animated.y) * dt,
                                            moved[i].z + (v.z + animated.z) * dt);
                    }
                    // Kept as a copy, since the fill in the loop below overwrites the velocities.
                    const std::vector<Vector3f> inTurn = m_Particles.velocity;
                    for (bool move : {false, true})
                    {
                        fill();
                        // A null position asks for the limit alone; otherwise the same pass also
                        // moves the particles by dt.
                        Vector3f* position = move ? m_Particles.position.data() : nullptr;
                        // This variant receives the animated velocity as one value and writes it
                        // to each particle itself. The other one reads it from the array, which
                        // therefore has to be filled before the call.
                        if (setAnimated)
                            LimitSpeedsSettingAnimated(m_Particles.velocity.data(), m_Particles.animatedVelocity.data(),
                                                       n, 2.0f, dampen, animated, added, position, dt);
                        else
                        {
                            for (size_t i = 0; i < n; ++i)
                                m_Particles.animatedVelocity[i] = animated;
                            LimitSpeeds(m_Particles.velocity.data(), m_Particles.animatedVelocity.data(), n, 2.0f,
                                        dampen, added, position, dt);
                        }
                        for (size_t i = 0; i < n; ++i)
                        {
                            // One reference serves both rounds, because moving the particles must
                            // not affect the velocities.
                            ASSERT_EQ(std::memcmp(&m_Particles.velocity[i], &inTurn[i], sizeof(Vector3f)), 0)
                                << "particle " << i << ", dampen " << dampen << (added ? ", force" : "");
                            ASSERT_EQ(m_Particles.animatedVelocity[i], animated) << "particle " << i;
                            // Without a position argument there is nothing to compare here, so the
                            // moved positions are checked only when the pass was asked to move.
                            if (move)
                            {
                                ASSERT_EQ(std::memcmp(&m_Particles.position[i], &moved[i], sizeof(Vector3f)), 0)
                                    << "particle " << i << ", dampen " << dampen << (added ? ", force" : "")
                                    << (setAnimated ? ", setting the animated velocity" : "");
                            }
                        }
                    }
                }
    }
}

TEST_F(MotionModulesTest, ABackwardSpeedRangeIsWidenedOnLoad)
{
    RotationBySpeedModule bySpeed;
    // The curve is read at the speed's place between x and y, which takes a span greater than
    // zero. The lower end is kept and the upper one is put 0.001 above it, so (2, 1) becomes (2,
    // 2.001).
    bySpeed.range = Vector2f(2.0f, 1.0f);
    bySpeed.CheckConsistency();
    EXPECT_EQ(bySpeed.range.x, 2.0f);
    EXPECT_FLOAT_EQ(bySpeed.range.y, 2.001f);
}

TEST_F(MotionModulesTest, RotationNeedsTheRotationalSpeedArray)
{
    // MakeParticles asks for rotational speeds before it resizes; this buffer does not, so its
    // array stays empty with one particle present. The module has to notice that and return, as
    // writing to index 0 would go outside the array.
    ParticleBuffer plain;
    plain.Resize(1);
    RotationModule overLifetime;
    overLifetime.Update(plain, 0, 1);
    EXPECT_TRUE(plain.rotationalSpeed.empty());
}
