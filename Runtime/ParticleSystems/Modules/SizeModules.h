#pragma once
// The two modules that scale the drawn size: by a curve over the particle's normalised age, and by a
// curve over its speed mapped from `range` to [0, 1]. They scale the render sizes only (a negative
// curve value gives 0); the stored sizes never change.
#include <cstddef>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class ParticleBuffer;

class SizeModule : public ParticleSystemModule
{
  public:
    SizeModule() : ParticleSystemModule(false) {}
    static void Update(const SizeModule& module, const ParticleBuffer& buffer, float* sizes, size_t first, size_t end);

    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve curve;
};

class SizeBySpeedModule : public ParticleSystemModule
{
  public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}
    static void Update(const SizeBySpeedModule& module, const ParticleBuffer& buffer, float* sizes, size_t first,
                       size_t end);
    // range.x at most range.y − 0.001.
    void CheckConsistency();

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve curve;
    Vector2f range{0, 1};
};
