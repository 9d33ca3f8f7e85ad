// The native side of NorvoEngine.AudioSource, AudioListener and AudioClip. Each call resolves its
// object first, so a gone one raises NullReferenceException and answers 0.
#include "Runtime/Sound/Audio/AudioComponentBindings.h"

#include <cmath>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioListener.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"

namespace
{
// A start delay in samples of the deprecated Play argument, at this rate.
const double kDeprecatedDelayRate = 44100.0;

// The expression is pasted in behind the null test and refers to the local by its name, source, so
// that name is part of the macro's contract. The cast brings the native result to the type the
// managed side expects, for example MonoBoolean for flags. With no object the answer is type(),
// which is zero.
#define SOURCE_GETTER(name, type, expression)                                                                          \
    type AudioSource_get_##name(ScriptingObject* self)                                                                 \
    {                                                                                                                  \
        AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self);                                       \
        return source ? static_cast<type>(expression) : type();                                                        \
    }
// The statement sees two names, source and value, and runs only when the object resolves. A
// property can therefore assign a field, as playOnAwake does, or call a setter.
#define SOURCE_SETTER(name, type, statement)                                                                           \
    void AudioSource_set_##name(ScriptingObject* self, type value)                                                     \
    {                                                                                                                  \
        if (AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self))                                   \
        {                                                                                                              \
            statement;                                                                                                 \
        }                                                                                                              \
    }

// The timeSamples setter clamps before its cast: -5 becomes 0, where a bare cast to unsigned would
// ask for position 4294967291. Flags count as true for any value but 0. Pitch has only its getter
// here, as its setter filters values and is written out below.
SOURCE_GETTER(volume, float, source->GetVolume())
SOURCE_SETTER(volume, float, source->SetVolume(value))
SOURCE_GETTER(pitch, float, source->GetPitch())
SOURCE_GETTER(time, float, source->GetTime())
SOURCE_SETTER(time, float, source->SetTime(value))
SOURCE_GETTER(timeSamples, int, source->GetTimeSamples())
SOURCE_SETTER(timeSamples, int, source->SetTimeSamples(unsigned(value < 0 ? 0 : value)))
SOURCE_GETTER(loop, MonoBoolean, source->GetLoop())
SOURCE_SETTER(loop, MonoBoolean, source->SetLoop(value != 0))
SOURCE_GETTER(mute, MonoBoolean, source->GetMute())
SOURCE_SETTER(mute, MonoBoolean, source->SetMute(value != 0))
SOURCE_GETTER(playOnAwake, MonoBoolean, source->m_PlayOnAwake)
SOURCE_SETTER(playOnAwake, MonoBoolean, source->m_PlayOnAwake = value != 0)
SOURCE_GETTER(ignoreListenerPause, MonoBoolean, source->GetIgnoreListenerPause())
SOURCE_SETTER(ignoreListenerPause, MonoBoolean, source->SetIgnoreListenerPause(value != 0))
SOURCE_GETTER(velocityUpdateMode, int, source->GetVelocityUpdateMode())
SOURCE_SETTER(velocityUpdateMode, int, source->SetVelocityUpdateMode(value))
SOURCE_GETTER(panLevel, float, source->GetPanLevel())
SOURCE_SETTER(panLevel, float, source->SetPanLevel(value))
SOURCE_GETTER(spread, float, source->GetSpread())
SOURCE_SETTER(spread, float, source->SetSpread(value))
SOURCE_GETTER(bypassEffects, MonoBoolean, source->m_BypassEffects)
SOURCE_SETTER(bypassEffects, MonoBoolean, source->SetBypassEffects(value != 0))
SOURCE_GETTER(bypassListenerEffects, MonoBoolean, source->m_BypassListenerEffects)
SOURCE_SETTER(bypassListenerEffects, MonoBoolean, source->SetBypassListenerEffects(value != 0))
SOURCE_GETTER(dopplerLevel, float, source->m_DopplerLevel)
SOURCE_SETTER(dopplerLevel, float, source->SetDopplerLevel(value))
SOURCE_GETTER(priority, int, source->m_Priority)
SOURCE_SETTER(priority, int, source->SetPriority(value))
SOURCE_GETTER(minDistance, float, source->GetMinDistance())
SOURCE_SETTER(minDistance, float, source->SetMinDistance(value))
SOURCE_GETTER(maxDistance, float, source->GetMaxDistance())
SOURCE_SETTER(maxDistance, float, source->SetMaxDistance(value))
SOURCE_GETTER(pan, float, source->GetPan())
SOURCE_SETTER(pan, float, source->SetPan(value))
SOURCE_GETTER(rolloffMode, int, source->GetRolloffMode())
SOURCE_SETTER(rolloffMode, int, source->SetRolloffMode(value))
SOURCE_GETTER(isPlaying, MonoBoolean, source->IsPlaying())
SOURCE_GETTER(ignoreListenerVolume, MonoBoolean, source->GetIgnoreListenerVolume())
SOURCE_SETTER(ignoreListenerVolume, MonoBoolean, source->SetIgnoreListenerVolume(value != 0))
SOURCE_GETTER(bypassReverbZones, MonoBoolean, source->m_BypassReverbZones)
SOURCE_SETTER(bypassReverbZones, MonoBoolean, source->SetBypassReverbZones(value != 0))

// Properties of an older distance model: each access only says what replaced it.
#define RETIRED_SOURCE_PROPERTY(name)                                                                                  \
    float AudioSource_get_##name(ScriptingObject* self)                                                                \
    {                                                                                                                  \
        if (ScriptingObjectToObjectOrThrow<AudioSource>(self))                                                         \
            NORVO_ERROR(#name " is not supported anymore. Use min-, maxDistance and rolloffMode instead.");            \
        return 0.0f;                                                                                                   \
    }                                                                                                                  \
    void AudioSource_set_##name(ScriptingObject* self, float)                                                          \
    {                                                                                                                  \
        if (ScriptingObjectToObjectOrThrow<AudioSource>(self))                                                         \
            NORVO_ERROR(#name " is not supported anymore. Use min-, maxDistance and rolloffMode instead.");            \
    }
RETIRED_SOURCE_PROPERTY(minVolume)
RETIRED_SOURCE_PROPERTY(maxVolume)
RETIRED_SOURCE_PROPERTY(rolloffFactor)
#undef RETIRED_SOURCE_PROPERTY

void AudioSource_set_pitch(ScriptingObject* self, float value)
{
    AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self);
    if (!source)
        return;
    // Infinity and NaN are dropped with a warning that names the source, and SetPitch is not
    // called. Both need a test, since isinf is false for NaN. Finite values, negative ones and 0
    // included, are passed on.
    if (std::isinf(value))
        NORVO_WARNING_OBJECT("Attempt to set pitch to infinite value from script ignored!", source->GetInstanceID());
    else if (std::isnan(value))
        NORVO_WARNING_OBJECT("Attempt to set pitch to NaN value from script ignored!", source->GetInstanceID());
    else
        source->SetPitch(value);
}

// Null has two meanings: the source has no clip, or the source is gone and an exception was
// raised.
ScriptingObject* AudioSource_get_clip(ScriptingObject* self)
{
    AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self);
    AudioClip* clip = source ? source->GetClip() : nullptr;
    return clip ? Scripting::GetOrCreateManagedWrapper(clip) : nullptr;
}

// Only self is resolved with the throwing call. The clip takes the plain one, and a null result is
// passed on to SetClip instead of stopping here.
void AudioSource_set_clip(ScriptingObject* self, ScriptingObject* clip)
{
    if (AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self))
        source->SetClip(ScriptingObjectToObject<AudioClip>(clip));
}

// The one argument of AudioSource::Play carries both kinds of start: these bindings pass a delay
// in seconds as a negative number, a scheduled time as a positive one, and 0 for a plain Play. The
// sign must survive any change here, or a delay would be taken for a scheduled time.
void AudioSource_Play(ScriptingObject* self, uint64_t delaySamples)
{
    AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self);
    if (!source)
        return;
    if (delaySamples == 0)
    {
        source->Play(0.0);
        return;
    }
    NORVO_WARNING("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!");
    // The samples are counted at a fixed 44100 per second, whatever the clip's own frequency:
    // 22050 gives -0.5, a delay of half a second.
    source->Play(-(double(delaySamples) / kDeprecatedDelayRate));
}

void AudioSource_PlayDelayed(ScriptingObject* self, float delay)
{
    // A negative or NaN delay fails the comparison and counts as 0. Without this, -2 would be
    // negated to 2 and look like a scheduled time. A delay of 1.5 is passed as -1.5.
    if (AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self))
        source->Play(-double(delay > 0.0f ? delay : 0.0f));
}

void AudioSource_PlayScheduled(ScriptingObject* self, double time)
{
    // The counterpart of PlayDelayed: a time of 0 or less, or NaN, becomes 0.0, the value a plain
    // Play uses. A negative time let through would look like a delay.
    if (AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self))
        source->Play(time > 0.0 ? time : 0.0);
}

// The two SetScheduled calls do not go through Play, so the sign rule for delays does not apply
// and the time is handed on unchanged.
void AudioSource_SetScheduledStartTime(ScriptingObject* self, double time)
{
    if (AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self))
        source->SetScheduledStartTime(time);
}

void AudioSource_SetScheduledEndTime(ScriptingObject* self, double time)
{
    if (AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self))
        source->SetScheduledEndTime(time);
}

void AudioSource_Stop(ScriptingObject* self)
{
    if (AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self))
        source->Stop(true);
}

// The INTERNAL_CALL_ prefix also stands in the string registered below, and Mono binds by that
// string, so the entry has to match the managed method's name.
void AudioSource_INTERNAL_CALL_Pause(ScriptingObject* self)
{
    if (AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self))
        source->Pause();
}

// A gone source raises, but a clip that does not resolve is ignored without a message. The source
// is resolved first, so it still raises when the clip is null too.
void AudioSource_PlayOneShot(ScriptingObject* self, ScriptingObject* clip, float volumeScale)
{
    AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self);
    AudioClip* native = ScriptingObjectToObject<AudioClip>(clip);
    if (source && native)
        source->PlayOneShot(native, volumeScale);
}

// Volume and pause take no self: they belong to the AudioManager, not to a listener component.
// Without a manager, volume reads 0, pause reads false and the setters do nothing.
float AudioListener_get_volume()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetVolume() : 0.0f;
}

void AudioListener_set_volume(float volume)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetVolume(volume);
}

MonoBoolean AudioListener_get_pause()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager && manager->GetPause();
}

void AudioListener_set_pause(MonoBoolean pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause != 0);
}

// Unlike volume and pause, this mode is kept by the listener itself, so self must resolve.
int AudioListener_get_velocityUpdateMode(ScriptingObject* self)
{
    AudioListener* listener = ScriptingObjectToObjectOrThrow<AudioListener>(self);
    return listener ? listener->GetVelocityUpdateMode() : 0;
}

void AudioListener_set_velocityUpdateMode(ScriptingObject* self, int mode)
{
    if (AudioListener* listener = ScriptingObjectToObjectOrThrow<AudioListener>(self))
        listener->SetVelocityUpdateMode(mode);
}

// The same pattern as SOURCE_GETTER, with the local named clip. It has no setter twin, because the
// properties made from it are read-only to scripts.
#define CLIP_GETTER(name, type, expression)                                                                            \
    type AudioClip_get_##name(ScriptingObject* self)                                                                   \
    {                                                                                                                  \
        AudioClip* clip = ScriptingObjectToObjectOrThrow<AudioClip>(self);                                             \
        return clip ? static_cast<type>(expression) : type();                                                          \
    }

CLIP_GETTER(length, float, clip->GetLength())
CLIP_GETTER(samples, int, clip->GetSampleCount())
CLIP_GETTER(channels, int, clip->GetChannelCount())
CLIP_GETTER(frequency, int, clip->GetFrequency())
CLIP_GETTER(isReadyToPlay, MonoBoolean, clip->IsReadyToPlay())

void AudioClip_GetData(ScriptingObject* self, ScriptingArray* data, int offsetSamples)
{
    AudioClip* clip = ScriptingObjectToObjectOrThrow<AudioClip>(self);
    // No array, or a clip that reports no channels, ends the call without an exception. The
    // channel test also keeps the division below from dividing by zero.
    if (!clip || !data || clip->GetChannelCount() < 1)
        return;
    if (offsetSamples < 0)
    {
        Scripting::RaiseArgumentException("AudioClip.GetData failed; invalid offsetSamples");
        return;
    }
    size_t length = Scripting::GetArrayLength(data);
    // An empty array has no element 0 to point at, so the call ends before the address is taken.
    if (length == 0)
        return;
    // The pointer leads into the managed array itself, so the samples land in the caller's array
    // with no copy back.
    float* values = static_cast<float*>(Scripting::GetArrayElementPtr(data, 0, sizeof(float)));
    // The array length counts floats, while GetData takes samples per channel: 1000 floats of a
    // stereo clip ask for 500. The division rounds down, so 1001 floats also ask for 500.
    clip->GetData(values, unsigned(length / size_t(clip->GetChannelCount())), unsigned(offsetSamples));
}

void AudioClip_SetData(ScriptingObject* self, ScriptingArray* data, int offsetSamples)
{
    AudioClip* clip = ScriptingObjectToObjectOrThrow<AudioClip>(self);
    if (!clip)
        return;
    // The offset is bounded by the clip: with 100 samples, 0 to 99 pass and 100 raises. The sign
    // test comes first, so the cast sees no negative value. A clip with 0 samples refuses every
    // offset, 0 included.
    if (offsetSamples < 0 || unsigned(offsetSamples) >= clip->GetSampleCount())
    {
        Scripting::RaiseArgumentException("AudioClip.SetData failed; invalid offsetSamples");
        return;
    }
    // A null array and an empty one are treated alike and raise, where GetData returns quietly for
    // both.
    size_t length = data ? Scripting::GetArrayLength(data) : 0;
    if (length == 0)
    {
        Scripting::RaiseArgumentException("AudioClip.SetData failed; invalid data");
        return;
    }
    // Tested after the arguments, so bad arguments raise even for a clip without channels. It
    // guards the division that follows.
    if (clip->GetChannelCount() < 1)
        return;
    const float* values = static_cast<const float*>(Scripting::GetArrayElementPtr(data, 0, sizeof(float)));
    // As in GetData, floats become samples per channel and a partial last one is dropped: 7 floats
    // for 2 channels pass 3.
    clip->SetData(values, unsigned(length / size_t(clip->GetChannelCount())), unsigned(offsetSamples));
}

// Mono finds an internal call by its string, so these must match the managed declarations exactly;
// the C++ compiler cannot notice a typo in them. SOURCE_PROPERTY makes a get and a set entry from
// one name and needs both functions to exist, which is why isPlaying, with a getter only, has its
// own line. The functions are local to this file, so a new binding is reachable only once it is
// listed here.
const InternalCall kAudioComponentBindings[] = {
#define SOURCE_PROPERTY(name)                                                                                          \
    {"NorvoEngine.AudioSource::get_" #name, NORVO_BINDING(AudioSource_get_##name)},                                    \
    {                                                                                                                  \
        "NorvoEngine.AudioSource::set_" #name, NORVO_BINDING(AudioSource_set_##name)                                   \
    }
    SOURCE_PROPERTY(volume),
    SOURCE_PROPERTY(pitch),
    SOURCE_PROPERTY(time),
    SOURCE_PROPERTY(timeSamples),
    SOURCE_PROPERTY(clip),
    SOURCE_PROPERTY(loop),
    SOURCE_PROPERTY(mute),
    SOURCE_PROPERTY(playOnAwake),
    SOURCE_PROPERTY(ignoreListenerPause),
    SOURCE_PROPERTY(velocityUpdateMode),
    SOURCE_PROPERTY(panLevel),
    SOURCE_PROPERTY(spread),
    SOURCE_PROPERTY(bypassEffects),
    SOURCE_PROPERTY(bypassListenerEffects),
    SOURCE_PROPERTY(dopplerLevel),
    SOURCE_PROPERTY(priority),
    SOURCE_PROPERTY(minDistance),
    SOURCE_PROPERTY(maxDistance),
    SOURCE_PROPERTY(pan),
    SOURCE_PROPERTY(rolloffMode),
    SOURCE_PROPERTY(ignoreListenerVolume),
    SOURCE_PROPERTY(bypassReverbZones),
    SOURCE_PROPERTY(minVolume),
    SOURCE_PROPERTY(maxVolume),
    SOURCE_PROPERTY(rolloffFactor),
#undef SOURCE_PROPERTY
    {"NorvoEngine.AudioSource::get_isPlaying", NORVO_BINDING(AudioSource_get_isPlaying)},
    {"NorvoEngine.AudioSource::Play", NORVO_BINDING(AudioSource_Play)},
    {"NorvoEngine.AudioSource::PlayDelayed", NORVO_BINDING(AudioSource_PlayDelayed)},
    {"NorvoEngine.AudioSource::PlayScheduled", NORVO_BINDING(AudioSource_PlayScheduled)},
    {"NorvoEngine.AudioSource::SetScheduledStartTime", NORVO_BINDING(AudioSource_SetScheduledStartTime)},
    {"NorvoEngine.AudioSource::SetScheduledEndTime", NORVO_BINDING(AudioSource_SetScheduledEndTime)},
    {"NorvoEngine.AudioSource::Stop", NORVO_BINDING(AudioSource_Stop)},
    {"NorvoEngine.AudioSource::INTERNAL_CALL_Pause", NORVO_BINDING(AudioSource_INTERNAL_CALL_Pause)},
    {"NorvoEngine.AudioSource::PlayOneShot", NORVO_BINDING(AudioSource_PlayOneShot)},
    {"NorvoEngine.AudioListener::get_volume", NORVO_BINDING(AudioListener_get_volume)},
    {"NorvoEngine.AudioListener::set_volume", NORVO_BINDING(AudioListener_set_volume)},
    {"NorvoEngine.AudioListener::get_pause", NORVO_BINDING(AudioListener_get_pause)},
    {"NorvoEngine.AudioListener::set_pause", NORVO_BINDING(AudioListener_set_pause)},
    {"NorvoEngine.AudioListener::get_velocityUpdateMode", NORVO_BINDING(AudioListener_get_velocityUpdateMode)},
    {"NorvoEngine.AudioListener::set_velocityUpdateMode", NORVO_BINDING(AudioListener_set_velocityUpdateMode)},
    {"NorvoEngine.AudioClip::get_length", NORVO_BINDING(AudioClip_get_length)},
    {"NorvoEngine.AudioClip::get_samples", NORVO_BINDING(AudioClip_get_samples)},
    {"NorvoEngine.AudioClip::get_channels", NORVO_BINDING(AudioClip_get_channels)},
    {"NorvoEngine.AudioClip::get_frequency", NORVO_BINDING(AudioClip_get_frequency)},
    {"NorvoEngine.AudioClip::get_isReadyToPlay", NORVO_BINDING(AudioClip_get_isReadyToPlay)},
    {"NorvoEngine.AudioClip::GetData", NORVO_BINDING(AudioClip_GetData)},
    {"NorvoEngine.AudioClip::SetData", NORVO_BINDING(AudioClip_SetData)},
};
} // namespace

// This must run before managed code first uses these members, since Mono cannot resolve an
// internal call that is not registered by then.
void RegisterAudioComponentBindings()
{
    RegisterInternalCalls(kAudioComponentBindings);
    RegisterAudioScriptDataBindings();
    RegisterAudioDownloadBindings();
}
