/*
 * Reads a ring of past frames a fixed distance behind the write position and stores the input
 * together with the decayed read. Prepare must size the ring before Run, and the ring and write
 * position carry over between blocks so that repeats cross block borders.
 */
#include "Platform/SoundKit/EchoUnit.h"

#include <algorithm>

#include "Platform/SoundKit/EffectTypes.h"

namespace SoundKit
{
namespace
{
const float kEchoMaxDelayMs = 5000.0f;
const EffectParameterInfo kEchoParameters[kEchoParameterCount] = {
    {10.0f, kEchoMaxDelayMs, 500.0f}, // delay, ms
    {0.0f, 1.0f, 0.5f},               // decay ratio
    {0.0f, 16.0f, 0.0f},              // maximum channels: the line always follows the mix
    {0.0f, 1.0f, 1.0f},               // dry mix
    {0.0f, 1.0f, 1.0f},               // wet mix
};
} // namespace

EchoUnit::EchoUnit() : EffectUnit(kEchoParameters, kEchoParameterCount) {}

void EchoUnit::Prepare()
{
    // The extra frame lets the longest delay fit: at 48000 Hz, 240000 frames of delay in a ring of
    // 240001.
    m_LineFrames = size_t(double(m_Rate) * kEchoMaxDelayMs / 1000.0) + 1;
    m_Line.assign(m_LineFrames * size_t(m_Channels), 0.0f);
    m_Write = 0;
}

void EchoUnit::Run(const float* in, float* out, int frames)
{
    // Rounded to the nearest frame. Between 1 and the ring length less 1, the read position can
    // never meet the write position.
    const size_t delay =
        std::min(m_LineFrames - 1, std::max<size_t>(1, size_t(Value(kEchoDelay) * m_Rate / 1000.0f + 0.5f)));
    const float decay = Value(kEchoDecayRatio), dry = Value(kEchoDryMix), wet = Value(kEchoWetMix);
    const size_t channels = size_t(m_Channels);
    size_t read = (m_Write + m_LineFrames - delay) % m_LineFrames;
    for (int f = 0; f < frames; ++f)
    {
        float* line = &m_Line[m_Write * channels];
        const float* delayed = &m_Line[read * channels];
        for (size_t c = 0; c < channels; ++c)
        {
            const size_t i = size_t(f) * channels + c;
            const float echo = delayed[c];
            // Storing the decayed echo makes the repeats: with a decay of 0.5, a single 1 comes
            // back as 1, 0.5, 0.25 and so on.
            line[c] = in[i] + echo * decay;
            out[i] = dry * in[i] + wet * echo;
        }
        if (++m_Write == m_LineFrames)
            m_Write = 0;
        if (++read == m_LineFrames)
            read = 0;
    }
}
} // namespace SoundKit
