#pragma once
// The legacy world particle collider: bounces the particles of the emitter on its game object off the
// 3D physics world, one ray per moving particle per update, through the ray-cast service
// (GetIRaycast; no service, no collisions). The emitter calls CollideParticles after its animator.
// Main thread only.
#include <cstdint>

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"

class WorldParticleCollider : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(WorldParticleCollider, ClassID::kWorldParticleCollider, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit WorldParticleCollider(MemLabel label) : Norvo::Component(label) {}
    void Reset() override;

    void CollideParticles(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime);

    float m_MinKillVelocity = 0; // a particle bouncing slower is removed
    float m_BounceFactor = 0.5f;
    float m_CollisionEnergyLoss = 0; // seconds of energy taken at each bounce
    uint32_t m_CollidesWith = 0xFFFFFFFFu;
    bool m_SendCollisionMessage = false; // "OnParticleCollision" to both game objects
};
