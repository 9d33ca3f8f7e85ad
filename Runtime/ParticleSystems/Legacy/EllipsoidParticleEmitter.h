#pragma once
// The legacy emitter that starts particles inside an ellipsoid shell around the emitter, with a
// random and a tangential share of velocity. Main thread only.
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"

class EllipsoidParticleEmitter : public ParticleEmitter
{
    NORVO_DECLARE_OBJECT_CLASS(EllipsoidParticleEmitter, ClassID::kEllipsoidParticleEmitter, ParticleEmitter)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit EllipsoidParticleEmitter(MemLabel label) : ParticleEmitter(label) {}

    // Put the class generator's reseeding into the after-level-load callbacks (and take it out).
    static void InitializeClass();
    static void CleanupClass();

    Vector3f m_Ellipsoid = Vector3f(1, 1, 1); // radii along the local axes
    // 0 fills the whole ellipsoid, 1 keeps particles on its surface.
    float m_MinEmitterRange = 0;

  protected:
    void InitNewParticles(ParticleArray& particles, const Vector3f& emitterVelocity, const Matrix3x3f& rotation,
                          unsigned first) override;
};
