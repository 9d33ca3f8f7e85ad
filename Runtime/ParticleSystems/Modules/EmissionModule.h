#pragma once
// How many particles are born in a time or distance interval: a rate over the system's normalised
// time, up to four bursts per loop, and a fractional carry from one interval to the next.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

// One per system (and per sub-emitter command); reset to 0 when Play restarts a system.
struct EmissionProgress
{
    float particleSpacing = 0.0f;   // fraction of the interval between two rate-emitted particles
    float toEmitAccumulator = 0.0f; // part of a particle carried to the next interval, [0, 1)
};

struct EmissionAmount
{
    int amount = 0;        // particles to emit now
    int numContinuous = 0; // of which rate-emitted (the rest are burst particles)
};

class EmissionModule : public ParticleSystemModule
{
  public:
    enum Type
    {
        kEmissionTime = 0,
        kEmissionDistance = 1,
    };
    static constexpr int kMaxBursts = 4;

    EmissionModule();

    // Rate emission over [fromT, toT] (system times; dt is the step for distance emission) and the
    // bursts inside it; advances the progress.
    static EmissionAmount Emit(EmissionProgress& progress, const EmissionModule& module,
                               const Vector3f& emitterVelocity, float fromT, float toT, float dt, float duration);
    void CheckConsistency();
    // At most four, whatever the data says.
    int GetUsedBurstCount() const;

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    int type = kEmissionTime;
    MinMaxCurve rate;
    float burstTime[kMaxBursts] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint16_t burstCount[kMaxBursts] = {30, 30, 30, 30};
    uint8_t usedBurstCount = 0;
};
