#pragma once
// The particles of one system, one array per attribute, all of the particle count. Optional arrays
// (axis of rotation, rotational speed, the two emit accumulators) exist only while a module needs
// them. Order carries no meaning: a dead particle's slot takes the last particle. Owned by its system;
// touched by that system's update job or the main thread, never both at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/Collision/CollisionEventStore.h"

struct ParticleRecord;

class ParticleBuffer
{
  public:
    static constexpr int kMaxEmitAccumulators = 2;

    size_t Count() const { return position.size(); }
    // Every present array to n; growth reserves exactly n.
    void Resize(size_t n);
    void Clear() { Resize(0); }
    // Particle j over particle i in every present array.
    void CopyParticle(size_t i, size_t j);
    // Particles i and j trade places in every present array.
    void SwapParticles(size_t i, size_t j);
    // The last particle into slot i, one particle fewer.
    void RemoveParticle(size_t i);

    bool UsesAxisOfRotation() const { return m_UsesAxisOfRotation; }
    bool UsesRotationalSpeed() const { return m_UsesRotationalSpeed; }
    int GetNumEmitAccumulators() const { return m_NumEmitAccumulators; }
    // (0, 1, 0) for the particles present.
    void SetUsesAxisOfRotation();
    void SetUsesRotationalSpeed();
    // Accumulator arrays up to n (at most 2), zero for the particles present.
    void SetNumEmitAccumulators(int n);
    bool UsesCollisionEvents() const { return m_UsesCollisionEvents; }
    // Turning recording off frees both event lists.
    void SetUsesCollisionEvents(bool uses);

    // Particles [0, n) from records; angular velocity only when kept, both accumulators always (the
    // caller keeps two). The buffer must hold n particles.
    void CopyFromArray(const ParticleRecord* records, size_t n);
    // Particles [0, n) into records; absent attributes leave the records' fields as they were.
    void CopyToArray(ParticleRecord* records, size_t n) const;
    // Appends one particle: zero animated velocity and accumulators.
    void AddParticle(const ParticleRecord& record);

    std::vector<Vector3f> position;
    std::vector<Vector3f> velocity;
    std::vector<Vector3f> animatedVelocity;
    std::vector<Vector3f> axisOfRotation;
    std::vector<float> rotation;
    std::vector<float> rotationalSpeed;
    std::vector<float> size;
    std::vector<ColorRGBA32> color;
    std::vector<uint32_t> randomSeed;
    std::vector<float> lifetime;
    std::vector<float> startLifetime;
    std::vector<float> emitAccumulator[kMaxEmitAccumulators];
    CollisionEventStore collisionEvents;

  private:
    void ResizeGrowing(size_t n);

    bool m_UsesAxisOfRotation = false;
    bool m_UsesRotationalSpeed = false;
    int m_NumEmitAccumulators = 0;
    bool m_UsesCollisionEvents = false;
};
