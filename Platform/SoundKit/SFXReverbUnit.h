#pragma once
// The SFX reverb effect: the dry signal at the dry level plus our reverb driven by parameters 1..13
// (EffectTypes.h). Kit-internal.
#include "Platform/SoundKit/EffectUnit.h"
#include "Platform/SoundKit/ReverbEngine.h"

namespace SoundKit
{
class SFXReverbUnit : public EffectUnit
{
  public:
    SFXReverbUnit();

  private:
    void Prepare() override { m_Engine.Prepare(m_Rate); }
    void Run(const float* in, float* out, int frames) override;

    ReverbEngine m_Engine;
};
} // namespace SoundKit
