/*
 * Runs parent systems whose sub module points at other systems and checks what those emit when a
 * parent particle dies or ages. Parent particles are mostly placed by hand with exact lifetimes,
 * so the number of triggers is known before a frame runs. Some tests go through whole frames.
 * Others write a DeferredSubEmission into the parent's command list and call ReplaySubEmissions,
 * or hand a command straight to the sub system. A reference becomes usable only after slots are
 * resolved into a packed list per kind, and commands address that list by index, not by slot
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class SubEmitterTest : public ParticleSystemTest
{
  protected:
    // Playing, emitting nothing by itself, with its sub module on.
    ParticleSystem* MakeParent()
    {
        ParticleSystem* parent = MakeSystem("Parent");
        // With a zero rate the parent holds only what SetParticles puts there, so the tests can
        // predict exact death counts.
        parent->GetEmissionModule().rate.SetScalar(0.0f);
        parent->GetSubModule().enabled = true;
        parent->Play(false);
        return parent;
    }
    // Emits `burst` particles at time 0 and `rate` per second, straight ahead at speed 1; they live 100 s.
    ParticleSystem* MakeSub(const char* name, int burst, float rate = 0.0f)
    {
        ParticleSystem* sub = MakeSystem(name);
        EmissionModule& emission = sub->GetEmissionModule();
        emission.rate.SetScalar(rate);
        // A burst of 0 switches the entry off through the used count; the time and count below are
        // still written but not used.
        emission.usedBurstCount = burst > 0 ? 1 : 0;
        emission.burstTime[0] = 0.0f;
        emission.burstCount[0] = static_cast<uint16_t>(burst);
        sub->GetShapeModule().enabled = false;
        // Speed 1 with the shape module off makes a particle's velocity equal to its unit heading,
        // which the tests read directly.
        sub->GetInitialModule().startSpeed.SetScalar(1.0f);
        sub->GetInitialModule().startLifetime.SetScalar(100.0f);
        // The cap is set far above the counts expected here, so a shortfall points at the triggers
        // and not at a full buffer.
        sub->GetInitialModule().maxNumParticles = 100000;
        return sub;
    }
    // n particles at the origin with the given velocity and remaining lifetime.
    static void SetParticles(ParticleSystem& system, size_t n, const Vector3f& velocity, float lifetime)
    {
        // Zero initialisation puts the particle at the origin; the fields set below are the ones
        // that differ from zero.
        ParticleRecord record = {};
        record.velocity = velocity;
        record.size = 1.0f;
        record.lifetime = lifetime;
        // Equal remaining and starting lifetimes mean the particle begins at age 0.
        record.startLifetime = lifetime;
        std::vector<ParticleRecord> records(n, record);
        system.SetParticles(records.data(), n);
    }
    // Adds the staging buffer to the main one, so particles that have been emitted but are still
    // staged are not missed.
    static size_t AllParticles(ParticleSystem& system)
    {
        return system.GetParticleCount() + system.GetStagingParticles().Count();
    }
};
} // namespace

TEST_F(SubEmitterTest, ADeathBurstEmitsOncePerDyingParticleAlongItsVelocity)
{
    ParticleSystem* parent = MakeParent();
    ParticleSystem* sub = MakeSub("Death", 5);
    parent->GetSubModule().slots[4] = sub;
    // A lifetime of 0.01 s is shorter than the 0.02 s frame, so all three particles die within
    // that single frame.
    SetParticles(*parent, 3, Vector3f(3.0f, 0.0f, 0.0f), 0.01f);

    Frame(0.02f);

    EXPECT_EQ(parent->GetParticleCount(), 0u);
    ASSERT_EQ(sub->GetParticleCount(), 15u) << "five per death, each death triggered once";
    for (size_t i = 0; i < sub->GetParticleCount(); ++i)
    {
        const Vector3f v = sub->GetParticles().velocity[i];
        // The parent moved at speed 3 and the sub particle leaves at 1: only the direction is
        // inherited, (3, 0, 0) becoming (1, 0, 0), while the speed comes from the sub's own
        // startSpeed.
        EXPECT_NEAR(v.x, 1.0f, 1e-4f);
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
        EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    }
    EXPECT_TRUE(sub->GetState().isSubEmitter);
    // As a sub-emitter the system does not emit on its own account, so the 15 particles above come
    // from the triggers alone.
    EXPECT_TRUE(sub->GetState().stopEmitting);
}

TEST_F(SubEmitterTest, ADeathTriggerYieldsOnlyATenThousandthOfASecondOfRate)
{
    const struct
    {
        float rate;
        // The trigger lasts 0.0001 s: 9000 per second gives 0.9 particles, which rounds down to
        // none, and 25000 gives 2.5, which rounds down to 2.
        size_t expected;
    } cases[] = {{9000.0f, 0u}, {25000.0f, 2u}};
    for (const auto& c : cases)
    {
        ParticleSystem* parent = MakeParent();
        ParticleSystem* sub = MakeSub("Death", 0, c.rate);
        parent->GetSubModule().slots[4] = sub;
        SetParticles(*parent, 1, Vector3f(0.0f, 0.0f, 1.0f), 0.01f);
        Frame(0.02f);
        EXPECT_EQ(sub->GetParticleCount(), c.expected) << "rate " << c.rate;
        // Each case builds a new pair, so the old parent is stopped and emptied before the next
        // frame runs.
        parent->Stop();
        parent->Clear(false);
    }
}

TEST_F(SubEmitterTest, AParentAtRestGivesTheIdentityHeading)
{
    ParticleSystem* parent = MakeParent();
    ParticleSystem* sub = MakeSub("Death", 1);
    parent->GetSubModule().slots[4] = sub;
    // A zero velocity has no direction to normalise. The heading then falls back to the identity
    // rotation, whose forward axis is +z, so the particle must leave along (0, 0, 1).
    SetParticles(*parent, 1, Vector3f(0.0f, 0.0f, 0.0f), 0.01f);

    Frame(0.02f);

    ASSERT_EQ(sub->GetParticleCount(), 1u);
    const Vector3f v = sub->GetParticles().velocity[0];
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
}

TEST_F(SubEmitterTest, AFrameRecordsAtMostTheCommandCapacity)
{
    ParticleSystem* parent = MakeParent();
    ParticleSystem* sub = MakeSub("Death", 1);
    parent->GetSubModule().slots[4] = sub;
    // One particle per death makes the sub's count equal to the number of commands kept. The 2000
    // deaths must be no fewer than kMaxSubEmitterCommands for the limit to be reached.
    SetParticles(*parent, 2000, Vector3f(0.0f, 1.0f, 0.0f), 0.01f);

    Frame(0.02f);

    EXPECT_EQ(parent->GetParticleCount(), 0u);
    EXPECT_EQ(sub->GetParticleCount(), static_cast<size_t>(kMaxSubEmitterCommands)) << "the rest are dropped";
}

TEST_F(SubEmitterTest, OnlyResolvableReferencesCountAndPackInSlotOrder)
{
    ParticleSystem* parent = MakeParent();
    ParticleSystem* sub = MakeSub("Birth", 1);
    SubModule& module = parent->GetSubModule();
    module.slots[0].SetInstanceID(987654321); // names nothing loaded
    module.slots[1] = sub;

    ParticleSystem* births[SubModule::kSlotsPerKind] = {};
    // Slot 0 cannot be resolved, so the system in slot 1 moves down to births[0] and no hole is
    // left in the result.
    ASSERT_EQ(module.GetSubEmittersBirth(births), 1);
    EXPECT_EQ(births[0], sub);
    ParticleSystem* all[SubModule::kSlotCount] = {};
    EXPECT_EQ(module.GetSubEmitters(all), 1);
    for (int kind : {-1, 1, 2, 3})
        EXPECT_EQ(module.GetSubEmitterCount(kind), 0) << "kind " << kind;
    EXPECT_EQ(module.GetSubEmitterCount(0), 1);

    // PrepareUpdate fills the state's resolved lists, where the sub again has index 0 although its
    // slot is 1. The accumulator count follows the resolved list too.
    parent->PrepareUpdate(0.02f, false);
    ASSERT_EQ(parent->GetState().subEmitters[kSubEmitterBirth].size(), 1u);
    EXPECT_EQ(parent->GetState().subEmitters[kSubEmitterBirth][0].system, sub);
    EXPECT_EQ(parent->GetParticles().GetNumEmitAccumulators(), 1) << "birth sub-emitter 0 uses accumulator 0";
    parent->FinishUpdate();
}

TEST_F(SubEmitterTest, PlaybackSkipsCommandsPastTheList)
{
    ParticleSystem* parent = MakeParent();
    ParticleSystem* sub = MakeSub("Death", 0);
    parent->GetSubModule().slots[4] = sub;

    DeferredSubEmission command = {};
    command.velocity = Vector3f(0.0f, 0.0f, 1.0f);
    command.kind = kSubEmitterDeath;
    command.count = 4;
    // The resolved list has one entry, so 1 is the first index past its end, 5 lies further out
    // and -1 lies before its start.
    for (int index : {1, 5, -1})
    {
        command.index = index;
        parent->GetState().subEmitterCommands.assign(1, command);
        parent->ReplaySubEmissions();
        EXPECT_EQ(sub->GetParticleCount(), 0u) << "index " << index;
    }
    // The same command with a valid index proves that the earlier zeros came from the index. The
    // sub has no burst or rate, so the four particles come from command.count.
    command.index = 0;
    parent->GetState().subEmitterCommands.assign(1, command);
    parent->ReplaySubEmissions();
    EXPECT_EQ(sub->GetParticleCount(), 4u);
    EXPECT_TRUE(parent->GetState().subEmitterCommands.empty());
}

// A command that aged far beyond one update (a huge playback speed, a tiny fixed step) is caught up
// for at most the update's step limit; at this age a fixed step no longer even changes the float.
TEST_F(SubEmitterTest, ACatchUpStopsAtTheStepLimitAndDropsTheRest)
{
    ParticleSystem* parent = MakeParent();
    ParticleSystem* sub = MakeSub("Sparks", 1);
    // The lifetime has to outlast the capped catch-up, or the particle would die before its
    // position can be checked.
    sub->GetInitialModule().startLifetime.SetScalar(1.0e7f);
    parent->GetSubModule().slots[4] = sub;

    DeferredSubEmission command = {};
    command.velocity = Vector3f(0.0f, 0.0f, 1.0f);
    command.kind = kSubEmitterDeath;
    command.count = 1;
    // Neighbouring floats near 1e9 are 64 apart, so subtracting 0.02 leaves the value unchanged
    // and a loop waiting for the age to run out would not end.
    command.age = 1.0e9f;
    parent->GetState().subEmitterCommands.assign(1, command);
    LogCapture log;
    parent->ReplaySubEmissions();
    ASSERT_EQ(sub->GetParticleCount(), 1u);
    const float caughtUp = static_cast<float>(ParticleSystem::kMaxStepsPerUpdate) * 0.02f; // at speed 1
    // At speed 1 along +z the distance travelled equals the time simulated; the 0.1% tolerance
    // allows for rounding summed over many small steps.
    EXPECT_NEAR(sub->GetParticles().position[0].z, caughtUp, caughtUp * 1e-3f);
    sub->FinishUpdate();
    EXPECT_EQ(log.CountContaining("Particle system 'Sparks'"), 1u) << log.All();
}

TEST_F(SubEmitterTest, ABirthSubSystemEmitsOnlyBetweenItsDelayAndItsEnd)
{
    ParticleSystem* parent = MakeParent();
    ParticleSystem* sub = MakeSub("Birth", 0, 10.0f);
    sub->GetSettings().startDelay = 1.0f;
    sub->GetSettings().lengthInSec = 2.0f;
    sub->GetSettings().looping = false;
    parent->GetSubModule().slots[1] = sub;
    // The parent particle lives 10 s and the loop covers 20 × 0.25 = 5 s, so emission ends because
    // of the sub's own length and not through the parent's death.
    SetParticles(*parent, 1, Vector3f(0.0f, 0.0f, 1.0f), 10.0f);

    std::vector<size_t> totals; // after each quarter second of the parent particle's life
    for (int i = 0; i < 20; ++i)
    {
        parent->PrepareUpdate(0.25f, false);
        parent->Update(parent->GetParticles(), 0.25f, false, false, 0);
        parent->FinishUpdate();
        totals.push_back(AllParticles(*sub));
    }
    // Entry i is taken at age (i + 1) × 0.25 s, so indices 3, 7, 11 and 19 stand for ages 1, 2, 3
    // and 5.
    EXPECT_EQ(totals[3], 0u) << "before age 1";
    EXPECT_GT(totals[7], 0u);
    EXPECT_GT(totals[11], totals[7]) << "still emitting until age 3";
    EXPECT_NEAR(static_cast<double>(totals[11]), 20.0, 2.0) << "ten per second for two seconds";
    EXPECT_EQ(totals[19], totals[11]) << "nothing after age 3";
}

TEST_F(SubEmitterTest, ALoopingSubSystemReadsItsCurvesAtStartModDuration)
{
    ParticleSystem* sub = MakeSub("Sub", 0);
    sub->GetSettings().lengthInSec = 4.0f;
    // Start speed rises from 0 to 1 over the normalised time, so a particle's speed shows its time.
    std::vector<Keyframe> keys = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)};
    // Slopes of 1 at both keys make the curve a straight line, so its value equals the normalised
    // time.
    keys[0].outSlope = keys[1].inSlope = 1.0f;
    MinMaxCurve& speed = sub->GetInitialModule().startSpeed;
    speed.minMaxState = kMMCCurve;
    speed.scalar = 1.0f;
    speed.maxCurve.Assign(keys.data(), keys.data() + 2);
    speed.BuildOptimizedCurves();

    DeferredSubEmission command = {};
    command.velocity = Vector3f(0.0f, 0.0f, 1.0f);
    command.count = 1;
    command.start = 5.0f;
    sub->GetSettings().looping = true;
    sub->EmitForSubEmitterTrigger(command, false);
    ASSERT_EQ(sub->GetParticleCount(), 1u);
    EXPECT_NEAR(Magnitude(sub->GetParticles().velocity[0]), 0.25f, 1e-4f) << "5 mod 4 is 1 of 4";
}

TEST_F(SubEmitterTest, ALoopOfSubEmittersEndsTheLifetimeWalk)
{
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    a->GetInitialModule().startLifetime.SetScalar(1.0f);
    b->GetInitialModule().startLifetime.SetScalar(2.0f);
    a->GetSubModule().slots[4] = b;
    b->GetSubModule().slots[4] = a;
    // The system's own lifetime is not counted: from a the walk adds b's 2 s to the 0 passed in,
    // then meets a again and stops. From b it is 0.5 + 1 = 1.5.
    EXPECT_FLOAT_EQ(a->LongestSubEmitterLifetime(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(b->LongestSubEmitterLifetime(0.5f), 1.5f);
}

// A looping parent whose particles (1 s) each leave a burst of two sub particles that live 3 s: 10 deaths a
// second keep 60 sub particles alive. Prewarmed, the pair holds them at its first frame, as the same pair
// does after running longer than its 4 s chain.
TEST_F(SubEmitterTest, APrewarmedParentStartsWithItsSubEmittersInTheSteadyState)
{
    auto makePair = [this](const char* parentName, const char* subName, bool prewarm)
    {
        ParticleSystem* parent = MakeSystem(parentName);
        parent->GetEmissionModule().rate.SetScalar(10.0f);
        parent->GetInitialModule().startLifetime.SetScalar(1.0f);
        parent->GetSubModule().enabled = true;
        parent->GetSettings().looping = true;
        parent->GetSettings().prewarm = prewarm;
        ParticleSystem* sub = MakeSub(subName, 2);
        // Replaces the 100 s from MakeSub; with that lifetime the sub's count would keep climbing
        // through the test and not level off at 60.
        sub->GetInitialModule().startLifetime.SetScalar(3.0f);
        parent->GetSubModule().slots[4] = sub;
        // As when the system is read from a scene: with its sub module on it is stepped, never closed-form.
        parent->GetState().supportsProcedural = false;
        parent->Play(true);
        return sub;
    };
    ParticleSystem* warmSub = makePair("Warm", "Warm sub", true);
    Frame(1.0f / 30.0f);
    EXPECT_NEAR(static_cast<double>(AllParticles(*warmSub)), 60.0, 8.0) << "at the first frame";

    ParticleSystem* runSub = makePair("Run", "Run sub", false);
    // 300 frames of 1/30 s make 10 s, well past the 1 + 3 s after which sub particles die as fast
    // as they are born.
    for (int frame = 0; frame < 300; ++frame)
        Frame(1.0f / 30.0f);
    EXPECT_NEAR(static_cast<double>(AllParticles(*runSub)), 60.0, 8.0) << "after 10 s";
}
