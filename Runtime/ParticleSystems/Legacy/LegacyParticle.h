#pragma once
// The particle record, the array and the per-update shared state of the legacy particle components.
// The emitter owns all three; its animator, world collider and renderer read and change them in place
// during the emitter's update (main thread only).
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/Objects/Serialize/LabelAllocator.h"

// Twelve flat 4-byte words, walked linearly by every component.
struct Particle
{
    Vector3f position; // world space, or the emitter's local space
    Vector3f velocity; // units per second, same space
    float size = 0;
    float rotation = 0;        // radians
    float angularVelocity = 0; // radians per second
    float energy = 0;          // remaining lifetime, seconds
    float startEnergy = 0;     // lifetime at birth, seconds
    ColorRGBA32 color;
};

static_assert(sizeof(Particle) == 48, "the particle record is twelve words");

// Capacity grows only by reservation; resizing zero-fills the new records.
typedef std::vector<Particle, LabelAllocator<Particle, kMemParticles>> ParticleArray;

// The most particles one emitter holds.
const unsigned kMaxLegacyParticles = 16250;

struct PrivateParticleInfo
{
    MinMaxAABB aabb;                  // bounds of the particle positions, in their own space
    float maxEmitterParticleSize = 0; // the emitter's maxSize at this update
    float maxParticleSize = 0;        // the largest size a particle can reach (raised by the animator)
    float maxEnergy = 0;              // the emitter's maxEnergy clamped to [0, 1e20]
    bool useWorldSpace = false;
    bool hadEverEmitted = false;
    bool isEmitting = false;
};

// Removes particle i by moving the last one into its slot.
inline void KillParticle(ParticleArray& particles, size_t i)
{
    particles[i] = particles.back();
    particles.pop_back();
}
