#pragma once
// The chorus effect: three taps on a delay line per channel, each swept by a sine of the rate with
// phases a third of a turn apart; the delay (ms) is the centre and the depth the fraction it sweeps.
// Parameter 7 feeds the taps back into the line. Kit-internal.
#include <vector>

#include "Platform/SoundKit/EffectUnit.h"

namespace SoundKit
{
class ChorusUnit : public EffectUnit
{
  public:
    ChorusUnit();

  private:
    void Prepare() override;
    void Run(const float* in, float* out, int frames) override;

    std::vector<float> m_Line;
    size_t m_LineFrames = 0;
    size_t m_Write = 0;
    double m_Phase = 0.0; // turns
};
} // namespace SoundKit
