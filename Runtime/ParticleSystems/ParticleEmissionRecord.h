#pragma once
// One recorded emission of a procedurally simulated system: enough to rebuild its particles in closed
// form at any later moment.
#include <cstdint>

struct ParticleEmissionRecord
{
    float time;              // system time at the end of the emitting step
    float age;               // time since that step
    float toEmitAccumulator; // of the emission state after this emission
    float gap;               // particleSpacing × step: time between two rate-emitted particles
    int32_t count;
    int32_t numContinuous; // how many of them are rate-emitted
    int32_t reserved;
};
