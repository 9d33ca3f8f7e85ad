#pragma once
// Limit velocity over lifetime: a particle faster than a limit over its normalised age (its speed as
// a whole, or each axis on its own in the system's or world space) is pulled towards the limit by the
// fraction dampen on every step, whatever the step's length. Works on velocity + animated velocity and
// writes only velocity. Update runs inside the system's update job.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystems/Modules/SharedSpin.h"

class ParticleBuffer;
struct ParticleMainSettings;
struct ParticleRunState;

class ClampVelocityModule : public ParticleSystemModule
{
  public:
    static constexpr uint32_t kRandomOffset = 0x13371337u;

    ClampVelocityModule() : ParticleSystemModule(false) {}

    // With addedFirst, velocity += addedFirst[0] … addedFirst[addedCount − 1] in turn for each particle
    // before its limit (the steps of a constant force and of directional wind the system hands over,
    // saving passes of their own). With animatedFirst, each particle's
    // animated velocity is first set to *animatedFirst (a constant velocity module's start, set in the
    // limit's own pass when the limit is one speed). With integrateDt, when the limit is one speed, each
    // particle then moves by (velocity + animated) × *integrateDt in the same pass, and with turn is
    // also turned by its shared angular speed (turn's arrays start at particle first); returns whether
    // it moved them.
    bool Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
                size_t first, size_t end, const Vector3f* addedFirst = nullptr, const Vector3f* animatedFirst = nullptr,
                const float* integrateDt = nullptr, int addedCount = 1, const SharedSpin* turn = nullptr) const;
    // Whether Update sets a given animated velocity, or moves the particles, in the same pass as the limit
    // (it then reads no ages).
    bool SetsAnimatedInItsPass() const { return !separateAxis && magnitude.minMaxState == kMMCScalar; }
    // dampen into [0, 1]; every limit's scalar to at least 0.
    void CheckConsistency();

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve x, y, z;
    MinMaxCurve magnitude;
    bool separateAxis = false;
    bool inWorldSpace = false; // per-axis limits only
    float dampen = 1.0f;       // fraction of the excess removed per step
};
