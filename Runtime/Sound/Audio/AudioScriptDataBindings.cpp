// The native side of AudioClip.Create (a clip fed by the script's reader) and of the output and
// spectrum reads of AudioSource and AudioListener. A read that the kit refuses (a spectrum length
// that is no power of two from 64 to 8192, a channel the mix lacks) leaves the array and logs why.
#include <string>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioComponentBindings.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"

namespace
{
ScriptingObject* AudioClip_Construct_Internal()
{
    AudioClip* clip = NewObjectForScript<AudioClip>();
    if (!clip)
        return nullptr;
    clip->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return Scripting::GetOrCreateManagedWrapper(clip);
}

void AudioClip_Init_Internal(ScriptingObject* self, ScriptingString* name, int lengthSamples, int channels,
                             int frequency, MonoBoolean is3D, MonoBoolean stream)
{
    if (AudioClip* clip = ScriptingObjectToObjectOrThrow<AudioClip>(self))
        clip->InitScriptClip(Scripting::ManagedStringToStdString(name), lengthSamples, channels, frequency, is3D != 0,
                             stream != 0);
}

// The array's floats and their count; null for a null or empty array.
float* ArrayFloats(ScriptingArray* array, int& count)
{
    size_t length = array ? Scripting::GetArrayLength(array) : 0;
    count = int(length);
    return length ? static_cast<float*>(Scripting::GetArrayElementPtr(array, 0, sizeof(float))) : nullptr;
}

void ReportRefusedRead(const char* what, int count, int channel, int result)
{
    if (result != SoundKit::kOK)
        NORVO_ERROR(
            Format("%s of %d samples on channel %d failed: %s", what, count, channel, SoundKit::ErrorString(result)));
}

void AudioSource_GetOutputDataHelper(ScriptingObject* self, ScriptingArray* samples, int channel)
{
    AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self);
    int count = 0;
    float* out = ArrayFloats(samples, count);
    SoundKit::Channel main = source ? source->GetMainChannel() : SoundKit::Channel();
    if (out && !main.IsNull())
        ReportRefusedRead("GetOutputData", count, channel, main.GetWaveData(out, count, channel));
}

void AudioSource_GetSpectrumDataHelper(ScriptingObject* self, ScriptingArray* samples, int channel, int window)
{
    AudioSource* source = ScriptingObjectToObjectOrThrow<AudioSource>(self);
    int count = 0;
    float* out = ArrayFloats(samples, count);
    SoundKit::Channel main = source ? source->GetMainChannel() : SoundKit::Channel();
    if (out && !main.IsNull())
        ReportRefusedRead("GetSpectrumData", count, channel, main.GetSpectrum(out, count, channel, window));
}

SoundKit::ChannelGroup* MasterGroup()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetMasterGroup() : nullptr;
}

void AudioListener_GetOutputDataHelper(ScriptingArray* samples, int channel)
{
    int count = 0;
    float* out = ArrayFloats(samples, count);
    SoundKit::ChannelGroup* master = MasterGroup();
    if (out && master)
        ReportRefusedRead("GetOutputData", count, channel, master->GetWaveData(out, count, channel));
}

void AudioListener_GetSpectrumDataHelper(ScriptingArray* samples, int channel, int window)
{
    int count = 0;
    float* out = ArrayFloats(samples, count);
    SoundKit::ChannelGroup* master = MasterGroup();
    if (out && master)
        ReportRefusedRead("GetSpectrumData", count, channel, master->GetSpectrum(out, count, channel, window));
}

const InternalCall kAudioScriptDataBindings[] = {
    {"NorvoEngine.AudioClip::Construct_Internal", NORVO_BINDING(AudioClip_Construct_Internal)},
    {"NorvoEngine.AudioClip::Init_Internal", NORVO_BINDING(AudioClip_Init_Internal)},
    {"NorvoEngine.AudioSource::GetOutputDataHelper", NORVO_BINDING(AudioSource_GetOutputDataHelper)},
    {"NorvoEngine.AudioSource::GetSpectrumDataHelper", NORVO_BINDING(AudioSource_GetSpectrumDataHelper)},
    {"NorvoEngine.AudioListener::GetOutputDataHelper", NORVO_BINDING(AudioListener_GetOutputDataHelper)},
    {"NorvoEngine.AudioListener::GetSpectrumDataHelper", NORVO_BINDING(AudioListener_GetSpectrumDataHelper)},
};
} // namespace

void RegisterAudioScriptDataBindings()
{
    RegisterInternalCalls(kAudioScriptDataBindings);
}
