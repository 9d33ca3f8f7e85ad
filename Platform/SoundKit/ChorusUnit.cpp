/*
 * Writes the input plus feedback into an interleaved ring and mixes three moving reads of that
 * ring with the dry signal. Prepare sizes and clears the ring for the current channel count and
 * rate and must have run before Run. The write position and the sweep phase live across calls, so
 * a block continues where the last one stopped. Parameters are read once per block through Value,
 * so a change is heard from the next block on.
 */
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
const int kChorusControlFrames = 32;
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

void ChorusUnit::Run(const float* in, float* out, int frames)
{
    const float dry = Value(kChorusDryMix);
    const float wet[3] = {Value(kChorusWetMix1), Value(kChorusWetMix2), Value(kChorusWetMix3)};
    const float centre = Value(kChorusDelay) * float(m_Rate) / 1000.0f;
    const float depth = Value(kChorusDepth);
    const double step = double(Value(kChorusRate)) / m_Rate;
    // The three taps are summed unweighted for feedback, so a third of the setting each keeps the
    // loop gain at 1 or less.
    const float feedback = Value(kChorusFeedback) / 3.0f;
    const size_t channels = size_t(m_Channels);
    // The ring holds a little more than the longest sweep, and this cap keeps a tap from running
    // round into the newest frames.
    const float maxDelay = float(m_LineFrames - 2);
    // The sweep moves slowly (20 Hz at most), so it is worked out every kChorusControlFrames frames
    // and each tap's delay slides linearly in between.
    double phase = m_Phase;
    float* line = m_Line.data();
    float delays[3], slopes[3] = {0.0f, 0.0f, 0.0f};
    auto delayAt = [&](double at, int t)
    {
        // At 48000 Hz a 40 ms delay is centred on 1920 frames, and a depth of 0.03 sweeps it
        // between about 1862 and 1978.
        const float sweep = float(std::sin(kChorusTwoPi * (at + t / 3.0)));
        // A tap is read before the current frame is stored, so it must stay at least one whole
        // frame behind the write position.
        return std::min(maxDelay, std::max(1.0f, centre * (1.0f + depth * sweep)));
    };
    for (int t = 0; t < 3; ++t)
        delays[t] = delayAt(phase, t);
    for (int f = 0; f < frames; ++f)
    {
        if (f % kChorusControlFrames == 0)
        {
            // The last span is shorter when the block is no multiple of the control length: 100
            // frames go as 32, 32, 32 and 4. Dividing by the span makes each slide end on its
            // target.
            const int span = std::min(kChorusControlFrames, frames - f);
            for (int t = 0; t < 3; ++t)
                slopes[t] = (delayAt(phase + step * span, t) - delays[t]) / float(span);
            phase += step * span;
        }
        // Where each tap reads, shared by every channel: a frame index and the fraction to the next.
        size_t taps[3], nexts[3];
        float fractions[3];
        for (int t = 0; t < 3; ++t)
        {
            float position = float(m_Write) - delays[t];
            delays[t] += slopes[t];
            if (position < 0.0f)
                position += float(m_LineFrames);
            size_t whole = size_t(position);
            // In float, a tiny negative position plus the ring length can round to the length
            // itself, one past the last frame. The fraction then becomes 1 and the read lands on
            // frame 0.
            if (whole >= m_LineFrames)
                whole = m_LineFrames - 1;
            fractions[t] = position - float(whole);
            taps[t] = whole * channels;
            nexts[t] = (whole + 1 == m_LineFrames ? 0 : whole + 1) * channels;
        }
        float* written = line + m_Write * channels;
        for (size_t c = 0; c < channels; ++c)
        {
            const size_t i = size_t(f) * channels + c;
            float sum = 0.0f, all = 0.0f;
            for (int t = 0; t < 3; ++t)
            {
                const float a = line[taps[t] + c], b = line[nexts[t] + c];
                const float tap = a + (b - a) * fractions[t];
                sum += wet[t] * tap;
                all += tap;
            }
            // Feedback takes the taps before their wet mix, so a tap with wet mix 0 still feeds
            // the line.
            written[c] = in[i] + feedback * all;
            out[i] = dry * in[i] + sum;
        }
        if (++m_Write == m_LineFrames)
            m_Write = 0;
    }
    m_Phase += step * frames;
    // Only the fraction of a turn matters to the sine; dropping whole turns keeps the phase
    // precise however long the unit runs.
    m_Phase -= std::floor(m_Phase);
}
} // namespace SoundKit
