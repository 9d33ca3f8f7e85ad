// The component's sub-emitter machinery: the per-frame copies of each sub-emitter's settings, the
// triggers (recorded as commands while jobs run, emitted at once otherwise), their playback on the
// main thread, and death with its triggers.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>

#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Collision and death triggers emit the bursts at time 0 and this much of the rate.
const float kTriggerInterval = 0.0001f;
// Longer than the interval, so the end of the emission window is not cut short: min(0 + 0.0001, 1)
// stays 0.0001.
const float kTriggerDuration = 1.0f;
} // namespace

// Rebuilds the slot lists of the three kinds and returns the number of slots. A slot's position in
// its list is the index stored in commands, and ReplaySubEmissions uses it on freshly fetched
// lists, so both must keep the order the module returns.
int ParticleSystem::CollectSubEmitters()
{
    int total = 0;
    for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
    {
        std::vector<SubEmitterSlot>& slots = m_State.subEmitters[kind];
        // Cleared before the enabled test, so turning the module off also removes the slots of the
        // previous frame.
        slots.clear();
        if (!m_SubModule->enabled)
            continue;
        ParticleSystem* systems[SubModule::kSlotsPerKind];
        const int n = kind == kSubEmitterBirth       ? m_SubModule->GetSubEmittersBirth(systems)
                      : kind == kSubEmitterCollision ? m_SubModule->GetSubEmittersCollision(systems)
                                                     : m_SubModule->GetSubEmittersDeath(systems);
        for (int i = 0; i < n; ++i)
        {
            ParticleSystem* sub = systems[i];
            SubEmitterSlot slot;
            slot.emission = sub->m_EmissionModule;
            slot.startDelay = sub->m_Settings.startDelay;
            // A looping sub-emitter has no end, so FLT_MAX keeps TriggerSubEmitter from cutting
            // its emission window.
            slot.duration = sub->m_Settings.looping ? FLT_MAX : sub->m_Settings.lengthInSec;
            slot.startLifetime = sub->m_InitialModule.startLifetime.GetScalar();
            slot.system = sub;
            slots.push_back(slot);
            // From here on the sub-system emits through the triggers of its parent and not on its
            // own schedule.
            sub->m_State.stopEmitting = true;
            sub->m_State.invalidateProcedural = true;
            sub->m_State.isSubEmitter = true;
        }
        total += n;
    }
    return total;
}

// Rehearses the coming update's emission to bound how many sub-emitter commands it may record. It
// adds up the particle count after each step and counts no deaths. With 10 particles, two steps
// and 3 emitted in each, the sums are 13 and 29, and the result is 29 + 5 + 16 = 50.
int64_t ParticleSystem::EstimateEmitCount(float dt, bool fixedTimeStep)
{
    const float step = GetStepSize(dt, fixedTimeStep);
    int64_t c = static_cast<int64_t>(m_Particles.Count());
    // The negated comparisons also catch NaN. A step longer than dt, or one that is not positive,
    // leaves nothing to rehearse and would make the division below useless.
    if (!(step <= dt) || !(step > 0.0f))
        return 5 + c;
    // Emit advances the progress it is given, so the real state is saved here and put back after
    // the loop. Without that, the update would start as if this emission had already happened.
    const EmissionProgress saved = m_State.emissionState;
    const float duration = m_Settings.lengthInSec;
    // The limit is applied while the value is still a float, so a huge quotient cannot overflow
    // the cast. A dt of 0.05 with a step of 0.02 gives 2 steps.
    const int64_t steps = std::max<int64_t>(
        1, static_cast<int64_t>(std::min(std::floor(dt / step), static_cast<float>(kMaxStepsPerUpdate))));
    int64_t sum = 0;
    for (int64_t k = 1; k <= steps; ++k)
    {
        const float from = m_State.t + static_cast<float>(k - 1) * step;
        float to = m_State.t + static_cast<float>(k) * step;
        to = m_Settings.looping ? std::fmod(to, duration) : std::min(to, duration);
        if (m_EmissionModule.enabled)
            c += EmissionModule::Emit(m_State.emissionState, m_EmissionModule, m_State.emitterVelocity, from, to, step,
                                      duration)
                     .amount;
        sum += c;
    }
    m_State.emissionState = saved;
    return sum + 5 + c;
}

// Must run before the update that fires the triggers: it fills the slots they read and reserves
// the memory they record into.
void ParticleSystem::PrepareSubEmitters(float dt, bool fixedTimeStep)
{
    const int count = CollectSubEmitters();
    const int births = static_cast<int>(m_State.subEmitters[kSubEmitterBirth].size());
    // The accumulator count grows and is not reduced here. Both buffers get the same number, so
    // their particles keep the same layout.
    if (births > m_Particles.GetNumEmitAccumulators())
    {
        m_Particles.SetNumEmitAccumulators(births);
        m_StagingParticles.SetNumEmitAccumulators(births);
    }
    m_State.subEmitterCommands.clear();
    m_State.subEmitterCommandCapacity = 0;
    if (count > 0 && m_State.recordSubEmits)
    {
        const int64_t estimate = EstimateEmitCount(dt, fixedTimeStep);
        // Allows each slot one command per particle and step: 2 slots with an estimate of 50 give
        // room for 100, up to the fixed maximum. TriggerSubEmitter checks this number and not the
        // vector's own capacity, which reserve may make larger.
        m_State.subEmitterCommandCapacity =
            static_cast<size_t>(std::min<int64_t>(kMaxSubEmitterCommands, std::max<int64_t>(0, count * estimate)));
        m_State.subEmitterCommands.reserve(m_State.subEmitterCommandCapacity);
    }
}

void ParticleSystem::FreeSubEmitters()
{
    // Swapping with an empty temporary releases the memory, which clear would keep.
    for (std::vector<SubEmitterSlot>& slots : m_State.subEmitters)
        std::vector<SubEmitterSlot>().swap(slots);
    std::vector<DeferredSubEmission>().swap(m_State.subEmitterCommands);
    m_State.subEmitterCommandCapacity = 0;
}

// Gives world space whichever space the buffer uses, because the sub-system that receives the
// trigger may use another one.
void ParticleSystem::GetParticleWorldPositionAndVelocity(const ParticleBuffer& buffer, size_t i, Vector3f& position,
                                                         Vector3f& velocity) const
{
    position = buffer.position[i];
    velocity = buffer.velocity[i] + buffer.animatedVelocity[i];
    if (m_Settings.moveWithTransform)
    {
        position = m_State.localToWorld.MultiplyPoint3(position);
        // Transformed as a direction, so the translation of the matrix does not leak into the
        // velocity.
        velocity = m_State.localToWorld.MultiplyVector3(velocity);
    }
}

// Works out what one particle makes one sub-emitter emit during [t, t + dt], then emits or records
// it. Returns the amount, or 0 when nothing is due or the command list is full. The progress given
// in has advanced in either case, as Emit runs first.
int ParticleSystem::TriggerSubEmitter(EmissionProgress& progress, const SubEmitterSlot& slot, ParticleBuffer& buffer,
                                      int kind, int index, size_t particle, float t, float dt, float duration)
{
    Vector3f position, velocity;
    GetParticleWorldPositionAndVelocity(buffer, particle, position, velocity);
    // Stops at the end of the sub-emitter's duration: t 4.9 with dt 0.2 and duration 5 gives 5.0.
    const float to = std::min(t + dt, duration);
    const EmissionAmount emission = EmissionModule::Emit(progress, slot.emission, velocity, t, to, dt, duration);
    if (emission.amount <= 0)
        return 0;
    DeferredSubEmission command;
    command.particleSpacing = progress.particleSpacing;
    command.toEmitAccumulator = progress.toEmitAccumulator;
    command.position = position;
    command.velocity = velocity;
    command.kind = kind;
    command.index = index;
    command.count = emission.amount;
    command.numContinuous = emission.numContinuous;
    command.length = dt;
    command.start = t;
    // Grows through AgeSubEmitterCommands while the command waits, and tells the playback how far
    // to catch up.
    command.age = 0.0f;
    if (!m_State.recordSubEmits)
    {
        // Goes to the sub-system's staging buffer, so m_Particles is not resized during the
        // trigger, even when the sub-system is this one.
        slot.system->EmitForSubEmitterTrigger(command, true);
        return emission.amount;
    }
    // Full: dropped, never grown, so a job never allocates.
    if (m_State.subEmitterCommands.size() >= m_State.subEmitterCommandCapacity)
        return 0;
    m_State.subEmitterCommands.push_back(command);
    return emission.amount;
}

void ParticleSystem::TriggerDeath(ParticleBuffer& buffer, size_t i)
{
    const std::vector<SubEmitterSlot>& deaths = m_State.subEmitters[kSubEmitterDeath];
    for (size_t k = 0; k < deaths.size(); ++k)
    {
        // A new progress for each slot: a death is a single event, so no fraction of a particle is
        // carried from one trigger to the next.
        EmissionProgress fresh;
        TriggerSubEmitter(fresh, deaths[k], buffer, kSubEmitterDeath, static_cast<int>(k), i, 0.0f, kTriggerInterval,
                          kTriggerDuration);
    }
}

void ParticleSystem::TriggerCollision(ParticleBuffer& buffer, size_t i)
{
    const std::vector<SubEmitterSlot>& collisions = m_State.subEmitters[kSubEmitterCollision];
    for (size_t k = 0; k < collisions.size(); ++k)
    {
        EmissionProgress fresh;
        TriggerSubEmitter(fresh, collisions[k], buffer, kSubEmitterCollision, static_cast<int>(k), i, 0.0f,
                          kTriggerInterval, kTriggerDuration);
    }
}

// Turns a command into particles of this system, the sub-emitter. The command is taken by value
// because the catch-up loop uses up its age.
void ParticleSystem::EmitForSubEmitterTrigger(DeferredSubEmission command, bool intoStaging)
{
    if (command.count < 1)
        return;
    const float speed = Magnitude(command.velocity);
    // A particle nearly at rest has no usable direction; the zero heading avoids dividing by
    // almost nothing.
    const Vector3f heading = speed > 0.00001f ? command.velocity / speed : Vector3f(0.0f, 0.0f, 0.0f);
    // Tilts the up vector away from the heading: along Z, c is 1 and up is Y; along Y, c is 0 and
    // up is Z. If no rotation can be formed, the default one is used.
    const float c = std::fabs(Dot(heading, Vector3f(0.0f, 0.0f, 1.0f)));
    Quaternionf rotation;
    if (!LookRotationToQuaternion(heading, Vector3f(0.0f, c, 1.0f - c), rotation))
        rotation = Quaternionf();
    Matrix4x4f emitter;
    emitter.SetTR(command.position, rotation);
    Vector3f velocity = command.velocity;
    if (m_Settings.moveWithTransform)
    {
        Matrix4x4f local;
        // This system stores its particles in local space, so the emitter and the inherited
        // velocity must be converted from the command's world space.
        MultiplyMatrices3x4(m_State.worldToLocal, emitter, local);
        emitter = local;
        velocity = m_State.worldToLocal.MultiplyVector3(velocity);
    }
    float t = command.start;
    if (m_Settings.looping)
        t = std::fmod(t, m_Settings.lengthInSec);

    ParticleBuffer& target = intoStaging ? m_StagingParticles : m_Particles;
    const int64_t from = static_cast<int64_t>(target.Count());
    const int64_t maximum = std::max<int64_t>(m_InitialModule.maxNumParticles, 0);
    // Emits only as far as the limit allows: 95 particles, a limit of 100 and a command for 10
    // give 100, so 5 are added from index 95. A negative limit counts as 0.
    const int64_t newCount = std::min(maximum, from + command.count);
    target.Resize(static_cast<size_t>(std::max(newCount, from)));
    const size_t first = static_cast<size_t>(std::min(newCount, from));

    // The new particles read the emission state and emitter velocity of the trigger, not the system's own.
    const EmissionProgress savedProgress = m_State.emissionState;
    const Vector3f savedVelocity = m_State.emitterVelocity;
    m_State.emissionState.particleSpacing = command.particleSpacing;
    m_State.emissionState.toEmitAccumulator = command.toEmitAccumulator;
    m_State.emitterVelocity = velocity;
    InitialiseNewParticles(target, first, t, command.length, command.numContinuous, 0.0f, emitter);
    m_State.emissionState = savedProgress;
    m_State.emitterVelocity = savedVelocity;

    // The target was empty before this command, so the system may not be playing and has to be
    // started for the new particles to be simulated.
    if (first == 0)
        StartPlayingWithoutEmission();

    // Commands recorded earlier in the frame are caught up in fixed steps; the remainder is dropped,
    // and so is the age beyond the update's step limit (a tiny fixed step behind a long frame).
    TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0 and the catch-up is skipped. Immediate triggers also
    // skip it, since their age is 0.
    const float f = time ? time->GetFixedDeltaTime() : 0.0f;
    if (f > 0.0001f)
    {
        int steps = 0;
        for (; f <= command.age && steps < kMaxStepsPerUpdate; ++steps)
        {
            // Starts at first, so the particles already in the target are not moved a second time.
            // An age of 0.05 with a step of 0.02 takes two steps and leaves 0.01 unused.
            StepParticles(target, first, f);
            command.age -= f;
        }
        if (f <= command.age)
            DropTime(command.age);
    }
}

// Fetches the sub-emitters again instead of using the slots, and skips commands whose kind or
// index no longer fits. The new particles go straight into each sub-system's main buffer.
void ParticleSystem::ReplaySubEmissions()
{
    ParticleSystem* lists[kSubEmitterKindCount][SubModule::kSlotsPerKind];
    int counts[kSubEmitterKindCount];
    counts[kSubEmitterBirth] = m_SubModule->GetSubEmittersBirth(lists[kSubEmitterBirth]);
    counts[kSubEmitterCollision] = m_SubModule->GetSubEmittersCollision(lists[kSubEmitterCollision]);
    counts[kSubEmitterDeath] = m_SubModule->GetSubEmittersDeath(lists[kSubEmitterDeath]);
    // Copied out: a sub-system that is also this system would append to the list being read.
    std::vector<DeferredSubEmission> commands;
    commands.swap(m_State.subEmitterCommands);
    for (const DeferredSubEmission& command : commands)
    {
        if (command.kind < 0 || command.kind >= kSubEmitterKindCount)
            continue;
        if (command.index < 0 || command.index >= counts[command.kind])
            continue;
        if (ParticleSystem* sub = lists[command.kind][command.index])
            sub->EmitForSubEmitterTrigger(command, false);
    }
    commands.clear();
    // Hands the emptied vector back so its memory serves the next recording. Commands added during
    // the playback end up in the local vector and are discarded with it.
    m_State.subEmitterCommands.swap(commands);
    m_State.subEmitterCommands.clear();
}

void ParticleSystem::AgeSubEmitterCommands(float step)
{
    for (DeferredSubEmission& command : m_State.subEmitterCommands)
        command.age += step;
}

// Starts the path with this system, so a chain that leads back here stops at once. Without
// sub-emitters the result is 0, not the lifetime passed in.
float ParticleSystem::LongestSubEmitterLifetime(float lifetime) const
{
    std::unordered_set<const ParticleSystem*> visited;
    visited.insert(this);
    return LongestSubEmitterLifetime(lifetime, visited);
}

float ParticleSystem::LongestSubEmitterLifetime(float lifetime,
                                                std::unordered_set<const ParticleSystem*>& visited) const
{
    ParticleSystem* systems[SubModule::kSlotCount];
    const int n = m_SubModule->GetSubEmitters(systems);
    float result = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const ParticleSystem* sub = systems[i];
        // A chain back to an ancestor would otherwise never end.
        if (!visited.insert(sub).second)
            continue;
        float low, high;
        sub->m_InitialModule.startLifetime.FindMinMax(low, high);
        // A sub-emitter may fire at the very end of its parent's life, so the lifetimes add up
        // along a chain: 2 seconds, then 3, then 4 gives 9.
        const float b = lifetime + high;
        result = std::max({result, b, sub->LongestSubEmitterLifetime(b, visited)});
        // Keeps only the current path in the set. A system reached through two different parents
        // is thus measured on both paths, and the longer one counts.
        visited.erase(sub);
    }
    return result;
}
