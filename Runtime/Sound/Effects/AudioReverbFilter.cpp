/*
 * Keeps the reverb settings and sends them to the sound unit, either as set one by one or as taken
 * from a preset table. The preset number is checked on load and on each SetReverbPreset call.
 * Every Update first copies the selected table row into the fields and then sends them, so while
 * such a preset is active the row wins over single edits. A preset outside the table leaves the
 * fields as they are.
 */
#include "Runtime/Sound/Effects/AudioReverbFilter.h"

#include "Platform/SoundKit/EffectTypes.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Sound/Effects/EffectClamp.h"
#include "Runtime/Sound/Effects/ReverbPresets.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioReverbFilter)

AudioReverbFilter::AudioReverbFilter(MemLabel label) : AudioFilter(label, SoundKit::kDSPTypeSFXReverb)
{
    ResetToDefaults();
}

void AudioReverbFilter::ResetToDefaults()
{
    m_DryLevel = m_Room = m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReflectionsDelay = 0.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    m_ReverbPreset = kUserReverbPreset;
}

template <class TransferFunction> void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DryLevel, "m_DryLevel");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel");
    transfer.Transfer(m_ReverbLevel, "m_ReverbLevel");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
    transfer.Transfer(m_LFReference, "m_LFReference");
    // Comes after the low-frequency reference, not beside the reflections level; this order is
    // what each transfer type sees, so keep it when adding fields.
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}

NORVO_IMPLEMENT_TRANSFER(AudioReverbFilter)

void AudioReverbFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Done before the base class's load step, so whatever that step triggers already finds a valid
    // preset number.
    m_ReverbPreset = ValidReverbPreset(m_ReverbPreset);
    Super::AwakeFromLoad(mode);
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // These limits cover the fields only; the preset number goes through ValidReverbPreset
    // instead.
    ClampField(m_DryLevel, -10000.0f, 0.0f);
    ClampField(m_Room, -10000.0f, 0.0f);
    ClampField(m_RoomHF, -10000.0f, 0.0f);
    ClampField(m_RoomRolloff, 0.0f, 10.0f);
    ClampField(m_DecayTime, 0.1f, 20.0f);
    ClampField(m_DecayHFRatio, 0.1f, 2.0f);
    ClampField(m_ReflectionsLevel, -10000.0f, 1000.0f);
    ClampField(m_ReverbLevel, -10000.0f, 2000.0f);
    ClampField(m_ReverbDelay, 0.0f, 0.1f);
    ClampField(m_Diffusion, 0.0f, 100.0f);
    ClampField(m_Density, 0.0f, 100.0f);
    ClampField(m_HFReference, 20.0f, 20000.0f);
    ClampField(m_RoomLF, -10000.0f, 0.0f);
    ClampField(m_LFReference, 20.0f, 10000.0f);
}

void AudioReverbFilter::SetReverbPreset(int preset)
{
    m_ReverbPreset = ValidReverbPreset(preset);
    // Pushes the change at once, which is why the script binding for the preset makes no Update
    // call of its own.
    Update();
}

void AudioReverbFilter::ApplyPreset()
{
    // Leaving a table preset for one outside the table does not restore earlier settings: the last
    // row's values stay in the fields as the starting point for further edits.
    if (!IsTableReverbPreset(m_ReverbPreset))
        return;
    const SoundKit::ReverbProperties& row = GetReverbPreset(m_ReverbPreset);
    // The row holds some levels in another type, hence the casts. m_DryLevel, m_RoomRolloff and
    // m_ReflectionsDelay are not taken from the row and keep the component's own values.
    m_Room = float(row.room);
    m_RoomHF = float(row.roomHF);
    m_RoomLF = float(row.roomLF);
    m_DecayTime = row.decayTime;
    m_DecayHFRatio = row.decayHFRatio;
    m_ReflectionsLevel = float(row.reflections);
    m_ReverbLevel = float(row.reverb);
    m_ReverbDelay = row.reverbDelay;
    m_Diffusion = row.diffusion;
    m_Density = row.density;
    m_HFReference = row.hfReference;
    m_LFReference = row.lfReference;
}

void AudioReverbFilter::Update()
{
    // Must come before the sends, or the unit would get the old fields and hear the preset only at
    // the next Update.
    ApplyPreset();
    SendParameter(SoundKit::kSFXReverbDryLevel, m_DryLevel);
    SendParameter(SoundKit::kSFXReverbRoom, m_Room);
    SendParameter(SoundKit::kSFXReverbRoomHF, m_RoomHF);
    SendParameter(SoundKit::kSFXReverbDecayTime, m_DecayTime);
    SendParameter(SoundKit::kSFXReverbDecayHFRatio, m_DecayHFRatio);
    SendParameter(SoundKit::kSFXReverbReflectionsLevel, m_ReflectionsLevel);
    SendParameter(SoundKit::kSFXReverbReflectionsDelay, m_ReflectionsDelay);
    SendParameter(SoundKit::kSFXReverbReverbLevel, m_ReverbLevel);
    SendParameter(SoundKit::kSFXReverbReverbDelay, m_ReverbDelay);
    SendParameter(SoundKit::kSFXReverbDiffusion, m_Diffusion);
    SendParameter(SoundKit::kSFXReverbDensity, m_Density);
    SendParameter(SoundKit::kSFXReverbHFReference, m_HFReference);
    SendParameter(SoundKit::kSFXReverbRoomLF, m_RoomLF);
    SendParameter(SoundKit::kSFXReverbLFReference, m_LFReference);
}
