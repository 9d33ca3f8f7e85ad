/*
 * Keeps the chorus settings and passes them to the sound unit. The constructor picks the chorus
 * unit type and fills the fields through ResetToDefaults; Transfer serializes them,
 * CheckConsistency bounds them and Update sends them with SendParameter. Update does no clamping
 * itself, so a value written without a consistency check goes out as it stands.
 */
#include "Runtime/Sound/Effects/AudioChorusFilter.h"

#include "Platform/SoundKit/EffectTypes.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Sound/Effects/EffectClamp.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioChorusFilter)

AudioChorusFilter::AudioChorusFilter(MemLabel label) : AudioFilter(label, SoundKit::kDSPTypeChorus)
{
    ResetToDefaults();
}

void AudioChorusFilter::ResetToDefaults()
{
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

template <class TransferFunction> void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    // The base class's data comes first. One body serves every transfer type, so they all visit
    // the fields in this order and under these names.
    Super::Transfer(transfer);
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}

NORVO_IMPLEMENT_TRANSFER(AudioChorusFilter)

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    ClampField(m_DryMix, 0.0f, 1.0f);
    ClampField(m_WetMix1, 0.0f, 1.0f);
    ClampField(m_WetMix2, 0.0f, 1.0f);
    ClampField(m_WetMix3, 0.0f, 1.0f);
    // The delay's floor is above zero: a stored 0 becomes 0.1, while a rate or depth of 0 is kept.
    ClampField(m_Delay, 0.1f, 100.0f);
    ClampField(m_Rate, 0.0f, 20.0f);
    ClampField(m_Depth, 0.0f, 1.0f);
}

void AudioChorusFilter::Update()
{
    SendParameter(SoundKit::kChorusDryMix, m_DryMix);
    SendParameter(SoundKit::kChorusWetMix1, m_WetMix1);
    SendParameter(SoundKit::kChorusWetMix2, m_WetMix2);
    SendParameter(SoundKit::kChorusWetMix3, m_WetMix3);
    SendParameter(SoundKit::kChorusDelay, m_Delay);
    SendParameter(SoundKit::kChorusRate, m_Rate);
    SendParameter(SoundKit::kChorusDepth, m_Depth);
}
