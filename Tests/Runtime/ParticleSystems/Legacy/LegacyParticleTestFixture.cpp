/*
 * Sets up the world that tests of legacy emitters run in. The base fixture's SetUp comes first,
 * then a delayed-call manager is created and registered in the manager context, where code under
 * test can look it up. The helpers pin an emitter's ranges, step one frame or build a bare white
 * particle.
 */
#include "Tests/Runtime/ParticleSystems/Legacy/LegacyParticleTestFixture.h"

#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"

void LegacyParticleTest::SetUp()
{
    ParticleSystemTest::SetUp();
    m_Delayed = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, m_Delayed);
}

void LegacyParticleTest::MakeDeterministic(ParticleEmitter& emitter, float emission, float energy)
{
    emitter.minEmission = emitter.maxEmission = emission;
    emitter.minEnergy = emitter.maxEnergy = energy;
    emitter.minSize = emitter.maxSize = 1.0f;
}

void LegacyParticleTest::LegacyFrame(float dt)
{
    // Time moves first, so the pass that follows already sees dt.
    AdvanceTime(dt);
    ParticleEmitter::UpdateAllParticleSystems();
}

Particle LegacyParticleTest::MakeParticle(const Vector3f& position, const Vector3f& velocity, float energy,
                                          float startEnergy, float size)
{
    Particle p;
    p.position = position;
    p.velocity = velocity;
    p.energy = energy;
    p.startEnergy = startEnergy;
    p.size = size;
    p.color = ColorRGBA32(255, 255, 255, 255);
    return p;
}
