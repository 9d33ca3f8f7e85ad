#pragma once
// Particles bouncing off up to six planes given by transforms (their position and up axis): moved back
// to the side they came from, their velocity reflected with dampen and bounce, their life shortened,
// killed when too slow, and the collision sub-emitters triggered. In world mode the particles' paths
// are cast in one batch against the physics scene; above quality 0 a cache of the planes found answers
// the particles outside this update's ray budget.
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/ParticleSystems/Collision/ParticleCollisionCache.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class ParticleBuffer;
class ParticleSystem;
class Transform;
struct ParticleMainSettings;
struct ParticleRunState;

class CollisionModule : public ParticleSystemModule
{
  public:
    enum Type
    {
        kPlanes = 0,
        kWorld = 1,
    };
    static constexpr int kPlaneCount = 6;

    CollisionModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "CollisionModule"; }

    // The plane list of this update, in the simulation space; main thread.
    void AllocateAndCache(const ParticleMainSettings& settings, ParticleRunState& state) const;
    static void FreeCache(ParticleRunState& state);
    // Collisions of particles [first, count) after a step of dt; in the system's job.
    void Update(ParticleSystem& system, ParticleRunState& state, ParticleBuffer& buffer, size_t first, float dt);
    void CheckConsistency();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    int type = kPlanes;
    PPtr<Transform> planes[kPlaneCount];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    uint32_t collidesWith = 0xFFFFFFFFu;
    // 0: every particle traced each step; 1 and above: budgeted; 2: one frame in five.
    int quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;

  private:
    void UpdatePlanes(ParticleSystem& system, ParticleRunState& state, ParticleBuffer& buffer, size_t first,
                      float dt) const;
    void UpdateWorld(ParticleSystem& system, ParticleRunState& state, ParticleBuffer& buffer, size_t first, float dt);
    // The ids of what a particle hit: both 0 for a plane.
    struct HitIDs
    {
        int32_t collider = 0;
        int32_t body = 0;
    };
    // The plane a particle collides with in this update (n·p + distance = 0), met at t along its step;
    // none while distance is FLT_MAX. Decided at detection: a particle's state does not change before
    // its response.
    struct Candidate
    {
        Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
        float distance = FLT_MAX;
        float t = 0.0f;
        HitIDs ids;
    };
    // The cached candidates of particles [begin, end), into candidates[0, end - begin).
    void LookupCachedCollisions(const ParticleRunState& state, const ParticleBuffer& buffer, bool local, size_t begin,
                                size_t end, float dt, Candidate* candidates) const;
    // The response to one collision at point with normal n; true when the particle dies.
    bool CollideParticle(ParticleSystem& system, const ParticleRunState& state, ParticleBuffer& buffer, size_t i,
                         const Vector3f& point, const Vector3f& n, const Vector3f& tv, HitIDs ids) const;
    // An event in world space for the collision just answered, when the buffer records them.
    void RecordEvent(ParticleSystem& system, const ParticleRunState& state, ParticleBuffer& buffer,
                     const Vector3f& point, const Vector3f& n, const Vector3f& tv, HitIDs ids) const;

    ParticleCollisionCache m_Cache;
    // Scratch of the world update, kept so that a frame allocates nothing once they have grown.
    std::vector<Candidate> m_Candidates;
    std::vector<RaycastSegment> m_Segments;
    std::vector<size_t> m_SegmentParticles;
    std::vector<RaycastSegmentHit> m_Hits;
};
