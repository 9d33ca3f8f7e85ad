#pragma once
// The fixture of the tests of the modules that move and turn particles each step: a world-space system
// state and a small buffer the modules are called on, and the helpers those tests share.
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/ParticleSystems/Modules/ParticleSpeedLimit.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

const float kHalfSqrt2 = 0.70710678f;

// Quarter turns about one axis.
inline Quaternionf QuarterTurnAboutZ()
{
    return Quaternionf(0.0f, 0.0f, kHalfSqrt2, kHalfSqrt2);
}
inline Quaternionf QuarterTurnAboutY()
{
    return Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2);
}

inline void ExpectVectorNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMMCScalar;
    curve.SetScalar(value);
}

// Random between the default min curve (0) and max curve (1) times high.
inline void SetRandomBetweenZeroAnd(MinMaxCurve& curve, float high)
{
    curve.minMaxState = kMMCTwoConstants;
    curve.SetScalar(high);
}

// The widths of the speed limit's run steps; where the processor lacks one, the next narrower runs again.
const int kLaneWidths[] = {16, 8, 4};
// The limit's widest run step for a scope, back to the widest after.
struct LaneWidth
{
    explicit LaneWidth(int lanes) { SetSpeedLimitLanes(lanes); }
    ~LaneWidth() { SetSpeedLimitLanes(16); }
};

class MotionModulesTest : public ParticleSystemTest
{
  protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        m_Settings.moveWithTransform = false; // world space
    }
    // n particles at rest at the origin, born now with lifetime 1, seeds 1..n.
    void MakeParticles(size_t n)
    {
        m_Particles.SetUsesRotationalSpeed();
        m_Particles.Resize(n);
        for (size_t i = 0; i < n; ++i)
        {
            m_Particles.position[i] = m_Particles.velocity[i] = m_Particles.animatedVelocity[i] = Vector3f(0, 0, 0);
            m_Particles.lifetime[i] = m_Particles.startLifetime[i] = 1.0f;
            m_Particles.randomSeed[i] = uint32_t(i + 1);
            m_Particles.rotation[i] = m_Particles.rotationalSpeed[i] = 0.0f;
        }
    }
    void SetSystemRotation(const Quaternionf& rotation)
    {
        m_State.localToWorld.SetTR(Vector3f(0, 0, 0), rotation);
        Matrix4x4f::Invert_General3D(m_State.localToWorld, m_State.worldToLocal);
    }

    ParticleMainSettings m_Settings;
    ParticleRunState m_State;
    ParticleBuffer m_Particles;
};
