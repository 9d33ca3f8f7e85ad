// Procedural simulation: systems simple enough to be rebuilt in closed form from the moments they
// emitted, so a jump forward in time (prewarm, Simulate, the catch-up of a culled system) costs one
// start-value pass per living particle however long it is. Also their closed-form bounds.
#include <algorithm>
#include <limits>

#include "Runtime/ParticleSystems/ParticleRandom.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"

namespace
{

// Rebuilds a simple system's particles from a list of emission records instead of integrating them
// step by step. While time advances, each step first ages the records and then may append one;
// after the steps, one rebuild empties the buffer and recomputes each particle from its record's
// age. A separate check tells whether the settings permit this, and the bounds are worked out from
// the settings alone, without reading a particle. The records in m_State are the shared state, so
// the buffer's former contents do not matter.
bool IsRandomState(int16_t state)
{
    return state == kMMCTwoCurves || state == kMMCTwoConstants;
}
} // namespace

bool ParticleSystem::ComputeProceduralSupport() const
{
    // A record keeps no emitter position or velocity, so a world-space system could not be rebuilt
    // after its emitter moved.
    if (!m_Settings.moveWithTransform || IsRandomState(m_InitialModule.startLifetime.minMaxState))
        return false;
    // Distance emission goes straight to EmitParticles in Update and never leaves a record.
    if (m_EmissionModule.type == EmissionModule::kEmissionDistance)
        return false;
    // RebuildFromRecords has no pass for these modules, so their effect would be lost.
    if (m_ExternalForcesModule->enabled || m_ClampVelocityModule->enabled || m_RotationBySpeedModule->enabled ||
        m_CollisionModule->enabled || m_SubModule->enabled)
        return false;
    if (m_RotationModule->enabled && !m_RotationModule->curve.IsProceduralSupported())
        return false;
    if (m_VelocityModule->enabled && !m_VelocityModule->IsProceduralSupported())
        return false;
    return !m_ForceModule->enabled || m_ForceModule->IsProceduralSupported();
}

void ParticleSystem::RecordEmission(float t, float step, int numContinuous, int64_t amount)
{
    std::vector<ParticleEmissionRecord>& records = m_State.emissionRecords;
    int64_t total = 0;
    for (const ParticleEmissionRecord& record : records)
        total += record.count;
    const int64_t maximum = std::max<int64_t>(m_InitialModule.maxNumParticles, 0);
    // The cap counts recorded particles, not the buffer's. With a maximum of 100, 90 recorded and
    // 25 asked for, n is 10; if the maximum was lowered below the total, n is negative and nothing
    // is recorded.
    const int64_t n = std::min(maximum, total + std::max<int64_t>(amount, 0)) - total;
    if (n <= 0)
        return;
    ParticleEmissionRecord record;
    record.time = t;
    // The step that emits has already aged the older records, so a new one starts at zero.
    record.age = 0.0f;
    record.toEmitAccumulator = m_State.emissionState.toEmitAccumulator;
    record.gap = m_State.emissionState.particleSpacing * step;
    record.count = static_cast<int32_t>(n);
    record.numContinuous = numContinuous;
    record.reserved = 0;
    records.push_back(record);
}

void ParticleSystem::AgeEmissionRecords(float step)
{
    for (ParticleEmissionRecord& record : m_State.emissionRecords)
        record.age += step;
}

void ParticleSystem::RebuildFromRecords(ParticleBuffer& buffer)
{
    buffer.Resize(0);
    const Matrix4x4f identity;
    const Matrix4x4f& emitter = m_Settings.moveWithTransform ? identity : m_State.localToWorld;
    const Vector3f gravity = m_InitialModule.GetGravity(m_Settings, m_State);
    std::vector<ParticleEmissionRecord>& records = m_State.emissionRecords;
    for (size_t i = 0; i < records.size();)
    {
        const ParticleEmissionRecord& record = records[i];
        const size_t from = buffer.Count();
        m_InitialModule.StartFromRecord(m_Settings, m_State, buffer, record);
        if (buffer.Count() == from)
        {
            // Nothing of it lives any more: the last record takes its place and is looked at next.
            records[i] = records.back();
            records.pop_back();
            continue;
        }
        if (m_ShapeModule.enabled)
            m_ShapeModule.Start(m_Settings, m_State, buffer, emitter, from);
        // Start speed is read at the loop time of emission, not the present one, so a rebuild
        // repeats the same value.
        const float nt = record.time / m_Settings.lengthInSec;
        for (size_t j = from, k = 0; j < buffer.Count(); ++j, ++k)
        {
            const float r = GenerateRandom(buffer.randomSeed[j], InitialModule::kStartSpeedRandomOffset);
            Vector3f& velocity = buffer.velocity[j];
            velocity *= m_InitialModule.startSpeed.Evaluate(nt, r);
            // Continuous particles are spread within their step, the rest share the record's age.
            // With age 0.1, gap 0.005 and accumulator 0.4, particle k = 2 is 0.1 + 2.4 * 0.005 =
            // 0.112 s old.
            const float a =
                record.age +
                (int64_t(k) < record.numContinuous ? (float(k) + record.toEmitAccumulator) * record.gap : 0.0f);
            // Needs the start velocity, so it must come before gravity is added to velocity.
            buffer.position[j] += velocity * a + gravity * (0.5f * a * a);
            velocity += gravity * a;
        }
        ++i;
    }
    if (m_RotationModule->enabled)
        m_RotationModule->UpdateClosedForm(buffer);
    if (m_VelocityModule->enabled)
        m_VelocityModule->UpdateClosedForm(m_Settings, m_State, buffer);
    if (m_ForceModule->enabled)
        m_ForceModule->UpdateClosedForm(m_Settings, m_State, buffer);
}

void ParticleSystem::CalculateProceduralBounds(Vector3f& low, Vector3f& high) const
{
    float shortest, longest;
    m_InitialModule.startLifetime.FindMinMax(shortest, longest);
    float slowest, fastest;
    m_InitialModule.startSpeed.FindMinMax(slowest, fastest);
    const float nearDistance = slowest * longest, farDistance = fastest * longest;
    low = high = Vector3f(0.0f, 0.0f, 0.0f);
    // Zero keeps the birth point inside, and both products are compared as speeds may be negative:
    // -2 to 3 over 4 s gives z from -8 to 12.
    low.z = std::min(0.0f, std::min(nearDistance, farDistance));
    high.z = std::max(0.0f, std::max(nearDistance, farDistance));
    if (m_ShapeModule.enabled)
        m_ShapeModule.CalculateProceduralBounds(low, high, m_State.emitterScale, nearDistance, farDistance);
    // Gravity's displacement grows with age squared, so the longest lifetime bounds it; each axis
    // widens only on the side it pulls towards.
    const Vector3f fall = m_InitialModule.GetGravity(m_Settings, m_State) * (0.5f * longest * longest);
    for (int a = 0; a < 3; ++a)
    {
        high[a] += std::max(fall[a], 0.0f);
        low[a] += std::min(fall[a], 0.0f);
    }
    Vector3f boxLow, boxHigh;
    if (m_VelocityModule->enabled)
    {
        m_VelocityModule->CalculateProceduralBounds(boxLow, boxHigh, m_State.localToWorld, longest);
        // Displacements add up, so the module's range is summed onto the box, not merged with it.
        low += boxLow;
        high += boxHigh;
    }
    if (m_ForceModule->enabled)
    {
        m_ForceModule->CalculateProceduralBounds(boxLow, boxHigh, m_State.localToWorld, longest);
        low += boxLow;
        high += boxHigh;
    }
}
