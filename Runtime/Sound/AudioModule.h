#pragma once
// The audio module: its start registers the module (its classes, in order: AudioManager,
// AudioBehaviour, AudioFilter, then the camera texture) and installs the one AudioModule as the
// engine's IAudio. Called from the application's default-module list; ResetSoundGlobals undoes it.
#include "Runtime/Objects/Managers/IAudio.h"

class AudioModule : public IAudio
{
  public:
    void SetPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    AudioClip* CreateAudioClipFromDownload(WWW& download, bool threeD, bool streamed, bool compressed,
                                           int type) override;
    AudioClip* CreateMovieAudioClip(WWW& download) override;
    bool IsFormatSupported(const char* extension) override;
    SoundKit::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateCustomFilter(MonoBehaviour* behaviour) override;
    SoundKit::DSP* GetExistingCustomFilterDSP(AudioCustomFilter* filter) override;
    void SetDSPBypass(SoundKit::DSP* dsp, bool bypass) override;
    void AwakeFromLoadAudioManager(int mode) override;
    void DestroyCustomFilter(AudioCustomFilter* filter) override;
};

// The module's start: RegisterStaticModule, then a new AudioModule as the IAudio (a previous one is
// deleted first).
void RegisterAudioModule();
// Deletes the module's IAudio and clears it.
void UnregisterAudioModule();
