/*
 * Feeds the listener's transform to the kit through the audio manager and moves the game object's
 * effect filters onto the listener's group. The manager calls both Update and FixedUpdate, and the
 * resolved velocity mode lets at most one of them do the work. Velocity comes from the distance to
 * m_LastPosition, which AddToManager seeds and UpdateAttributes moves on.
 */
#include "Runtime/Sound/Audio/AudioListener.h"

#include <cmath>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Sound/Audio/AudioFilter.h"
#include "Runtime/Sound/Audio/AudioManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioListener)

namespace
{
const int kListenerFixedUpdate = 1, kListenerDynamicUpdate = 2;

SoundKit::Vector3 ListenerToKit(const Vector3f& v)
{
    SoundKit::Vector3 out;
    out.x = v.x;
    out.y = v.y;
    out.z = v.z;
    return out;
}

// Lengths up to 1e-5 give the zero vector instead of a huge scale factor; (0, 3, 4) has length 5
// and becomes (0, 0.6, 0.8).
Vector3f NormalizedOrZero(const Vector3f& v)
{
    float length = Magnitude(v);
    return length > 1e-5f ? v * (1.0f / length) : Vector3f();
}
} // namespace

AudioListener::~AudioListener()
{
    // The manager may be absent at destruction, hence the tested pointer; while it lives, its list
    // must not keep this address.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
}

template <class TransferFunction> void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(AudioListener)

Vector3f AudioListener::GetWorldPosition() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    return transform ? transform->GetPosition() : Vector3f();
}

// Automatic mode is settled once and stored: a Rigidbody added later has no effect until the mode
// is set back to 0.
int AudioListener::ResolveVelocityUpdateMode()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityUpdateMode(GetGameObject());
    return m_VelocityUpdateMode;
}

void AudioListener::Update()
{
    if (ResolveVelocityUpdateMode() == kListenerDynamicUpdate)
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    if (ResolveVelocityUpdateMode() == kListenerFixedUpdate)
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    AudioManager* manager = GetAudioManagerPtr();
    if (!transform || !manager)
        return;
    Vector3f position = transform->GetPosition();
    // A zero frame delta gives no velocity rather than an infinite one.
    float inverseDelta = GetTimeManagerPtr() ? GetTimeManager().GetInvDeltaTime() : 0.0f;
    // Moving 0.5 units with an inverse delta of 50 gives 25 units per second.
    Vector3f velocity = (position - m_LastPosition) * (std::isfinite(inverseDelta) ? inverseDelta : 0.0f);
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z))
        velocity = Vector3f();
    Vector3f forward = NormalizedOrZero(transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    Vector3f up = NormalizedOrZero(transform->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
    manager->SetListenerAttributes(ListenerToKit(position), ListenerToKit(velocity), ListenerToKit(forward),
                                   ListenerToKit(up));
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    Norvo::GameObject* gameObject = GetGameObject();
    if (!manager || !manager->GetFXIgnoreVolumeGroup() || !gameObject)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Norvo::Component* component = gameObject->GetComponentPtrAtIndex(i);
        if (!component || !Object::IsDerivedFromClassID(component->GetCachedClassID(), ClassID::kAudioFilter))
            continue;
        SoundKit::DSP* dsp = static_cast<AudioFilter*>(component)->GetDSP();
        if (!dsp)
            continue;
        // The unit may already sit in another group, so it is detached before it is added here.
        // GetDSP also makes units for disabled filters, which stay bypassed.
        dsp->Remove();
        SoundKit::Result result = manager->GetFXIgnoreVolumeGroup()->AddDSP(dsp);
        if (result != SoundKit::kOK)
            NORVO_ERROR(SoundKit::ErrorString(result));
    }
}

void AudioListener::Cleanup()
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject)
        return;
    // Only the units go; the filter components stay, and a later ApplyFilters makes new units
    // through GetDSP.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Norvo::Component* component = gameObject->GetComponentPtrAtIndex(i);
        if (component && Object::IsDerivedFromClassID(component->GetCachedClassID(), ClassID::kAudioFilter))
            static_cast<AudioFilter*>(component)->ReleaseDSP();
    }
}

void AudioListener::AddToManager()
{
    // Seeding the position here keeps the first update from reading the distance from an old or
    // zero position as speed.
    m_LastPosition = GetWorldPosition();
    GetAudioManager().AddAudioListener(this);
    ApplyFilters();
}

void AudioListener::RemoveFromManager()
{
    GetAudioManager().RemoveAudioListener(this);
}
