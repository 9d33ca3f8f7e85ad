#pragma once
// The audio module, as the player loop, the web downloads and the scripting bridge reach it without
// depending on audio. The module's start registers its implementation (SetIAudio); null while audio
// is absent. Main thread only.
class AudioClip;
class AudioCustomFilter;
class MonoBehaviour;
class WWW;
namespace SoundKit
{
class DSP;
}

class IAudio
{
  public:
    virtual ~IAudio() {}
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;
    // A new clip from a finished download, or null (with the reason logged).
    virtual AudioClip* CreateAudioClipFromDownload(WWW& download, bool threeD, bool streamed, bool compressed,
                                                   int type) = 0;
    virtual AudioClip* CreateMovieAudioClip(WWW& download) = 0;
    virtual bool IsFormatSupported(const char* extension) = 0;
    // The script filter's DSP, created when missing.
    virtual SoundKit::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) = 0;
    // A new script filter, owned by `behaviour` (which destroys it with DestroyCustomFilter).
    virtual AudioCustomFilter* CreateCustomFilter(MonoBehaviour* behaviour) = 0;
    virtual SoundKit::DSP* GetExistingCustomFilterDSP(AudioCustomFilter* filter) = 0;
    virtual void SetDSPBypass(SoundKit::DSP* dsp, bool bypass) = 0;
    virtual void AwakeFromLoadAudioManager(int mode) = 0;
    // Releases the filter's DSP (waiting for a mixer block that runs it) and deletes the filter.
    virtual void DestroyCustomFilter(AudioCustomFilter* filter) = 0;
};
