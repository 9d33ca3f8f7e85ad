#include "Platform/SoundKit/SFXReverbUnit.h"

#include "Platform/SoundKit/EffectTypes.h"

namespace SoundKit
{
namespace
{
const EffectParameterInfo kSFXReverbParameters[kSFXReverbParameterCount] = {
    {-10000.0f, 0.0f, 0.0f},         // dry level, mB
    {-10000.0f, 0.0f, -10000.0f},    // room, mB
    {-10000.0f, 0.0f, 0.0f},         // room HF, mB
    {0.1f, 20.0f, 1.0f},             // decay time, s
    {0.1f, 2.0f, 0.5f},              // decay HF ratio
    {-10000.0f, 1000.0f, -10000.0f}, // reflections level, mB
    {0.0f, 0.3f, 0.02f},             // reflections delay, s
    {-10000.0f, 2000.0f, 0.0f},      // reverb level, mB
    {0.0f, 0.1f, 0.04f},             // reverb delay, s
    {0.0f, 100.0f, 100.0f},          // diffusion, %
    {0.0f, 100.0f, 100.0f},          // density, %
    {20.0f, 20000.0f, 5000.0f},      // HF reference, Hz
    {-10000.0f, 0.0f, 0.0f},         // room LF, mB
    {20.0f, 1000.0f, 250.0f},        // LF reference, Hz
};
} // namespace

SFXReverbUnit::SFXReverbUnit() : EffectUnit(kSFXReverbParameters, kSFXReverbParameterCount) {}

void SFXReverbUnit::Run(const float* in, float* out, int frames)
{
    ReverbSettings settings;
    settings.room = Value(kSFXReverbRoom);
    settings.roomHF = Value(kSFXReverbRoomHF);
    settings.roomLF = Value(kSFXReverbRoomLF);
    settings.decayTime = Value(kSFXReverbDecayTime);
    settings.decayHFRatio = Value(kSFXReverbDecayHFRatio);
    settings.reflections = Value(kSFXReverbReflectionsLevel);
    settings.reflectionsDelay = Value(kSFXReverbReflectionsDelay);
    settings.reverb = Value(kSFXReverbReverbLevel);
    settings.reverbDelay = Value(kSFXReverbReverbDelay);
    settings.diffusion = Value(kSFXReverbDiffusion);
    settings.density = Value(kSFXReverbDensity);
    settings.hfReference = Value(kSFXReverbHFReference);
    settings.lfReference = Value(kSFXReverbLFReference);
    m_Engine.SetSettings(settings);
    const float dry = MillibelsToGain(Value(kSFXReverbDryLevel));
    const size_t samples = size_t(frames) * size_t(m_Channels);
    for (size_t i = 0; i < samples; ++i)
        out[i] = dry * in[i];
    m_Engine.AddWet(in, out, frames, m_Channels, 1.0f);
}
} // namespace SoundKit
