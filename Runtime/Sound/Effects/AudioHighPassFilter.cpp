/*
 * Keeps a cutoff and a resonance and sends both to a high-pass unit. Defaults come from the
 * constructor, stored values through Transfer, and limits from CheckConsistency alone, so Update
 * sends the fields unchanged.
 */
#include "Runtime/Sound/Effects/AudioHighPassFilter.h"

#include "Platform/SoundKit/EffectTypes.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Sound/Effects/EffectClamp.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioHighPassFilter)

AudioHighPassFilter::AudioHighPassFilter(MemLabel label) : AudioFilter(label, SoundKit::kDSPTypeHighPass)
{
    ResetToDefaults();
}

void AudioHighPassFilter::ResetToDefaults()
{
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

template <class TransferFunction> void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}

NORVO_IMPLEMENT_TRANSFER(AudioHighPassFilter)

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    ClampField(m_CutoffFrequency, 10.0f, 22000.0f);
    // Resonance cannot go below its default of 1: a stored 0 becomes 1, and 12 becomes 10.
    ClampField(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::Update()
{
    SendParameter(SoundKit::kFilterCutoff, m_CutoffFrequency);
    // The low-pass filter uses these same two parameter ids; the unit type chosen in the
    // constructor tells them apart.
    SendParameter(SoundKit::kFilterResonance, m_HighpassResonanceQ);
}
