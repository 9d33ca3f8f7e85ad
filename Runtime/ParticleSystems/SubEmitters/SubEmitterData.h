#pragma once
// What a parent system keeps per frame about its sub-emitters: a copy of each one's emission
// settings (so jobs never read another system's modules) and the triggers recorded while jobs run,
// played back on the main thread.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/Modules/EmissionModule.h"

class ParticleSystem;

enum SubEmitterKind
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
    kSubEmitterKindCount = 3,
};

struct SubEmitterSlot
{
    EmissionModule emission;
    float startDelay = 0.0f;
    float duration = 0.0f; // the largest float when the sub-system loops
    float startLifetime = 0.0f;
    ParticleSystem* system = nullptr;
};

// One trigger, laid out as a flat 60-byte record.
struct DeferredSubEmission
{
    float particleSpacing;
    float toEmitAccumulator;
    Vector3f position; // world space
    Vector3f velocity; // velocity + animatedVelocity, world space
    int32_t kind;
    int32_t index;
    int32_t count;
    int32_t numContinuous;
    float length; // of the emission interval
    float start;  // of the emission interval, the time the sub-system's curves read
    float age;    // time the parent advanced since the trigger
};
static_assert(sizeof(DeferredSubEmission) == 60, "a command is 60 bytes");

// Triggers beyond this per parent and frame are dropped.
const int kMaxSubEmitterCommands = 1024;
