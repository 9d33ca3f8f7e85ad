#pragma once
// Force over lifetime: an acceleration over the normalised age, one curve per axis, in the system's
// space or in world space, added to velocity × the step's length, so it accumulates. Random modes use
// per-particle values, or with randomizePerFrame three fresh draws of the module's own generator per
// particle and step (never reseeded, so those forces depend on every particle updated before). Update
// and the closed form run inside the system's update job.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/Rand.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class Matrix4x4f;
class ParticleBuffer;
struct ParticleMainSettings;
struct ParticleRunState;

class ForceModule : public ParticleSystemModule
{
  public:
    static constexpr uint32_t kRandomOffset = 0x12460f3bu;

    ForceModule() : ParticleSystemModule(false) {}

    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt);
    // True when every particle gets the same velocity change this step (constant curves, no fresh
    // draws): that change, force × dt in the system's space.
    bool GetConstantStep(const ParticleMainSettings& settings, const ParticleRunState& state, float dt,
                         Vector3f& out) const;
    // Procedural: velocity gains L × the integral of the force up to the particle's age and position
    // L² × its double integral.
    void UpdateClosedForm(const ParticleMainSettings& settings, const ParticleRunState& state,
                          ParticleBuffer& particles) const;
    void CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld, float maxLifetime) const;
    bool IsProceduralSupported() const;

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    Rand random; // seed 0, not serialized
};
