#pragma once
// The speed rule of the limit-velocity module over runs of particles: a particle whose total velocity
// (velocity + animated) is faster than its limit is pulled towards it by the fraction dampen; one at
// rest (total speed at most 0.00001) ends with a total of exactly zero; any other keeps its velocity
// bit for bit. Only velocity is written. Sixteen, eight or four particles go at a time where the
// processor allows, the last few of a run padded to the width, so a particle gets the same bits wherever
// it lies in a run. There the new length comes from a refined reciprocal square root (relative error
// below 1e-6), not from a square root and a division.
#include <cstddef>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/Modules/SharedSpin.h"

// m above limit (strictly) moves towards it by dampen; otherwise m stays.
inline float LimitExcess(float m, float limit, float dampen)
{
    return m > limit ? m * (1.0f - dampen) + limit * dampen : m;
}

// Particles [0, count), all against one limit; with addedFirst, velocity += addedFirst[0], then
// addedFirst[1] and so on (addedCount vectors) before each limit: the steps of a constant force and of
// directional wind, the same additions as their own passes make. With position, each particle then
// moves by (velocity + animated) × dt, as the integration moves it: the limit and the integration in one
// pass when nothing comes between them. With position and turn, the particles are turned there too.
void LimitSpeeds(Vector3f* velocity, const Vector3f* animated, size_t count, float limit, float dampen,
                 const Vector3f* addedFirst = nullptr, Vector3f* position = nullptr, float dt = 0.0f,
                 int addedCount = 1, const SharedSpin* turn = nullptr);
// Particles [0, count), particle i against limits[i].
void LimitSpeeds(Vector3f* velocity, const Vector3f* animated, size_t count, const float* limits, float dampen,
                 const Vector3f* addedFirst = nullptr, int addedCount = 1);
// As the single-limit form, each particle's animated velocity first set to animatedValue: the fill of a
// constant velocity module and the limit in one pass, with the same bits as the two in turn.
void LimitSpeedsSettingAnimated(Vector3f* velocity, Vector3f* animated, size_t count, float limit, float dampen,
                                const Vector3f& animatedValue, const Vector3f* addedFirst = nullptr,
                                Vector3f* position = nullptr, float dt = 0.0f, int addedCount = 1,
                                const SharedSpin* turn = nullptr);
// The widest run step the limit may take (16, 8 or 4 particles; the default is the widest the processor
// has), and the width in use. Each width gives its own bits, the same wherever a particle lies in a run;
// tests lower it to check each.
void SetSpeedLimitLanes(int lanes);
int GetSpeedLimitLanes();
