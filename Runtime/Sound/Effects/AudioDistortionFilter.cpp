/*
 * Serializes, bounds and sends the single distortion level. Update passes on whatever is stored;
 * only CheckConsistency brings it into range.
 */
#include "Runtime/Sound/Effects/AudioDistortionFilter.h"

#include "Platform/SoundKit/EffectTypes.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Sound/Effects/EffectClamp.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioDistortionFilter)

AudioDistortionFilter::AudioDistortionFilter(MemLabel label) : AudioFilter(label, SoundKit::kDSPTypeDistortion)
{
    ResetToDefaults();
}

template <class TransferFunction> void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}

NORVO_IMPLEMENT_TRANSFER(AudioDistortionFilter)

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // A stored 1.5 becomes 1 and -0.2 becomes 0; a level set from a script skips this step until
    // the next check.
    ClampField(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::Update()
{
    SendParameter(SoundKit::kDistortionLevel, m_DistortionLevel);
}
