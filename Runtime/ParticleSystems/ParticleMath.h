#pragma once
// Small numeric helpers the particle modules share.
#include <cstddef>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"

// The value when above 0, else 0; NaN counts as 0 too.
inline float NonNegative(float value)
{
    return value > 0.0f ? value : 0.0f;
}

// 0 at birth, 1 at death; a particle without a lifetime counts as at its end.
inline float NormalizedAge(const ParticleBuffer& particles, size_t i)
{
    const float startLifetime = particles.startLifetime[i];
    return startLifetime > 0.0f ? (startLifetime - particles.lifetime[i]) / startLifetime : 1.0f;
}

// v[i] += delta for i in [0, count): the same additions as one at a time, four vectors per step.
void AddToEach(Vector3f* v, size_t count, const Vector3f& delta);
// v[i] = value for i in [0, count), four vectors per step.
void FillEach(Vector3f* v, size_t count, const Vector3f& value);
// low = min(low, v[i]) and high = max(high, v[i]) per component over [0, count), in the registers four
// vectors at a time. Each comparison keeps the running value unless it is strictly passed, as Min and Max
// do one at a time; without NaN the box is the same.
void GrowBounds(const Vector3f* v, size_t count, Vector3f& low, Vector3f& high);
