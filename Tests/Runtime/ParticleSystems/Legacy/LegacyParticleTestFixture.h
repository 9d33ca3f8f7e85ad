#pragma once
// The particle test fixture with a delayed-call manager, and helpers for legacy effects: settings
// without random spread, frames of the legacy particle pass, and bare particles.
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

class DelayedCallManager;
class ParticleEmitter;
namespace Norvo
{
class GameObject;
}

class LegacyParticleTest : public ParticleSystemTest
{
  protected:
    void SetUp() override;

    // A world-space emitter with no random spread: fixed size, energy and emission.
    static void MakeDeterministic(ParticleEmitter& emitter, float emission, float energy);
    // Advances the time manager by dt and runs the legacy particle pass once.
    void LegacyFrame(float dt);

    static Particle MakeParticle(const Vector3f& position, const Vector3f& velocity, float energy, float startEnergy,
                                 float size = 1.0f);

    DelayedCallManager* m_Delayed = nullptr;
};
