#pragma once
// The distortion effect: a soft-clipping wave shaper whose drive grows with the level (0..1).
// Kit-internal.
#include "Platform/SoundKit/EffectUnit.h"

namespace SoundKit
{
class DistortionUnit : public EffectUnit
{
  public:
    DistortionUnit();

  private:
    void Prepare() override {}
    void Run(const float* in, float* out, int frames) override;
};
} // namespace SoundKit
