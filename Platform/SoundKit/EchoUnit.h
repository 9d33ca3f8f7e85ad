#pragma once
// The echo effect: a delay line per channel of up to 5 s; each repeat is the last one times the decay
// ratio. out = dry mix x in + wet mix x delayed. Kit-internal.
#include <vector>

#include "Platform/SoundKit/EffectUnit.h"

namespace SoundKit
{
class EchoUnit : public EffectUnit
{
  public:
    EchoUnit();

  private:
    void Prepare() override;
    void Run(const float* in, float* out, int frames) override;

    std::vector<float> m_Line; // interleaved frames, a ring
    size_t m_LineFrames = 0;
    size_t m_Write = 0;
};
} // namespace SoundKit
