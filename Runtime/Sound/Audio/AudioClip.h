#pragma once
// The audio asset (class id 83): the encoded bytes of a sound file read from the serialized files,
// the kit sound made from them, and the channels it hands to audio sources. A streamed sound plays
// on one channel at a time, so the clip keeps one sound per concurrently playing stream instance.
// Main thread, except Load, which may run on the loading thread for clips read from files.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/SoundKit/Channel.h"
#include "Platform/SoundKit/SoundKitTypes.h"
#include "Runtime/Objects/Core/NamedObject.h"

namespace SoundKit
{
class Sound;
}
class AudioSource;
class WWW;
struct ScriptingObject;
struct ScriptingMethodHandle;
struct ScriptingDomain;

class AudioClip : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(AudioClip, ClassID::kAudioClip, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    enum LoadType
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamed = 2,
    };
    enum LoadState
    {
        kLoaded = 0,
        kNotLoaded = 3,
    };

    explicit AudioClip(MemLabel label);
    ~AudioClip() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Makes the kit sound from the bytes; false without one (the kit's error stays in the manager).
    bool Load();
    // A paused channel playing this clip for `source`; null without a sound or a free channel.
    SoundKit::Channel CreateChannel(AudioSource* source);
    void ReleaseSounds();
    // A download-fed clip that is not ready tries to load again.
    bool IsReadyToPlay();
    void Set3D(bool is3D);
    bool Is3D() const { return m_3D; }
    // A clip whose samples the script's managed reader supplies (float PCM), read as a stream on the
    // mixer thread when `stream`, else once, here. Loads at once; false without a sound.
    bool InitScriptClip(const std::string& name, int lengthSamples, int channels, int frequency, bool is3D,
                        bool stream);
    bool IsScriptCreated() const { return m_ScriptCreated; }
    // Adopts a sound made elsewhere (a microphone recording): the clip releases it from now on.
    void SetSound(SoundKit::Sound* sound);
    // Plays a web download: `type` 0 takes it from the URL's extension. A streamed one plays what has
    // arrived each time it starts; otherwise the clip is ready once the download is done. False (with
    // the reason logged) for types that cannot be told or played that way.
    bool SetupFromDownload(WWW* download, bool streamed, bool compressed, int type);
    bool IsDownloadFed() const { return m_Downloaded; }
    // Copies the bytes and loads them.
    bool SetFromMemory(const uint8_t* data, size_t size, bool is3D, int loadType, int type, int format);

    float GetLength() const;
    unsigned int GetSampleCount() const;
    int GetChannelCount() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    bool IsStream() const;
    // Sample frames as floats in -1..1; false and an error outside the clip.
    bool GetData(float* destination, unsigned int count, unsigned int offset);
    // Writes sample frames, clamped to -1..1 and saturated to the clip's format.
    bool SetData(const float* source, unsigned int count, unsigned int offset);

    // The kit's creation mode for this clip's settings.
    uint32_t GetCreationMode() const;
    SoundKit::Sound* GetSound() const { return m_Sound; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    const std::vector<uint8_t>& GetAudioData() const { return m_AudioData; }

    // Serialized.
    int m_Format = 0;
    int m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int m_Stream = kDecompressOnLoad;
    std::vector<uint8_t> m_AudioData;

  private:
    struct StreamInstance
    {
        SoundKit::Sound* sound;
        SoundKit::Channel channel;
    };
    SoundKit::Sound* CreateKitSound();
    SoundKit::Sound* CreateScriptSound();
    static SoundKit::Result ReadScriptSamples(SoundKit::Sound* sound, void* data, unsigned int length);
    static SoundKit::Result SetScriptPosition(SoundKit::Sound* sound, int subsound, unsigned int position, int unit);
    void ReleaseScriptInstance();
    SoundKit::Sound* CreateDownloadSound();
    void ReadFormatBack();
    SoundKit::Channel PlayStreamInstance(AudioSource* source);

    SoundKit::Sound* m_Sound = nullptr;            // owned
    std::vector<StreamInstance> m_StreamInstances; // owned sounds; the first is m_Sound
    int m_LoadState = kNotLoaded;
    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    // A script-made clip: its managed object is held here (fixed on the main thread before its sound
    // exists) for the kit's callbacks; they run under the kit's lock, which releasing the sound takes.
    bool m_ScriptCreated = false;
    bool m_ScriptStream = true;
    unsigned int m_ScriptLengthSamples = 0;
    ScriptingObject* m_ScriptInstance = nullptr;
    uint32_t m_ScriptInstanceHandle = 0;
    ScriptingMethodHandle* m_ReaderMethod = nullptr;
    ScriptingMethodHandle* m_SetPositionMethod = nullptr;
    ScriptingDomain* m_ScriptDomain = nullptr;
    // A download-fed clip holds a reference to its download; the kit reads it through file callbacks.
    WWW* m_Download = nullptr;
    bool m_Downloaded = false;
    bool m_DownloadStreamed = false;
    bool m_DownloadCompressed = false;
};
