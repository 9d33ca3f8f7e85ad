/*
 * Keeps the echo settings, with the delay as a whole number, and sends them to the sound unit as
 * floats. Scripts set the delay through SetDelayFromScript, which makes the conversion from float
 * well defined but does not apply the limits of CheckConsistency.
 */
#include "Runtime/Sound/Effects/AudioEchoFilter.h"

#include "Platform/SoundKit/EffectTypes.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Sound/Effects/EffectClamp.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioEchoFilter)

AudioEchoFilter::AudioEchoFilter(MemLabel label) : AudioFilter(label, SoundKit::kDSPTypeEcho)
{
    ResetToDefaults();
}

void AudioEchoFilter::ResetToDefaults()
{
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_DryMix = m_WetMix = 1.0f;
}

template <class TransferFunction> void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}

NORVO_IMPLEMENT_TRANSFER(AudioEchoFilter)

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // The limits are applied to a signed copy: 3 becomes 10 and 7000 becomes 5000.
    int32_t delay = int32_t(m_Delay);
    ClampField(delay, int32_t(10), int32_t(5000));
    m_Delay = uint32_t(delay);
    ClampField(m_DecayRatio, 0.0f, 1.0f);
    ClampField(m_DryMix, 0.0f, 1.0f);
    ClampField(m_WetMix, 0.0f, 1.0f);
}

void AudioEchoFilter::SetDelayFromScript(float milliseconds)
{
    // The negated test also catches NaN, which "milliseconds <= 0" would let through to the cast
    // below, where the result is undefined. The upper literal rounds to 4294967296 as a float, so
    // each value that reaches the cast fits in 32 bits: 250.7 is stored as 250.
    if (!(milliseconds > 0.0f))
        m_Delay = 0;
    else if (milliseconds >= 4294967295.0f)
        m_Delay = UINT32_MAX;
    else
        m_Delay = uint32_t(milliseconds);
}

void AudioEchoFilter::Update()
{
    SendParameter(SoundKit::kEchoDelay, float(m_Delay));
    SendParameter(SoundKit::kEchoDecayRatio, m_DecayRatio);
    SendParameter(SoundKit::kEchoDryMix, m_DryMix);
    SendParameter(SoundKit::kEchoWetMix, m_WetMix);
}
