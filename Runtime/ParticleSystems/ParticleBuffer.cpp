/*
 * Keeps the parallel attribute arrays in step, so that one index means the same particle in each
 * of them. Count() reads the position array alone, so a function that changes the count must
 * resize every array in use. Optional arrays are skipped until their SetUses call creates them at
 * the current count. A new attribute has to be added to both resize functions, the copy and swap,
 * the two record conversions and AddParticle.
 */
#include "Runtime/ParticleSystems/ParticleBuffer.h"

#include <algorithm>
#include <utility>

#include "Runtime/ParticleSystems/ParticleRecord.h"

namespace
{
// Reserving first keeps resize from applying the vector's own growth policy, which may take more
// than n. Shrinking keeps the capacity, so Clear releases no array memory.
template <class T> void ResizeExactly(std::vector<T>& array, size_t n)
{
    if (array.capacity() < n)
        array.reserve(n);
    array.resize(n);
}

template <class T> void CopyWithin(std::vector<T>& array, size_t i, size_t j)
{
    array[i] = array[j];
}
} // namespace

void ParticleBuffer::Resize(size_t n)
{
    ResizeExactly(position, n);
    ResizeExactly(velocity, n);
    ResizeExactly(animatedVelocity, n);
    if (m_UsesAxisOfRotation)
        ResizeExactly(axisOfRotation, n);
    ResizeExactly(rotation, n);
    if (m_UsesRotationalSpeed)
        ResizeExactly(rotationalSpeed, n);
    ResizeExactly(size, n);
    ResizeExactly(color, n);
    ResizeExactly(randomSeed, n);
    ResizeExactly(lifetime, n);
    ResizeExactly(startLifetime, n);
    for (int k = 0; k < m_NumEmitAccumulators; ++k)
        ResizeExactly(emitAccumulator[k], n);
}

// Plain resize lets the vectors grow geometrically, so repeated appends do not reallocate every
// array each time, as Resize would.
void ParticleBuffer::ResizeGrowing(size_t n)
{
    position.resize(n);
    velocity.resize(n);
    animatedVelocity.resize(n);
    if (m_UsesAxisOfRotation)
        axisOfRotation.resize(n);
    rotation.resize(n);
    if (m_UsesRotationalSpeed)
        rotationalSpeed.resize(n);
    size.resize(n);
    color.resize(n);
    randomSeed.resize(n);
    lifetime.resize(n);
    startLifetime.resize(n);
    for (int k = 0; k < m_NumEmitAccumulators; ++k)
        emitAccumulator[k].resize(n);
}

// The destination comes first, and both indices must be below Count().
void ParticleBuffer::CopyParticle(size_t i, size_t j)
{
    CopyWithin(position, i, j);
    CopyWithin(velocity, i, j);
    CopyWithin(animatedVelocity, i, j);
    if (m_UsesAxisOfRotation)
        CopyWithin(axisOfRotation, i, j);
    CopyWithin(rotation, i, j);
    if (m_UsesRotationalSpeed)
        CopyWithin(rotationalSpeed, i, j);
    CopyWithin(size, i, j);
    CopyWithin(color, i, j);
    CopyWithin(randomSeed, i, j);
    CopyWithin(lifetime, i, j);
    CopyWithin(startLifetime, i, j);
    for (int k = 0; k < m_NumEmitAccumulators; ++k)
        CopyWithin(emitAccumulator[k], i, j);
}

void ParticleBuffer::SwapParticles(size_t i, size_t j)
{
    // A generic lambda, because the arrays hold different element types.
    auto swap = [i, j](auto& array) { std::swap(array[i], array[j]); };
    swap(position);
    swap(velocity);
    swap(animatedVelocity);
    if (m_UsesAxisOfRotation)
        swap(axisOfRotation);
    swap(rotation);
    if (m_UsesRotationalSpeed)
        swap(rotationalSpeed);
    swap(size);
    swap(color);
    swap(randomSeed);
    swap(lifetime);
    swap(startLifetime);
    for (int k = 0; k < m_NumEmitAccumulators; ++k)
        swap(emitAccumulator[k]);
}

void ParticleBuffer::RemoveParticle(size_t i)
{
    // Needs at least one particle, since Count() - 1 wraps round on an empty buffer. With 5
    // particles, removing 1 moves particle 4 into slot 1 and leaves 4, so a loop that removes must
    // look at slot i again.
    const size_t last = Count() - 1;
    if (i != last)
        CopyParticle(i, last);
    Resize(last);
}

void ParticleBuffer::SetUsesAxisOfRotation()
{
    // Returning early protects the axes already stored; a repeated call would otherwise reset them
    // all.
    if (m_UsesAxisOfRotation)
        return;
    m_UsesAxisOfRotation = true;
    // Sized to the current count so that it joins the other arrays in step; Resize maintains it
    // from here on.
    axisOfRotation.assign(Count(), Vector3f(0.0f, 1.0f, 0.0f));
}

void ParticleBuffer::SetUsesRotationalSpeed()
{
    if (m_UsesRotationalSpeed)
        return;
    m_UsesRotationalSpeed = true;
    rotationalSpeed.assign(Count(), 0.0f);
}

void ParticleBuffer::SetNumEmitAccumulators(int n)
{
    n = std::min(std::max(n, 0), kMaxEmitAccumulators);
    // Starts at the old count, so accumulators already in use keep their values and only the added
    // ones are zeroed.
    for (int k = m_NumEmitAccumulators; k < n; ++k)
        emitAccumulator[k].assign(Count(), 0.0f);
    // The number never goes down: asking for 1 when 2 are in use leaves 2. It is updated after the
    // loop because the loop starts from the old value.
    m_NumEmitAccumulators = std::max(m_NumEmitAccumulators, n);
}

void ParticleBuffer::CopyFromArray(const ParticleRecord* records, size_t n)
{
    // Writes by index without resizing, so the caller must have called Resize beforehand.
    for (size_t i = 0; i < n; ++i)
    {
        const ParticleRecord& r = records[i];
        position[i] = r.position;
        velocity[i] = r.velocity;
        animatedVelocity[i] = r.animatedVelocity;
        if (m_UsesAxisOfRotation)
            axisOfRotation[i] = r.axisOfRotation;
        rotation[i] = r.rotation;
        if (m_UsesRotationalSpeed)
            rotationalSpeed[i] = r.angularVelocity;
        size[i] = r.size;
        color[i] = r.color;
        randomSeed[i] = r.randomSeed;
        lifetime[i] = r.lifetime;
        startLifetime[i] = r.startLifetime;
        for (int k = 0; k < m_NumEmitAccumulators; ++k)
            emitAccumulator[k][i] = r.emitAccumulator[k];
    }
}

void ParticleBuffer::CopyToArray(ParticleRecord* records, size_t n) const
{
    for (size_t i = 0; i < n; ++i)
    {
        // A reference, so fields that are skipped below keep what the caller put in the record.
        ParticleRecord& r = records[i];
        r.position = position[i];
        r.velocity = velocity[i];
        r.animatedVelocity = animatedVelocity[i];
        if (m_UsesAxisOfRotation)
            r.axisOfRotation = axisOfRotation[i];
        r.rotation = rotation[i];
        if (m_UsesRotationalSpeed)
            r.angularVelocity = rotationalSpeed[i];
        r.size = size[i];
        r.color = color[i];
        r.randomSeed = randomSeed[i];
        r.lifetime = lifetime[i];
        r.startLifetime = startLifetime[i];
        for (int k = 0; k < m_NumEmitAccumulators; ++k)
            r.emitAccumulator[k] = emitAccumulator[k][i];
    }
}

void ParticleBuffer::AddParticle(const ParticleRecord& record)
{
    // Taken before the arrays grow, so it is the index of the new last slot.
    const size_t i = Count();
    // Scripts append one at a time, so the arrays grow by doubling here rather than exactly.
    ResizeGrowing(i + 1);
    position[i] = record.position;
    velocity[i] = record.velocity;
    // The record's own animated velocity and accumulators are not read, unlike in CopyFromArray.
    animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    if (m_UsesAxisOfRotation)
        axisOfRotation[i] = record.axisOfRotation;
    rotation[i] = record.rotation;
    if (m_UsesRotationalSpeed)
        rotationalSpeed[i] = record.angularVelocity;
    size[i] = record.size;
    color[i] = record.color;
    randomSeed[i] = record.randomSeed;
    lifetime[i] = record.lifetime;
    startLifetime[i] = record.startLifetime;
    for (int k = 0; k < m_NumEmitAccumulators; ++k)
        emitAccumulator[k][i] = 0.0f;
}

void ParticleBuffer::SetUsesCollisionEvents(bool uses)
{
    // Frees only on the change from on to off; turning recording on leaves the store as it is.
    if (!uses && m_UsesCollisionEvents)
        collisionEvents.Free();
    m_UsesCollisionEvents = uses;
}
