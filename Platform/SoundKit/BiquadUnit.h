#pragma once
// The resonant low-pass and the high-pass effect: a second-order filter per channel with the cutoff
// (Hz) and resonance (Q) of parameters 0 and 1. Kit-internal.
#include <vector>

#include "Platform/SoundKit/EffectUnit.h"

namespace SoundKit
{
class BiquadUnit : public EffectUnit
{
  public:
    enum Shape
    {
        kLowPass,
        kHighPass,
    };
    explicit BiquadUnit(Shape shape);

  private:
    void Prepare() override;
    void Run(const float* in, float* out, int frames) override;
    void UpdateCoefficients(float cutoff, float resonance);

    struct History
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    Shape m_Shape;
    float m_Cutoff = -1.0f, m_Resonance = -1.0f; // what the coefficients were made for
    double m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    std::vector<History> m_History;
};
} // namespace SoundKit
