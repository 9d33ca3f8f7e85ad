#include "Platform/SoundKit/ReverbEngine.h"

#include <algorithm>
#include <cmath>

#include "Platform/SoundKit/EffectUnit.h"

namespace SoundKit
{
namespace
{
// Mutually prime comb lengths at full density (s); lower density shortens them to half.
const float kCombSeconds[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
const float kAllPassSeconds[2] = {0.0050f, 0.0017f};
const float kMaxPreDelaySeconds = 1.0f; // reflections (0.3 s) and reverb delays (0.1 s), with the taps
const double kReverbTwoPi = 6.28318530717958647692;

float Finite(float value, float fallback, float minimum, float maximum)
{
    if (!std::isfinite(value))
        return fallback;
    return std::min(std::max(value, minimum), maximum);
}

float OnePoleCoefficient(float frequency, int rate)
{
    return float(1.0 - std::exp(-kReverbTwoPi * std::min(double(frequency), 0.45 * rate) / rate));
}
} // namespace

void ReverbEngine::Prepare(int rate)
{
    m_Rate = rate;
    m_PreDelay.assign(size_t(kMaxPreDelaySeconds * rate) + 1, 0.0f);
    m_PreDelayPosition = 0;
    for (int i = 0; i < 4; ++i)
    {
        m_Combs[i].line.assign(size_t(kCombSeconds[i] * rate) + 1, 0.0f);
        m_Combs[i].position = 0;
        m_Combs[i].filtered = 0.0f;
    }
    for (int i = 0; i < 2; ++i)
    {
        m_AllPasses[i].line.assign(size_t(kAllPassSeconds[i] * rate) + 1, 0.0f);
        m_AllPasses[i].length = m_AllPasses[i].line.size();
        m_AllPasses[i].position = 0;
    }
    m_HFState = m_LFState = 0.0f;
    m_Energy = 0.0f;
    m_Dirty = true;
}

void ReverbEngine::SetSettings(const ReverbSettings& settings)
{
    const ReverbSettings defaults;
    ReverbSettings& s = m_Settings;
    s.room = Finite(settings.room, defaults.room, -10000.0f, 0.0f);
    s.roomHF = Finite(settings.roomHF, defaults.roomHF, -10000.0f, 0.0f);
    s.roomLF = Finite(settings.roomLF, defaults.roomLF, -10000.0f, 0.0f);
    s.decayTime = Finite(settings.decayTime, defaults.decayTime, 0.1f, 20.0f);
    s.decayHFRatio = Finite(settings.decayHFRatio, defaults.decayHFRatio, 0.1f, 2.0f);
    s.reflections = Finite(settings.reflections, defaults.reflections, -10000.0f, 1000.0f);
    s.reflectionsDelay = Finite(settings.reflectionsDelay, defaults.reflectionsDelay, 0.0f, 0.3f);
    s.reverb = Finite(settings.reverb, defaults.reverb, -10000.0f, 2000.0f);
    s.reverbDelay = Finite(settings.reverbDelay, defaults.reverbDelay, 0.0f, 0.1f);
    s.hfReference = Finite(settings.hfReference, defaults.hfReference, 20.0f, 20000.0f);
    s.lfReference = Finite(settings.lfReference, defaults.lfReference, 20.0f, 10000.0f);
    s.diffusion = Finite(settings.diffusion, defaults.diffusion, 0.0f, 100.0f);
    s.density = Finite(settings.density, defaults.density, 0.0f, 100.0f);
    m_Dirty = true;
}

void ReverbEngine::Configure()
{
    m_Dirty = false;
    const ReverbSettings& s = m_Settings;
    m_RoomGain = MillibelsToGain(s.room);
    m_HFGain = MillibelsToGain(s.roomHF);
    m_LFGain = MillibelsToGain(s.roomLF);
    m_HFCoefficient = OnePoleCoefficient(s.hfReference, m_Rate);
    m_LFCoefficient = OnePoleCoefficient(s.lfReference, m_Rate);
    m_ReflectionsGain = MillibelsToGain(s.reflections);
    m_ReverbGain = MillibelsToGain(s.reverb);
    m_Diffusion = 0.7f * s.diffusion / 100.0f;
    m_ReflectionsDelay = size_t(s.reflectionsDelay * m_Rate);
    m_LateDelay = size_t((s.reflectionsDelay + s.reverbDelay) * m_Rate);
    const float lengthScale = 0.5f + 0.5f * s.density / 100.0f;
    for (int i = 0; i < 4; ++i)
    {
        Comb& comb = m_Combs[i];
        comb.length = std::max<size_t>(1, size_t(kCombSeconds[i] * lengthScale * m_Rate));
        comb.position %= comb.length;
        const float seconds = float(comb.length) / float(m_Rate);
        // -60 dB after the decay time; the high frequencies after decay time x HF ratio.
        comb.feedback = std::pow(10.0f, -3.0f * seconds / s.decayTime);
        const float highFeedback = std::pow(10.0f, -3.0f * seconds / (s.decayTime * s.decayHFRatio));
        comb.damping = s.decayHFRatio < 1.0f ? std::min(0.95f, 1.0f - highFeedback / comb.feedback) : 0.0f;
    }
}

void ReverbEngine::AddWet(const float* in, float* out, int frames, int channels, float gain)
{
    if (m_Rate == 0 || channels <= 0)
        return;
    if (m_Dirty)
        Configure();
    const float inputGain = gain * m_RoomGain / float(channels);
    if (inputGain <= 0.0f && !IsSounding())
        return;
    const size_t preLength = m_PreDelay.size();
    const size_t tapDelays[3] = {m_ReflectionsDelay, m_ReflectionsDelay * 3 / 2, m_ReflectionsDelay * 21 / 10};
    const float tapGains[3] = {0.5f, 0.3f, 0.2f};
    float energy = 0.0f;
    for (int f = 0; f < frames; ++f)
    {
        float x = 0.0f;
        if (inputGain > 0.0f)
            for (int c = 0; c < channels; ++c)
                x += in[size_t(f) * channels + c];
        x *= inputGain;
        m_HFState += m_HFCoefficient * (x - m_HFState);
        x = m_HFState + m_HFGain * (x - m_HFState);
        m_LFState += m_LFCoefficient * (x - m_LFState);
        x = m_LFGain * m_LFState + (x - m_LFState);
        m_PreDelay[m_PreDelayPosition] = x;

        float early = 0.0f;
        for (int t = 0; t < 3; ++t)
            early += tapGains[t] * m_PreDelay[(m_PreDelayPosition + preLength - tapDelays[t] % preLength) % preLength];
        early *= m_ReflectionsGain;
        const float late = m_PreDelay[(m_PreDelayPosition + preLength - m_LateDelay % preLength) % preLength];
        m_PreDelayPosition = (m_PreDelayPosition + 1) % preLength;

        float left = 0.0f, right = 0.0f;
        for (int i = 0; i < 4; ++i)
        {
            Comb& comb = m_Combs[i];
            const float delayed = comb.line[comb.position];
            comb.filtered = delayed + comb.damping * (comb.filtered - delayed);
            if (std::fabs(comb.filtered) < 1e-20f)
                comb.filtered = 0.0f; // keeps a dying tail out of denormal arithmetic
            energy += std::fabs(delayed);
            comb.line[comb.position] = late + comb.feedback * comb.filtered;
            comb.position = (comb.position + 1) % comb.length;
            left += delayed;
            right += (i & 1) ? -delayed : delayed;
        }
        float tail[2] = {left * 0.25f, right * 0.25f};
        for (AllPass& pass : m_AllPasses)
        {
            // One line shared by both sides keeps the cost down; the sides stay apart by the comb signs.
            const float delayed = pass.line[pass.position];
            const float sum = 0.5f * (tail[0] + tail[1]);
            const float fed = sum + m_Diffusion * delayed;
            pass.line[pass.position] = fed;
            pass.position = (pass.position + 1) % pass.length;
            const float diffused = delayed - m_Diffusion * fed;
            tail[0] += diffused - sum;
            tail[1] += diffused - sum;
        }
        const float wetLeft = early + m_ReverbGain * tail[0];
        const float wetRight = early + m_ReverbGain * tail[1];
        energy += std::fabs(x);
        float* frame = out + size_t(f) * channels;
        if (channels == 1)
            frame[0] += 0.5f * (wetLeft + wetRight);
        else
        {
            frame[0] += wetLeft;
            frame[1] += wetRight;
            for (int c = 2; c < channels; ++c)
                frame[c] += 0.5f * (wetLeft + wetRight);
        }
    }
    // The combs ring on after the input stops; the engine runs until a block of them is near silence.
    m_Energy = energy;
}
} // namespace SoundKit
