// The native side of NorvoEngine.AudioSettings (speaker mode, audio clock, output rate, mixer buffer)
// and NorvoEngine.Microphone (devices by name, recording). Without an audio manager each call
// answers its neutral value.
#include "Runtime/Sound/Audio/AudioSettingsBindings.h"

#include <string>
#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioManager.h"

namespace
{
int AudioSettings_get_driverCaps()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetDriverSpeakerMode() : 0;
}

int AudioSettings_get_speakerMode()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetSpeakerMode() : 0;
}

void AudioSettings_set_speakerMode(int mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetSpeakerMode(mode);
}

double AudioSettings_get_dspTime()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetDSPTime() : 0.0;
}

int AudioSettings_get_outputSampleRate()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? manager->GetOutputSampleRate() : 0;
}

void AudioSettings_set_outputSampleRate(int rate)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager && rate != manager->GetOutputSampleRate())
        manager->SetOutputSampleRate(rate);
}

void AudioSettings_SetDSPBufferSize(int length, int count)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetDSPBufferSize(length, count);
}

void AudioSettings_GetDSPBufferSize(int* length, int* count)
{
    int kitLength = 0, kitCount = 0;
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->GetDSPBufferSize(kitLength, kitCount);
    if (length)
        *length = kitLength;
    if (count)
        *count = kitCount;
}

int DeviceID(AudioManager& manager, ScriptingString* name)
{
    return manager.GetMicrophoneDeviceID(name ? Scripting::ManagedStringToStdString(name) : std::string());
}

// The clip "Microphone" that the recording writes into; null where the device cannot record.
ScriptingObject* Microphone_Start(ScriptingString* name, MonoBoolean loop, int lengthSeconds, int frequency)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    const int driver = DeviceID(*manager, name);
    SoundKit::Sound* sound = manager->StartRecord(driver, loop != 0, lengthSeconds, frequency);
    if (!sound)
        return nullptr;
    AudioClip* clip = NewObjectForScript<AudioClip>();
    if (!clip)
    {
        manager->EndRecord(driver);
        return nullptr;
    }
    manager->HandRecordingToClip(driver);
    clip->SetSound(sound);
    clip->SetName("Microphone");
    return Scripting::GetOrCreateManagedWrapper(clip);
}

void Microphone_End(ScriptingString* name)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->EndRecord(DeviceID(*manager, name));
}

ScriptingArray* Microphone_get_devices()
{
    std::vector<std::string> names;
    if (AudioManager* manager = GetAudioManagerPtr())
        names = manager->GetMicrophoneDevices();
    ScriptingClass* stringClass = GetMonoManager().GetWellKnown().System_String;
    ScriptingArray* array = Scripting::CreateArray(stringClass, sizeof(ScriptingObject*), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        Scripting::SetArrayObjectElement(
            array, i, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(names[i].c_str())));
    return array;
}

MonoBoolean Microphone_IsRecording(ScriptingString* name)
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager && manager->IsRecording(DeviceID(*manager, name));
}

int Microphone_GetPosition(ScriptingString* name)
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager ? int(manager->GetRecordPosition(DeviceID(*manager, name))) : 0;
}

void Microphone_GetDeviceCaps(ScriptingString* name, int* minFrequency, int* maxFrequency)
{
    int low = 0, high = 0;
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->GetDeviceCaps(DeviceID(*manager, name), low, high);
    if (minFrequency)
        *minFrequency = low;
    if (maxFrequency)
        *maxFrequency = high;
}

const InternalCall kAudioSettingsBindings[] = {
    {"NorvoEngine.AudioSettings::get_driverCaps", NORVO_BINDING(AudioSettings_get_driverCaps)},
    {"NorvoEngine.AudioSettings::get_speakerMode", NORVO_BINDING(AudioSettings_get_speakerMode)},
    {"NorvoEngine.AudioSettings::set_speakerMode", NORVO_BINDING(AudioSettings_set_speakerMode)},
    {"NorvoEngine.AudioSettings::get_dspTime", NORVO_BINDING(AudioSettings_get_dspTime)},
    {"NorvoEngine.AudioSettings::get_outputSampleRate", NORVO_BINDING(AudioSettings_get_outputSampleRate)},
    {"NorvoEngine.AudioSettings::set_outputSampleRate", NORVO_BINDING(AudioSettings_set_outputSampleRate)},
    {"NorvoEngine.AudioSettings::SetDSPBufferSize", NORVO_BINDING(AudioSettings_SetDSPBufferSize)},
    {"NorvoEngine.AudioSettings::GetDSPBufferSize", NORVO_BINDING(AudioSettings_GetDSPBufferSize)},
    {"NorvoEngine.Microphone::Start", NORVO_BINDING(Microphone_Start)},
    {"NorvoEngine.Microphone::End", NORVO_BINDING(Microphone_End)},
    {"NorvoEngine.Microphone::get_devices", NORVO_BINDING(Microphone_get_devices)},
    {"NorvoEngine.Microphone::IsRecording", NORVO_BINDING(Microphone_IsRecording)},
    {"NorvoEngine.Microphone::GetPosition", NORVO_BINDING(Microphone_GetPosition)},
    {"NorvoEngine.Microphone::GetDeviceCaps", NORVO_BINDING(Microphone_GetDeviceCaps)},
};
} // namespace

void RegisterAudioSettingsBindings()
{
    RegisterInternalCalls(kAudioSettingsBindings);
}
