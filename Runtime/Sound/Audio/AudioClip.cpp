/*
 * Turns a clip's serialized bytes, script reader or web download into a kit sound and hands out
 * paused channels that play it. Load drops the old sounds, lets CreateKitSound choose the source,
 * then reads the sound's format back into the fields. CreateChannel plays the one shared sound of
 * an ordinary clip, but sends a stream through PlayStreamInstance, which keeps a sound for each
 * overlapping play. GetCreationMode decides what counts as a stream, so loading, playing and
 * sample access all depend on it.
 */
#include "Runtime/Sound/Audio/AudioClip.h"

#include "Platform/SoundKit/Sound.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/WWW/WWW.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioRolloff.h"
#include "Runtime/Sound/Audio/AudioSource.h"

#include <climits>

NORVO_IMPLEMENT_OBJECT_CLASS(AudioClip)

namespace
{
const int kClipTransferVersion = 4;
const int kFieldMetaFlags = 16;

// A sound's rate as the clip's whole hertz. A header may claim any rate: NaN and rates of 0 or less
// read as 0, and one past what an int holds as the largest int.
int WholeHertz(float frequency)
{
    // The negated test catches NaN as well, because every comparison with NaN is false.
    if (!(frequency > 0.0f))
        return 0;
    // The bound is 2^31, the first float too large for an int; casting it would be undefined.
    // 44100.9 becomes 44100.
    return frequency < 2147483648.0f ? static_cast<int>(frequency) : INT_MAX;
}

bool PlaysAsCompressedSample(int type)
{
    switch (type)
    {
    case 2:
    case 10:
    case 12:
    case 13:
    case 17:
    case 20:
    case 21:
    case 22:
        return true;
    default:
        return false;
    }
}

// Each of these types is also in the compressed-sample list, but accurate time is asked for
// whatever the load type is.
bool NeedsAccurateTime(int type)
{
    return type == 10 || type == 12 || type == 13 || type == 17 || type == 21;
}
} // namespace

AudioClip::AudioClip(MemLabel label) : NamedObject(label) {}

AudioClip::~AudioClip()
{
    // Sounds go first: the kit's callbacks use the script instance and the download, so both must
    // outlive every sound.
    ReleaseSounds();
    ReleaseScriptInstance();
    WWW::Release(m_Download);
}

template <class TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kClipTransferVersion);
    transfer.Transfer(m_Format, "m_Format", kFieldMetaFlags);
    transfer.Transfer(m_Type, "m_Type", kFieldMetaFlags);
    transfer.Transfer(m_3D, "m_3D", kFieldMetaFlags);
    transfer.Transfer(m_UseHardware, "m_UseHardware", kFieldMetaFlags);
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream", kFieldMetaFlags);
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(AudioClip)

void AudioClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A clip read on the loading thread is loaded here unless that thread made its sound already.
    if (mode != kDidLoadThreaded || !m_Sound)
        Load();
}

uint32_t AudioClip::GetCreationMode() const
{
    // CreateDownloadSound builds its own mode, while this value makes IsStream true for each
    // download-fed clip, streamed or not.
    if (m_Downloaded)
        return SoundKit::kModeLoopNormal | SoundKit::kModeSoftware | SoundKit::kModeStream | SoundKit::kModeMPEGSearch |
               SoundKit::kModeCustomRolloff | (m_3D ? SoundKit::kMode3D : SoundKit::kMode2D);
    if (m_ScriptCreated)
        return SoundKit::kModeLoopNormal | SoundKit::kModeSoftware | SoundKit::kModeUserData |
               SoundKit::kModeMPEGSearch | SoundKit::kModeCustomRolloff |
               (m_3D ? SoundKit::kMode3D : SoundKit::kMode2D) | (m_ScriptStream ? SoundKit::kModeStream : 0u);
    uint32_t mode = SoundKit::kModeLoopNormal | SoundKit::kModeSoftware | SoundKit::kModeMemory |
                    SoundKit::kModeMPEGSearch | SoundKit::kModeCustomRolloff;
    mode |= m_3D ? SoundKit::kMode3D : SoundKit::kMode2D;
    // Both kCompressedInMemory and kStreamed come here, and the type alone decides: type 13
    // becomes a compressed sample, type 14 a stream.
    if (m_Stream != kDecompressOnLoad)
        mode |= PlaysAsCompressedSample(m_Type) ? SoundKit::kModeCompressedSample : SoundKit::kModeStream;
    if (NeedsAccurateTime(m_Type))
        mode |= SoundKit::kModeAccurateTime;
    return mode;
}

bool AudioClip::IsStream() const
{
    return (GetCreationMode() & SoundKit::kModeStream) != 0;
}

SoundKit::Sound* AudioClip::CreateKitSound()
{
    if (m_ScriptCreated)
        return CreateScriptSound();
    if (m_Downloaded)
        return CreateDownloadSound();
    // What is left is a clip with its own bytes. The kit gets a bare pointer in memory mode, so
    // the length must go along in the info.
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || m_AudioData.empty())
        return nullptr;
    SoundKit::CreateSoundInfo info;
    info.length = unsigned(m_AudioData.size());
    info.suggestedSoundType = m_Type;
    info.format = m_Format;
    info.numChannels = m_Channels;
    info.userData = this;
    return manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), &info, GetCreationMode());
}

bool AudioClip::Load()
{
    // The old sounds go before the new one is made, so a failed reload leaves the clip with no
    // sound.
    ReleaseSounds();
    m_Sound = CreateKitSound();
    if (!m_Sound)
    {
        m_LoadState = kNotLoaded;
        // Bytes that make no sound are bad data (a download or a script clip may simply not be ready).
        AudioManager* manager = GetAudioManagerPtr();
        if (manager && manager->GetSystem() && !m_Downloaded && !m_ScriptCreated && !m_AudioData.empty())
            NORVO_ERROR_OBJECT(
                Format("The audio clip '%s' could not be loaded: %s", GetName(), manager->GetLastErrorText().c_str()),
                GetInstanceID());
        return false;
    }
    m_LoadState = kLoaded;
    m_Sound->SetUserData(this);
    // A streamed download makes its sound again at every start, from what has arrived by then.
    if (IsStream() && !(m_Downloaded && m_DownloadStreamed))
        m_StreamInstances.push_back({m_Sound, SoundKit::Channel()});
    ReadFormatBack();
    // A decompressed sample holds its own copy; a stream goes back to the bytes for every instance.
    if (!IsStream())
        std::vector<uint8_t>().swap(m_AudioData);
    return true;
}

void AudioClip::ReadFormatBack()
{
    int type = 0, format = 0, channels = 0, bits = 0;
    m_Sound->GetFormat(&type, &format, &channels, &bits);
    // A type or format that is already set is kept, and only 0 is filled in. Channels, bits and
    // frequency are overwritten on every load.
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    m_Channels = channels;
    m_BitsPerSample = bits;
    float frequency = 0.0f;
    m_Sound->GetDefaults(&frequency, nullptr);
    m_Frequency = WholeHertz(frequency);
}

void AudioClip::ReleaseSounds()
{
    // The first instance holds the same pointer as m_Sound, so releasing m_Sound as well would
    // release it twice. The other branch serves sounds that were never put in the list, such as
    // samples and streamed downloads.
    if (!m_StreamInstances.empty())
    {
        for (StreamInstance& instance : m_StreamInstances)
        {
            if (!instance.channel.IsNull())
                instance.channel.Stop();
            instance.sound->Release();
        }
        m_StreamInstances.clear();
    }
    else if (m_Sound)
        m_Sound->Release();
    m_Sound = nullptr;
    m_LoadState = kNotLoaded;
}

SoundKit::Channel AudioClip::CreateChannel(AudioSource* source)
{
    AudioManager* manager = GetAudioManagerPtr();
    SoundKit::Channel channel;
    // Load also releases the sound of the previous start. If it fails, m_Sound is null and the
    // caller gets a null channel.
    if (m_Downloaded && m_DownloadStreamed)
        Load();
    if (!manager || !m_Sound)
        return channel;
    if (m_Downloaded && m_DownloadStreamed)
        channel = manager->PlaySound(m_Sound, true);
    else
        channel = IsStream() ? PlayStreamInstance(source) : manager->PlaySound(m_Sound, true);
    // The sound carries the 2D or 3D mode from when it was made, and Set3D may have changed the
    // setting since.
    if (!channel.IsNull())
        channel.SetMode(ChannelMode(m_3D ? SoundKit::kMode3D : SoundKit::kMode2D));
    return channel;
}

// Reuses the first instance that is no longer playing, else adds one. Three overlapping plays
// leave three sounds in the list, and a later play takes over whichever has finished; the list
// shrinks only in ReleaseSounds.
SoundKit::Channel AudioClip::PlayStreamInstance(AudioSource* source)
{
    AudioManager& manager = GetAudioManager();
    for (StreamInstance& instance : m_StreamInstances)
    {
        bool playing = false, paused = false;
        // A paused channel still counts as in use, since its source may resume it. A channel whose
        // state calls fail counts as free.
        bool live = !instance.channel.IsNull() && (instance.channel.IsPlaying(&playing) == SoundKit::kOK) &&
                    (instance.channel.GetPaused(&paused) == SoundKit::kOK) && (playing || paused);
        if (live)
            continue;
        // A source may still hold the finished channel, so it is told to stop it before the
        // instance gets a new one.
        if (!instance.channel.IsNull())
            if (AudioSource* owner = AudioSource::FromChannel(instance.channel))
                owner->StopChannel(instance.channel);
        // A failed play leaves a null channel here, so the entry stays free and the search goes
        // on.
        instance.channel = manager.PlaySound(instance.sound, true);
        if (!instance.channel.IsNull())
            return instance.channel;
    }
    (void)source;
    // Every instance is busy or failed to play. For a clip with its own bytes this reads
    // m_AudioData again, which is why Load keeps the bytes of a stream.
    SoundKit::Sound* sound = CreateKitSound();
    if (!sound)
        return SoundKit::Channel();
    sound->SetUserData(this);
    SoundKit::Channel channel = manager.PlaySound(sound, true);
    // The entry is added even when the channel is null, so that the new sound is owned, released
    // later and open to reuse.
    m_StreamInstances.push_back({sound, channel});
    return channel;
}

void AudioClip::Set3D(bool is3D)
{
    m_3D = is3D;
    // Only stream instances remember their channels; others playing now keep their mode, and new
    // ones take the setting in CreateChannel.
    for (StreamInstance& instance : m_StreamInstances)
        if (!instance.channel.IsNull())
            instance.channel.SetMode(ChannelMode(is3D ? SoundKit::kMode3D : SoundKit::kMode2D));
}

bool AudioClip::SetFromMemory(const uint8_t* data, size_t size, bool is3D, int loadType, int type, int format)
{
    // All settings must be in place before Load, which reads them to choose the mode and to fill
    // the creation info.
    m_AudioData.assign(data, data + size);
    m_3D = is3D;
    m_Stream = loadType;
    m_Type = type;
    m_Format = format;
    return Load();
}

float AudioClip::GetLength() const
{
    unsigned int milliseconds = 0;
    if (!m_Sound || m_Sound->GetLength(&milliseconds, SoundKit::kTimeUnitMS) != SoundKit::kOK)
        return 0.0f;
    return milliseconds / 1000.0f;
}

// Counts sample frames, not single values: GetData and SetData multiply by the channel count
// themselves. It is 0 without a sound or when the kit cannot tell.
unsigned int AudioClip::GetSampleCount() const
{
    unsigned int samples = 0;
    if (!m_Sound || m_Sound->GetLength(&samples, SoundKit::kTimeUnitPCM) != SoundKit::kOK)
        return 0;
    return samples;
}
