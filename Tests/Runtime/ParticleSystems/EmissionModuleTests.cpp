#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Modules/EmissionModule.h"

namespace
{
const Vector3f kStill(0.0f, 0.0f, 0.0f);

EmissionModule RateModule(float rate)
{
    EmissionModule module;
    module.rate.SetScalar(rate);
    return module;
}

// Burst particles only: rate 0.
int BurstsOver(const EmissionModule& module, float fromT, float toT, float duration)
{
    EmissionProgress progress;
    return EmissionModule::Emit(progress, module, kStill, fromT, toT, toT - fromT, duration).amount;
}
} // namespace

TEST(EmissionModuleTest, ARateCarriesItsFractionFromStepToStep)
{
    const EmissionModule module = RateModule(10.0f);
    EmissionProgress progress;
    const float carried[] = {0.25f, 0.5f, 0.75f, 0.0f};
    const int emitted[] = {0, 0, 0, 1};
    float t = 0.0f;
    for (int step = 0; step < 4; ++step)
    {
        const EmissionAmount amount = EmissionModule::Emit(progress, module, kStill, t, t + 0.025f, 0.025f, 5.0f);
        t += 0.025f;
        EXPECT_EQ(amount.amount, emitted[step]) << "step " << step;
        EXPECT_EQ(amount.numContinuous, emitted[step]);
        EXPECT_NEAR(progress.toEmitAccumulator, carried[step], 1e-5f) << "step " << step;
        EXPECT_NEAR(progress.particleSpacing, 4.0f, 1e-4f) << "a quarter particle per step";
    }
}

TEST(EmissionModuleTest, ANegativeRateEmitsNothingAndKeepsTheCarry)
{
    EmissionModule module = RateModule(10.0f);
    module.rate.scalar = -10.0f; // as a script could leave it before the consistency step
    module.rate.BuildOptimizedCurves();
    EmissionProgress progress;
    progress.toEmitAccumulator = 0.5f;
    const EmissionAmount amount = EmissionModule::Emit(progress, module, kStill, 0.0f, 1.0f, 1.0f, 5.0f);
    EXPECT_EQ(amount.amount, 0);
    EXPECT_FLOAT_EQ(progress.toEmitAccumulator, 0.5f);

    module.CheckConsistency();
    EXPECT_EQ(module.rate.scalar, 0.0f);
}

TEST(EmissionModuleTest, BurstsFireInsideTheirIntervalAndAtLoopWraps)
{
    EmissionModule module = RateModule(0.0f);
    module.usedBurstCount = 2;
    module.burstTime[0] = 0.0f;
    module.burstCount[0] = 5;
    module.burstTime[1] = 2.0f; // the duration
    module.burstCount[1] = 7;

    EXPECT_EQ(BurstsOver(module, 0.0f, 0.1f, 2.0f), 5) << "a burst at 0 fires at the start";
    EXPECT_EQ(BurstsOver(module, 1.0f, 1.1f, 2.0f), 0);
    // A non-looping system's time stops at the duration, so a burst there never fires.
    EXPECT_EQ(BurstsOver(module, 1.95f, 2.0f, 2.0f), 0);
    // A looping system wraps from 1.95 to 0.05: both the burst at the duration and the one at 0 fire.
    EmissionProgress progress;
    EXPECT_EQ(EmissionModule::Emit(progress, module, kStill, 1.95f, 0.05f, 0.1f, 2.0f).amount, 12);

    module.burstTime[1] = 0.0f;
    EXPECT_EQ(BurstsOver(module, 0.0f, 0.1f, 2.0f), 12) << "two bursts at one time both fire";

    module.usedBurstCount = 0;
    EXPECT_EQ(BurstsOver(module, 0.0f, 0.1f, 2.0f), 0) << "no used bursts ignores all four entries";
}

TEST(EmissionModuleTest, ABurstCountAboveFourFromDataUsesTheFourSlots)
{
    EmissionModule module = RateModule(0.0f);
    module.usedBurstCount = 200;
    for (int b = 0; b < EmissionModule::kMaxBursts; ++b)
        module.burstCount[b] = 1;
    EXPECT_EQ(module.GetUsedBurstCount(), 4);
    EXPECT_EQ(BurstsOver(module, 0.0f, 0.1f, 2.0f), 4);
}

TEST(EmissionModuleTest, DistanceEmissionFollowsTheEmitterSpeed)
{
    EmissionModule module = RateModule(2.0f);
    module.type = EmissionModule::kEmissionDistance;
    EmissionProgress progress;
    EXPECT_EQ(EmissionModule::Emit(progress, module, kStill, 0.0f, 0.5f, 0.5f, 5.0f).amount, 0);
    // 3 units per second for 0.5 s at 2 per unit: 3 particles.
    const EmissionAmount amount =
        EmissionModule::Emit(progress, module, Vector3f(0.0f, 3.0f, 0.0f), 0.0f, 0.5f, 0.5f, 5.0f);
    EXPECT_EQ(amount.amount, 3);
    EXPECT_EQ(amount.numContinuous, 3);
}

// A rate that climbs over the loop, 100 × t / duration (duration 2). A step that wraps from 1.9 to 0.1 samples
// the rate at the end of each part: 0.1 s at the loop's end (rate 100) and 0.1 s at the start (rate 5), so
// 10 + 0.5 particles; without a wrap the step from 0.9 to 1.1 samples the rate once, at its end (55).
TEST(EmissionModuleTest, AWrappedStepSamplesTheRateAtTheEndOfEachPart)
{
    EmissionModule module;
    Keyframe keys[2] = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)};
    keys[0].outSlope = keys[1].inSlope = 1.0f; // a straight line
    module.rate.maxCurve.Assign(keys, keys + 2);
    module.rate.minMaxState = kMMCCurve;
    module.rate.SetScalar(100.0f);
    struct Row
    {
        float fromT, toT;
        int amount;
        float carried;
    };
    const Row rows[] = {{1.9f, 0.1f, 10, 0.5f}, {0.9f, 1.1f, 11, 0.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.fromT);
        EmissionProgress progress;
        const EmissionAmount amount = EmissionModule::Emit(progress, module, kStill, row.fromT, row.toT, 0.2f, 2.0f);
        EXPECT_EQ(amount.amount, row.amount);
        EXPECT_NEAR(progress.toEmitAccumulator, row.carried, 1e-3f);
    }
}
