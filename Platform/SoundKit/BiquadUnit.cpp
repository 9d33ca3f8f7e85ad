/*
 * Filters interleaved samples one channel at a time, remaking the coefficients when a parameter
 * differs from the one they were made for. Run indexes m_History by channel, so Prepare must have
 * sized it for the current m_Channels.
 */
#include "Platform/SoundKit/BiquadUnit.h"

#include <algorithm>
#include <cmath>

#include "Platform/SoundKit/EffectTypes.h"

namespace SoundKit
{
namespace
{
const EffectParameterInfo kLowPassParameters[kFilterParameterCount] = {
    {10.0f, 22000.0f, 5000.0f}, // cutoff
    {1.0f, 10.0f, 1.0f},        // resonance
};
const EffectParameterInfo kHighPassParameters[kFilterParameterCount] = {
    {1.0f, 22000.0f, 5000.0f},
    {1.0f, 10.0f, 1.0f},
};
const double kBiquadPi = 3.14159265358979323846;
} // namespace

BiquadUnit::BiquadUnit(Shape shape)
    : EffectUnit(shape == kLowPass ? kLowPassParameters : kHighPassParameters, kFilterParameterCount), m_Shape(shape)
{
}

void BiquadUnit::Prepare()
{
    m_History.assign(size_t(m_Channels), History());
    // Forces the next Run to remake the coefficients, which depend on m_Rate as well as on the
    // parameters.
    m_Cutoff = m_Resonance = -1.0f;
}

void BiquadUnit::UpdateCoefficients(float cutoff, float resonance)
{
    // The requested cutoff is kept, not the limited one below; otherwise Run would see a
    // difference in every block.
    m_Cutoff = cutoff;
    m_Resonance = resonance;
    // Above Nyquist the filter has no meaning; the highest cutoffs all sit just below it.
    const double frequency = std::min(double(cutoff), 0.45 * m_Rate);
    // At a rate of 24000 a cutoff of 22000 is limited to 10800, so w is 0.9 pi and alpha stays
    // positive.
    const double w = 2.0 * kBiquadPi * frequency / m_Rate;
    const double alpha = std::sin(w) / (2.0 * resonance);
    const double cosW = std::cos(w);
    const double a0 = 1.0 + alpha;
    if (m_Shape == kLowPass)
    {
        m_B0 = (1.0 - cosW) / 2.0 / a0;
        m_B1 = (1.0 - cosW) / a0;
    }
    else
    {
        // The three input coefficients sum to zero here, so a constant signal is blocked; in the
        // low-pass they sum to 1 + m_A1 + m_A2, which passes it unchanged.
        m_B0 = (1.0 + cosW) / 2.0 / a0;
        m_B1 = -(1.0 + cosW) / a0;
    }
    m_B2 = m_B0;
    m_A1 = -2.0 * cosW / a0;
    m_A2 = (1.0 - alpha) / a0;
}

void BiquadUnit::Run(const float* in, float* out, int frames)
{
    const float cutoff = Value(kFilterCutoff), resonance = Value(kFilterResonance);
    if (cutoff != m_Cutoff || resonance != m_Resonance)
        UpdateCoefficients(cutoff, resonance);
    for (int c = 0; c < m_Channels; ++c)
    {
        History h = m_History[size_t(c)];
        for (int f = 0; f < frames; ++f)
        {
            const size_t i = size_t(f) * m_Channels + c;
            // Read before out[i] is written, so both pointers may name the same buffer.
            const double x = in[i];
            const double y = m_B0 * x + m_B1 * h.x1 + m_B2 * h.x2 - m_A1 * h.y1 - m_A2 * h.y2;
            h.x2 = h.x1;
            h.x1 = x;
            h.y2 = h.y1;
            h.y1 = y;
            out[i] = float(y);
        }
        m_History[size_t(c)] = h;
    }
}
} // namespace SoundKit
