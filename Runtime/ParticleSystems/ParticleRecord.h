#pragma once
// The 84-byte NorvoEngine.ParticleSystem.Particle, as it crosses to and from managed code.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector3f.h"

struct ParticleRecord
{
    Vector3f position;
    Vector3f velocity;
    Vector3f animatedVelocity;
    Vector3f axisOfRotation;
    float rotation;        // radians
    float angularVelocity; // radians per second
    float size;
    ColorRGBA32 color;
    uint32_t randomSeed;
    float lifetime; // remaining, seconds
    float startLifetime;
    float emitAccumulator[2];
};

static_assert(sizeof(ParticleRecord) == 84, "the managed particle is 84 bytes");
static_assert(offsetof(ParticleRecord, rotation) == 48 && offsetof(ParticleRecord, color) == 60 &&
                  offsetof(ParticleRecord, emitAccumulator) == 76,
              "the managed particle's layout");
