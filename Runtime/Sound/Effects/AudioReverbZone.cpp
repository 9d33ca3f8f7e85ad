/*
 * Keeps one kit reverb in step with a game object's position and with settings that come either
 * from a preset row or from the zone's own fields. BuildProperties makes that choice,
 * ApplyPresetToFields copies the outcome back into the fields, and PushToKit sends it along with
 * the position and distances. Loading, script changes and activation go through PushToKit, which
 * does nothing until Activate has created the reverb, so settings changed earlier are sent on
 * activation.
 */
#include "Runtime/Sound/Effects/AudioReverbZone.h"

#include "Platform/SoundKit/Reverb.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Effects/EffectClamp.h"
#include "Runtime/Sound/Effects/ReverbPresets.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioReverbZone)

namespace
{
const int kDefaultZonePreset = 1;
} // namespace

AudioReverbZone::AudioReverbZone(MemLabel label) : Behaviour(label)
{
    m_RoomLF = 0;
    m_HFReference = 5000.0f;
    m_LFReference = 250.0f;
    ResetToDefaults();
}

AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
    // The manager may already be gone when a zone is destroyed, so the pointer is tested first.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(this);
}

void AudioReverbZone::ResetToDefaults()
{
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    // The preset is set before ApplyPresetToFields, which reads it to pick the row whose values
    // become the field defaults.
    m_ReverbPreset = kDefaultZonePreset;
    ApplyPresetToFields();
}

template <class TransferFunction> void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Reflections, "m_Reflections");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Reverb, "m_Reverb");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
}

NORVO_IMPLEMENT_TRANSFER(AudioReverbZone)

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    // The minimum is settled first because the maximum is then raised to it: -5 and -8 both become
    // 0, and 20 with 15 becomes 20 with 20.
    if (m_MinDistance < 0.0f)
        m_MinDistance = 0.0f;
    if (m_MaxDistance < m_MinDistance)
        m_MaxDistance = m_MinDistance;
    ClampField(m_Room, -10000, 0);
    ClampField(m_RoomHF, -10000, 0);
    ClampField(m_RoomLF, -10000, 0);
    ClampField(m_DecayTime, 0.1f, 20.0f);
    ClampField(m_DecayHFRatio, 0.1f, 2.0f);
    ClampField(m_Reflections, -10000, 1000);
    ClampField(m_ReflectionsDelay, 0.0f, 0.3f);
    ClampField(m_Reverb, -10000, 2000);
    ClampField(m_ReverbDelay, 0.0f, 0.1f);
    ClampField(m_HFReference, 1000.0f, 20000.0f);
    ClampField(m_LFReference, 20.0f, 1000.0f);
    ClampField(m_RoomRolloffFactor, 0.0f, 10.0f);
    ClampField(m_Diffusion, 0.0f, 100.0f);
    ClampField(m_Density, 0.0f, 100.0f);
}

// A table preset wins over the fields: under preset 5 an edited m_Room stays in the object, but
// the record carries the row's room. Otherwise the record is filled from the fields, and members
// that have no field here get fixed values.
SoundKit::ReverbProperties AudioReverbZone::BuildProperties() const
{
    if (IsTableReverbPreset(m_ReverbPreset))
        return GetReverbPreset(m_ReverbPreset);
    SoundKit::ReverbProperties p;
    p.instance = 0;
    p.environment = -1;
    p.environmentDiffusion = 1.0f;
    p.room = m_Room;
    p.roomHF = m_RoomHF;
    p.roomLF = m_RoomLF;
    p.decayTime = m_DecayTime;
    p.decayHFRatio = m_DecayHFRatio;
    p.decayLFRatio = 1.0f;
    p.reflections = m_Reflections;
    p.reflectionsDelay = m_ReflectionsDelay;
    p.reverb = m_Reverb;
    p.reverbDelay = m_ReverbDelay;
    p.modulationTime = 0.25f;
    p.modulationDepth = 0.0f;
    p.hfReference = m_HFReference;
    p.lfReference = m_LFReference;
    p.diffusion = m_Diffusion;
    p.density = m_Density;
    p.flags = 0x33f;
    return p;
}

void AudioReverbZone::ApplyPresetToFields()
{
    // Under a user preset the record was built from these same fields, so copying it back leaves
    // the ones it carries unchanged.
    const SoundKit::ReverbProperties p = BuildProperties();
    m_Room = p.room;
    m_RoomHF = p.roomHF;
    m_RoomLF = p.roomLF;
    m_DecayTime = p.decayTime;
    m_DecayHFRatio = p.decayHFRatio;
    m_Reflections = p.reflections;
    m_ReflectionsDelay = p.reflectionsDelay;
    m_Reverb = p.reverb;
    m_ReverbDelay = p.reverbDelay;
    m_HFReference = p.hfReference;
    m_LFReference = p.lfReference;
    m_Diffusion = p.diffusion;
    m_Density = p.density;
    m_RoomRolloffFactor = 0.0f;
}

SoundKit::Vector3 AudioReverbZone::WorldPosition() const
{
    SoundKit::Vector3 out;
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (transform)
    {
        Vector3f position = transform->GetPosition();
        out.x = position.x;
        out.y = position.y;
        out.z = position.z;
    }
    return out;
}

void AudioReverbZone::PushToKit()
{
    if (!m_KitReverb)
        return;
    SoundKit::Vector3 position = WorldPosition();
    m_KitReverb->Set3DAttributes(&position, m_MinDistance, m_MaxDistance);
    SoundKit::ReverbProperties properties = BuildProperties();
    m_KitReverb->SetProperties(&properties);
}

void AudioReverbZone::Update()
{
    if (!m_KitReverb)
        return;
    SoundKit::Vector3 position = WorldPosition();
    m_KitReverb->Set3DAttributes(&position, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::Activate()
{
    AudioManager* manager = GetAudioManagerPtr();
    SoundKit::System* system = manager ? manager->GetSystem() : nullptr;
    if (!system)
        return;
    // A reverb kept from an earlier activation is used again with its settings sent afresh.
    if (!m_KitReverb)
    {
        SoundKit::Result result = system->CreateReverb(&m_KitReverb);
        if (result != SoundKit::kOK)
        {
            // Update, PushToKit and ReleaseReverb all test for null, so after a failure they
            // simply do nothing.
            m_KitReverb = nullptr;
            NORVO_ERROR(SoundKit::ErrorString(result));
        }
    }
    if (m_KitReverb)
        m_KitReverb->SetActive(true);
    PushToKit();
    system->Update();
}

void AudioReverbZone::ReleaseReverb()
{
    if (!m_KitReverb)
        return;
    m_KitReverb->Release();
    // Cleared so that a second release does nothing and Activate knows it has to create a new
    // reverb.
    m_KitReverb = nullptr;
}

void AudioReverbZone::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // A loaded preset may be negative, so it is corrected before it selects the settings: -3
    // becomes 27, and BuildProperties then uses the fields.
    m_ReverbPreset = ValidReverbPreset(m_ReverbPreset);
    Super::AwakeFromLoad(mode);
    ApplyPresetToFields();
    PushToKit();
}

void AudioReverbZone::AddToManager()
{
    Activate();
    GetAudioManager().AddAudioReverbZone(this);
}

void AudioReverbZone::RemoveFromManager()
{
    // The reverb is switched off but kept, so enabling the zone again finds the same one in
    // Activate.
    if (m_KitReverb)
        m_KitReverb->SetActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(this);
}

// Clamping comes first so that the kit gets the bounded values. Under a table preset the record
// still comes from the row, so of the script's changes only the distances reach the kit.
void AudioReverbZone::SetFromScript()
{
    CheckConsistency();
    PushToKit();
}

void AudioReverbZone::SetReverbPreset(int preset)
{
    // Corrected before the comparison, so -1 while 27 is stored counts as the same preset and
    // returns early.
    preset = ValidReverbPreset(preset);
    if (preset == m_ReverbPreset)
        return;
    m_ReverbPreset = preset;
    ApplyPresetToFields();
    PushToKit();
}
