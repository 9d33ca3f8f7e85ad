// Clips fed by scripts: the kit asks the clip's managed reader for float samples (on the mixer
// thread for a stream), and tells its set-position callback where a stream seeks to. Microphone
// recordings are clips too: they adopt the recording's sound.
#include <cstring>

#include "Platform/SoundKit/Sound.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/MixerThreadScripting.h"
#include "Runtime/Sound/Audio/ScriptBuffers.h"

namespace
{
const int kFloatBits = 32;

// InitScriptClip looks the methods up and keeps the handles in the clip, so the mixer-thread
// callbacks only test a pointer instead of searching by name.
ScriptingMethodHandle* FindClipCallback(const char* name)
{
    return Scripting::GetMethodByNames("NorvoEngine.dll", "NorvoEngine", "AudioClip", name).method;
}

// The user data must be the AudioClip itself, since the cast is unchecked: CreateScriptSound puts
// it there through info.userData, SetSound through SetUserData. A null sound gives a null clip,
// which the callbacks test for.
AudioClip* ClipOfSound(SoundKit::Sound* sound)
{
    return sound ? static_cast<AudioClip*>(sound->GetUserDataInCallback()) : nullptr;
}
} // namespace

bool AudioClip::InitScriptClip(const std::string& name, int lengthSamples, int channels, int frequency, bool is3D,
                               bool stream)
{
    // The sounds go first because their callbacks call into m_ScriptInstance. In the other order,
    // the mixer thread could still use an instance whose handle is already freed.
    ReleaseSounds();
    ReleaseScriptInstance();
    m_ScriptCreated = true;
    // A negative length becomes 0, which CreateScriptSound refuses. Cast directly, -5 would turn
    // into 4294967291 samples.
    m_ScriptLengthSamples = unsigned(lengthSamples > 0 ? lengthSamples : 0);
    m_ScriptStream = stream;
    m_Channels = channels;
    m_Frequency = frequency;
    m_3D = is3D;
    m_Format = SoundKit::kFormatPCMFloat;
    m_BitsPerSample = kFloatBits;
    m_Type = 0;
    m_Stream = kDecompressOnLoad;
    m_AudioData.clear();
    SetName(name.c_str());
    m_ScriptDomain = Scripting::GetCurrentDomain();
    m_ReaderMethod = FindClipCallback("InvokePCMReaderCallback_Internal");
    m_SetPositionMethod = FindClipCallback("InvokePCMSetPositionCallback_Internal");
    m_ScriptInstance = GetCachedScriptingObject();
    // The handle keeps the managed object alive while the callbacks use the bare pointer.
    // ReleaseScriptInstance gives it back.
    if (m_ScriptInstance)
        m_ScriptInstanceHandle = Scripting::NewGCHandle(m_ScriptInstance);
    // Called only so that the shared arrays exist: ReadScriptSamples merely fetches the published
    // ones and reads nothing while there are none.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->GetScriptBuffers();
    return Load();
}

void AudioClip::ReleaseScriptInstance()
{
    if (m_ScriptInstanceHandle)
        Scripting::FreeGCHandle(m_ScriptInstanceHandle);
    m_ScriptInstanceHandle = 0;
    m_ScriptInstance = nullptr;
}

SoundKit::Sound* AudioClip::CreateScriptSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || m_Channels < 1 || m_Frequency < 1 || m_ScriptLengthSamples == 0)
        return nullptr;
    // The product is taken in 64 bits so the limit check sees the true size. 600,000,000 samples x
    // 2 channels x 4 bytes is 4,800,000,000, which in 32 bits would wrap to 505,032,704 and pass.
    const uint64_t bytes = uint64_t(m_ScriptLengthSamples) * unsigned(m_Channels) * sizeof(float);
    if (bytes > 0x7fffffffu)
    {
        NORVO_ERROR_OBJECT(Format("The clip '%s' of %u samples x %d channels is too long", GetName(),
                                  m_ScriptLengthSamples, m_Channels),
                           GetInstanceID());
        return nullptr;
    }
    SoundKit::CreateSoundInfo info;
    info.length = unsigned(bytes);
    info.format = SoundKit::kFormatPCMFloat;
    info.numChannels = m_Channels;
    info.defaultFrequency = m_Frequency;
    info.userData = this;
    info.pcmReadCallback = &ReadScriptSamples;
    info.pcmSetPositionCallback = &SetScriptPosition;
    return manager->CreateSound(GetName(), &info, GetCreationMode());
}

SoundKit::Result AudioClip::ReadScriptSamples(SoundKit::Sound* sound, void* data, unsigned int length)
{
    AudioClip* clip = ClipOfSound(sound);
    AudioManager* manager = GetAudioManagerPtr();
    ScriptBuffers* buffers = manager ? manager->GetPublishedScriptBuffers() : nullptr;
    if (!clip || !buffers || !clip->m_ScriptInstance || !clip->m_ReaderMethod)
        return SoundKit::kOK;
    // The kit counts bytes, the reader floats over all channels: 4096 bytes are 1024 floats, or
    // 512 samples of a stereo clip.
    const size_t count = length / sizeof(float);
    if (!SetScriptArrayLength(buffers->reader, ScriptBuffers::kReaderCapacity, count))
    {
        NORVO_ERROR_OBJECT(Format("A read of %u samples is larger than the reader array", unsigned(count)),
                           clip->GetInstanceID());
        return SoundKit::kOK;
    }
    // The array is shared by every clip: a reader that writes nothing gives silence, not the last read.
    float* floats = GetScriptArrayFloats(buffers->reader);
    std::memset(floats, 0, count * sizeof(float));
    // Managed code may run only on a thread attached to the runtime, and the mixer thread belongs
    // to the kit, so this must come before the call.
    EnsureThreadAttachedForScripts(clip->m_ScriptDomain);
    ScriptingInvocation invocation(clip->m_ReaderMethod, true);
    invocation.object = clip->m_ScriptInstance;
    invocation.logObject = clip->GetInstanceID();
    invocation.arguments.AddArray(buffers->reader);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    // A reader that threw leaves the kit's buffer as it was.
    if (!exception)
        std::memcpy(data, floats, count * sizeof(float));
    return SoundKit::kOK;
}

// The position travels as a plain int argument, so unlike ReadScriptSamples this needs no shared
// array.
SoundKit::Result AudioClip::SetScriptPosition(SoundKit::Sound* sound, int, unsigned int position, int)
{
    AudioClip* clip = ClipOfSound(sound);
    if (!clip || !clip->m_ScriptInstance || !clip->m_SetPositionMethod)
        return SoundKit::kOK;
    EnsureThreadAttachedForScripts(clip->m_ScriptDomain);
    ScriptingInvocation invocation(clip->m_SetPositionMethod, true);
    invocation.object = clip->m_ScriptInstance;
    invocation.logObject = clip->GetInstanceID();
    invocation.arguments.AddInt(int(position));
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    return SoundKit::kOK;
}

void AudioClip::SetSound(SoundKit::Sound* sound)
{
    ReleaseSounds();
    if (!sound)
        return;
    m_Sound = sound;
    // An adopted sound already exists, so the clip is marked loaded here without going through
    // Load.
    m_LoadState = kLoaded;
    m_Sound->SetUserData(this);
    ReadFormatBack();
}
