#include "Platform/SoundKit/ChorusUnit.h"

#include <algorithm>
#include <cmath>

#include "Platform/SoundKit/EffectTypes.h"

namespace SoundKit
{
namespace
{
const float kChorusMaxDelayMs = 100.0f;
const EffectParameterInfo kChorusParameters[kChorusParameterCount] = {
    {0.0f, 1.0f, 0.5f},               // dry mix
    {0.0f, 1.0f, 0.5f},               // first tap
    {0.0f, 1.0f, 0.5f},               // second tap
    {0.0f, 1.0f, 0.5f},               // third tap
    {0.1f, kChorusMaxDelayMs, 40.0f}, // delay, ms
    {0.0f, 20.0f, 0.8f},              // rate, Hz
    {0.0f, 1.0f, 0.03f},              // depth
    {0.0f, 1.0f, 0.0f},               // feedback
};
const double kChorusTwoPi = 6.28318530717958647692;
} // namespace

ChorusUnit::ChorusUnit() : EffectUnit(kChorusParameters, kChorusParameterCount) {}

void ChorusUnit::Prepare()
{
    // The sweep reaches twice the delay at full depth.
    m_LineFrames = size_t(double(m_Rate) * 2.0 * kChorusMaxDelayMs / 1000.0) + 4;
    m_Line.assign(m_LineFrames * size_t(m_Channels), 0.0f);
    m_Write = 0;
    m_Phase = 0.0;
}

float ChorusUnit::Tap(size_t channel, double delayFrames) const
{
    const double position = double(m_Write + m_LineFrames) - delayFrames;
    const size_t whole = size_t(position);
    const float fraction = float(position - double(whole));
    const size_t channels = size_t(m_Channels);
    const float a = m_Line[(whole % m_LineFrames) * channels + channel];
    const float b = m_Line[((whole + 1) % m_LineFrames) * channels + channel];
    return a + (b - a) * fraction;
}

void ChorusUnit::Run(const float* in, float* out, int frames)
{
    const float dry = Value(kChorusDryMix);
    const float wet[3] = {Value(kChorusWetMix1), Value(kChorusWetMix2), Value(kChorusWetMix3)};
    const double centre = double(Value(kChorusDelay)) * m_Rate / 1000.0;
    const double depth = Value(kChorusDepth);
    const double step = double(Value(kChorusRate)) / m_Rate;
    const float feedback = Value(kChorusFeedback);
    const size_t channels = size_t(m_Channels);
    for (int f = 0; f < frames; ++f)
    {
        double delays[3];
        for (int t = 0; t < 3; ++t)
            delays[t] = std::max(1.0, centre * (1.0 + depth * std::sin(kChorusTwoPi * (m_Phase + t / 3.0))));
        for (size_t c = 0; c < channels; ++c)
        {
            const size_t i = size_t(f) * channels + c;
            float sum = 0.0f, taps = 0.0f;
            for (int t = 0; t < 3; ++t)
            {
                const float tap = Tap(c, delays[t]);
                sum += wet[t] * tap;
                taps += tap;
            }
            m_Line[m_Write * channels + c] = in[i] + feedback * taps / 3.0f;
            out[i] = dry * in[i] + sum;
        }
        m_Write = (m_Write + 1) % m_LineFrames;
        m_Phase += step;
        if (m_Phase >= 1.0)
            m_Phase -= 1.0;
    }
}
} // namespace SoundKit
